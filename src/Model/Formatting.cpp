/*
 * Turns amounts, dates and bytes into display text, and text back into numbers. Amounts pass
 * through NumberFormatter objects that are made on first use and shared from then on; dates pass
 * through one ICU routine that takes a pattern. toCents() reads an amount's decimal digits instead
 * of multiplying it, and toDecimal() builds on it. The Formatting methods at the end adapt QML's
 * arguments to the free functions.
 */
#include "Formatting.h"

#include "CurrentLocale.h"
#include "NumberFormatter.h"

#include <QJSEngine>

#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Nothing here deletes the formatter, and C++ ownership keeps a QML engine that is handed the
// pointer from collecting it.
NumberFormatter *sharedFormatter(const NumberFormatter::Options &options)
{
    auto *formatter = new NumberFormatter(options);
    QJSEngine::setObjectOwnership(formatter, QJSEngine::CppOwnership);
    return formatter;
}

const NumberFormatter &withSeparator()
{
    static const NumberFormatter *formatter =
        sharedFormatter({NumberFormatter::Style::Decimal, QStringLiteral(","), 2});
    return *formatter;
}

const NumberFormatter &withCurrency()
{
    static const NumberFormatter *formatter =
        sharedFormatter({NumberFormatter::Style::Currency, QStringLiteral(","), 2});
    return *formatter;
}

QString formatDate(const std::optional<QDateTime> &date, const char *pattern)
{
    if (!date || !date->isValid())
        return QStringLiteral("Unknown");
    UErrorCode status = U_ZERO_ERROR;
    // Only the instant is passed on, not the QDateTime's own zone, so the text is in ICU's default
    // time zone. The -1 means that the pattern ends at its null.
    icu::SimpleDateFormat format(icu::UnicodeString(pattern, -1, US_INV), CurrentLocale::locale(CurrentLocale::Category::Time), status);
    if (U_FAILURE(status))
        return QStringLiteral("Unknown");
    icu::UnicodeString text;
    format.format(static_cast<UDate>(date->toMSecsSinceEpoch()), text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

std::optional<QDateTime> dateOf(const QVariant &value)
{
    // The exact type is tested, so a string that looks like a date is not parsed; it ends as
    // "Unknown".
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    return std::nullopt;
}

} // namespace

// Works on digits because 0.29 * 100 is 28.999999999999996 as a double and would cut to 28; the
// text "0.29" gives 29.
std::optional<qint64> toCents(double value)
{
    // A NaN compares false with 1e15, hence the separate test. The limit keeps the cents under
    // 1e17, well inside a qint64.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15)
        return std::nullopt;
    // The shortest fixed-point text that reads back as this double; below
    // 1e15 it needs at most 15 integer digits and ~330 fraction digits.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return std::nullopt;
    const char *end = written.ptr;
    // The sign is set aside and put back at the end, so the cut goes toward zero on both sides:
    // -1.239 gives -123.
    const char *digits = text[0] == '-' ? text + 1 : text;
    const char *point = std::find(digits, end, '.');
    qint64 cents = 0;
    for (const char *c = digits; c != point; ++c)
        cents = cents * 10 + (*c - '0');
    // Missing decimals count as 0 and later ones are dropped: "12.5" gives 1250, and "5", where
    // point equals end, gives 500.
    for (int i = 1; i <= 2; ++i)
        cents = cents * 10 + (point + i < end ? point[i] - '0' : 0);
    return text[0] == '-' ? -cents : cents;
}

double toDecimal(double value)
{
    const auto cents = toCents(value);
    if (!cents)
        return value;
    // The nearest double to the cut amount; -0.001 cuts to -0.0 as a
    // truncation would.
    const double cut = static_cast<double>(*cents) / 100.0;
    return cut == 0.0 ? std::copysign(0.0, value) : cut;
}

QString formattedWithSeparator(double value) { return withSeparator().string(value); }
QString formattedWithCurrency(double value) { return withCurrency().string(value); }
QString formattedWithSeparator(const QByteArray &decimal) { return withSeparator().string(decimal); }
QString formattedWithCurrency(const QByteArray &decimal) { return withCurrency().string(decimal); }

QString dateStr(const std::optional<QDateTime> &date) { return formatDate(date, "EEE dd MMM yyyy"); }
QString timeStr(const std::optional<QDateTime> &date) { return formatDate(date, "HH:mm"); }

QString strService(qint64 service)
{
    if (service == 1)
        return QStringLiteral("Good");
    if (service == 2)
        return QStringLiteral("Excellent");
    return QStringLiteral("Poor");
}

QString yesOrNo(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }

QString Text::trim(const QString &text) { return text.trimmed(); }

double Text::toDouble(const QString &text)
{
    // Qt reads the C locale here: "1.5" is a number, while "1,5" is not and gives 0, as do empty
    // text and overflow.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

qint64 Text::toInt(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

QByteArray Text::toData(const QString &text) { return text.toUtf8(); }

QString Text::toString(const QByteArray &data)
{
    // Qt's decoder gives one U+FFFD per byte of a cut-off sequence; this is
    // the Unicode rule of one per maximal subpart. A leading BOM is text.
    QString text;
    // No sequence gives more UTF-16 units than it has bytes (four bytes make two units), so one
    // reservation is enough.
    text.reserve(data.size());
    const auto byte = [&data](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    const qsizetype size = data.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            text.append(QChar(lead));
            ++i;
            continue;
        }
        // The well-formed UTF-8 sequences (Unicode table 3-7): the lead
        // bytes, how many bytes follow, and the range of the second one;
        // later ones are 80..BF.
        static constexpr struct
        {
            // The narrowed second-byte ranges shut out overlong forms (E0, F0), surrogates (ED)
            // and codes above U+10FFFF (F4); mask keeps the lead's payload bits.
            unsigned char first, last, mask;
            int needed;
            unsigned char low, high;
        } leads[] = {
            {0xC2, 0xDF, 0x1F, 1, 0x80, 0xBF}, {0xE0, 0xE0, 0x0F, 2, 0xA0, 0xBF}, {0xE1, 0xEC, 0x0F, 2, 0x80, 0xBF},
            {0xED, 0xED, 0x0F, 2, 0x80, 0x9F}, {0xEE, 0xEF, 0x0F, 2, 0x80, 0xBF}, {0xF0, 0xF0, 0x07, 3, 0x90, 0xBF},
            {0xF1, 0xF3, 0x07, 3, 0x80, 0xBF}, {0xF4, 0xF4, 0x07, 3, 0x80, 0x8F},
        };
        // A lead found in no row, such as 80 or FF, leaves this at 0 and becomes one U+FFFD by
        // itself.
        int needed = 0;
        char32_t code = 0;
        unsigned char low = 0x80, high = 0xBF;
        for (const auto &l : leads) {
            if (lead >= l.first && lead <= l.last) {
                needed = l.needed;
                code = lead & l.mask;
                low = l.low;
                high = l.high;
            }
        }
        ++i;
        bool whole = needed > 0;
        for (int k = 0; k < needed; ++k) {
            // The byte that does not fit is left unread and starts the next round: E2 82 41 gives
            // U+FFFD and then "A".
            if (i >= size || byte(i) < low || byte(i) > high) {
                whole = false;
                break;
            }
            // Each following byte adds six bits: for E2 82 AC the code goes from 2 to 0x82 to
            // 0x20AC.
            code = (code << 6) | (byte(i) & 0x3F);
            ++i;
            low = 0x80;
            high = 0xBF;
        }
        if (whole && QChar::requiresSurrogates(code))
            text.append(QChar(QChar::highSurrogate(code))).append(QChar(QChar::lowSurrogate(code)));
        else if (whole)
            text.append(QChar(static_cast<char16_t>(code)));
        else
            text.append(QChar::ReplacementCharacter);
    }
    return text;
}

const NumberFormatter &numberFormatterDouble()
{
    static const NumberFormatter *formatter = sharedFormatter({NumberFormatter::Style::Decimal, std::nullopt, 2});
    return *formatter;
}

const NumberFormatter &numberFormatterInt()
{
    static const NumberFormatter *formatter = sharedFormatter({NumberFormatter::Style::None, std::nullopt, std::nullopt});
    return *formatter;
}

QString Formatting::dateStr(const QVariant &date) const { return ::dateStr(dateOf(date)); }
QString Formatting::timeStr(const QVariant &date) const { return ::timeStr(dateOf(date)); }

// The property's type is a non-const pointer; the cast is legal because the object itself was
// created non-const.
NumberFormatter *Formatting::doubleFormatter() const { return const_cast<NumberFormatter *>(&numberFormatterDouble()); }
NumberFormatter *Formatting::intFormatter() const { return const_cast<NumberFormatter *>(&numberFormatterInt()); }
