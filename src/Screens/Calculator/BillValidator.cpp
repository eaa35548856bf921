#include "BillValidator.h"

#include "Formatting.h"

namespace {

bool isGrouping(QChar c, const QString &grouping)
{
    if (grouping.contains(c))
        return true;
    // Where the locale groups with a no-break space, a typed space counts.
    return c == u' ' && !grouping.isEmpty() && grouping.at(0).isSpace();
}

// The text without grouping separators, or none when it breaks the format.
std::optional<QString> normalized(const QString &text)
{
    const NumberFormatter &formatter = numberFormatterDouble();
    const QString decimal = formatter.decimalSeparator();
    const QString grouping = formatter.groupingSeparator();
    QString result;
    bool seenDecimal = false;
    int fractionDigits = 0;
    int wholeDigits = 0;
    for (QChar c : text) {
        if (c.isDigit()) {
            if (seenDecimal) {
                if (++fractionDigits > 2)
                    return std::nullopt;
            } else if (wholeDigits > 0 || c.digitValue() != 0) {
                // Leading zeros do not count toward the limit.
                ++wholeDigits;
            }
            result.append(c);
        } else if (decimal.contains(c)) {
            if (seenDecimal)
                return std::nullopt;
            seenDecimal = true;
            result.append(c);
        } else if (!seenDecimal && isGrouping(c, grouping)) {
            continue;
        } else {
            return std::nullopt;
        }
    }
    // billLimit is 10^12: at most twelve significant whole digits.
    if (wholeDigits > 12)
        return std::nullopt;
    return result;
}

} // namespace

QValidator::State BillValidator::validate(QString &input, int &) const
{
    return normalized(input) ? Acceptable : Invalid;
}

std::optional<double> BillValidator::amount(const QString &text)
{
    auto plain = normalized(text);
    if (!plain)
        return std::nullopt;
    const QString decimal = numberFormatterDouble().decimalSeparator();
    if (plain->endsWith(decimal))
        plain->chop(decimal.size());
    if (plain->isEmpty())
        return 0.0;
    if (plain->startsWith(decimal))
        plain->prepend(QLatin1Char('0'));
    return numberFormatterDouble().number(*plain);
}
