#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

// The app's typed key-value store of settings, kept in the native settings
// file (~/.config/Varnel/Varnel.conf, honouring XDG_CONFIG_HOME).
//
// Values behave like number objects: whatever type a key was written with,
// each typed read converts it (12.9 reads as the integer 12, any non-zero
// number as true), and a missing or unreadable key reads as 0, false or 0.0.
// Writes stay in memory until Qt's settings layer writes them out on its own
// (at the next turn of the event loop and at exit); nothing here forces a
// flush.
class UserDefaults
{
public:
    // The one store of the process; cheap to take before every read and write.
    static UserDefaults standard();

    qint64 integerForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    QVariant objectForKey(const QString &key) const;

    void setValue(const QVariant &value, const QString &key);
    void removeObjectForKey(const QString &key);
    QStringList allKeys() const;

    // Writes pending values to disk now; for tools and tests that read the
    // file directly, never called by the app's settings.
    void synchronize();

    // The file behind the store.
    QString fileName() const;

private:
    explicit UserDefaults(QSettings *settings) : m_settings(settings) {}
    QSettings *m_settings;
};
