/*
 * Listens on a local socket and, for Stalled, plays the server's side of the D-Bus log-in. The
 * newConnection handler takes clients off the queue; a Silent one gets no further handler, a
 * Stalled one has answer run whenever data arrives, until BEGIN marks it as logged in.
 */
#include "Platform/StandInBus.h"

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QVariant>

StandInBus::StandInBus(Kind kind, const QString &name, bool abstract) : m_kind(kind)
{
    // A socket file left at the path would make listen fail; an abstract name has no file to
    // remove.
    if (abstract)
        m_server.setSocketOptions(QLocalServer::AbstractNamespaceOption);
    else
        QLocalServer::removeServer(name);
    EXPECT_TRUE(m_server.listen(name)) << m_server.errorString().toStdString();
    m_address = (abstract ? "unix:abstract=" : "unix:path=") + name.toUtf8();
    // The connections stay open, children of the server, till it goes.
    QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
        // One signal can stand for several waiting clients, so the queue is emptied.
        while (QLocalSocket *client = m_server.nextPendingConnection()) {
            if (m_kind == Stalled)
                QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] { answer(client); });
        }
    });
}

void StandInBus::answer(QLocalSocket *client)
{
    // The log-in is lines of text; the messages after BEGIN go unanswered.
    while (client->property("loggedIn").isNull() && client->canReadLine()) {
        // Only whole lines are read; half a command waits for the next readyRead.
        QByteArray line = client->readLine().trimmed();
        // A D-Bus client sends a zero byte ahead of its first command, and trimmed does not take
        // it off.
        if (line.startsWith('\0'))
            line.remove(0, 1);
        if (line == "AUTH")
            client->write("REJECTED EXTERNAL\r\n");
        else if (line.startsWith("AUTH EXTERNAL"))
            client->write("OK 0123456789abcdef0123456789abcdef\r\n");
        else if (line == "NEGOTIATE_UNIX_FD")
            client->write("AGREE_UNIX_FD\r\n");
        else if (line == "BEGIN")
            client->setProperty("loggedIn", true);
        else
            client->write("ERROR\r\n");
    }
}
