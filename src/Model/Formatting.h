#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "NumberFormatter.h"

#include <optional>

// Cuts an amount toward zero to two decimals. The cut works on the amount's
// decimal value (its shortest round-trip form), so 0.29 stays 0.29; a value
// that is not finite or of magnitude 1e15 or more comes back unchanged.
double toDecimal(double value);

// The same cut as a whole number of cents: none for a value that is not
// finite or of magnitude 1e15 or more.
std::optional<qint64> toCents(double value);

// An amount in the locale's decimal or currency style, grouped with ","
// (with the locale's own separator where its decimal separator is ","), at
// most two decimals, half-even; "" when no text can be made.
QString formattedWithSeparator(double value);
QString formattedWithCurrency(double value);
// The same for an amount given exactly as decimal text ("-1234.56"), so that
// no cent is lost on the way through a double.
QString formattedWithSeparator(const QByteArray &decimal);
QString formattedWithCurrency(const QByteArray &decimal);

// "EEE dd MMM yyyy" and "HH:mm" in the current locale and time zone;
// "Unknown" without a date.
QString dateStr(const std::optional<QDateTime> &date);
QString timeStr(const std::optional<QDateTime> &date);

QString strService(qint64 service);
QString yesOrNo(bool value);
// Plain conversions between texts, numbers and bytes.
namespace Text {
QString trim(const QString &text);
double toDouble(const QString &text);
qint64 toInt(const QString &text);
QByteArray toData(const QString &text);
// UTF-8; each maximal subpart of an ill-formed sequence becomes one U+FFFD.
QString toString(const QByteArray &data);
} // namespace Text

// The bill field's formatter: the locale's decimal style, at most two
// decimals. numberFormatterInt: whole numbers, no grouping (unused).
const NumberFormatter &numberFormatterDouble();
const NumberFormatter &numberFormatterInt();

// The same functions for QML, as the singleton Formatting. A date argument
// that is undefined, null or not a date counts as no date.
class Formatting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(NumberFormatter *numberFormatterDouble READ doubleFormatter CONSTANT)
    Q_PROPERTY(NumberFormatter *numberFormatterInt READ intFormatter CONSTANT)

public:
    using QObject::QObject;

    Q_INVOKABLE double toDecimal(double value) const { return ::toDecimal(value); }
    Q_INVOKABLE QString formattedWithSeparator(double value) const { return ::formattedWithSeparator(value); }
    Q_INVOKABLE QString formattedWithCurrency(double value) const { return ::formattedWithCurrency(value); }
    Q_INVOKABLE QString dateStr(const QVariant &date) const;
    Q_INVOKABLE QString timeStr(const QVariant &date) const;
    Q_INVOKABLE QString strService(qint64 service) const { return ::strService(service); }
    Q_INVOKABLE QString yesOrNo(bool value) const { return ::yesOrNo(value); }
    Q_INVOKABLE QString trim(const QString &text) const { return Text::trim(text); }
    Q_INVOKABLE double toDouble(const QString &text) const { return Text::toDouble(text); }
    Q_INVOKABLE qint64 toInt(const QString &text) const { return Text::toInt(text); }
    Q_INVOKABLE QByteArray toData(const QString &text) const { return Text::toData(text); }
    Q_INVOKABLE QString toString(const QByteArray &data) const { return Text::toString(data); }

    NumberFormatter *doubleFormatter() const;
    NumberFormatter *intFormatter() const;
};
