/*
 * Fetches the saved bills through one shared manager, whose context is taken when shared() first
 * runs and kept from then on; a store error ends here instead of reaching the caller.
 */
#include "CoreDataManager.h"

#include "Item.h"
#include "ManagedObjectContext.h"
#include "ObjectStoreError.h"
#include "PersistenceController.h"
#include "StoreOutput.h"

CoreDataManager::CoreDataManager(std::shared_ptr<ManagedObjectContext> context) : moc(std::move(context)) {}

CoreDataManager &CoreDataManager::shared()
{
    static CoreDataManager manager(Store::currentContext());
    return manager;
}

QList<Item *> CoreDataManager::fetchAllItems()
{
    try {
        return moc->fetch<Item>(Item::fetchRequest());
    } catch (const ObjectStoreError &error) {
        Store::printLine(error.description());
        return {};
    }
}
