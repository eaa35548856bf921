/*
 * Builds temporary and permanent record identifiers, told apart by the temporary flag, and renders
 * them as URLs.
 */
#include "ManagedObjectID.h"

#include <atomic>

ManagedObjectID ManagedObjectID::temporary(const QString &entityName)
{
    // Relaxed order is enough: the atomic addition alone keeps numbers distinct across threads,
    // and nothing else is published through the counter.
    static std::atomic<qint64> next{1};
    ManagedObjectID id;
    id.m_entityName = entityName;
    id.m_key = next.fetch_add(1, std::memory_order_relaxed);
    id.m_temporary = true;
    return id;
}

ManagedObjectID ManagedObjectID::permanent(const QString &storeIdentifier, const QString &entityName, qint64 primaryKey)
{
    ManagedObjectID id;
    id.m_store = storeIdentifier;
    id.m_entityName = entityName;
    id.m_key = primaryKey;
    return id;
}

QUrl ManagedObjectID::uriRepresentation() const
{
    if (isNull())
        return {};
    // No store is known yet, so the host stays empty, hence three slashes.
    if (m_temporary)
        return QUrl(QStringLiteral("x-coredata:///%1/t%2").arg(m_entityName).arg(m_key));
    return QUrl(QStringLiteral("x-coredata://%1/%2/p%3").arg(m_store, m_entityName).arg(m_key));
}
