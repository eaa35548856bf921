/*
 * Ties the class Item to the model entity mapped to it, in both directions. A new record finds its
 * entity through its context's store, while fetched records are built by makeFetched(), registered
 * under the class name during static initialisation.
 */
#include "Item.h"

#include "ManagedObjectContext.h"
#include "PersistentStore.h"

#include <QtGlobal>

namespace {

const ManagedObjectModel::Entity &entityIn(ManagedObjectContext *context)
{
    // A null context, a context without a store and a model without the entity all end in
    // qFatal(), because the reference returned must name an entity.
    const PersistentStore *store = context ? context->persistentStore() : nullptr;
    const ManagedObjectModel::Entity *entity = store ? store->model().entityForClassName(QStringLiteral("Item")) : nullptr;
    if (!entity)
        qFatal("An Item needs a context whose loaded model maps an entity to the class Item");
    return *entity;
}

} // namespace

Item::Item(ManagedObjectContext *context) : Item(entityIn(context), context) {}

Item::Item(const ManagedObjectModel::Entity &entity, ManagedObjectContext *insertInto)
    : ManagedObject(entity, insertInto)
{
}

// For records that come from the store: their values are moved in and no context is passed for
// insertion.
Item::Item(const ManagedObjectModel::Entity &entity, std::vector<QVariant> &&values)
    : ManagedObject(entity, std::move(values))
{
}

ManagedObject *Item::makeFetched(const ManagedObjectModel::Entity &entity, std::vector<QVariant> &&values)
{
    return new Item(entity, std::move(values));
}

// Records the store fetches for the class "Item" are made as Items.
const bool Item::s_registered = ManagedObject::registerClass(QStringLiteral("Item"), &Item::makeFetched);

FetchRequest Item::fetchRequest()
{
    return FetchRequest(QStringLiteral("Item"));
}
