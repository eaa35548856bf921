#pragma once

#include "BatchDeleteRequest.h"
#include "BatchDeleteResult.h"
#include "FetchRequest.h"
#include "ManagedObject.h"
#include "ManagedObjectID.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

class PersistentStore;

// A scratch pad of records over a store, used on the main thread only: it
// holds the records it has fetched or inserted, one object per record, and
// writes their changes to the store when saved, in one transaction.
//
// Changes are announced by objectsDidChange() once per turn of the event
// loop (and at the latest when the context is saved or merges), so that a
// record inserted and then filled in is announced once, complete.
//
// Operations that can fail throw ObjectStoreError.
class ManagedObjectContext : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum class MergePolicy { Error, MergeByPropertyObjectTrump };
    enum class QueryGeneration { Unpinned, Current };

    // Changes saved elsewhere, by kind; only deletions are merged here.
    using ChangeDictionary = QHash<QString, QList<ManagedObjectID>>;
    static inline const QString deletedObjectsKey = QStringLiteral("deleted");

    explicit ManagedObjectContext(QObject *parent = nullptr);
    ~ManagedObjectContext() override;

    // The store the context reads and writes; set once the store is loaded.
    void setPersistentStore(std::shared_ptr<PersistentStore> store);
    PersistentStore *persistentStore() const { return m_store.get(); }

    void insert(ManagedObject *object);
    // Deletes a record: at once when it was never saved, from the store at
    // the next save otherwise.
    void deleteObject(ManagedObject *object);
    // Takes back the deletion of a saved record that no save has carried
    // out yet: it is there again, with its other unsaved changes, and is
    // announced as inserted if its deletion was announced.
    void undeleteObject(ManagedObject *object);
    bool hasChanges() const;
    // Writes every insertion, change and deletion, all or nothing. On
    // failure the context keeps its changes and throws.
    void save();

    // The matching records with this context's unsaved changes applied.
    QList<ManagedObject *> fetch(const FetchRequest &request);
    template <class T> QList<T *> fetch(const FetchRequest &request)
    {
        QList<T *> typed;
        for (ManagedObject *object : fetch(request)) {
            if (T *t = qobject_cast<T *>(object))
                typed << t;
        }
        return typed;
    }
    qint64 count(const FetchRequest &request);
    // Runs a batch delete in the store; this context is left as it was
    // until the deleted identifiers are merged into it.
    BatchDeleteResult execute(const BatchDeleteRequest &request);

    // Runs block on this context's queue (the main thread) after the
    // current event; dropped if the context goes first. An ObjectStoreError
    // thrown by the block is printed to standard output.
    void perform(std::function<void()> block);

    // Brings changes saved through another context or in the store itself
    // into each context: every registered record among the deleted
    // identifiers counts as deleted there and is announced so.
    static void mergeChanges(const ChangeDictionary &changes, const QList<ManagedObjectContext *> &contexts);

    // Announces the changes made since the last announcement now.
    void processPendingChanges();

    ManagedObject *registeredObject(const ManagedObjectID &id) const;

    bool automaticallyMergesChangesFromParent() const { return m_autoMerge; }
    void setAutomaticallyMergesChangesFromParent(bool value) { m_autoMerge = value; }
    MergePolicy mergePolicy() const { return m_mergePolicy; }
    void setMergePolicy(MergePolicy policy) { m_mergePolicy = policy; }
    QueryGeneration queryGeneration() const { return m_queryGeneration; }
    // Kept as a setting: reads always see the store's latest saved state.
    void setQueryGenerationFrom(QueryGeneration generation) { m_queryGeneration = generation; }

signals:
    void objectsDidChange(const QList<ManagedObject *> &inserted, const QList<ManagedObject *> &updated,
                          const QList<ManagedObject *> &deleted);
    void didSave();
    // Emitted first in the destructor, while the records still exist.
    void contextWillBeDestroyed();

private:
    friend class ManagedObject;

    // A list without repeats, in the order of first addition.
    struct ObjectList
    {
        QList<ManagedObject *> items;
        QSet<ManagedObject *> set;
        bool add(ManagedObject *object);
        bool remove(ManagedObject *object);
        bool contains(ManagedObject *object) const { return set.contains(object); }
        void clear();
    };

    void objectDidChange(ManagedObject *object);
    std::vector<QVariant> valuesOfFault(const ManagedObject &object);
    void forget(ManagedObject *object);
    void bury(ManagedObject *object);
    void schedulePendingChanges();
    void purge();
    PersistentStore &store() const;
    const ManagedObjectModel::Entity &entityOf(const FetchRequest &request) const;
    bool hasChangesFor(const ManagedObjectModel::Entity &entity) const;

    std::shared_ptr<PersistentStore> m_store;
    QHash<const ManagedObjectModel::Entity *, QHash<qint64, ManagedObject *>> m_registered;
    ObjectList m_inserted;
    ObjectList m_updated;
    ObjectList m_deleted;
    ObjectList m_announceInserted;
    ObjectList m_announceUpdated;
    ObjectList m_announceDeleted;
    std::vector<ManagedObject *> m_graveyard;
    bool m_pendingScheduled = false;
    bool m_purgeScheduled = false;
    bool m_autoMerge = false;
    MergePolicy m_mergePolicy = MergePolicy::Error;
    QueryGeneration m_queryGeneration = QueryGeneration::Unpinned;
};
