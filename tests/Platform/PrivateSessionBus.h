#pragma once

#include <QProcess>
#include <QString>

// A D-Bus session bus of the test's own (a dbus-daemon on a socket in the
// test's folder), stopped when the object goes.
class PrivateSessionBus
{
public:
    PrivateSessionBus();
    ~PrivateSessionBus();

    // The bus's address; empty when it could not be started (the test has
    // failed then).
    QString address;

    // Makes it this process's session bus; before anything connects to one.
    void useAsSessionBus() const;

private:
    QProcess m_daemon;
};
