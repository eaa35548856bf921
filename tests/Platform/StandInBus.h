#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QString>

// A session bus that has hung, on a Unix socket of the test's. It takes
// every connection; Silent then never says a word, Stalled answers the
// log-in as a bus does and then says nothing. It serves while the test's
// event loop runs; the kernel takes connections in meanwhile.
class StandInBus
{
public:
    enum Kind { Silent, Stalled };

    // A path, or with abstract a name in Linux's abstract socket namespace.
    StandInBus(Kind kind, const QString &name, bool abstract = false);

    // As DBUS_SESSION_BUS_ADDRESS gives it.
    QByteArray address() const { return m_address; }

private:
    void answer(QLocalSocket *client);

    Kind m_kind;
    QLocalServer m_server;
    QByteArray m_address;
};
