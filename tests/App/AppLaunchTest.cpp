// The built app as a user starts it: the real binary on the offscreen
// platform with settings and data folders and a session bus of its own.
#include "App/SettingsKeys.h"
#include "Platform/FakePortal.h"
#include "Platform/PrivateSessionBus.h"
#include "Platform/StandInBus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <ostream>
#include <tuple>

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
        // No bus unless a test sets one: an address where nothing listens.
        busAddress = QStringLiteral("unix:path=") + root.filePath(QStringLiteral("no-bus"));
    }

    QString configHome() const { return root.filePath(QStringLiteral("config")); }
    QString dataHome() const { return root.filePath(QStringLiteral("data")); }
    QString settingsFile() const { return configHome() + QStringLiteral("/Varnel/Varnel.conf"); }
    QString storeFile() const { return dataHome() + QStringLiteral("/Varnel/Varnel.sqlite"); }

    // probe: with the start-up probe, which prints the phases of the start
    // and closes the window as soon as it is first drawn.
    void start(QProcess &app, bool probe = false) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        environment.remove(QStringLiteral("VARNEL_STARTUP_PROBE"));
        if (probe)
            environment.insert(QStringLiteral("VARNEL_STARTUP_PROBE"), QStringLiteral("1"));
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

    // Waits, the event loop running (a stand-in portal answers meanwhile),
    // until the app has ended; true when it did within the time.
    static bool endsWithin(QProcess &app, int milliseconds)
    {
        return QTest::qWaitFor([&] { return app.state() == QProcess::NotRunning; }, milliseconds);
    }

    // A store file that is no database: the start-up failure.
    void breakStore() const
    {
        QDir().mkpath(QFileInfo(storeFile()).path());
        QFile file(storeFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x5a'));
    }

    // A start now is the one instance: it sets up and runs.
    void expectNextStartIsTheInstance() const
    {
        QByteArray output;
        QProcess next;
        start(next);
        EXPECT_TRUE(QTest::qWaitFor([&] { return printedSetUpLines(outputLines(next, output)); }, 10000))
            << output.constData();
        terminate(next);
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
    QString busAddress;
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
    expectNextStartIsTheInstance();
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
    breakStore();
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

// A start while one instance runs hands over and ends, every time, on a
// desktop's session bus: the race it once lost showed in a few starts in a
// hundred.
TEST_F(AppLaunchTest, SecondStartsInARowAllHandOverAndEnd)
{
    PrivateSessionBus sessionBus;
    ASSERT_FALSE(sessionBus.address.isEmpty());
    FakePortal portal(sessionBus.address, 1);
    busAddress = sessionBus.address;
    QByteArray output;
    QProcess first;
    start(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printedSetUpLines(outputLines(first, output)); }, 10000));
    for (int i = 0; i < 100; ++i) {
        QProcess second;
        start(second);
        ASSERT_TRUE(endsWithin(second, 2000)) << "start " << i << " still runs";
        ASSERT_EQ(second.exitStatus(), QProcess::NormalExit) << "start " << i << " crashed";
        ASSERT_EQ(second.exitCode(), 0) << "start " << i << ": " << second.readAllStandardError().constData();
    }
    EXPECT_EQ(first.state(), QProcess::Running);
    terminate(first);
}

// An app that had to end at once, its bus stalled, leaves its claim behind
// it: the next start takes it over.
TEST_F(AppLaunchTest, AfterAnEndCutShortTheNextStartIsTheInstance)
{
    QByteArray output;
    {
        StandInBus stalled(StandInBus::Stalled, root.filePath(QStringLiteral("hung-bus")));
        const QString noBus = busAddress;
        busAddress = QString::fromUtf8(stalled.address());
        QProcess app;
        start(app);
        ASSERT_TRUE(QTest::qWaitFor([&] { return printedSetUpLines(outputLines(app, output)); }, 10000));
        app.terminate();
        ASSERT_TRUE(endsWithin(app, 2000));
        busAddress = noBus;
    }
    expectNextStartIsTheInstance();
}

namespace {

enum class Bus { None, Portal, Silent, Stalled };
enum class Way {
    Terminate,
    Interrupt,
    CloseWindow,
    TerminateAtMain,
    TerminateDuringStartUp,
    SecondStart,
    StartUpFailure,
};

using ExitCase = std::tuple<Bus, Way>;

const char *name(Bus bus)
{
    static const char *const names[] = {"NoBus", "Portal", "SilentBus", "StalledBus"};
    return names[int(bus)];
}

const char *name(Way way)
{
    static const char *const names[] = {"SIGTERM",        "SIGINT",      "WindowClosed",  "SIGTERMAtMain",
                                        "SIGTERMAt300ms", "SecondStart", "StartUpFailure"};
    return names[int(way)];
}

void PrintTo(Bus bus, std::ostream *os)
{
    *os << name(bus);
}

void PrintTo(Way way, std::ostream *os)
{
    *os << name(way);
}

std::string exitCaseName(const ::testing::TestParamInfo<ExitCase> &info)
{
    return std::string(name(std::get<0>(info.param))) + "_" + name(std::get<1>(info.param));
}

class AppExitTest : public AppLaunchTest, public ::testing::WithParamInterface<ExitCase>
{};

} // namespace

// Every way out ends the app within 2 s with its status and no signal,
// whatever the session bus does, and the settings are on disk afterwards.
TEST_P(AppExitTest, EndsInTimeWithItsSettingsWritten)
{
    const auto [bus, way] = GetParam();
    std::unique_ptr<PrivateSessionBus> sessionBus;
    std::unique_ptr<FakePortal> portal;
    std::unique_ptr<StandInBus> hungBus;
    if (bus == Bus::Portal) {
        sessionBus = std::make_unique<PrivateSessionBus>();
        ASSERT_FALSE(sessionBus->address.isEmpty());
        portal = std::make_unique<FakePortal>(sessionBus->address, 1);
        busAddress = sessionBus->address;
    } else if (bus != Bus::None) {
        hungBus = std::make_unique<StandInBus>(bus == Bus::Silent ? StandInBus::Silent : StandInBus::Stalled,
                                               root.filePath(QStringLiteral("hung-bus")));
        busAddress = QString::fromUtf8(hungBus->address());
    }
    if (way == Way::StartUpFailure) {
        ASSERT_NO_FATAL_FAILURE(breakStore());
    }

    QProcess app;
    start(app, way == Way::CloseWindow || way == Way::TerminateAtMain);
    QProcess second;
    QProcess *ending = &app;
    QByteArray output;
    const auto windowUp = [&] { return holdsAllKeys(settingsFile()) || app.state() != QProcess::Running; };
    const auto printed = [&](QProcess::ProcessChannel channel, const char *text) {
        app.setReadChannel(channel);
        return QTest::qWaitFor(
            [&] {
                output += app.readAll();
                return output.contains(text) || app.state() != QProcess::Running;
            },
            10000);
    };
    switch (way) {
    case Way::Terminate:
    case Way::Interrupt:
        ASSERT_TRUE(QTest::qWaitFor(windowUp, 10000));
        ::kill(pid_t(app.processId()), way == Way::Terminate ? SIGTERM : SIGINT);
        break;
    case Way::CloseWindow:
        ASSERT_TRUE(printed(QProcess::StandardOutput, "first-frame "));
        break;
    case Way::TerminateAtMain:
        // While the application is being made.
        ASSERT_TRUE(printed(QProcess::StandardOutput, "phase main "));
        app.terminate();
        break;
    case Way::TerminateDuringStartUp:
        QTest::qWait(300);
        app.terminate();
        break;
    case Way::SecondStart:
        ASSERT_TRUE(QTest::qWaitFor(windowUp, 10000));
        start(second);
        ending = &second;
        break;
    case Way::StartUpFailure:
        ASSERT_TRUE(printed(QProcess::StandardError, "Unresolved error "));
        app.terminate(); // ends the failure's window as its Quit does
        break;
    }
    QElapsedTimer sinceAsked;
    sinceAsked.start();
    ASSERT_TRUE(endsWithin(*ending, 2000)) << "still running after " << sinceAsked.elapsed() << " ms";
    EXPECT_EQ(ending->exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(ending->exitCode(), way == Way::StartUpFailure ? 1 : 0) << ending->readAllStandardError().constData();

    if (way == Way::SecondStart) {
        EXPECT_EQ(app.state(), QProcess::Running);
        app.terminate();
        ASSERT_TRUE(endsWithin(app, 2000));
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0);
    }
    if (way != Way::StartUpFailure) {
        EXPECT_TRUE(holdsAllKeys(settingsFile()));
    }
}

INSTANTIATE_TEST_SUITE_P(AppLaunchTest, AppExitTest,
                         ::testing::Combine(::testing::Values(Bus::None, Bus::Portal, Bus::Silent, Bus::Stalled),
                                            ::testing::Values(Way::Terminate, Way::Interrupt, Way::CloseWindow,
                                                              Way::TerminateAtMain, Way::TerminateDuringStartUp,
                                                              Way::SecondStart, Way::StartUpFailure)),
                         exitCaseName);
