#pragma once

#include <memory>

class ManagedObjectContext;
class ObjectStoreContainer;

// The screens' store: one container, built and loaded at the first use of
// shared() with the mirroring choice stored then, kept for the whole run.
// Copies share the one container.
class PersistenceController
{
public:
    PersistenceController();

    static PersistenceController &shared();

    const std::shared_ptr<ObjectStoreContainer> container;
};

namespace Store {

// The module-wide container, a second one on the same store, built at its
// first use with the stored choice and rebuilt by updateContainer().
std::shared_ptr<ObjectStoreContainer> container();

// Saves the module-wide container's view context when it has changes; a
// failure is dropped.
void saveContext();

// Rebuilds the module-wide container for a new mirroring choice.
void updateContainer(bool withSync);

// The view context of the module-wide container at this moment.
std::shared_ptr<ManagedObjectContext> currentContext();

} // namespace Store
