#include "SessionBus.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QList>
#include <QtGlobal>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct SocketAddress
{
    sockaddr_un address = {};
    socklen_t length = 0;
};

// The socket of one entry of a D-Bus address: "unix:path=..." or
// "unix:abstract=...", with its %xx escapes undone. None for any other.
std::optional<SocketAddress> socketAddress(const QByteArray &entry)
{
    if (!entry.startsWith("unix:"))
        return std::nullopt;
    for (const QByteArray &pair : entry.mid(5).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = pair.left(equals);
        const bool abstract = key == "abstract";
        if (equals < 0 || (key != "path" && !abstract))
            continue;
        const QByteArray path = QByteArray::fromPercentEncoding(pair.mid(equals + 1));
        SocketAddress socket;
        // An abstract name starts after a NUL; a path ends with one.
        if (path.isEmpty() || size_t(path.size()) + 1 > sizeof socket.address.sun_path)
            return std::nullopt;
        socket.address.sun_family = AF_UNIX;
        std::memcpy(socket.address.sun_path + (abstract ? 1 : 0), path.constData(), size_t(path.size()));
        socket.length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(path.size()) + 1);
        return socket;
    }
    return std::nullopt;
}

enum class Outcome { Answered, Silent, Unreachable };

bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    pollfd entry = {fd, events, 0};
    int ready = 0;
    do
        ready = ::poll(&entry, 1, int(deadline.remainingTime()));
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

Outcome ask(const SocketAddress &socket, const QDeadlineTimer &deadline)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Outcome::Unreachable;
    Outcome outcome = Outcome::Silent;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&socket.address), socket.length) != 0) {
        // A full backlog: the bus takes no one in.
        outcome = errno == EAGAIN ? Outcome::Silent : Outcome::Unreachable;
    } else {
        // A bare AUTH asks which ways of logging in the bus takes; every bus
        // answers it at once. A bus that hangs up answers too: D-Bus then
        // fails at once rather than waiting.
        static const char request[] = "\0AUTH\r\n";
        if (::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) < 0 || waitFor(fd, POLLIN, deadline))
            outcome = Outcome::Answered;
    }
    ::close(fd);
    return outcome;
}

} // namespace

QByteArray SessionBus::address()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + QStringLiteral("/bus");
    if (runtime.isEmpty() || !QFileInfo::exists(socket))
        return {};
    return "unix:path=" + socket.toLocal8Bit().toPercentEncoding("/");
}

bool SessionBus::answers(const QByteArray &address, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // D-Bus takes the first entry it can connect to.
    for (const QByteArray &entry : address.split(';')) {
        if (entry.isEmpty())
            continue;
        const std::optional<SocketAddress> socket = socketAddress(entry);
        if (!socket)
            return true;
        switch (ask(*socket, deadline)) {
        case Outcome::Answered:
            return true;
        case Outcome::Silent:
            return false;
        case Outcome::Unreachable:
            break;
        }
    }
    return true;
}

void SessionBus::setAsideIfSilent(int timeoutMs)
{
    const QByteArray bus = address();
    if (bus.isEmpty() || answers(bus, timeoutMs))
        return;
    qWarning("The session bus %s does not answer: going on without it.", bus.constData());
    // An address of no transport at all: every connection fails at once.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
