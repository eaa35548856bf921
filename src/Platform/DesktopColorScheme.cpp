#include "DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QThread>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

} // namespace

DesktopColorScheme &DesktopColorScheme::shared()
{
    // Never destroyed: the answer may come in until the process ends.
    static DesktopColorScheme *instance = new DesktopColorScheme;
    return *instance;
}

DesktopColorScheme::DesktopColorScheme(QObject *parent) : QObject(parent) {}

DesktopColorScheme::~DesktopColorScheme()
{
    if (m_connector)
        m_connector->wait();
}

void DesktopColorScheme::watch()
{
    if (m_connector)
        return;
    // The change signal's slot is matched by its parameters' type names,
    // which Qt D-Bus only knows once the type is registered by name.
    qRegisterMetaType<QDBusVariant>();
    // Connecting to the bus and subscribing to the change signal wait for
    // the bus daemon's replies: that waiting happens here, off the GUI thread.
    m_connector.reset(QThread::create([this] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        const bool connected = bus.isConnected()
            && bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                           SLOT(settingChanged(QString, QString, QDBusVariant)));
        QMetaObject::invokeMethod(this, [this, connected] { busReady(connected); }, Qt::QueuedConnection);
    }));
    m_connector->start();
}

bool DesktopColorScheme::endWorker(QDeadlineTimer deadline)
{
    return !m_connector || m_connector->wait(deadline);
}

void DesktopColorScheme::busReady(bool connected)
{
    if (!connected)
        return;
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &DesktopColorScheme::readAnswered);
}

void DesktopColorScheme::readAnswered(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    // No portal, or one without the setting: the platform's palette stays.
    if (reply.isError() || m_changeSeen)
        return;
    setPreference(fromPortalValue(reply.value().variant()));
}

void DesktopColorScheme::settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value)
{
    if (nameSpace != kNamespace || key != kKey)
        return;
    m_changeSeen = true;
    setPreference(fromPortalValue(value.variant()));
}

DesktopColorScheme::Preference DesktopColorScheme::fromPortalValue(const QVariant &value)
{
    // Read wraps the value in a second variant; the change signal does not.
    QVariant inner = value;
    for (int depth = 0; depth < 2 && inner.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    if (inner.metaType() != QMetaType::fromType<uint>() && inner.metaType() != QMetaType::fromType<int>())
        return NoPreference;
    switch (inner.toInt()) {
    case PreferDark:
        return PreferDark;
    case PreferLight:
        return PreferLight;
    default:
        return NoPreference;
    }
}

void DesktopColorScheme::setPreference(Preference preference)
{
    if (preference == m_preference)
        return;
    m_preference = preference;
    emit preferenceChanged();
}
