#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

// The identity of a record. A new record has a temporary identifier until
// its context is first saved; from then on its identifier names the store
// (by the store's own UUID), the entity and the row, so identifiers taken
// from one container also find the record through another on the same file.
class ManagedObjectID
{
public:
    ManagedObjectID() = default;

    static ManagedObjectID temporary(const QString &entityName);
    static ManagedObjectID permanent(const QString &storeIdentifier, const QString &entityName, qint64 primaryKey);

    bool isNull() const { return m_entityName.isEmpty(); }
    bool isTemporaryID() const { return m_temporary; }
    QString entityName() const { return m_entityName; }
    QString storeIdentifier() const { return m_store; }
    // The row's key in the store; for a temporary identifier a number of the
    // process, unique among temporary identifiers.
    qint64 primaryKey() const { return m_key; }

    // x-coredata://<store>/<entity>/p<key>, or x-coredata:///<entity>/t<n>.
    QUrl uriRepresentation() const;

    friend bool operator==(const ManagedObjectID &a, const ManagedObjectID &b)
    {
        return a.m_temporary == b.m_temporary && a.m_key == b.m_key && a.m_entityName == b.m_entityName
            && a.m_store == b.m_store;
    }
    friend bool operator!=(const ManagedObjectID &a, const ManagedObjectID &b) { return !(a == b); }
    friend size_t qHash(const ManagedObjectID &id, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, id.m_key, id.m_entityName, id.m_temporary);
    }

private:
    QString m_store;
    QString m_entityName;
    qint64 m_key = 0;
    bool m_temporary = false;
};

Q_DECLARE_METATYPE(ManagedObjectID)
