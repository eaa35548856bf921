#include "UserDefaults.h"

#include <QSettings>

#include <cmath>
#include <limits>
#include <optional>

namespace {

QSettings *processStore()
{
    // Made on first use, after the environment (XDG_CONFIG_HOME) is final.
    static QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("Varnel"), QStringLiteral("Varnel"));
    return &store;
}

// A stored value as a number: in memory it keeps its type, once read back
// from the file it is text ("true", "12", "12.5").
struct Number
{
    std::optional<qint64> integer;
    double real = 0.0;
};

std::optional<Number> asNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Number{value.toBool() ? 1 : 0, value.toBool() ? 1.0 : 0.0};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return Number{value.toLongLong(), value.toDouble()};
    case QMetaType::Double:
    case QMetaType::Float:
        return Number{std::nullopt, value.toDouble()};
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return Number{1, 1.0};
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
        return Number{0, 0.0};
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    if (ok)
        return Number{whole, static_cast<double>(whole)};
    const double real = text.toDouble(&ok);
    if (ok)
        return Number{std::nullopt, real};
    return std::nullopt;
}

qint64 truncated(double value)
{
    // Like a number object's integer value, without undefined behaviour for
    // values no 64-bit integer holds.
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

} // namespace

UserDefaults UserDefaults::standard()
{
    return UserDefaults(processStore());
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    const auto number = asNumber(m_settings->value(key));
    if (!number)
        return 0;
    return number->integer ? *number->integer : truncated(number->real);
}

bool UserDefaults::boolForKey(const QString &key) const
{
    const auto number = asNumber(m_settings->value(key));
    if (!number)
        return false;
    return number->integer ? *number->integer != 0 : number->real != 0.0;
}

double UserDefaults::doubleForKey(const QString &key) const
{
    const auto number = asNumber(m_settings->value(key));
    if (!number)
        return 0.0;
    return number->integer ? static_cast<double>(*number->integer) : number->real;
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    return m_settings->value(key);
}

void UserDefaults::setValue(const QVariant &value, const QString &key)
{
    // Every start writes all settings back; an unchanged value then leaves
    // the file as it is instead of rewriting it. Values read back from the
    // file are text, so they are compared as the file writes them.
    const QVariant stored = m_settings->value(key);
    if (stored.isValid()
        && (stored.typeId() == value.typeId() ? stored == value
            : stored.typeId() == QMetaType::QString && stored.toString() == value.toString()))
        return;
    m_settings->setValue(key, value);
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    m_settings->remove(key);
}

QStringList UserDefaults::allKeys() const
{
    return m_settings->allKeys();
}

void UserDefaults::synchronize()
{
    m_settings->sync();
}

QString UserDefaults::fileName() const
{
    return m_settings->fileName();
}
