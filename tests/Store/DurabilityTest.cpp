// Every write of the store has reached the disk when it returns: the
// write-ahead log was synced during the call. A kill (CrashSafetyTest)
// leaves the kernel's page cache intact and cannot show that.
#include "Store/StoreTestSupport.h"

#include "BatchDeleteRequest.h"
#include "ManagedObjectContext.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <dlfcn.h>

using namespace StoreTest;

// The child of the test below, with the sync recorder preloaded.
TEST(Durability, DISABLED_WriterChild)
{
    // Looks the function up among the libraries already loaded into the process. It is null unless
    // the recorder was preloaded, and then the test skips.
    const auto walSyncs = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "varnel_wal_syncs"));
    if (!walSyncs)
        GTEST_SKIP() << "runs only as the child of EveryWriteIsSyncedBeforeItReturns";
    auto container = openStore(TestEnvironment::root() + QStringLiteral("/durable/Varnel.sqlite"));
    ManagedObjectContext &context = *container->viewContext();
    // Runs one write and requires the sync count to grow during that very call. Syncs made by
    // earlier writes are already in `before` and cannot hide a missing one.
    auto synced = [&](const char *what, int n, const std::function<void()> &write) {
        const long before = walSyncs();
        write();
        EXPECT_GT(walSyncs(), before) << what << " " << n << " returned before its log reached the disk";
    };
    QList<Item *> bills;
    for (int n = 0; n < 20; ++n) {
        synced("save", n, [&] {
            bills << makeBill(context, QStringLiteral("bill %1").arg(n), QDateTime::currentDateTimeUtc(), n);
            context.save();
        });
    }
    // Changing and deleting stored records are checked apart from inserting them, as each of these
    // saves must sync as well.
    synced("rename", 0, [&] {
        bills.first()->setRef(QStringLiteral("renamed"));
        context.save();
    });
    synced("delete", 0, [&] {
        context.deleteObject(bills.last());
        context.save();
    });
    // No save() follows here, so execute() has to sync the log by itself.
    synced("batch delete", 0, [&] { context.execute(BatchDeleteRequest(Item::fetchRequest())); });
    // The parent looks for this line. A skipped child also exits with 0, so the exit code alone
    // would not show that the writes ran.
    std::printf("wal syncs %ld\n", walSyncs());
}

TEST(Durability, EveryWriteIsSyncedBeforeItReturns)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the recorder cannot be preloaded beside AddressSanitizer";
#else
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The macro has to expand to a string literal, because QStringLiteral accepts nothing else.
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VARNEL_SYNC_RECORDER));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Durability.DISABLED_WriterChild"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    // GoogleTest exits with a nonzero code when an expectation fails, which carries the child's
    // failures over to this test.
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("wal syncs ")) << "the child did not run with the recorder:\n" << output.constData();
#endif
}
