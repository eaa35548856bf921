/*
 * Builds and loads containers for the saved bills: one for each PersistenceController and a
 * module-wide one that can be replaced. Both kinds come from setupContainer(), which configures
 * the view context and the store description, then loads the stores, and calls fatalError() when
 * the model or a store cannot be loaded. The functions in Store work on the module-wide container
 * alone.
 */
#include "PersistenceController.h"

#include "CoreDataManager.h"
#include "ICloudChoice.h"
#include "ManagedObjectContext.h"
#include "ObjectStoreContainer.h"
#include "ObjectStoreError.h"
#include "PersistentContainer.h"
#include "StoreOutput.h"

namespace {

std::shared_ptr<ObjectStoreContainer> setupContainer(bool withSync)
{
    // Where the store is, for the failures before a description exists.
    const QString defaultStore = ObjectStoreContainer::defaultStorePath(QStringLiteral("Varnel"));
    try {
        std::shared_ptr<ObjectStoreContainer> container = PersistentContainer::getContainer(withSync);
        if (container->persistentStoreDescriptions().isEmpty())
            Store::fatalError(QStringLiteral("No description found"), defaultStore);
        // A reference, so that the options set below land in the container's own description and
        // not in a copy.
        StoreDescription &description = container->persistentStoreDescriptions().first();
        ManagedObjectContext &viewContext = *container->viewContext();

        if (withSync) {
            viewContext.setAutomaticallyMergesChangesFromParent(true);
            // Changes merged in from elsewhere can touch a record that is being edited here.
            // Conflicts are settled property by property, and the context's unsaved value wins
            // over the store's.
            viewContext.setMergePolicy(ManagedObjectContext::MergePolicy::MergeByPropertyObjectTrump);
        } else {
            description.setOption(true, StoreDescription::persistentHistoryTrackingKey);
        }
        viewContext.setQueryGenerationFrom(ManagedObjectContext::QueryGeneration::Current);

        // The options have to be in place before loadPersistentStores(), which opens the store by
        // its description.
        description.setOption(true, QStringLiteral("NSPersistentStoreRemoteChangeNotificationOptionKey"));
        description.setOption(true, QStringLiteral("NSInferMappingModelAutomaticallyOption"));
        description.setOption(true, QStringLiteral("NSMigratePersistentStoresAutomaticallyOption"));

        container->loadPersistentStores(
            [](const StoreDescription &loaded, const std::optional<ObjectStoreError> &error) {
                if (error)
                    Store::fatalError(Store::unresolvedErrorMessage(*error), loaded.url().toLocalFile());
            });

        const QString rule(42, QLatin1Char('-'));
        Store::printLine(rule);
        Store::printLine(QStringLiteral("--> Cloud? ") + (withSync ? QStringLiteral("true") : QStringLiteral("false")));
        Store::printLine(rule);
        return container;
    } catch (const PersistentContainer::CoreDataModelError &error) {
        // Thrown by getContainer() when the model is not found or does not load; a store that
        // fails to load is reported through the callback above instead.
        Store::printLine(error.description());
        Store::fatalError(QStringLiteral("Could not setup Container"), defaultStore);
    }
}

// Returns a reference to the static pointer itself, so that updateContainer() can assign a new
// container to it.
std::shared_ptr<ObjectStoreContainer> &moduleContainer()
{
    // Made once, at its first use, under the language's thread-safe
    // one-time initialisation.
    static std::shared_ptr<ObjectStoreContainer> container = setupContainer(Store::sync());
    return container;
}

} // namespace

// Builds a container of its own instead of taking moduleContainer()'s, so updateContainer() leaves
// this one as it is.
PersistenceController::PersistenceController() : container(setupContainer(Store::sync())) {}

PersistenceController &PersistenceController::shared()
{
    static PersistenceController controller;
    return controller;
}

std::shared_ptr<ObjectStoreContainer> Store::container()
{
    return moduleContainer();
}

void Store::saveContext()
{
    ManagedObjectContext &context = *moduleContainer()->viewContext();
    if (!context.hasChanges())
        return;
    try {
        context.save();
    } catch (const ObjectStoreError &) {
        // Dropped: the rebuild goes on with the changes left unsaved.
    }
}

void Store::updateContainer(bool withSync)
{
    // Comes first because unsaved changes live in the old view context, which the next step
    // replaces. If the module-wide container was not used before, this call builds it with the
    // stored choice, and it is then replaced at once.
    saveContext();
    // The new container is built and loaded before the assignment lets go of the old one. Whoever
    // still holds a shared_ptr to the old container keeps it alive.
    moduleContainer() = setupContainer(withSync);
    CoreDataManager::shared().fetchAllItems();
}

std::shared_ptr<ManagedObjectContext> Store::currentContext()
{
    return moduleContainer()->viewContext();
}
