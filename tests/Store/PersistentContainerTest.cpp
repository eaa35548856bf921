/*
 * Checks how the app's data store is set up: which container the stored cloud choice leads to, its
 * options and context settings, the lines it prints, the model it loads, and how start-up ends
 * when the model or the store file is unusable. Tests that depend on first-launch state begin with
 * TestEnvironment::ranInOwnProcess(), because the shared controller is built once per process and
 * an earlier test may have built it. Printed output is compared with setUpLines() line by line.
 * The death tests build their controller in a child process, so its exit leaves this one running.
 */
#include "Store/StoreTestSupport.h"

#include "Bundle.h"
#include "CloudContainer.h"
#include "MirroredObjectStoreContainer.h"
#include "CoreDataManager.h"
#include "ICloudChoice.h"
#include "LiveFetchModel.h"
#include "ManagedObjectContext.h"
#include "PersistenceController.h"
#include "PersistentContainer.h"
#include "TestEnvironment.h"
#include "UbiquitousKeyValueStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

using namespace StoreTest;

namespace {

const QString kRule(42, QLatin1Char('-'));
const QString kNoAccount = QStringLiteral("--> iCloud not available iCloud is not available on this system.");

// The lines expected from one container set-up. A run with two set-ups is expected to print this
// list twice, which makes six lines.
QStringList setUpLines(bool cloud)
{
    return {kRule, QStringLiteral("--> Cloud? ") + (cloud ? QStringLiteral("true") : QStringLiteral("false")), kRule};
}

// Standard output while run() runs, answers of the account check included,
// split into lines.
template <class F> QStringList printedLines(F run)
{
    // For a lambda, overload resolution prefers this template to StoreTest::printedLines, which
    // would need a conversion to std::function.
    testing::internal::CaptureStdout();
    run();
    // The account check prints from another thread. Without this wait its line could miss this
    // capture and turn up in a later one.
    CloudContainer::waitForPendingAnswers();
    QStringList lines = QString::fromStdString(testing::internal::GetCapturedStdout()).split(QLatin1Char('\n'));
    // Output that ends in a newline leaves one empty string after the split: "a\nb\n" gives "a",
    // "b" and "". Only that last one goes, so a blank line printed in between still makes a
    // comparison fail.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TEST(PersistentContainer, FirstLaunchBuildsAPlainContainerAndPrintsItsLines)
{
    // True means the test has already run in a child process and reported its result there, so the
    // body must not run again here.
    if (TestEnvironment::ranInOwnProcess())
        return;
    ObjectStoreContainer *container = nullptr;
    // The first call of shared() has to happen inside the capture, since building the controller
    // is what prints the set-up lines.
    QStringList lines = printedLines([&] { container = PersistenceController::shared().container.get(); });

    // The account check answers on its own thread, before or after.
    EXPECT_EQ(lines.removeAll(kNoAccount), 1);
    EXPECT_EQ(lines, setUpLines(false));

    // The checks below dereference the pointer, so a null one has to stop the test here.
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(dynamic_cast<MirroredObjectStoreContainer *>(container), nullptr);
    EXPECT_EQ(container->name(), QStringLiteral("Varnel"));
    const StoreDescription &description = container->persistentStoreDescriptions().first();
    for (const char *key : {"NSPersistentHistoryTrackingKey", "NSPersistentStoreRemoteChangeNotificationOptionKey",
                            "NSInferMappingModelAutomaticallyOption", "NSMigratePersistentStoresAutomaticallyOption"})
        EXPECT_EQ(description.options().value(QString::fromLatin1(key)), QVariant(true)) << key;
    const ManagedObjectContext &view = *container->viewContext();
    EXPECT_FALSE(view.automaticallyMergesChangesFromParent());
    EXPECT_EQ(view.mergePolicy(), ManagedObjectContext::MergePolicy::Error);
    EXPECT_EQ(view.queryGeneration(), ManagedObjectContext::QueryGeneration::Current);

    EXPECT_EQ(description.url().toLocalFile(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Varnel/Varnel.sqlite"));
    EXPECT_TRUE(QFileInfo::exists(defaultStorePath()));
    // WAL mode is recorded in the database file itself, so the separate connection of queryValue()
    // sees it too.
    EXPECT_EQ(queryValue(defaultStorePath(), QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    // Indexes that SQLite makes on its own have a null sql column and never match LIKE, so this
    // counts explicitly created ones.
    EXPECT_EQ(queryValue(defaultStorePath(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' "
                                                            "AND sql LIKE '%timestamp%'")),
              QStringLiteral("1"));
}

TEST(PersistentContainer, StoredChoiceBuildsAMirroringContainer)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    // The choice must be stored before the first call of shared(), because the container is chosen
    // during that call.
    UbiquitousKeyValueStore::defaultStore().setBool(true, Store::iCloudSyncKey);
    ObjectStoreContainer *container = nullptr;
    const QStringList lines = printedLines([&] { container = PersistenceController::shared().container.get(); });

    // The whole list is compared, so an account line anywhere in the output would fail the test.
    EXPECT_EQ(lines, setUpLines(true)) << "no account check when the choice is on";
    ASSERT_NE(dynamic_cast<MirroredObjectStoreContainer *>(container), nullptr);
    const ManagedObjectContext &view = *container->viewContext();
    EXPECT_TRUE(view.automaticallyMergesChangesFromParent());
    EXPECT_EQ(view.mergePolicy(), ManagedObjectContext::MergePolicy::MergeByPropertyObjectTrump);
    EXPECT_EQ(view.queryGeneration(), ManagedObjectContext::QueryGeneration::Current);
    const QVariantMap options = container->persistentStoreDescriptions().first().options();
    EXPECT_FALSE(options.contains(StoreDescription::persistentHistoryTrackingKey));
    // The exact size also catches an option that is added without being checked by name.
    EXPECT_EQ(options.size(), 3);
}

// The switch rebuilds the module-wide container (twice at its first change)
// and leaves the screens' context, records and live list alone.
TEST(PersistentContainer, SwitchChangesRebuildOnlyTheModuleWideContainer)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    // Builds the shared controller and discards what it prints, so that the captures below hold
    // only the lines of the switch.
    printedLines([] { PersistenceController::shared(); });
    ManagedObjectContext &screens = *PersistenceController::shared().container->viewContext();
    // This record is followed to the end of the test: its address, its context and its place in
    // the list must survive both changes of the switch.
    Item *bill = makeBill(screens, QStringLiteral("kept"), QDateTime::currentDateTimeUtc());
    screens.save();
    FetchRequest request = Item::fetchRequest();
    request.setSortDescriptors({SortDescriptor(QStringLiteral("timestamp"), false)});
    LiveFetchModel list(&screens, request);

    UbiquitousKeyValueStore::defaultStore().setBool(true, Store::iCloudSyncKey);
    // The first change prints two full set-ups, six lines; the change back further down prints
    // one, three lines.
    EXPECT_EQ(printedLines([] { Store::updateContainer(true); }), setUpLines(true) + setUpLines(true));
    EXPECT_NE(dynamic_cast<MirroredObjectStoreContainer *>(Store::container().get()), nullptr);
    // Holding a shared pointer keeps this context alive after the container is replaced. A newer
    // context therefore cannot reuse its address and make the comparisons below pass or fail by
    // chance.
    const std::shared_ptr<ManagedObjectContext> managerContext = CoreDataManager::shared().moc;
    EXPECT_EQ(managerContext, Store::currentContext());

    UbiquitousKeyValueStore::defaultStore().setBool(false, Store::iCloudSyncKey);
    EXPECT_EQ(printedLines([] { Store::updateContainer(false); }), setUpLines(false));
    EXPECT_EQ(dynamic_cast<MirroredObjectStoreContainer *>(Store::container().get()), nullptr);
    EXPECT_EQ(CoreDataManager::shared().moc, managerContext) << "the manager keeps its first context";
    EXPECT_NE(Store::currentContext(), managerContext);
    // The bill was saved through the screens' context. Finding it here shows that the replaced
    // container's context can still read the store.
    EXPECT_EQ(CoreDataManager::shared().fetchAllItems().size(), 1) << "its context still works";

    // These checks compare addresses, not values: an equal copy of the context or of the bill
    // would not pass.
    EXPECT_EQ(PersistenceController::shared().container->viewContext().get(), &screens);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.objectAt(0), bill);
    EXPECT_EQ(bill->managedObjectContext(), &screens);
}

TEST(PersistentContainer, ContainersShareTheModelAndTheStoreFile)
{
    auto first = PersistentContainer::getContainer(false);
    auto second = PersistentContainer::getContainer(true);
    // Shared pointers compare by address, so both containers must hold the very same model object,
    // which is also the cached one.
    EXPECT_EQ(first->managedObjectModel(), second->managedObjectModel());
    EXPECT_EQ(first->managedObjectModel(), PersistentContainerTestAccess::cachedModel());
    EXPECT_EQ(first->persistentStoreDescriptions().first().url(), second->persistentStoreDescriptions().first().url());
    first->loadPersistentStores({});
    second->loadPersistentStores({});

    makeBill(*first->viewContext(), QStringLiteral("from the first"), QDateTime::currentDateTimeUtc());
    // The save has to come before the fetch, because the second container learns of the bill
    // through the common store file.
    first->viewContext()->save();
    const QList<Item *> seen = second->viewContext()->fetch<Item>(Item::fetchRequest());
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first()->ref(), QVariant(QStringLiteral("from the first")));
}

TEST(PersistentContainer, BundledModelHoldsTheElevenAttributesOfItem)
{
    using T = ManagedObjectModel::AttributeType;
    // The rows are compared with the model by position, so their order matters as well as their
    // content. A new attribute needs its row at the same index as in the model.
    const struct
    {
        const char *name;
        T type;
        bool optional;
    } expected[] = {
        {"bill", T::Double, false},     {"everyone", T::Boolean, false},   {"people", T::Integer32, false},
        {"ref", T::String, true},       {"roundshare", T::Boolean, false}, {"roundtip", T::Boolean, false},
        {"service", T::Integer32, false}, {"share", T::Double, false},     {"timestamp", T::Date, true},
        {"tip", T::Double, false},      {"total", T::Double, false},
    };
    const auto model = bundledModel();
    ASSERT_NE(model, nullptr);
    // front() on an empty list is undefined, so a wrong count must end the test before the next
    // line.
    ASSERT_EQ(model->entities().size(), 1u);
    const ManagedObjectModel::Entity &item = model->entities().front();
    EXPECT_EQ(item.name, QStringLiteral("Item"));
    EXPECT_EQ(item.className, QStringLiteral("Item"));
    // The loop indexes both lists with i up to the length of the table. Unequal lengths have to
    // stop the test here, or it could read past the end of the model's attributes.
    ASSERT_EQ(item.attributes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(item.attributes[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_EQ(item.attributes[i].type, expected[i].type) << expected[i].name;
        EXPECT_EQ(item.attributes[i].optional, expected[i].optional) << expected[i].name;
        // Every attribute is a property of Item under its own name.
        EXPECT_GE(Item::staticMetaObject.indexOfProperty(expected[i].name), 0) << expected[i].name;
    }
}

TEST(PersistentContainer, ModelMissingOrUnreadableThrowsItsError)
{
    QTemporaryDir folder;
    // The folder is still empty, so the first load finds no file. The same bundle serves the
    // second half, once a file has been written into the folder.
    const Bundle bundle(folder.path());
    try {
        PersistentContainerTestAccess::loadModel(QStringLiteral("Varnel"), bundle);
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // and is reported by GoogleTest as a failure.
        ADD_FAILURE() << "no error without a model";
    } catch (const PersistentContainer::CoreDataModelError &error) {
        EXPECT_EQ(error.kind(), PersistentContainer::CoreDataModelError::Kind::ModelURLNotFound);
        EXPECT_EQ(error.description(), QStringLiteral("modelURLNotFound(forResourceName: \"Varnel\")"));
    }

    const QString path = folder.filePath(QStringLiteral("Varnel.momd"));
    // Three ways to be unreadable: text that is not JSON, valid JSON without entities, and an
    // entity whose attribute has the unknown type "Money". All three must give the same kind of
    // error, with the file's URL.
    for (const QByteArray &content : {QByteArray("not a model"), QByteArray("{\"version\": 1, \"entities\": []}"),
                                      QByteArray("{\"version\": 1, \"entities\": [{\"name\": \"Item\", "
                                                 "\"attributes\": [{\"name\": \"bill\", \"type\": \"Money\"}]}]}")}) {
        QFile file(path);
        // Truncating makes each pass start from an empty file, so nothing of the previous content
        // is left behind.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing writes out the buffered bytes; the loader opens the file by itself and must find
        // them there.
        file.close();
        try {
            PersistentContainerTestAccess::loadModel(QStringLiteral("Varnel"), bundle);
            ADD_FAILURE() << "no error for " << content.constData();
        } catch (const PersistentContainer::CoreDataModelError &error) {
            EXPECT_EQ(error.kind(), PersistentContainer::CoreDataModelError::Kind::ModelLoadingFailed);
            EXPECT_EQ(error.url(), QUrl::fromLocalFile(path));
            EXPECT_EQ(error.description(),
                      QStringLiteral("modelLoadingFailed(forURL: %1)").arg(QUrl::fromLocalFile(path).toString()));
        }
    }
}

// Start-up failures end the process with the message on standard error;
// each runs in a child process (the test re-run up to the statement).
// The child ends without cleaning up, so its folders go inside ours.
static void runChildrenInOurFolder()
{
    // The threadsafe style starts the test program afresh instead of only forking, which matters
    // because threads may already be running here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child makes a temporary root of its own under QDir::tempPath(), which follows TMPDIR, so
    // that root ends up inside this process's root and is removed with it.
    qputenv("TMPDIR", TestEnvironment::root().toLocal8Bit());
}

TEST(PersistentContainerDeathTest, StartUpWithoutTheModelEnds)
{
    runChildrenInOurFolder();
    QTemporaryDir empty;
    const Bundle bundle(empty.path());
    // Only standard error is matched, so the redirection has to come before the controller is
    // built. The bundle is replaced in the child alone, and this process keeps its model source.
    // The optional group in the pattern leaves room for one other line between the two messages.
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO); // the printed error joins the message
            PersistentContainerTestAccess::readModelFrom(&bundle);
            PersistenceController controller;
        },
        testing::ExitedWithCode(1), "modelURLNotFound\\(forResourceName: \"Varnel\"\\)\n(.*\n)?Could not setup Container\n");
}

TEST(PersistentContainerDeathTest, StartUpWithAnUnreadableStoreEnds)
{
    runChildrenInOurFolder();
    // Opening a QFile for writing does not create missing folders, so the store's folder has to
    // exist first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(defaultStorePath()).path()));
    QFile garbage(defaultStorePath());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' lack the header of an SQLite database. SQLite answers with code 26, "not a
    // database", which the pattern below expects among the error's details.
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    // The child repeats the test from its start, so it writes the garbage file into its own data
    // folder before it gets here.
    EXPECT_EXIT({ PersistenceController controller; }, testing::ExitedWithCode(1),
                "(^|\n)Unresolved error Error Domain=VarnelObjectStoreErrorDomain Code=1 \"The store file cannot be "
                "opened.\" UserInfo=\\{.*\\}, \\{.*NSSQLiteErrorDomain=26.*\\}\n");
}
