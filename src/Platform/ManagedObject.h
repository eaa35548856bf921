#pragma once

#include "ManagedObjectID.h"
#include "ManagedObjectModel.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <vector>

class ManagedObjectContext;

// A record of an entity of the model, with its values held in memory.
//
// A record belongs to one context, which owns it: the context makes one
// object per row (so a record seen twice through one context is one object,
// with one identifier), and frees it when the record is deleted and saved,
// or merged away, after the current event, or when the context goes.
//
// A fetched record starts as a fault, holding only its identity; its values
// are read from the store at the first access to any of them.
//
// Subclasses give the attributes typed accessors and change signals; a
// property named like an attribute has its NOTIFY signal emitted whenever
// that attribute's value really changes.
class ManagedObject : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    // Makes a record fetched from the store, holding values.
    using Factory = ManagedObject *(*)(const ManagedObjectModel::Entity &entity, std::vector<QVariant> &&values);

    // Makes fetched records of the class named className (as an entity of
    // the model names it) objects of a subclass. Records of a class nobody
    // registered are plain ManagedObjects.
    static bool registerClass(const QString &className, Factory factory);
    static Factory factoryFor(const ManagedObjectModel::Entity &entity);

    // A new record of entity, inserted into the context when one is given,
    // with every value absent or zero until it is set.
    ManagedObject(const ManagedObjectModel::Entity &entity, ManagedObjectContext *insertInto);
    ~ManagedObject() override;

    const ManagedObjectModel::Entity &entity() const { return *m_entity; }
    ManagedObjectContext *managedObjectContext() const { return m_context; }
    ManagedObjectID objectID() const { return m_id; }

    // New and not yet saved; changed since the last save; deleted (pending
    // until the context is saved, or already gone).
    bool isInserted() const { return m_inserted; }
    bool isUpdated() const { return m_changedMask != 0; }
    bool isDeleted() const { return m_deleted; }
    // Its values are not read from the store yet.
    bool isFault() const { return m_values.empty(); }

    // An attribute's value: a null QVariant for an absent value or an
    // unknown key.
    QVariant value(const QString &key) const;
    // Sets an attribute, converted to its type; a value that does not
    // convert makes it absent. Unknown keys are ignored.
    void setValue(const QVariant &value, const QString &key);

    QVariant valueAt(int index) const
    {
        fireFault();
        return m_values[size_t(index)];
    }
    void setValueAt(int index, const QVariant &value);

    // Every value absent or zero, as a new record has them.
    static std::vector<QVariant> defaultValues(const ManagedObjectModel::Entity &entity);

protected:
    // A record fetched from the store, for the factories of subclasses:
    // with its values, or a fault when values is empty.
    ManagedObject(const ManagedObjectModel::Entity &entity, std::vector<QVariant> &&values);

private:
    friend class ManagedObjectContext;

    static ManagedObject *makePlain(const ManagedObjectModel::Entity &entity, std::vector<QVariant> &&values);
    void fireFault() const;
    void announce(int index);

    const ManagedObjectModel::Entity *m_entity;
    ManagedObjectContext *m_context = nullptr;
    ManagedObjectID m_id;
    mutable std::vector<QVariant> m_values;
    quint64 m_changedMask = 0;
    bool m_inserted = false;
    bool m_deleted = false;
};
