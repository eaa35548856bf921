/*
 * Checks how SessionBus finds the bus address and whether it notices a bus that hangs. A real
 * daemon and sockets that accept but stay silent are put into one table of addresses, each asked
 * under a time limit. The second test changes the process environment step by step and puts the
 * old address back at the end.
 */
#include "SessionBus.h"

#include "Platform/PrivateSessionBus.h"
#include "Platform/StandInBus.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>

// A bus that keeps a connection waiting for its first answer is told from
// one that answers, and from one D-Bus fails to reach at once, within the time.
TEST(SessionBus, TellsABusThatNeverAnswers)
{
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    const QString root = TestEnvironment::testFolder();
    StandInBus silent(StandInBus::Silent, root + QStringLiteral("/silent bus"));
    // Abstract names are shared beyond the test's folder, so the process id keeps test runs side
    // by side apart.
    StandInBus abstract(StandInBus::Silent,
                        QStringLiteral("varnel-silent-%1").arg(QCoreApplication::applicationPid()), true);
    const QByteArray nothing = "unix:path=" + (root + QStringLiteral("/nothing")).toUtf8();
    // The slashes stay and the space becomes %20, giving ".../silent%20bus"; the check has to
    // decode it to reach the socket.
    const QByteArray escaped = "unix:path=" + (root + QStringLiteral("/silent bus")).toUtf8().toPercentEncoding("/");
    const struct
    {
        const char *what;
        QByteArray address;
        // True means "no hang", not "a bus is there": an address where nothing listens also
        // expects true.
        bool answers;
    } cases[] = {
        {"a bus", bus.address.toUtf8(), true},
        {"a socket that takes connections and never answers", silent.address(), false},
        {"the same with the escapes of an address", escaped + ",guid=0123456789abcdef0123456789abcdef", false},
        {"the same in the abstract namespace", abstract.address(), false},
        {"nothing listens: D-Bus fails at once", nothing, true},
        {"a transport the check does not reach", "tcp:host=localhost,port=1", true},
        {"the first entry that connects counts", nothing + ";" + silent.address(), false},
        {"a bus before a silent one", bus.address.toUtf8() + ";" + silent.address(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(SessionBus::answers(c.address, 300), c.answers) << c.address.constData();
        // The limit is 300 ms; the wider bound leaves room for a slow machine but still catches a
        // wait that ignores the limit.
        EXPECT_LT(timer.elapsed(), 1000);
    }
}

// As D-Bus itself: without an address, the bus socket of the runtime folder.
TEST(SessionBus, WithoutAnAddressTheRuntimeFoldersSocket)
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(SessionBus::address(), QByteArray());
    const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
    {
        // The address is expected only while this socket exists: it was empty just before. Nobody
        // takes the connection and replies, so the 100 ms run out and answers gives false.
        QLocalServer server;
        ASSERT_TRUE(server.listen(socket));
        EXPECT_EQ(SessionBus::address(), "unix:path=" + socket.toUtf8());
        EXPECT_FALSE(SessionBus::answers(SessionBus::address(), 100));
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/somewhere");
    EXPECT_EQ(SessionBus::address(), "unix:path=/somewhere");
    // Null means the variable was not set at all, which is restored as unset and not as an empty
    // value.
    if (address.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}
