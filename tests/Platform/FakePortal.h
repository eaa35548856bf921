#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QObject>
#include <QString>

// The desktop portal's Settings interface, served on a connection of its own
// to a bus: Read answers the colour scheme, set() changes it and sends the
// change signal. It answers while the test's event loop runs.
class FakePortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    FakePortal(const QString &address, uint colorScheme);
    ~FakePortal() override;

    void set(uint colorScheme);
    void emitChange(const QString &nameSpace, const QString &key, uint value);

    // A change signal as any connection may send it.
    static void send(QDBusConnection &bus, const QString &nameSpace, const QString &key, uint value);

    int reads = 0;

public slots:
    // Like the portal's Read: the value wrapped in a second variant.
    QDBusVariant Read(const QString &nameSpace, const QString &key);

private:
    QDBusConnection m_bus;
    uint m_colorScheme;
};
