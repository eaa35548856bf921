/*
 * Runs a dbus-daemon as a child process, with a config written to the test environment's root
 * folder, and reads back the address it prints. A missing daemon, a config that cannot be opened
 * or a daemon that stays silent fails the test and leaves address empty, so a caller looks at
 * address before going on. The environment changes only when useAsSessionBus is called, and it
 * keeps the address after the object has gone.
 */
#include "Platform/PrivateSessionBus.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>

PrivateSessionBus::PrivateSessionBus()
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
    // With unix:dir the daemon picks the socket's name in that folder itself, so the address is
    // known only from its output.
    file.write(text.arg(TestEnvironment::root()).toUtf8());
    file.close();
    m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--print-address")});
    // The printed address doubles as the sign that the bus listens; the two waits may take 5
    // seconds each.
    if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) {
        ADD_FAILURE() << "dbus-daemon did not start";
        return;
    }
    address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateSessionBus::~PrivateSessionBus()
{
    // Destroying a QProcess that still runs kills it, so the daemon gets up to 5 seconds to end by
    // itself.
    m_daemon.terminate();
    m_daemon.waitForFinished(5000);
}

void PrivateSessionBus::useAsSessionBus() const
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
}
