#pragma once

#include "ManagedObjectContext.h"
#include "ManagedObjectModel.h"
#include "ObjectStoreError.h"
#include "StoreDescription.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class PersistentStore;

// A named store with its model and its main-thread view context. Its one
// store description starts out as the default for its name, the file
// <name>.sqlite in the app's data folder, so containers of one name open
// the same file. Loading opens that file; each container opens it anew.
class ObjectStoreContainer
{
public:
    ObjectStoreContainer(const QString &name, std::shared_ptr<const ManagedObjectModel> model);
    virtual ~ObjectStoreContainer();
    ObjectStoreContainer(const ObjectStoreContainer &) = delete;
    ObjectStoreContainer &operator=(const ObjectStoreContainer &) = delete;

    // $XDG_DATA_HOME/Varnel (~/.local/share/Varnel when unset), fixed rather
    // than taken from the application's names.
    static QUrl defaultDirectoryURL();
    // The file of the default store description for name.
    static QString defaultStorePath(const QString &name);

    QString name() const { return m_name; }
    std::shared_ptr<const ManagedObjectModel> managedObjectModel() const { return m_model; }

    QList<StoreDescription> &persistentStoreDescriptions() { return m_descriptions; }
    const QList<StoreDescription> &persistentStoreDescriptions() const { return m_descriptions; }

    // The context of the main thread; it outlives the container when
    // someone keeps it.
    std::shared_ptr<ManagedObjectContext> viewContext() const { return m_viewContext; }

    using LoadCompletion =
        std::function<void(const StoreDescription &description, const std::optional<ObjectStoreError> &error)>;
    // Opens the store of each description, synchronously: completion runs
    // for each before this returns, with the error when one failed.
    void loadPersistentStores(const LoadCompletion &completion);

private:
    QString m_name;
    std::shared_ptr<const ManagedObjectModel> m_model;
    QList<StoreDescription> m_descriptions;
    std::shared_ptr<ManagedObjectContext> m_viewContext;
};
