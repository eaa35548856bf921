/*
 * Keeps the tests away from the user's own files and settings and from each other. prepare()
 * points the home, XDG, locale and display variables at a temporary root; the listener then gives
 * each test a numbered data folder, resets the settings before it and clears up after it. The
 * counter testsStarted ties the parts together: it names the folder and tells ranInOwnProcess()
 * whether the process is still fresh. State that cannot be reset, such as a singleton built once,
 * is handled by running the test again in a child process.
 */
#include "TestEnvironment.h"

#include "UbiquitousKeyValueStore.h"
#include "UserDefaults.h"
#include "UserSettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <unicode/locid.h>
#include <unicode/timezone.h>

namespace {

QTemporaryDir *temporaryRoot()
{
    // Created at the first call and removed, with all it holds, when the static object is
    // destroyed at a normal exit.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/varnel-test-XXXXXX"));
    return &dir;
}

// Stays 0 until the first test starts, is 1 during that test and grows by one with each further
// test.
int testsStarted = 0;

using TestEnvironment::testFolder;

void emptySettingsStores()
{
    UserDefaults store = UserDefaults::standard();
    const QStringList keys = store.allKeys();
    for (const QString &key : keys)
        store.removeObjectForKey(key);
    store.synchronize();
    // Settings objects of one file share its contents.
    QSettings cloud(UbiquitousKeyValueStore::defaultStore().fileName(), QSettings::NativeFormat);
    cloud.clear();
    cloud.sync();
}

// The shared settings as a fresh process makes them on an empty store.
void resetSharedSettings()
{
    // The stores must be empty before firstLaunch is built, so that it takes on the default
    // values.
    emptySettingsStores();
    const UserSettings firstLaunch;
    UserSettings &shared = UserSettings::shared();
    const QMetaObject *meta = shared.metaObject();
    // Starting at propertyOffset() leaves out inherited properties such as objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        meta->property(i).write(&shared, meta->property(i).read(&firstLaunch));
    // Writing the properties may have stored values again, so the stores are emptied a second
    // time.
    emptySettingsStores();
}

class PerTestState : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        // Counted first, because testFolder() below builds its name from this number: the third
        // test gets "test-3".
        ++testsStarted;
        // The first test finds nothing made yet; later ones find what
        // earlier tests made and changed.
        if (testsStarted > 1)
            resetSharedSettings();
        const QString data = testFolder() + QStringLiteral("/data");
        QDir().mkpath(data);
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        TestEnvironment::setLocale("en_US");
    }

    void OnTestEnd(const ::testing::TestInfo &) override
    {
        emptySettingsStores();
        QDir(testFolder()).removeRecursively();
    }
};

} // namespace

// Has to run before the application object is created, because Qt reads the platform variable at
// that point.
void TestEnvironment::prepare()
{
    const QString base = temporaryRoot()->path();
    QDir().mkpath(base + QStringLiteral("/config"));
    QDir().mkpath(base + QStringLiteral("/data"));
    QDir().mkpath(base + QStringLiteral("/runtime"));
    // A home of its own: the documents folder that Save to File makes, the
    // desktop's caches and anything else a test reaches through ~ stay here.
    QDir().mkpath(base + QStringLiteral("/home"));
    qputenv("HOME", (base + QStringLiteral("/home")).toLocal8Bit());
    // Qt expects the runtime folder to be accessible to its owner alone and warns otherwise.
    QFile::setPermissions(base + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    qputenv("TZ", "UTC");
    setLocale("en_US");
}

void TestEnvironment::installPerTestState()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new PerTestState);
}

QString TestEnvironment::root()
{
    return temporaryRoot()->path();
}

QString TestEnvironment::testFolder()
{
    return root() + QStringLiteral("/test-%1").arg(testsStarted);
}

void TestEnvironment::setLocale(const char *locale, const char *timeZone)
{
    // As a user sets it, since the texts follow the environment's categories.
    qputenv("LC_ALL", QByteArray(locale) + ".UTF-8");
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(locale), status);
    // adoptDefault() takes ownership of the new zone, so it is not deleted here.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString(timeZone, -1, US_INV)));
}

bool TestEnvironment::ranInOwnProcess()
{
    // In a fresh process the caller runs its body directly. The child also ends here, since its
    // filter makes the wanted test the first one, and so it starts no further child.
    if (testsStarted <= 1)
        return false;
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString name = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child's folders lie in this test's and go with it.
    environment.insert(QStringLiteral("TMPDIR"), testFolder());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + name});
    // Waits up to five minutes. A child still running after that counts as a failure and is killed
    // when the QProcess object is destroyed.
    const bool finished = child.waitForFinished(300000);
    const QByteArray output = child.readAll();
    // The exit code alone is not enough, since a filter that matches no test can also end with 0.
    // The output must state that one test passed.
    EXPECT_TRUE(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0
                && output.contains("[  PASSED  ] 1 test."))
        << "in a process of its own:\n"
        << output.constData();
    return true;
}
