#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

// Where a container's store lives and how it is opened: the file, the
// store type, and options by key. Options the store acts on are the two of
// automatic migration (both true: a store of an older schema version is
// upgraded when it is opened); the others are kept and have no effect here.
class StoreDescription
{
public:
    explicit StoreDescription(const QUrl &url) : m_url(url) {}

    // The value of the platform's history-tracking option key.
    static inline const QString persistentHistoryTrackingKey = QStringLiteral("NSPersistentHistoryTrackingKey");
    static inline const QString migratePersistentStoresAutomaticallyOption =
        QStringLiteral("NSMigratePersistentStoresAutomaticallyOption");
    static inline const QString inferMappingModelAutomaticallyOption =
        QStringLiteral("NSInferMappingModelAutomaticallyOption");

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url) { m_url = url; }

    QString type() const { return QStringLiteral("SQLite"); }

    QVariantMap options() const { return m_options; }
    void setOption(const QVariant &value, const QString &key) { m_options.insert(key, value); }
    bool boolOption(const QString &key) const { return m_options.value(key).toBool(); }

    // Stores are always added synchronously: the completion of a load runs
    // before the load returns.
    bool shouldAddStoreAsynchronously() const { return false; }

private:
    QUrl m_url;
    QVariantMap m_options;
};
