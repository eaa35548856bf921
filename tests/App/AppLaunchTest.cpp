// The built app as a user starts it: the real binary on the offscreen
// platform with settings and data folders of its own.
#include "App/SettingsKeys.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

namespace {

const QString kHyphens = QStringLiteral("------------------------------------------");

class AppLaunchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir().mkpath(configHome());
        QDir().mkpath(dataHome());
    }

    QString configHome() const { return root.filePath(QStringLiteral("config")); }
    QString dataHome() const { return root.filePath(QStringLiteral("data")); }
    QString settingsFile() const { return configHome() + QStringLiteral("/Varnel/Varnel.conf"); }
    QString storeFile() const { return dataHome() + QStringLiteral("/Varnel/Varnel.sqlite"); }

    void start(QProcess &app) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        environment.remove(QStringLiteral("VARNEL_STARTUP_PROBE"));
        app.setProcessEnvironment(environment);
        app.setProgram(QStringLiteral(VARNEL_BINARY_DIR "/varnel"));
        app.start();
        ASSERT_TRUE(app.waitForStarted(10000)) << app.errorString().toStdString();
    }

    // The settings file as the app left it, once it holds every key.
    static bool holdsAllKeys(const QString &file)
    {
        QSettings settings(file, QSettings::IniFormat);
        for (const QString &key : kThirteenKeys) {
            if (!settings.contains(key))
                return false;
        }
        return settings.contains(QStringLiteral("havePrefs"));
    }

    static QStringList outputLines(QProcess &app, QByteArray &output)
    {
        output += app.readAllStandardOutput();
        return QString::fromUtf8(output).split(QLatin1Char('\n'));
    }

    // The three set-up lines in a row; the account check's line, printed
    // from a worker thread, may fall between them.
    static bool printedSetUpLines(QStringList lines)
    {
        lines.removeIf([](const QString &line) {
            return line.startsWith(QLatin1String("--> iCloud not available"))
                || line == QLatin1String("--> user has icloud account");
        });
        for (qsizetype i = 0; i + 2 < lines.size(); ++i) {
            if (lines[i] == kHyphens && lines[i + 1] == QStringLiteral("--> Cloud? false")
                && lines[i + 2] == kHyphens)
                return true;
        }
        return false;
    }

    // SIGTERM ends the app through its normal exit path.
    static void terminate(QProcess &app)
    {
        app.terminate();
        ASSERT_TRUE(app.waitForFinished(10000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0) << app.readAllStandardError().toStdString();
    }

    QTemporaryDir root;
};

QStringList tables(const QString &file)
{
    QStringList names;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return names;
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &statement,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return names;
}

} // namespace

TEST_F(AppLaunchTest, FirstLaunchSetsUpTheStoreAndSettingsAndTheNextLoadsThem)
{
    QByteArray output;
    {
        QProcess app;
        start(app);
        EXPECT_TRUE(QTest::qWaitFor([&] { return printedSetUpLines(outputLines(app, output)); }, 10000))
            << output.constData();
        EXPECT_TRUE(QTest::qWaitFor([&] { return holdsAllKeys(settingsFile()); }, 10000));
        terminate(app);
    }
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        EXPECT_EQ(settings.value(QStringLiteral("havePrefs")).toInt(), 100);
        EXPECT_EQ(settings.value(QStringLiteral("people")).toInt(), 2);
        EXPECT_EQ(settings.value(QStringLiteral("serviceGood")).toInt(), 5);
        EXPECT_EQ(settings.allKeys().size(), 14);
    }
    EXPECT_TRUE(tables(storeFile()).contains(QStringLiteral("Item"))) << tables(storeFile()).join(u',').toStdString();

    // A returning user: the stored values are loaded, not the first-launch
    // ones. A key taken out reads as 0 and the first save writes it back.
    {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("people"), 7);
        settings.remove(QStringLiteral("serviceGood"));
    }
    output.clear();
    {
        QProcess app;
        start(app);
        EXPECT_TRUE(QTest::qWaitFor([&] { return printedSetUpLines(outputLines(app, output)); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return holdsAllKeys(settingsFile()); }, 10000));
        terminate(app);
    }
    QSettings settings(settingsFile(), QSettings::IniFormat);
    EXPECT_EQ(settings.value(QStringLiteral("people")).toInt(), 7);
    EXPECT_EQ(settings.value(QStringLiteral("serviceGood")).toInt(), 0);
    EXPECT_EQ(settings.value(QStringLiteral("havePrefs")).toInt(), 100);
}

// A second start on the same folders brings the running window to the
// front and ends at once: no second store, no second window.
TEST_F(AppLaunchTest, SecondStartHandsOverToTheRunningOneAndEnds)
{
    QByteArray output;
    QProcess first;
    start(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printedSetUpLines(outputLines(first, output)); }, 10000));

    QProcess second;
    start(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().constData();
    EXPECT_FALSE(second.readAllStandardOutput().contains("--> Cloud?"));
    EXPECT_EQ(first.state(), QProcess::Running);
    terminate(first);

    // Once the first has ended, the next start is the one instance again.
    output.clear();
    QProcess third;
    start(third);
    EXPECT_TRUE(QTest::qWaitFor([&] { return printedSetUpLines(outputLines(third, output)); }, 10000))
        << output.constData();
    terminate(third);
}

// A closed standard output (varnel | head -n1) must not end the app.
TEST_F(AppLaunchTest, ClosedStandardOutputLeavesTheAppRunning)
{
    // Standard output is a pipe whose reading end is closed before the app
    // prints its first line.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    QProcess app;
    app.setChildProcessModifier([ends] {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
    });
    start(app);
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_TRUE(QTest::qWaitFor([&] { return holdsAllKeys(settingsFile()) || app.state() != QProcess::Running; },
                                10000));
    QTest::qWait(200);
    ASSERT_EQ(app.state(), QProcess::Running) << "exit status " << app.exitCode();
    terminate(app);
}

// A store that cannot be opened: the message on standard error as before,
// and a window that shows it until the user quits; then status 1.
TEST_F(AppLaunchTest, StartUpFailureWaitsInItsWindowThenEndsWithStatusOne)
{
    QDir().mkpath(QFileInfo(storeFile()).path());
    {
        QFile file(storeFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x5a'));
    }
    QProcess app;
    start(app);
    QByteArray errors;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            errors += app.readAllStandardError();
            return errors.contains("Unresolved error ") || app.state() != QProcess::Running;
        },
        10000));
    EXPECT_TRUE(errors.contains("Unresolved error Error Domain=")) << errors.constData();
    QTest::qWait(300);
    ASSERT_EQ(app.state(), QProcess::Running) << "ended without showing the failure";
    app.terminate(); // as the window's Quit would
    ASSERT_TRUE(app.waitForFinished(10000));
    EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.exitCode(), 1);
    EXPECT_FALSE(app.readAllStandardOutput().contains("--> Cloud?"));
}
