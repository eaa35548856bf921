#include "BillValidator.h"

#include "Formatting.h"

#include <QList>

namespace {

bool isGrouping(QChar c, const QString &grouping)
{
    if (grouping.contains(c))
        return true;
    if (grouping.isEmpty())
        return false;
    // What a keyboard types for the locale's mark: a space for a no-break
    // or narrow space, an apostrophe for a typographic one.
    const QChar mark = grouping.at(0);
    return (c.isSpace() && mark.isSpace()) || (c == u'\'' && mark == QChar(0x2019));
}

// A text as typed: the digits and the decimal separator alone, and the
// digit counts of the whole part's groups.
struct Reading
{
    QString plain;
    QList<int> groups{0};
};

// None when no further typing could make the text a number.
std::optional<Reading> read(const QString &text)
{
    const NumberFormatter &formatter = numberFormatterDouble();
    const QString decimal = formatter.decimalSeparator();
    const QString grouping = formatter.groupingSeparator();
    Reading reading;
    bool seenDecimal = false;
    int fractionDigits = 0;
    int wholeDigits = 0;
    for (QChar c : text) {
        if (c.isDigit()) {
            if (seenDecimal) {
                if (++fractionDigits > 2)
                    return std::nullopt;
            } else {
                ++reading.groups.back();
                // Leading zeros do not count toward the limit.
                if (wholeDigits > 0 || c.digitValue() != 0)
                    ++wholeDigits;
            }
            reading.plain.append(c);
        } else if (decimal.contains(c)) {
            if (seenDecimal)
                return std::nullopt;
            seenDecimal = true;
            reading.plain.append(c);
        } else if (!seenDecimal && isGrouping(c, grouping)) {
            reading.groups.append(0);
        } else {
            return std::nullopt;
        }
    }
    // billLimit is 10^12: at most twelve significant whole digits.
    if (wholeDigits > 12)
        return std::nullopt;
    return reading;
}

// Groups as the locale writes them: the last of its primary size, those
// before it of the secondary size, the first of one up to that size.
bool wellGrouped(const QList<int> &groups)
{
    if (groups.size() == 1)
        return true;
    const NumberFormatter &formatter = numberFormatterDouble();
    const int primary = formatter.groupingSize();
    const int secondary = formatter.secondaryGroupingSize();
    if (primary <= 0 || groups.back() != primary || groups.front() < 1 || groups.front() > secondary)
        return false;
    for (qsizetype i = 1; i + 1 < groups.size(); ++i) {
        if (groups[i] != secondary)
            return false;
    }
    return true;
}

} // namespace

QValidator::State BillValidator::validate(QString &input, int &) const
{
    return read(input) ? Acceptable : Invalid;
}

std::optional<double> BillValidator::amount(const QString &text)
{
    auto reading = read(text);
    if (!reading || !wellGrouped(reading->groups))
        return std::nullopt;
    QString &plain = reading->plain;
    const QString decimal = numberFormatterDouble().decimalSeparator();
    if (plain.endsWith(decimal))
        plain.chop(decimal.size());
    if (plain.isEmpty())
        return 0.0;
    if (plain.startsWith(decimal))
        plain.prepend(QLatin1Char('0'));
    return numberFormatterDouble().number(plain);
}

QString BillValidator::problem(const QString &text) const
{
    if (amount(text))
        return {};
    const NumberFormatter &formatter = numberFormatterDouble();
    if (formatter.groupingSize() <= 0)
        return tr("Type the amount without grouping");
    return tr("Group the digits as in %1").arg(formatter.string(1234567.89));
}
