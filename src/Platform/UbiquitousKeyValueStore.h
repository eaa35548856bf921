#pragma once

#include <QString>
#include <QVariant>

class QSettings;

// The iCloud key-value store. There is no iCloud on this system, so it is a
// second local settings file beside the app's own,
// ~/.config/Varnel/iCloud.conf (honouring XDG_CONFIG_HOME).
class UbiquitousKeyValueStore
{
public:
    // The one store of the process.
    static UbiquitousKeyValueStore defaultStore();

    // false when the key is absent or the file cannot be read.
    bool boolForKey(const QString &key) const;
    QVariant objectForKey(const QString &key) const;
    void setBool(bool value, const QString &key);

    // Writes pending values to the file now.
    void synchronize();
    QString fileName() const;

private:
    explicit UbiquitousKeyValueStore(QSettings *settings) : m_settings(settings) {}
    QSettings *m_settings;
};
