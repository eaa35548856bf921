#include "Item.h"

#include "ManagedObjectContext.h"
#include "PersistentStore.h"

#include <QtGlobal>

namespace {

// Records the store fetches for the class "Item" are made as Items.
[[maybe_unused]] const bool registered = ManagedObject::registerClass(
    QStringLiteral("Item"),
    [](const ManagedObjectModel::Entity &entity) -> ManagedObject * { return new Item(entity, nullptr); });

const ManagedObjectModel::Entity &entityIn(ManagedObjectContext *context)
{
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

FetchRequest Item::fetchRequest()
{
    return FetchRequest(QStringLiteral("Item"));
}
