/*
 * Holds one record's values and reports changes to them. A record with an empty value vector is a
 * fault, and the first access fills it through the context, or with default values if that gives
 * nothing. A write is coerced, compared with the old value, marked in a bit mask for the next
 * save, passed to the context and then signalled to property listeners. Factories registered by
 * class name decide which C++ class a fetched record gets.
 */
#include "ManagedObject.h"

#include "ManagedObjectContext.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>

namespace {
// Created on first use, so classes can register while other static objects are still being
// initialised.
QHash<QString, ManagedObject::Factory> &classRegistry()
{
    static QHash<QString, ManagedObject::Factory> registry;
    return registry;
}

QVariant zeroValue(ManagedObjectModel::AttributeType type)
{
    using T = ManagedObjectModel::AttributeType;
    switch (type) {
    case T::Integer32:
        return QVariant(0);
    case T::Double:
        return QVariant(0.0);
    case T::Boolean:
        return QVariant(false);
    case T::String:
    // Strings and dates have no zero value: even a required one starts as null, and saving fails
    // until it is set.
    case T::Date:
        break;
    }
    return {};
}
} // namespace

bool ManagedObject::registerClass(const QString &className, Factory factory)
{
    classRegistry().insert(className, factory);
    return true;
}

ManagedObject::Factory ManagedObject::factoryFor(const ManagedObjectModel::Entity &entity)
{
    const Factory factory = classRegistry().value(entity.className);
    return factory ? factory : &ManagedObject::makePlain;
}

ManagedObject *ManagedObject::makePlain(const ManagedObjectModel::Entity &entity, std::vector<QVariant> &&values)
{
    return new ManagedObject(entity, std::move(values));
}

ManagedObject::ManagedObject(const ManagedObjectModel::Entity &entity, std::vector<QVariant> &&values)
    : m_entity(&entity), m_values(std::move(values))
{
}

std::vector<QVariant> ManagedObject::defaultValues(const ManagedObjectModel::Entity &entity)
{
    std::vector<QVariant> values;
    values.reserve(entity.attributes.size());
    for (const auto &attribute : entity.attributes)
        values.push_back(attribute.optional ? QVariant() : zeroValue(attribute.type));
    return values;
}

ManagedObject::ManagedObject(const ManagedObjectModel::Entity &entity, ManagedObjectContext *insertInto)
    : m_entity(&entity), m_values(defaultValues(entity))
{
    // The context only queues the announcement, so listeners are told after the subclass
    // constructor has normally finished.
    if (insertInto)
        insertInto->insert(this);
}

ManagedObject::~ManagedObject()
{
    // The context clears m_context before it frees a record itself, so this runs only when
    // something else deletes the record.
    if (m_context)
        m_context->forget(this);
}

QVariant ManagedObject::value(const QString &key) const
{
    const int index = m_entity->attributeIndex(key);
    return index < 0 ? QVariant() : valueAt(index);
}

void ManagedObject::setValue(const QVariant &value, const QString &key)
{
    const int index = m_entity->attributeIndex(key);
    if (index >= 0)
        setValueAt(index, value);
}

void ManagedObject::setValueAt(int index, const QVariant &value)
{
    const auto type = m_entity->attributes[size_t(index)].type;
    QVariant coerced = ManagedObjectModel::coerced(type, value);
    // The values must be loaded first: a fault has no slot to compare with or write to.
    fireFault();
    QVariant &slot = m_values[size_t(index)];
    // Null is compared separately, so that going from absent to zero counts as a change whatever
    // compare() makes of the pair.
    if (slot.isNull() == coerced.isNull() && ManagedObjectModel::compare(type, slot, coerced) == 0)
        return;
    slot = std::move(coerced);
    // One bit per attribute, so index 3 sets the value 8, and index must stay below 64. New
    // records need no mask, since all their values are saved.
    if (!m_inserted && !m_deleted)
        m_changedMask |= quint64(1) << index;
    // The context hears of the change before the property's listeners do, so a listener that saves
    // at once includes it.
    if (m_context)
        m_context->objectDidChange(this);
    announce(index);
}

void ManagedObject::fireFault() const
{
    if (!m_values.empty())
        return;
    if (m_context)
        m_values = m_context->valuesOfFault(*this);
    // No store to read from (or the row is gone): the values of a new record.
    if (m_values.empty())
        m_values = defaultValues(*m_entity);
}

void ManagedObject::announce(int index)
{
    // metaObject() is virtual and so finds the properties of the subclass; an attribute without a
    // matching property is changed silently.
    const QMetaObject *meta = metaObject();
    const int property = meta->indexOfProperty(m_entity->attributes[size_t(index)].name.toLatin1().constData());
    if (property < 0)
        return;
    const QMetaMethod signal = meta->property(property).notifySignal();
    if (signal.isValid())
        signal.invoke(this, Qt::DirectConnection);
}
