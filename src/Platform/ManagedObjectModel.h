#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <memory>
#include <vector>

// The description of the records a store holds: its entities, each with
// its attributes and their types, the record class it maps to, and the
// indexes of its table. Read from a model file of the app's bundle (JSON);
// a model is never changed once read, so containers share one.
class ManagedObjectModel
{
public:
    enum class AttributeType { Integer32, Double, Boolean, String, Date };

    struct Attribute
    {
        QString name;
        AttributeType type = AttributeType::Double;
        bool optional = false;
    };

    struct Entity
    {
        QString name;
        QString className;
        std::vector<Attribute> attributes;
        QList<QStringList> indexes;

        // The position of an attribute, or -1.
        int attributeIndex(const QString &name) const { return m_index.value(name, -1); }

    private:
        friend class ManagedObjectModel;
        QHash<QString, int> m_index;
    };

    // The model in the file at url, or null when there is no such file or
    // it does not hold a valid model.
    static std::shared_ptr<const ManagedObjectModel> fromUrl(const QUrl &url);
    // The model in a JSON text; null and a reason in *error when invalid.
    static std::shared_ptr<const ManagedObjectModel> fromJson(const QByteArray &json, QString *error = nullptr);

    // The schema version; a store of a lower version is upgraded to it.
    int versionNumber() const { return m_version; }
    const std::vector<Entity> &entities() const { return m_entities; }
    const Entity *entityNamed(const QString &name) const;
    const Entity *entityForClassName(const QString &className) const;

    static QString typeName(AttributeType type);

    // A value as an attribute of the type holds it: double, bool, int,
    // QString or a UTC QDateTime; a null QVariant for an absent value or one
    // that does not convert.
    static QVariant coerced(AttributeType type, const QVariant &value);
    // Orders two coerced values of one type, an absent value first, like
    // the store's ORDER BY: negative, zero or positive.
    static int compare(AttributeType type, const QVariant &a, const QVariant &b);

private:
    ManagedObjectModel() = default;
    int m_version = 0;
    std::vector<Entity> m_entities;
};
