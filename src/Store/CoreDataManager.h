#pragma once

#include <QList>

#include <memory>

class Item;
class ManagedObjectContext;

// Fetches every saved bill through the context it was made with: the view
// context of the module-wide container at its first use.
class CoreDataManager
{
public:
    static CoreDataManager &shared();

    std::shared_ptr<ManagedObjectContext> moc;

    // Every Item, in no defined order; on failure the error is printed and
    // the list is empty.
    QList<Item *> fetchAllItems();

private:
    explicit CoreDataManager(std::shared_ptr<ManagedObjectContext> context);
};
