/*
 * Formats and parses numbers through an ICU decimal format that is configured once, in the
 * constructor, from the locale and the caller's options. If ICU can't supply such a format, the
 * member pointer stays null and the methods fall back to empty results or plain defaults instead
 * of failing. The separator and group size getters report the configured format, so they reflect
 * the options as well as the locale.
 */
#include "NumberFormatter.h"

#include "CurrentLocale.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <algorithm>

namespace {

// Both libraries store UTF-16, so the code units are copied unchanged and lengths agree on both
// sides.
icu::UnicodeString toIcu(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    // The length is passed because ICU's buffer need not be null-terminated.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

NumberFormatter::NumberFormatter(const Options &options)
{
    UErrorCode status = U_ZERO_ERROR;
    // Money follows the money locale, plain numbers the number locale.
    const icu::Locale locale = CurrentLocale::locale(options.style == Style::Currency
                                                         ? CurrentLocale::Category::Monetary
                                                         : CurrentLocale::Category::Numeric);
    std::unique_ptr<icu::NumberFormat> format;
    switch (options.style) {
    case Style::Currency:
        format.reset(icu::NumberFormat::createCurrencyInstance(locale, status));
        break;
    case Style::Decimal:
        format.reset(icu::NumberFormat::createInstance(locale, status));
        break;
    case Style::None:
        format.reset(icu::NumberFormat::createInstance(locale, status));
        // A failed creation may leave no object to configure, so the setters wait for this check.
        if (U_SUCCESS(status)) {
            format->setGroupingUsed(false);
            // With no fraction digits and the half-even rounding set below, 1234.5 becomes 1234
            // and 1235.5 becomes 1236.
            format->setMaximumFractionDigits(0);
        }
        break;
    }
    if (U_FAILURE(status) || !format)
        return;
    auto *decimal = dynamic_cast<icu::DecimalFormat *>(format.get());
    if (!decimal)
        return;
    // Ownership moves after the cast has succeeded; on the early return above, the first pointer
    // still frees the object.
    format.release();
    m_format.reset(decimal);

    // The currency style writes the monetary decimal separator.
    const auto decimalSymbol = options.style == Style::Currency ? icu::DecimalFormatSymbols::kMonetarySeparatorSymbol
                                                                : icu::DecimalFormatSymbols::kDecimalSeparatorSymbol;
    // A separator equal to the decimal symbol is ignored, since the two could not be told apart in
    // the text: asking for "," where the locale writes 1234,5 leaves the locale's own grouping in
    // place.
    if (options.groupingSeparator
        && m_format->getDecimalFormatSymbols()->getSymbol(decimalSymbol) != toIcu(*options.groupingSeparator)) {
        // Grouped whatever the locale: the C locale's pattern has no groups.
        if (!m_format->isGroupingUsed() || m_format->getGroupingSize() <= 0) {
            // This also turns groups on for the None style, which switched them off above, so
            // 1234567 with "'" is written 1'234'567. A locale's own group sizes are kept when
            // grouping is already in use.
            m_format->setGroupingUsed(true);
            m_format->setGroupingSize(3);
        }
        icu::DecimalFormatSymbols symbols(*m_format->getDecimalFormatSymbols());
        // The currency style groups with the monetary symbol, so set both.
        symbols.setSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, toIcu(*options.groupingSeparator));
        symbols.setSymbol(icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol,
                          toIcu(*options.groupingSeparator));
        m_format->setDecimalFormatSymbols(symbols);
    }
    // Applied after the style's setup so that it overrides the None style's zero digits.
    if (options.maximumFractionDigits)
        m_format->setMaximumFractionDigits(*options.maximumFractionDigits);
    // Ties go to the even digit: with two fraction digits, 0.125 gives 0.12 and 0.375 gives 0.38.
    m_format->setRoundingMode(icu::DecimalFormat::kRoundHalfEven);
}

NumberFormatter::~NumberFormatter() = default;

QString NumberFormatter::string(double value) const
{
    if (!m_format)
        return {};
    icu::UnicodeString text;
    m_format->format(value, text);
    return fromIcu(text);
}

QString NumberFormatter::string(const QByteArray &decimal) const
{
    if (!m_format)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    // Built from the decimal text, the number keeps digits a double would lose, as in
    // 12345678901234567.89. Text that is not a number sets the status, and the result is an empty
    // string.
    const icu::Formattable number(icu::StringPiece(decimal.constData(), static_cast<int32_t>(decimal.size())), status);
    icu::UnicodeString text;
    if (U_SUCCESS(status))
        m_format->format(number, text, status);
    return U_SUCCESS(status) ? fromIcu(text) : QString();
}

std::optional<double> NumberFormatter::number(const QString &text) const
{
    if (!m_format)
        return std::nullopt;
    const icu::UnicodeString source = toIcu(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    m_format->parse(source, result, position);
    // ICU stops quietly at the first character it can't use, so the end position is checked too:
    // "12abc" stops at 2 of 5 and is refused.
    if (position.getErrorIndex() >= 0 || position.getIndex() != source.length())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Whole numbers may be parsed as integers; this call converts them to double.
    const double value = result.getDouble(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return value;
}

QString NumberFormatter::decimalSeparator() const
{
    if (!m_format)
        return QStringLiteral(".");
    return fromIcu(m_format->getDecimalFormatSymbols()->getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
}

QString NumberFormatter::groupingSeparator() const
{
    if (!m_format)
        return QStringLiteral(",");
    return fromIcu(m_format->getDecimalFormatSymbols()->getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
}

int NumberFormatter::maximumFractionDigits() const
{
    return m_format ? m_format->getMaximumFractionDigits() : 0;
}

int NumberFormatter::groupingSize() const
{
    // Zero tells the caller that digits are not grouped, even though groupingSeparator() still
    // returns a symbol.
    if (!m_format || !m_format->isGroupingUsed())
        return 0;
    return std::max(m_format->getGroupingSize(), 0);
}

int NumberFormatter::secondaryGroupingSize() const
{
    if (!m_format)
        return 0;
    const int secondary = m_format->getSecondaryGroupingSize();
    // Groups beyond the first can differ in size: 12,34,567 has a primary size of 3 and a
    // secondary of 2. Without a secondary size the primary one repeats.
    return secondary > 0 ? secondary : groupingSize();
}
