#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QDBusVariant;
class QDeadlineTimer;
class QDBusPendingCallWatcher;
class QThread;

// The desktop's light or dark preference, as the desktop portal serves it on
// the session bus (org.freedesktop.portal.Settings, "org.freedesktop.appearance"
// "color-scheme"). Nothing is asked until watch(); the bus is reached from a
// worker thread and the answer arrives through the event loop, so the caller
// never waits. Without a bus or a portal the preference stays NoPreference.
class DesktopColorScheme : public QObject
{
    Q_OBJECT

public:
    // The portal's own values.
    enum Preference { NoPreference = 0, PreferDark = 1, PreferLight = 2 };
    Q_ENUM(Preference)

    static DesktopColorScheme &shared();

    explicit DesktopColorScheme(QObject *parent = nullptr);
    ~DesktopColorScheme() override;

    // Starts reading the preference and following its changes; once.
    void watch();

    // Waits, until the deadline at most, for the worker that reaches the bus.
    // True once it has ended (or never ran): the application may be
    // destroyed. False: the bus does not answer, and Qt D-Bus, which waits
    // for it without a time limit, cannot be torn down.
    bool endWorker(QDeadlineTimer deadline);

    Preference preference() const { return m_preference; }

    // The portal's value as a preference: anything but 1 or 2 is none.
    static Preference fromPortalValue(const QVariant &value);

signals:
    // When the portal's answer or a later change gives a new preference.
    void preferenceChanged();

private slots:
    void settingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void busReady(bool connected);
    void readAnswered(QDBusPendingCallWatcher *watcher);
    void setPreference(Preference preference);

    Preference m_preference = NoPreference;
    // A change signal is newer than the answer to the first read.
    bool m_changeSeen = false;
    std::unique_ptr<QThread> m_connector;
};
