/*
 * Checks how the stored iCloud choice is read and how the cloud container answers. Store::sync()
 * returns the choice kept in the key-value store and, when it is off or missing, also makes an
 * account check that prints a line. The container reports from another thread that iCloud is
 * unavailable, so a test has to wait for pending answers before it looks at them.
 */
#include "Store/StoreTestSupport.h"
#include "CloudContainer.h"
#include "ICloudChoice.h"
#include "UbiquitousKeyValueStore.h"
#include "UserDefaults.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QThread>

namespace {

using StoreTest::printedLines;

const QString kNoAccount = QStringLiteral("--> iCloud not available iCloud is not available on this system.");

} // namespace

TEST(ICloudChoice, MissingChoiceIsOffAndEachCallChecksTheAccountOnce)
{
    // Starts as true, so each false below must come from a call to sync().
    bool results[3] = {true, true, true};
    const QStringList lines = printedLines([&] {
        for (bool &result : results)
            result = Store::sync();
    });
    for (bool result : results)
        EXPECT_FALSE(result);
    // Three calls give three lines, so the result of the account check is not remembered between
    // calls.
    EXPECT_EQ(lines, QStringList({kNoAccount, kNoAccount, kNoAccount}));
}

TEST(ICloudChoice, StoredChoiceAloneDecides)
{
    // The store is held by value, yet what is set through it must be seen by sync(), which takes
    // no store as an argument.
    UbiquitousKeyValueStore store = UbiquitousKeyValueStore::defaultStore();
    store.setBool(true, Store::iCloudSyncKey);
    bool on = false;
    EXPECT_TRUE(printedLines([&] { on = Store::sync(); }).isEmpty()) << "no account check when on";
    EXPECT_TRUE(on);

    store.setBool(false, Store::iCloudSyncKey);
    EXPECT_EQ(printedLines([&] { on = Store::sync(); }), QStringList({kNoAccount}));
    EXPECT_FALSE(on);
}

TEST(ICloudChoice, KeptInASettingsFileOfItsOwn)
{
    UbiquitousKeyValueStore store = UbiquitousKeyValueStore::defaultStore();
    EXPECT_EQ(store.fileName(), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Varnel/iCloud.conf"));
    store.setBool(true, Store::iCloudSyncKey);
    // Writes pending changes out, so that the separate QSettings below finds them in the file.
    store.synchronize();
    EXPECT_FALSE(UserDefaults::standard().objectForKey(Store::iCloudSyncKey).isValid());

    // Read back from the file as text, as the next run does.
    QSettings file(store.fileName(), QSettings::IniFormat);
    EXPECT_EQ(file.value(Store::iCloudSyncKey).toString(), QStringLiteral("true"));
}

TEST(CloudContainer, AnswersOnAWorkerThreadAfterReturning)
{
    QThread *answeredOn = nullptr;
    std::optional<QString> accountError;
    // Starts as the opposite of the expected answer, so a callback that never ran would be
    // noticed.
    CloudContainer::AccountStatus status = CloudContainer::AccountStatus::Available;
    CloudContainer::defaultContainer().accountStatus(
        [&](CloudContainer::AccountStatus s, const std::optional<QString> &error) {
            answeredOn = QThread::currentThread();
            status = s;
            accountError = error;
        });
    std::optional<QString> zoneError;
    CloudContainer::defaultContainer().privateCloudDatabase().deleteRecordZone(
        QStringLiteral("com.apple.coredata.cloudkit.zone"), CloudDatabase::currentUserDefaultName,
        [&](const std::optional<QString> &error) { zoneError = error; });
    // The callbacks write into locals of this test through references. Waiting here keeps the
    // reads below from racing with them, and keeps the locals alive until the answers have come.
    CloudContainer::waitForPendingAnswers();

    EXPECT_NE(answeredOn, nullptr);
    EXPECT_NE(answeredOn, QThread::currentThread());
    EXPECT_EQ(status, CloudContainer::AccountStatus::NoAccount);
    EXPECT_EQ(accountError, CloudContainer::unavailableDescription());
    EXPECT_EQ(zoneError, CloudContainer::unavailableDescription());
}
