#pragma once

#include "ManagedObjectModel.h"

#include <QString>
#include <QUrl>

#include <exception>
#include <memory>
#include <string>

class Bundle;
class ObjectStoreContainer;

// Builds the containers of the bill store on the one data model, which is
// read from the app's bundle once per process. Only a namespace of static
// members; never instantiated.
class PersistentContainer
{
public:
    // The model loader's failures.
    class CoreDataModelError : public std::exception
    {
    public:
        enum class Kind { ModelURLNotFound, ModelLoadingFailed };

        static CoreDataModelError modelURLNotFound(const QString &resourceName);
        static CoreDataModelError modelLoadingFailed(const QUrl &url);

        Kind kind() const { return m_kind; }
        QString resourceName() const { return m_resourceName; }
        QUrl url() const { return m_url; }

        // modelURLNotFound(forResourceName: "Varnel"), as printed.
        QString description() const;
        const char *what() const noexcept override { return m_what.c_str(); }

    private:
        CoreDataModelError(Kind kind, const QString &resourceName, const QUrl &url);
        Kind m_kind;
        QString m_resourceName;
        QUrl m_url;
        std::string m_what;
    };

    // A new container "Varnel", mirroring to iCloud or plain, on the shared
    // model; not loaded yet. Throws CoreDataModelError.
    static std::shared_ptr<ObjectStoreContainer> getContainer(bool iCloud);

    virtual ~PersistentContainer() = default;

private:
    PersistentContainer() = default;

    static std::shared_ptr<const ManagedObjectModel> model(const QString &name);
    static std::shared_ptr<const ManagedObjectModel> loadModel(const QString &name, const Bundle &bundle);

    static inline std::shared_ptr<const ManagedObjectModel> _model;
    // The bundle the model is read from; tests point it at one of their own.
    static inline const Bundle *s_bundle = nullptr;

    friend struct PersistentContainerTestAccess;
};
