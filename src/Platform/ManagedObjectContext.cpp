/*
 * Tracks the records of one store in memory, with their unsaved changes, and owns them until they
 * are freed. Saved records are registered by entity and primary key, so a row maps to one object;
 * new ones wait in m_inserted until save() gives them keys. One set of lists holds what to save, a
 * second what to announce, and the second is emptied by a queued call that emits a single signal
 * for many changes. Records that are gone pass through a graveyard and are freed in a later event.
 */
#include "ManagedObjectContext.h"

#include "ObjectStoreError.h"
#include "PersistentStore.h"
#include "StandardOutput.h"

#include <QMetaObject>

#include <algorithm>

using Entity = ManagedObjectModel::Entity;

// The list keeps the order of arrival and the set makes the membership test fast, so both must
// change together. The result tells whether the object was new here.
bool ManagedObjectContext::ObjectList::add(ManagedObject *object)
{
    if (set.contains(object))
        return false;
    set.insert(object);
    items << object;
    return true;
}

bool ManagedObjectContext::ObjectList::remove(ManagedObject *object)
{
    // The set is asked first, so the linear search through the list runs only for an object that
    // is there.
    if (!set.remove(object))
        return false;
    items.removeOne(object);
    return true;
}

void ManagedObjectContext::ObjectList::clear()
{
    items.clear();
    set.clear();
}

ManagedObjectContext::ManagedObjectContext(QObject *parent) : QObject(parent) {}

ManagedObjectContext::~ManagedObjectContext()
{
    // Emitted while the records still exist, so that models can drop their pointers before
    // anything is freed.
    emit contextWillBeDestroyed();
    std::vector<ManagedObject *> owned = std::move(m_graveyard);
    // A record is owned through one place only: the graveyard, the registry or, before its first
    // save, m_inserted. One found in two of them would be deleted twice.
    for (const auto &rows : std::as_const(m_registered)) {
        for (ManagedObject *object : rows)
            owned.push_back(object);
    }
    for (ManagedObject *object : std::as_const(m_inserted.items))
        owned.push_back(object);
    for (ManagedObject *object : owned) {
        // Without a context the record's destructor does not call forget(), which would change the
        // lists of a context that is going away.
        object->m_context = nullptr;
        delete object;
    }
}

void ManagedObjectContext::setPersistentStore(std::shared_ptr<PersistentStore> store)
{
    m_store = std::move(store);
}

PersistentStore &ManagedObjectContext::store() const
{
    if (!m_store) {
        throw ObjectStoreError(ObjectStoreError::InvalidRequest,
                               QStringLiteral("The context has no store: the store is not loaded."));
    }
    return *m_store;
}

const Entity &ManagedObjectContext::entityOf(const FetchRequest &request) const
{
    const Entity *entity = store().model().entityNamed(request.entityName());
    if (!entity) {
        throw ObjectStoreError(ObjectStoreError::InvalidRequest,
                               QStringLiteral("The model has no entity \"%1\".").arg(request.entityName()));
    }
    return *entity;
}

void ManagedObjectContext::insert(ManagedObject *object)
{
    // A record that already has a context or is deleted is left alone, so it cannot end up with
    // two owners.
    if (!object || object->m_context || object->m_deleted)
        return;
    object->m_context = this;
    object->m_inserted = true;
    // The identifier is temporary because the primary key is known only after save().
    object->m_id = ManagedObjectID::temporary(object->entity().name);
    m_inserted.add(object);
    m_announceInserted.add(object);
    schedulePendingChanges();
}

void ManagedObjectContext::deleteObject(ManagedObject *object)
{
    if (!object || object->m_context != this || object->m_deleted)
        return;
    object->m_deleted = true;
    // The deletion takes the place of a change that was not yet announced.
    m_announceUpdated.remove(object);
    if (object->m_inserted) {
        // Never saved: it simply goes, announced only if its insertion was.
        m_inserted.remove(object);
        // If the insertion is still waiting, the two cancel out and listeners hear nothing. If it
        // was announced, they know the record and must be told that it goes.
        if (!m_announceInserted.remove(object))
            m_announceDeleted.add(object);
        schedulePendingChanges();
        bury(object);
        return;
    }
    // A saved record stays registered until save() removes its row. Its change mask is kept, so
    // undeleteObject() can put it back among the updates.
    m_updated.remove(object);
    m_deleted.add(object);
    m_announceDeleted.add(object);
    schedulePendingChanges();
}

void ManagedObjectContext::undeleteObject(ManagedObject *object)
{
    // m_deleted holds only saved records whose deletion is pending, so a deleted record that was
    // never saved cannot be brought back.
    if (!object || object->m_context != this || !m_deleted.remove(object))
        return;
    object->m_deleted = false;
    if (object->isUpdated())
        m_updated.add(object);
    // If the deletion was already announced, listeners have dropped the record, so it has to
    // return to them as an insertion.
    if (!m_announceDeleted.remove(object))
        m_announceInserted.add(object);
    schedulePendingChanges();
}

void ManagedObjectContext::objectDidChange(ManagedObject *object)
{
    if (object->m_deleted)
        return;
    // A new record is saved with all its values and needs no entry among the updates.
    if (!object->m_inserted)
        m_updated.add(object);
    // Listeners who have yet to hear of the insertion will see the current values then, so no
    // separate update is announced.
    if (!m_announceInserted.contains(object))
        m_announceUpdated.add(object);
    schedulePendingChanges();
}

void ManagedObjectContext::forget(ManagedObject *object)
{
    // A record deleted from outside (it should not be): drop every mention.
    auto rows = m_registered.find(&object->entity());
    // A new record has no primary key to look up, and an entry under the same key is removed only
    // if it is this very object.
    if (!object->m_inserted && rows != m_registered.end() && rows->value(object->m_id.primaryKey()) == object)
        rows->remove(object->m_id.primaryKey());
    m_inserted.remove(object);
    m_updated.remove(object);
    m_deleted.remove(object);
    m_announceInserted.remove(object);
    m_announceUpdated.remove(object);
    m_announceDeleted.remove(object);
}

// The caller must already have taken the record out of the registry and m_inserted, because from
// here on the graveyard owns it.
void ManagedObjectContext::bury(ManagedObject *object)
{
    // Detached records stay readable until after the current event, so that
    // whoever was told of the deletion can still look at them.
    object->m_context = nullptr;
    m_graveyard.push_back(object);
    // One queued purge frees everything buried before it runs.
    if (!m_purgeScheduled) {
        m_purgeScheduled = true;
        QMetaObject::invokeMethod(this, &ManagedObjectContext::purge, Qt::QueuedConnection);
    }
}

void ManagedObjectContext::purge()
{
    m_purgeScheduled = false;
    // The waiting announcements may point to buried records, so they go out before those are
    // freed.
    processPendingChanges();
    std::vector<ManagedObject *> dead = std::move(m_graveyard);
    m_graveyard.clear();
    qDeleteAll(dead);
}

void ManagedObjectContext::schedulePendingChanges()
{
    if (m_pendingScheduled)
        return;
    // Further changes before the queued call runs join the same announcement.
    m_pendingScheduled = true;
    QMetaObject::invokeMethod(this, &ManagedObjectContext::processPendingChanges, Qt::QueuedConnection);
}

void ManagedObjectContext::processPendingChanges()
{
    // Cleared before the signal, so a change made by a listener schedules a new round. When this
    // method is called directly, the queued call still comes and returns early if nothing has
    // gathered since.
    m_pendingScheduled = false;
    if (m_announceInserted.items.isEmpty() && m_announceUpdated.items.isEmpty() && m_announceDeleted.items.isEmpty())
        return;
    // Copied and cleared before the signal, because listeners may change records and so add to
    // these lists while it is being delivered.
    const QList<ManagedObject *> inserted = m_announceInserted.items;
    const QList<ManagedObject *> updated = m_announceUpdated.items;
    const QList<ManagedObject *> deleted = m_announceDeleted.items;
    m_announceInserted.clear();
    m_announceUpdated.clear();
    m_announceDeleted.clear();
    emit objectsDidChange(inserted, updated, deleted);
}

bool ManagedObjectContext::hasChanges() const
{
    if (!m_inserted.items.isEmpty() || !m_deleted.items.isEmpty())
        return true;
    // Being listed is not enough: a record counts only if its mask has a bit set, the same test
    // save() applies.
    return std::any_of(m_updated.items.cbegin(), m_updated.items.cend(),
                       [](const ManagedObject *object) { return object->isUpdated(); });
}

bool ManagedObjectContext::hasChangesFor(const Entity &entity) const
{
    // A listed update counts here even with an empty mask. The answer only decides whether results
    // are worked out again in memory, so a needless yes costs time but not correctness.
    auto ofEntity = [&entity](const ManagedObject *object) { return &object->entity() == &entity; };
    return std::any_of(m_inserted.items.cbegin(), m_inserted.items.cend(), ofEntity)
        || std::any_of(m_updated.items.cbegin(), m_updated.items.cend(), ofEntity)
        || std::any_of(m_deleted.items.cbegin(), m_deleted.items.cend(), ofEntity);
}

// Collects all changes, hands them to the store in one call, and updates its own state only after
// that call returns. If validation or the store throws, the pending lists and masks are still as
// they were and the save can be tried again.
void ManagedObjectContext::save()
{
    // Listeners run first, so changes they make in reply are part of this save.
    processPendingChanges();
    if (!hasChanges())
        return;
    PersistentStore &persistent = store();

    // A required value that is absent fails the whole save before the store
    // is touched.
    auto validate = [](const ManagedObject *object) {
        const auto &attributes = object->entity().attributes;
        for (size_t i = 0; i < attributes.size(); ++i) {
            // The values are read directly, without firing a fault. That works because
            // setValueAt() loads a record before marking it changed, and a new record starts with
            // its default values.
            if (!attributes[i].optional && object->m_values[i].isNull()) {
                throw ObjectStoreError(ObjectStoreError::ValidationFailed,
                                       QStringLiteral("%1 is a required value.").arg(attributes[i].name),
                                       {{QStringLiteral("NSValidationErrorKey"), attributes[i].name},
                                        {QStringLiteral("entity"), object->entity().name}});
            }
        }
    };

    std::vector<PersistentStore::Delete> deletes;
    std::vector<PersistentStore::Update> updates;
    std::vector<PersistentStore::Insert> inserts;
    for (ManagedObject *object : std::as_const(m_deleted.items))
        deletes.push_back({&object->entity(), object->m_id.primaryKey()});
    for (ManagedObject *object : std::as_const(m_updated.items)) {
        if (!object->isUpdated())
            continue;
        validate(object);
        // The store gets a pointer to the record's own values, which must not be altered until the
        // save returns. The mask tells which of them changed.
        updates.push_back({&object->entity(), object->m_id.primaryKey(), &object->m_values, object->m_changedMask});
    }
    for (ManagedObject *object : std::as_const(m_inserted.items)) {
        validate(object);
        inserts.push_back({&object->entity(), &object->m_values});
    }

    // The keys are matched to new records by position: keys[0] belongs to the first item of
    // m_inserted, from which inserts was filled in order.
    const QList<qint64> keys = persistent.save(deletes, updates, inserts);

    // Saved: only now does the context's state move on.
    const QList<ManagedObject *> inserted = m_inserted.items;
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        ManagedObject *object = inserted[i];
        object->m_inserted = false;
        object->m_id = ManagedObjectID::permanent(persistent.identifier(), object->entity().name, keys[i]);
        // From now on a fetch that meets this key returns this object instead of making a second
        // one.
        m_registered[&object->entity()].insert(keys[i], object);
    }
    m_inserted.clear();
    for (ManagedObject *object : std::as_const(m_updated.items))
        object->m_changedMask = 0;
    m_updated.clear();
    const QList<ManagedObject *> deleted = m_deleted.items;
    m_deleted.clear();
    for (ManagedObject *object : deleted) {
        // The registry entry has to go before the burial, or the context's destructor would find
        // the record in both places.
        m_registered[&object->entity()].remove(object->m_id.primaryKey());
        bury(object);
    }
    // Comes last, when identifiers are permanent and the pending lists have been emptied.
    emit didSave();
}

// Asks the store first and maps each row to its one object. If the entity has unsaved changes, the
// result is then corrected in memory: changed records are tested again, new ones are added and the
// whole is sorted again.
QList<ManagedObject *> ManagedObjectContext::fetch(const FetchRequest &request)
{
    PersistentStore &persistent = store();
    const Entity &entity = entityOf(request);
    const Predicate *predicate = request.predicate() ? &*request.predicate() : nullptr;
    QHash<qint64, ManagedObject *> &registered = m_registered[&entity];
    const QString storeIdentifier = persistent.identifier();
    // With unsaved changes the results are judged again in memory, which
    // needs the values; otherwise new records come as faults.
    const bool pending = hasChangesFor(entity);

    const ManagedObject::Factory make = ManagedObject::factoryFor(entity);
    QList<ManagedObject *> results;
    persistent.fetch(entity, predicate, request.sortDescriptors(), pending,
                     [&](qint64 key, std::vector<QVariant> &&values) {
                         auto it = registered.find(key);
                         if (it != registered.end()) {
                             ManagedObject *object = *it;
                             // The row still exists until the deletion is saved, but the record no
                             // longer counts as a result.
                             if (object->m_deleted)
                                 return;
                             // Only a fault takes the values read from the store; a loaded record
                             // keeps its own, which may hold unsaved changes.
                             if (object->isFault() && !values.empty())
                                 object->m_values = std::move(values);
                             results << object;
                             return;
                         }
                         ManagedObject *object = make(entity, std::move(values));
                         object->m_id = ManagedObjectID::permanent(storeIdentifier, entity.name, key);
                         object->m_context = this;
                         registered.insert(key, object);
                         results << object;
                     });

    if (!pending)
        return results;

    // Unsaved changes count: changed records are judged by their values in
    // memory, new ones are added, and the order is made again.
    auto matches = [&](const ManagedObject *object) {
        return &object->entity() == &entity && (!predicate || predicate->evaluate(*object));
    };
    QSet<ManagedObject *> found(results.cbegin(), results.cend());
    // The store judged by saved values. If the predicate wants more than 10, a record saved as 12
    // but now 8 is dropped here, and one saved as 8 but now 12 is added by the next loop.
    // Unchanged records need no second test.
    results.erase(std::remove_if(results.begin(), results.end(),
                                 [&](ManagedObject *object) { return object->isUpdated() && !matches(object); }),
                  results.end());
    for (ManagedObject *object : std::as_const(m_updated.items)) {
        if (object->isUpdated() && !object->m_deleted && !found.contains(object) && matches(object))
            results << object;
    }
    // New records have no row yet, so the store cannot have returned them already.
    for (ManagedObject *object : std::as_const(m_inserted.items)) {
        if (matches(object))
            results << object;
    }
    const QList<SortDescriptor> &sorts = request.sortDescriptors();
    if (!sorts.isEmpty()) {
        std::vector<std::pair<int, bool>> keys; // attribute index, ascending
        for (const SortDescriptor &sort : sorts)
            keys.emplace_back(entity.attributeIndex(sort.key()), sort.ascending());
        // The sort is stable, so records equal in every key keep the order built above: the
        // store's results, then changed records, then new ones.
        std::stable_sort(results.begin(), results.end(), [&](const ManagedObject *a, const ManagedObject *b) {
            for (const auto &[index, ascending] : keys) {
                const int order = ManagedObjectModel::compare(entity.attributes[size_t(index)].type, a->valueAt(index),
                                                              b->valueAt(index));
                if (order != 0)
                    return ascending ? order < 0 : order > 0;
            }
            return false;
        });
    }
    return results;
}

std::vector<QVariant> ManagedObjectContext::valuesOfFault(const ManagedObject &object)
{
    // An empty result makes fireFault() fall back to the values of a new record.
    if (!m_store)
        return {};
    try {
        return m_store->fetchRow(object.entity(), object.m_id.primaryKey());
    } catch (const ObjectStoreError &error) {
        // A getter cannot fail; the record reads as new instead.
        qWarning("Cannot read a record: %s", qPrintable(error.description()));
        return {};
    }
}

qint64 ManagedObjectContext::count(const FetchRequest &request)
{
    const Entity &entity = entityOf(request);
    if (hasChangesFor(entity)) {
        // The count has to come from the corrected results in memory. The sort order is left out,
        // as it cannot alter their number.
        FetchRequest unsorted(request.entityName());
        unsorted.setPredicate(request.predicate());
        return fetch(unsorted).size();
    }
    return store().count(entity, request.predicate() ? &*request.predicate() : nullptr);
}

BatchDeleteResult ManagedObjectContext::execute(const BatchDeleteRequest &request)
{
    PersistentStore &persistent = store();
    const Entity &entity = entityOf(request.fetchRequest());
    const auto &predicate = request.fetchRequest().predicate();
    // Deletes straight in the store: records already in memory are not touched or announced here.
    // The identifiers returned can be given to mergeChanges(), which removes them from contexts.
    const QList<qint64> keys = persistent.batchDelete(entity, predicate ? &*predicate : nullptr);
    QList<ManagedObjectID> ids;
    ids.reserve(keys.size());
    for (qint64 key : keys)
        ids << ManagedObjectID::permanent(persistent.identifier(), entity.name, key);
    return BatchDeleteResult(request.resultType(), ids);
}

// The block is queued and runs later from the event loop, even when called on the context's own
// thread. If the context is destroyed first, it does not run.
void ManagedObjectContext::perform(std::function<void()> block)
{
    // A store failure must not escape into the event loop, which cannot
    // handle it: it is printed like every failure the app carries on after.
    QMetaObject::invokeMethod(
        this,
        [block = std::move(block)] {
            try {
                block();
            } catch (const ObjectStoreError &error) {
                StandardOutput::printLine(error.description());
            }
        },
        Qt::QueuedConnection);
}

// Takes only the deletions from changes and removes those records from each context as already
// saved, so that no later save tries to delete or update their rows.
void ManagedObjectContext::mergeChanges(const ChangeDictionary &changes, const QList<ManagedObjectContext *> &contexts)
{
    const QList<ManagedObjectID> deleted = changes.value(deletedObjectsKey);
    for (ManagedObjectContext *context : contexts) {
        if (!context || !context->m_store)
            continue;
        for (const ManagedObjectID &id : deleted) {
            // Primary keys mean something only within their own store, and a temporary identifier
            // has none.
            if (id.isTemporaryID() || id.storeIdentifier() != context->m_store->identifier())
                continue;
            const Entity *entity = context->m_store->model().entityNamed(id.entityName());
            if (!entity)
                continue;
            // Taking the record out of the registry leaves the graveyard as its only owner. The
            // result is null when this context never loaded the row.
            ManagedObject *object = context->m_registered[entity].take(id.primaryKey());
            if (!object)
                continue;
            // Gone from the store already: nothing of it is left to save.
            const bool deletedHere = context->m_deleted.remove(object);
            context->m_updated.remove(object);
            context->m_announceUpdated.remove(object);
            object->m_deleted = true;
            object->m_changedMask = 0;
            // If the record was deleted here before, deleteObject() has already announced that or
            // queued it.
            if (!deletedHere)
                context->m_announceDeleted.add(object);
            context->bury(object);
        }
        // Announced at once instead of in a later event, so models have dropped the rows by the
        // time this returns.
        context->processPendingChanges();
    }
}

// Searches memory only and does not read the store, so null can also mean that the row was never
// fetched. A record whose deletion is pending is still found.
ManagedObject *ManagedObjectContext::registeredObject(const ManagedObjectID &id) const
{
    if (id.isTemporaryID()) {
        for (ManagedObject *object : m_inserted.items) {
            if (object->m_id == id)
                return object;
        }
        return nullptr;
    }
    if (!m_store || id.storeIdentifier() != m_store->identifier())
        return nullptr;
    const Entity *entity = m_store->model().entityNamed(id.entityName());
    // value() returns an empty hash or a null pointer for what is missing, and adds no entry to
    // the registry.
    return entity ? m_registered.value(entity).value(id.primaryKey()) : nullptr;
}
