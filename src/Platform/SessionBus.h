#pragma once

#include <QByteArray>

// The desktop's D-Bus session bus, as far as the start of the app needs to
// know it: whether it answers at all. A bus that takes connections and never
// answers keeps every user of D-Bus in the process (Qt's accessibility, the
// colour-scheme watch) waiting without a time limit, at start and at exit.
class SessionBus
{
public:
    // The address D-Bus would connect to: DBUS_SESSION_BUS_ADDRESS, or the
    // bus socket in XDG_RUNTIME_DIR without it; empty when there is none.
    static QByteArray address();

    // Whether the bus at the address answers within the time. True also when
    // D-Bus would fail at once (nothing listens) and for transports this
    // check does not reach (left to D-Bus).
    static bool answers(const QByteArray &address, int timeoutMs);

    // When the session bus does not answer within the time, the process
    // goes on as with none. Call before any thread is started: it changes
    // the environment.
    static void setAsideIfSilent(int timeoutMs);
};
