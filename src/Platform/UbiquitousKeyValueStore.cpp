/*
 * Wraps one function-static QSettings in small handle objects that hold just a pointer to it, so
 * every handle from defaultStore() reads and writes the same values. A written value keeps its
 * type until it is read back from the file as text, which is why boolForKey() accepts both forms.
 */
#include "UbiquitousKeyValueStore.h"

#include <QSettings>

UbiquitousKeyValueStore UbiquitousKeyValueStore::defaultStore()
{
    // Made on first use, after the environment (XDG_CONFIG_HOME) is final.
    static QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Varnel"),
                           QStringLiteral("iCloud"));
    return UbiquitousKeyValueStore(&store);
}

bool UbiquitousKeyValueStore::boolForKey(const QString &key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid() || value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Read back from the file, a value is text.
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    // "1" and "0.5" give true, "0" gives false; text that is no number, "false" included, leaves
    // ok false and so gives false too.
    const double number = text.toDouble(&ok);
    return ok && number != 0.0;
}

QVariant UbiquitousKeyValueStore::objectForKey(const QString &key) const
{
    return m_settings->value(key);
}

void UbiquitousKeyValueStore::setBool(bool value, const QString &key)
{
    m_settings->setValue(key, value);
}

void UbiquitousKeyValueStore::synchronize()
{
    m_settings->sync();
}

QString UbiquitousKeyValueStore::fileName() const
{
    return m_settings->fileName();
}
