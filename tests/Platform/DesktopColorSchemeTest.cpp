#include "App/TestWindow.h"
#include "CaseName.h"
#include "TestEnvironment.h"

#include "DesktopColorScheme.h"
#include "UserSettings.h"
#include "Utilities.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <ostream>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// A session bus of the test's own, made the process's session bus before
// anything connects to one.
class PrivateSessionBus
{
public:
    PrivateSessionBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            ADD_FAILURE() << "dbus-daemon is missing (scripts/setup installs it)";
            return;
        }
        const QString config = TestEnvironment::root() + QStringLiteral("/session-bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write " << config.toStdString();
            return;
        }
        // The bus of a test: anyone may own names and send to anyone.
        const QString text = QStringLiteral("<busconfig>\n"
                                            "  <type>session</type>\n"
                                            "  <listen>unix:dir=%1</listen>\n"
                                            "  <auth>EXTERNAL</auth>\n"
                                            "  <policy context=\"default\">\n"
                                            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                            "    <allow eavesdrop=\"true\"/>\n"
                                            "    <allow own=\"*\"/>\n"
                                            "  </policy>\n"
                                            "</busconfig>\n");
        file.write(text.arg(TestEnvironment::root()).toUtf8());
        file.close();
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) {
            ADD_FAILURE() << "dbus-daemon did not start";
            return;
        }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }

    ~PrivateSessionBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    QString address;

private:
    QProcess m_daemon;
};

// The desktop portal's Settings interface, served on a connection of its own
// to the private bus: Read answers the colour scheme, set() changes it and
// sends the change signal.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    FakePortal(const QString &address, uint colorScheme)
        : m_bus(QDBusConnection::connectToBus(address, QStringLiteral("fake-portal"))), m_colorScheme(colorScheme)
    {
        EXPECT_TRUE(m_bus.isConnected());
        EXPECT_TRUE(m_bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots));
        EXPECT_TRUE(m_bus.registerService(kService));
    }
    ~FakePortal() override
    {
        m_bus.unregisterService(kService);
        m_bus.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    void set(uint colorScheme)
    {
        m_colorScheme = colorScheme;
        emitChange(kAppearance, kColorScheme, colorScheme);
    }

    void emitChange(const QString &nameSpace, const QString &key, uint value) { send(m_bus, nameSpace, key, value); }

    // A change signal as any connection may send it.
    static void send(QDBusConnection &bus, const QString &nameSpace, const QString &key, uint value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
        EXPECT_TRUE(bus.send(signal));
    }

    int reads = 0;

public slots:
    // Like the portal's Read: the value wrapped in a second variant.
    QDBusVariant Read(const QString &nameSpace, const QString &key)
    {
        ++reads;
        if (nameSpace != kAppearance || key != kColorScheme) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(m_colorScheme)));
    }

private:
    QDBusConnection m_bus;
    uint m_colorScheme;
};

QColor windowColor(QQuickWindow *window)
{
    return window->property("palette").value<QObject *>()->property("window").value<QColor>();
}

const QColor kDark = Utilities::darkPalette().color(QPalette::Window);
const QColor kLight = Utilities::lightPalette().color(QPalette::Window);

struct ValueCase
{
    const char *name;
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
    {"dark, wrapped twice as Read answers", QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u)))),
     DesktopColorScheme::PreferDark},
    {"light, wrapped once as the signal sends", QVariant::fromValue(QDBusVariant(2u)),
     DesktopColorScheme::PreferLight},
    {"no preference", QVariant(0u), DesktopColorScheme::NoPreference},
    {"a value the portal does not define", QVariant(7u), DesktopColorScheme::NoPreference},
    {"a signed dark", QVariant(1), DesktopColorScheme::PreferDark},
    {"text is no number", QVariant(QStringLiteral("1")), DesktopColorScheme::NoPreference},
    {"nothing", QVariant(), DesktopColorScheme::NoPreference},
};

} // namespace

TEST_P(PortalValue, BecomesAPreference)
{
    EXPECT_EQ(DesktopColorScheme::fromPortalValue(GetParam().value), GetParam().preference);
}

INSTANTIATE_TEST_SUITE_P(DesktopColorScheme, PortalValue, testing::ValuesIn(kValueCases), caseName<ValueCase>);

// The app's window with the theme "System", as the app starts it: the
// preference is asked for first and applied when it comes in, then followed.
TEST(DesktopColorScheme, SystemThemeFollowsThePortalLive)
{
    // The session bus and the watch are made once per process.
    if (TestEnvironment::ranInOwnProcess())
        return;
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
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

#include "DesktopColorSchemeTest.moc"
