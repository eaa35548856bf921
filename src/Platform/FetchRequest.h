#pragma once

#include "Predicate.h"
#include "SortDescriptor.h"

#include <QList>
#include <QString>

#include <optional>

// Which records of one entity to fetch, count or delete, and in what order:
// no predicate matches every record, no sort descriptor leaves the order
// undefined.
class FetchRequest
{
public:
    explicit FetchRequest(const QString &entityName) : m_entityName(entityName) {}

    QString entityName() const { return m_entityName; }

    const std::optional<Predicate> &predicate() const { return m_predicate; }
    void setPredicate(const std::optional<Predicate> &predicate) { m_predicate = predicate; }

    const QList<SortDescriptor> &sortDescriptors() const { return m_sortDescriptors; }
    void setSortDescriptors(const QList<SortDescriptor> &descriptors) { m_sortDescriptors = descriptors; }

private:
    QString m_entityName;
    std::optional<Predicate> m_predicate;
    QList<SortDescriptor> m_sortDescriptors;
};
