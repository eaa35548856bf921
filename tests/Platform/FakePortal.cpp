/*
 * Stands in for the desktop portal on a bus: it claims the portal's service name, answers Read
 * with the stored colour scheme and sends SettingChanged signals. set() stores the value before
 * announcing it, so a Read prompted by the signal gets the new one.
 */
#include "Platform/FakePortal.h"

#include <gtest/gtest.h>

#include <QDBusMessage>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
// Qt keeps connections by name, so only one FakePortal can live in a process at a time.
const QString kConnection = QStringLiteral("fake-portal");

} // namespace

FakePortal::FakePortal(const QString &address, uint colorScheme)
    : m_bus(QDBusConnection::connectToBus(address, kConnection)), m_colorScheme(colorScheme)
{
    EXPECT_TRUE(m_bus.isConnected());
    // The object comes before the service name, so a client that sees the name can already call
    // Read.
    EXPECT_TRUE(m_bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots));
    EXPECT_TRUE(m_bus.registerService(kService));
}

FakePortal::~FakePortal()
{
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(kPath);
    // Frees the name for the next FakePortal.
    QDBusConnection::disconnectFromBus(kConnection);
}

void FakePortal::set(uint colorScheme)
{
    m_colorScheme = colorScheme;
    emitChange(kAppearance, kColorScheme, colorScheme);
}

void FakePortal::emitChange(const QString &nameSpace, const QString &key, uint value)
{
    send(m_bus, nameSpace, key, value);
}

void FakePortal::send(QDBusConnection &bus, const QString &nameSpace, const QString &key, uint value)
{
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
    signal << nameSpace << key << QVariant::fromValue(QDBusVariant(value));
    EXPECT_TRUE(bus.send(signal));
}

QDBusVariant FakePortal::Read(const QString &nameSpace, const QString &key)
{
    // Refused calls count too.
    ++reads;
    if (nameSpace != kAppearance || key != kColorScheme) {
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such key"));
        return {};
    }
    return QDBusVariant(QVariant::fromValue(QDBusVariant(m_colorScheme)));
}
