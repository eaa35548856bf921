#include "App/TestWindow.h"
#include "CaseName.h"
#include "Platform/FakePortal.h"
#include "Platform/PrivateSessionBus.h"
#include "TestEnvironment.h"

#include "DesktopColorScheme.h"
#include "UserSettings.h"
#include "Utilities.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>

#include <ostream>

namespace {

const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

QColor windowColor(QQuickWindow *window)
{
    return window->property("palette").value<QObject *>()->property("window").value<QColor>();
}

const char *const kChildVariable = "VARNEL_SCHEME_CHILD";

const QColor kDark = Utilities::darkPalette().color(QPalette::Window);
const QColor kLight = Utilities::lightPalette().color(QPalette::Window);

// The values are wrapped in the test itself: a QDBusVariant made before any
// test runs would register the type and hide a watch that needs it.
struct ValueCase
{
    const char *name;
    int wraps; // in how many QDBusVariants
    QVariant value;
    DesktopColorScheme::Preference preference;
};

void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << c.name;
}

class PortalValue : public testing::TestWithParam<ValueCase>
{};

const ValueCase kValueCases[] = {
    {"dark, wrapped twice as Read answers", 2, QVariant(1u), DesktopColorScheme::PreferDark},
    {"light, wrapped once as the signal sends", 1, QVariant(2u), DesktopColorScheme::PreferLight},
    {"no preference", 0, QVariant(0u), DesktopColorScheme::NoPreference},
    {"a value the portal does not define", 0, QVariant(7u), DesktopColorScheme::NoPreference},
    {"a signed dark", 0, QVariant(1), DesktopColorScheme::PreferDark},
    {"text is no number", 0, QVariant(QStringLiteral("1")), DesktopColorScheme::NoPreference},
    {"nothing", 0, QVariant(), DesktopColorScheme::NoPreference},
};

} // namespace

TEST_P(PortalValue, BecomesAPreference)
{
    QVariant value = GetParam().value;
    for (int i = 0; i < GetParam().wraps; ++i)
        value = QVariant::fromValue(QDBusVariant(value));
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(value), GetParam().preference);
}

INSTANTIATE_TEST_SUITE_P(DesktopColorScheme, PortalValue, testing::ValuesIn(kValueCases), caseName<ValueCase>);

// The child of the test below, in a process where nothing has met the
// portal's variant type before the watch, as in the app: prints each
// preference it is told and ends once it is told light.
TEST(DesktopColorScheme, DISABLED_WatchingChild)
{
    if (qEnvironmentVariableIsEmpty(kChildVariable))
        GTEST_SKIP() << "runs only as a child of AFreshProcessFollowsThePortal";
    ASSERT_FALSE(QMetaType::fromName("QDBusVariant").isValid()) << "the type was registered before the watch";
    DesktopColorScheme &scheme = DesktopColorScheme::shared();
    QObject::connect(&scheme, &DesktopColorScheme::preferenceChanged, [&scheme] {
        std::printf("preference %d\n", int(scheme.preference()));
        std::fflush(stdout);
    });
    scheme.watch();
    EXPECT_TRUE(QTest::qWaitFor([&] { return scheme.preference() == DesktopColorScheme::PreferLight; }, 10000));
    EXPECT_TRUE(scheme.endWorker(QDeadlineTimer(5000)));
}

TEST(DesktopColorScheme, AFreshProcessFollowsThePortal)
{
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    FakePortal portal(bus.address, 1);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address);
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=DesktopColorScheme.DISABLED_WatchingChild"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted(5000));
    QByteArray output;
    const auto ended = [&] {
        output += child.readAll();
        return child.state() == QProcess::NotRunning;
    };
    // Dark from the first read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended() || output.contains("preference 1\n"); }, 10000));
    ASSERT_TRUE(output.contains("preference 1\n")) << output.constData();
    portal.set(2);
    EXPECT_TRUE(QTest::qWaitFor(ended, 15000));
    EXPECT_TRUE(output.contains("preference 2\n") && output.contains("[  PASSED  ] 1 test."))
        << output.constData();
    EXPECT_EQ(portal.reads, 1);
}

// The app's window with the theme "System", as the app starts it: the
// preference is asked for first and applied when it comes in, then followed.
TEST(DesktopColorScheme, SystemThemeFollowsThePortalLive)
{
    // The session bus and the watch are made once per process.
    if (TestEnvironment::ranInOwnProcess())
        return;
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    bus.useAsSessionBus();
    FakePortal portal(bus.address, 1);
    DesktopColorScheme::shared().watch();
    TestWindow window(QUrl(QStringLiteral("qrc:/Varnel/Main.qml")));
    ASSERT_NE(window.window(), nullptr);
    ASSERT_EQ(UserSettings::shared().theme(), 0);

    EXPECT_TRUE(QTest::qWaitFor([&] { return windowColor(window.window()) == kDark; }, 5000));
    EXPECT_EQ(portal.reads, 1);

    portal.set(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return windowColor(window.window()) == kLight; }, 5000));

    // No preference: the platform theme's palette again.
    portal.set(0);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return windowColor(window.window()) == QGuiApplication::palette().color(QPalette::Window); }, 5000));
    EXPECT_EQ(DesktopColorScheme::shared().preference(), DesktopColorScheme::NoPreference);

    // A stored light or dark theme is not the desktop's to change.
    UserSettings::shared().setTheme(1);
    portal.set(1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return DesktopColorScheme::shared().preference() == DesktopColorScheme::PreferDark; }, 5000));
    EXPECT_EQ(windowColor(window.window()), kLight);
    UserSettings::shared().setTheme(0);
    EXPECT_EQ(windowColor(window.window()), kDark);
}

TEST(DesktopColorScheme, OnlyThePortalsColorSchemeCounts)
{
    // The session bus and the watch are made once per process.
    if (TestEnvironment::ranInOwnProcess())
        return;
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    bus.useAsSessionBus();
    FakePortal portal(bus.address, 0);
    DesktopColorScheme scheme;
    QSignalSpy changes(&scheme, &DesktopColorScheme::preferenceChanged);
    scheme.watch();
    ASSERT_TRUE(QTest::qWaitFor([&] { return portal.reads == 1; }, 5000));

    portal.emitChange(QStringLiteral("org.gnome.desktop.interface"), kColorScheme, 1);
    portal.emitChange(kAppearance, QStringLiteral("accent-color"), 1);
    // Another process on the bus that is not the portal sends the same signal.
    QDBusConnection stranger = QDBusConnection::connectToBus(bus.address, QStringLiteral("stranger"));
    FakePortal::send(stranger, kAppearance, kColorScheme, 1);
    QTest::qWait(300);
    EXPECT_EQ(scheme.preference(), DesktopColorScheme::NoPreference);
    EXPECT_EQ(changes.count(), 0);

    portal.set(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() == 1; }, 5000));
    EXPECT_EQ(scheme.preference(), DesktopColorScheme::PreferDark);
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
}

TEST(DesktopColorScheme, WithoutAPortalNothingChangesAndALaterPortalIsFollowed)
{
    // The session bus and the watch are made once per process.
    if (TestEnvironment::ranInOwnProcess())
        return;
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    bus.useAsSessionBus();
    DesktopColorScheme scheme;
    QSignalSpy changes(&scheme, &DesktopColorScheme::preferenceChanged);
    scheme.watch();
    QTest::qWait(300);
    EXPECT_EQ(scheme.preference(), DesktopColorScheme::NoPreference);
    EXPECT_EQ(changes.count(), 0);

    FakePortal portal(bus.address, 0);
    portal.set(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() == 1; }, 5000));
    EXPECT_EQ(scheme.preference(), DesktopColorScheme::PreferLight);
}

TEST(DesktopColorScheme, WithoutABusNothingChanges)
{
    // The session bus and the watch are made once per process.
    if (TestEnvironment::ranInOwnProcess())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            (QStringLiteral("unix:path=") + TestEnvironment::root() + QStringLiteral("/no-bus")).toUtf8());
    DesktopColorScheme scheme;
    QSignalSpy changes(&scheme, &DesktopColorScheme::preferenceChanged);
    scheme.watch();
    QTest::qWait(300);
    EXPECT_EQ(scheme.preference(), DesktopColorScheme::NoPreference);
    EXPECT_EQ(changes.count(), 0);
}

