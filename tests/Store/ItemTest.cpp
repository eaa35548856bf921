/*
 * Exercises the object store through bills: saving, fetching, counting, deleting one by one or in
 * a batch, failing, and running queued blocks. The fixture opens a container on the default store
 * file, and the tests work in its view context. They compare three views of the same data: the
 * objects held in the context, what a fetch returns, and what storedRefs() reads from the file.
 * Changes stay in the context until save(), while a batch deletion acts on the store directly and
 * needs a merge before the context knows of it.
 */
#include "Store/StoreTestSupport.h"

#include "ExecuteAndMergeChanges.h"
#include "Item.h"
#include "ManagedObjectContext.h"
#include "ObjectStoreError.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

using namespace StoreTest;

namespace {

// A fixed moment in UTC, so the comparisons depend neither on the clock nor on the local time
// zone.
const QDateTime kNoon(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

// The false asks for descending order, which puts the latest timestamp first.
FetchRequest newestFirst()
{
    FetchRequest request = Item::fetchRequest();
    request.setSortDescriptors({SortDescriptor(QStringLiteral("timestamp"), false)});
    return request;
}

// Keeps the order of the items, so it can check sorting too. A bill without a ref gives an empty
// string.
QStringList refsOf(const QList<Item *> &items)
{
    QStringList refs;
    for (const Item *item : items)
        refs << item->ref().toString();
    return refs;
}

// `context` refers into the container, so `container` has to be declared first and the reference
// is dead once the container has been released.
class ItemStore : public ::testing::Test
{
protected:
    std::shared_ptr<ObjectStoreContainer> container = openStore();
    ManagedObjectContext &context = *container->viewContext();
};

} // namespace

TEST_F(ItemStore, SavedBillsComeBackNewestFirstWithEveryValue)
{
    EXPECT_TRUE(context.fetch<Item>(Item::fetchRequest()).isEmpty());

    Item *older = makeBill(context, QStringLiteral("lunch"), kNoon.addDays(-1));
    Item *newer = makeBill(context, QStringLiteral("dinner"), kNoon, 80.125);
    newer->setPeople(4);
    newer->setService(2);
    newer->setEveryone(true);
    newer->setRoundtip(true);
    newer->setRoundshare(true);
    newer->setTotal(96.15);
    newer->setShare(24.04);
    newer->setTip(16.03);
    Item *bare = new Item(&context); // no ref, no timestamp
    EXPECT_TRUE(context.hasChanges());
    EXPECT_TRUE(newer->objectID().isTemporaryID());
    // Kept as a copy, because the save replaces the object's temporary identifier with a permanent
    // one.
    const ManagedObjectID temporary = newer->objectID();

    context.save();
    EXPECT_FALSE(context.hasChanges());
    EXPECT_FALSE(newer->objectID().isTemporaryID());
    EXPECT_NE(newer->objectID(), temporary);
    // The context must find the same object under its new identifier, so pointers held by callers
    // stay good across a save.
    EXPECT_EQ(context.registeredObject(newer->objectID()), newer);

    // One object per record: a fetch gives back the same objects.
    const QList<Item *> fetched = context.fetch<Item>(newestFirst());
    ASSERT_EQ(fetched.size(), 3);
    EXPECT_EQ(fetched[0], newer);
    EXPECT_EQ(fetched[1], older);
    EXPECT_EQ(fetched[2], bare) << "a bill without a time comes last";

    // Another container on the same file reads what was stored.
    auto other = openStore();
    // This context has objects of its own, so the values below come from the file and not from the
    // objects made above.
    const QList<Item *> read = other->viewContext()->fetch<Item>(newestFirst());
    ASSERT_EQ(read.size(), 3);
    const Item *dinner = read[0];
    // Has to come before the first getter, since reading a value loads the record and ends the
    // fault. The check after the getters shows that change.
    EXPECT_TRUE(dinner->isFault()) << "values are read at the first access";
    EXPECT_EQ(dinner->objectID(), newer->objectID());
    EXPECT_EQ(dinner->ref(), QVariant(QStringLiteral("dinner")));
    EXPECT_EQ(dinner->timestamp().toDateTime(), kNoon);
    EXPECT_EQ(dinner->bill(), 80.125);
    EXPECT_EQ(dinner->people(), 4);
    EXPECT_EQ(dinner->service(), 2);
    EXPECT_TRUE(dinner->everyone());
    EXPECT_TRUE(dinner->roundtip());
    EXPECT_TRUE(dinner->roundshare());
    // The doubles are compared exactly. 96.15 has no exact binary form, so the store must give
    // back the very same double, not a rounded one.
    EXPECT_EQ(dinner->total(), 96.15);
    EXPECT_EQ(dinner->share(), 24.04);
    EXPECT_EQ(dinner->tip(), 16.03);
    EXPECT_FALSE(dinner->isFault());
    const Item *unnamed = read[2];
    // Ref and timestamp are variants, so a missing value stays invalid, whereas the numbers and
    // flags left unset read as 0 and false.
    EXPECT_FALSE(unnamed->ref().isValid());
    EXPECT_FALSE(unnamed->timestamp().isValid());
    EXPECT_EQ(unnamed->bill(), 0.0);
    EXPECT_EQ(unnamed->people(), 0);
    EXPECT_FALSE(unnamed->everyone());
}

TEST_F(ItemStore, RenameAndDeleteOneReachTheStore)
{
    Item *first = makeBill(context, QStringLiteral("Bill"), kNoon);
    // With equal values in both bills, the rename and the deletion below can only hit the right
    // one by going by the record itself.
    Item *second = makeBill(context, QStringLiteral("Bill"), kNoon); // same description and amount
    context.save();

    QSignalSpy renamed(first, &Item::refChanged);
    first->setRef(QStringLiteral(" "));
    first->setRef(QStringLiteral(" ")); // the same value again announces nothing
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_TRUE(first->isUpdated());
    context.save();
    EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({QStringLiteral(" "), QStringLiteral("Bill")}));

    context.deleteObject(second);
    EXPECT_TRUE(context.hasChanges());
    EXPECT_TRUE(second->isDeleted());
    EXPECT_EQ(context.fetch<Item>(Item::fetchRequest()), QList<Item *>({first})) << "a pending deletion is not fetched";
    EXPECT_EQ(storedRefs(defaultStorePath()).size(), 2) << "nothing is written before the save";
    context.save();
    EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({QStringLiteral(" ")}));
    // The deleted object can still be asked after the save, but it no longer belongs to a context.
    EXPECT_EQ(second->managedObjectContext(), nullptr);
}

TEST_F(ItemStore, FetchAndCountSeeUnsavedChanges)
{
    Item *saved = makeBill(context, QStringLiteral("saved"), kNoon.addDays(-2));
    context.save();
    Item *pending = makeBill(context, QStringLiteral("pending"), kNoon);
    // The file still has the time two days before noon. Sorting by that would put "pending" first,
    // so the order below shows that the unsaved value is used.
    saved->setTimestamp(kNoon.addDays(1)); // now the newest

    EXPECT_EQ(refsOf(context.fetch<Item>(newestFirst())), QStringList({QStringLiteral("saved"), QStringLiteral("pending")}));
    EXPECT_EQ(context.count(Item::fetchRequest()), 2);

    // The stored timestamp, two days before noon, would match this condition; the unsaved one, a
    // day after noon, does not.
    FetchRequest old = Item::fetchRequest();
    old.setPredicate(Predicate(QStringLiteral("timestamp < %@"), {kNoon}));
    EXPECT_TRUE(context.fetch(old).isEmpty()) << "the unsaved timestamp counts, not the stored one";

    context.deleteObject(pending); // never saved: gone at once
    EXPECT_EQ(context.count(Item::fetchRequest()), 1);
    context.save();
    EXPECT_EQ(context.count(Item::fetchRequest()), 1);
    // Still none after the save, as the new timestamp is now the stored one too.
    EXPECT_EQ(context.count(old), 0);
}

TEST_F(ItemStore, BadRequestsAreRefused)
{
    // In turn: an argument missing, an argument that is no date, an unknown attribute, a number
    // written in place of the placeholder, and further text after the condition.
    const struct
    {
        QString format;
        QVariantList arguments;
    } cases[] = {
        {QStringLiteral("timestamp < %@"), {}},
        {QStringLiteral("timestamp < %@"), {QStringLiteral("yesterday")}},
        {QStringLiteral("nothing < %@"), {kNoon}},
        {QStringLiteral("timestamp < 5"), {kNoon}},
        {QStringLiteral("timestamp < %@; DROP TABLE Item"), {kNoon}},
    };
    // Fetching, counting and batch deletion must each refuse the condition, so none of the three
    // can be left to run a request the others reject.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        FetchRequest request = Item::fetchRequest();
        request.setPredicate(Predicate(c.format, c.arguments));
        EXPECT_THROW(context.fetch(request), ObjectStoreError);
        EXPECT_THROW(context.count(request), ObjectStoreError);
        BatchDeleteRequest deletion(request);
        EXPECT_THROW(Store::executeAndMergeChanges(context, deletion), ObjectStoreError);
    }
    // A sort by an attribute the entity lacks is refused as well, and so is an unknown entity
    // name.
    FetchRequest unsortable = Item::fetchRequest();
    unsortable.setSortDescriptors({SortDescriptor(QStringLiteral("when"), true)});
    EXPECT_THROW(context.fetch(unsortable), ObjectStoreError);
    EXPECT_THROW(context.fetch(FetchRequest(QStringLiteral("Nothing"))), ObjectStoreError);
}

// The cut-off itself survives, an instant earlier does not, and a bill
// without a time never counts as old.
TEST_F(ItemStore, BatchDeletesRemoveFromStoreAndContextAfterTheMerge)
{
    const QDateTime cutOff = kNoon;
    // No predicate means every bill. `left` holds the refs that should remain, in alphabetical
    // order, because the lists compared with it are sorted.
    struct Case
    {
        const char *name;
        std::optional<Predicate> predicate;
        QStringList left;
    };
    const Case cases[] = {
        {"older than the cut-off", Predicate(QStringLiteral("timestamp < %@"), {cutOff}),
         {QStringLiteral("at cut-off"), QStringLiteral("new"), QStringLiteral("no time")}},
        {"all", std::nullopt, {}},
        {"none match", Predicate(QStringLiteral("timestamp < %@"), {cutOff.addYears(-10)}),
         {QStringLiteral("at cut-off"), QStringLiteral("just before"), QStringLiteral("new"), QStringLiteral("no time"),
          QStringLiteral("old")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the store before each case, so that what an earlier case left does not count in
        // the next.
        for (Item *item : context.fetch<Item>(Item::fetchRequest()))
            context.deleteObject(item);
        context.save();
        makeBill(context, QStringLiteral("old"), cutOff.addMonths(-1));
        // One millisecond before noon is the closest earlier time a QDateTime can hold. It must go
        // while noon itself stays, which pins the comparison to "less than".
        makeBill(context, QStringLiteral("just before"), cutOff.addMSecs(-1));
        makeBill(context, QStringLiteral("at cut-off"), cutOff);
        makeBill(context, QStringLiteral("new"), cutOff.addDays(1));
        makeBill(context, QStringLiteral("no time"), QDateTime());
        context.save();
        // Holds on to all five objects, so that the effect of the merge on objects already in the
        // context can be checked.
        const QList<Item *> before = context.fetch<Item>(Item::fetchRequest());

        FetchRequest fetch = Item::fetchRequest();
        fetch.setPredicate(c.predicate);
        BatchDeleteRequest request(fetch);
        request.setResultType(BatchDeleteRequest::ResultType::Count); // replaced by identifiers
        Store::executeAndMergeChanges(context, request);
        EXPECT_EQ(request.resultType(), BatchDeleteRequest::ResultType::ObjectIDs);

        EXPECT_EQ(storedRefs(defaultStorePath()), c.left);
        QStringList inContext;
        for (const Item *item : before) {
            if (!item->isDeleted())
                inContext << item->ref().toString();
            // The ref is read from deleted items too, so it must stay readable until the events
            // are processed at the end of the pass. In the first case "old" and "just before" are
            // deleted and three items are not.
            EXPECT_EQ(item->isDeleted(), !c.left.contains(item->ref().toString()));
        }
        // The fetch above asks for no order, so the refs are sorted before they are compared.
        inContext.sort();
        EXPECT_EQ(inContext, c.left);
        EXPECT_FALSE(context.hasChanges()) << "the merge leaves nothing to save";
        QStringList fetched = refsOf(context.fetch<Item>(Item::fetchRequest()));
        fetched.sort();
        EXPECT_EQ(fetched, c.left);
        QCoreApplication::processEvents(); // frees the merged records
    }
}

TEST_F(ItemStore, BatchDeleteResultsComeInTheFormAsked)
{
    Item *a = makeBill(context, QStringLiteral("a"), kNoon);
    makeBill(context, QStringLiteral("b"), kNoon);
    context.save();
    BatchDeleteRequest request{Item::fetchRequest()};
    request.setResultType(BatchDeleteRequest::ResultType::Count);
    const BatchDeleteResult counted = context.execute(request);
    EXPECT_EQ(counted.result().toLongLong(), 2);
    // With a count asked for, the result must not also pass for a list of identifiers, which a
    // merge would need.
    EXPECT_FALSE(counted.result().canConvert<QList<ManagedObjectID>>());
    EXPECT_FALSE(a->isDeleted()) << "without a merge the context is left as it was";
    // The object `a` is still in the context and not marked as deleted, yet a fetch goes by the
    // rows of the store and finds none.
    EXPECT_EQ(context.fetch(Item::fetchRequest()).size(), 0) << "the store has no rows left";
}

// A save that the store refuses half-way leaves the file as it was and the
// context with its changes, ready to save again.
TEST_F(ItemStore, FailedSaveWritesNothingAndKeepsTheChanges)
{
    Item *renamed = makeBill(context, QStringLiteral("renamed"), kNoon);
    Item *deleted = makeBill(context, QStringLiteral("deleted"), kNoon);
    context.save();
    // The trigger refuses inserts only. The update and the deletion in the same save are valid by
    // themselves, so the test can tell whether they are undone together with the failed insert.
    ASSERT_TRUE(executeSql(defaultStorePath(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Item "
                                                              "BEGIN SELECT RAISE(ABORT, 'disk says no'); END")));

    renamed->setRef(QStringLiteral("new name"));
    context.deleteObject(deleted);
    // This insert is what sets off the trigger; without it the save would succeed.
    Item *added = makeBill(context, QStringLiteral("added"), kNoon);
    try {
        context.save();
        FAIL() << "the save went through";
    } catch (const ObjectStoreError &error) {
        EXPECT_EQ(error.code(), ObjectStoreError::SaveFailed);
        EXPECT_TRUE(error.userInfoDescription().contains(QStringLiteral("disk says no")))
            << error.description().toStdString();
    }
    // Neither the new name nor the deletion has reached the file, although only the insert was
    // refused.
    EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({QStringLiteral("deleted"), QStringLiteral("renamed")}));
    EXPECT_EQ(queryValue(defaultStorePath(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_TRUE(context.hasChanges());
    EXPECT_TRUE(added->objectID().isTemporaryID());
    EXPECT_TRUE(renamed->isUpdated());

    ASSERT_TRUE(executeSql(defaultStorePath(), QStringLiteral("DROP TRIGGER refuse")));
    // The same three changes are saved without being made again: the insert gives "added", the
    // update gives "new name", and "deleted" is gone.
    context.save();
    EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({QStringLiteral("added"), QStringLiteral("new name")}));
}

TEST_F(ItemStore, RequiredValueMissingFailsTheSave)
{
    Item *item = makeBill(context, QStringLiteral("x"), kNoon);
    // The value is text that cannot be read as a number, so the required attribute counts as
    // missing at the save, not at this call.
    item->setValue(QStringLiteral("many"), QStringLiteral("people")); // no number: absent
    EXPECT_THROW(context.save(), ObjectStoreError);
    EXPECT_TRUE(storedRefs(defaultStorePath()).isEmpty());
    item->setPeople(3);
    // A failed save does not spoil the item: once the value is set, the same context can store it.
    EXPECT_NO_THROW(context.save());
}

TEST_F(ItemStore, PerformRunsAfterTheCurrentEventWhileTheContextLives)
{
    int ran = 0;
    // Only queues the block, hence the 0 right after it. It runs when the event loop next handles
    // events.
    context.perform([&ran] { ++ran; });
    EXPECT_EQ(ran, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);

    context.perform([&ran] { ++ran; });
    // After this `context` must not be used. The waiting block has to be dropped with the context,
    // or the count would reach 2.
    container.reset(); // the context goes before the block's turn
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
}

// A failing block ends at the queue with its error printed, as a failed
// fetch prints it; the next block still runs.
TEST_F(ItemStore, PerformPrintsTheStoreErrorOfAFailingBlock)
{
    const ObjectStoreError error(ObjectStoreError::SaveFailed, QStringLiteral("The changes cannot be saved."),
                                 {{QStringLiteral("reason"), QStringLiteral("disk full")}});
    bool ranAfter = false;
    // The block captures `error` by reference, which works because the events are processed before
    // the test returns.
    context.perform([&error] { throw error; });
    context.perform([&ranAfter] { ranAfter = true; });
    ::testing::internal::CaptureStdout();
    // Both blocks run in this one call, so the exception must be caught for each block; if it
    // escaped, the second would not run. Capturing can start after perform(), as nothing is
    // printed before this point.
    QCoreApplication::processEvents();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, error.description().toStdString() + "\n");
    EXPECT_TRUE(ranAfter);
}
