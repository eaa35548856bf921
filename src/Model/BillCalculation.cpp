#include "BillCalculation.h"

#include "Constants.h"
#include "Formatting.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

namespace {

using Cents = BillCalculation::Cents;
__extension__ typedef unsigned __int128 UCents;

// Amounts of one run, in cents.
struct Amounts
{
    Cents total = 0;
    Cents baseTip = 0;
    Cents tip = 0;
    Cents grandTotal = 0;
    Cents share = 0;
};

// Division rounded toward +infinity, for a positive divisor.
template <typename Int>
Int ceilDiv(Int value, Int divisor)
{
    Int quotient = value / divisor;
    if (value % divisor > 0)
        ++quotient;
    return quotient;
}

// The steps in Int arithmetic; none when a step leaves Int's range.
template <typename Int>
std::optional<Amounts> computeCents(qint64 total, qint64 percent, qint64 people, bool everyone, bool roundTip,
                                    bool roundShare)
{
    const Int count = people;
    Int tipHundredths;
    if (__builtin_mul_overflow(Int(total), Int(percent), &tipHundredths))
        return std::nullopt;
    // The tip for the bill, cut toward zero to the cent.
    const Int baseTip = tipHundredths / 100;
    Int tip = baseTip;
    if (everyone && __builtin_mul_overflow(baseTip, count, &tip))
        return std::nullopt;
    if (roundTip && __builtin_mul_overflow(ceilDiv<Int>(tip, 100), Int(100), &tip))
        return std::nullopt;
    Int grandTotal;
    if (__builtin_add_overflow(Int(total), tip, &grandTotal))
        return std::nullopt;
    Int share;
    if (roundShare) {
        // The exact share goes up to the whole unit, so the table never
        // pays less than the bill.
        Int unitDivisor;
        if (__builtin_mul_overflow(count, Int(100), &unitDivisor)
            || __builtin_mul_overflow(ceilDiv<Int>(grandTotal, unitDivisor), Int(100), &share)
            || __builtin_mul_overflow(share, count, &grandTotal))
            return std::nullopt;
    } else {
        share = grandTotal / count;
    }
    return Amounts{total, baseTip, tip, grandTotal, share};
}

// 64 bits serve every ordinary bill; 128 bits, which the bill (below 10^17
// cents) times any percentage fits, the rest.
std::optional<Amounts> computeCents(qint64 total, qint64 percent, qint64 people, bool everyone, bool roundTip,
                                    bool roundShare)
{
    if (auto cents = computeCents<qint64>(total, percent, people, everyone, roundTip, roundShare))
        return cents;
    return computeCents<Cents>(total, percent, people, everyone, roundTip, roundShare);
}

// Writes "%.2f" of an amount in cents, without the locale: point, two
// decimals. Returns the new end.
template <typename UInt>
char *appendFixedTwoDecimals(char *out, bool negative, UInt magnitude)
{
    char digits[48];
    int length = 0;
    do {
        digits[length++] = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
        if (length == 2)
            digits[length++] = '.';
    } while (magnitude > 0 || length < 4);
    if (negative)
        *out++ = '-';
    while (length > 0)
        *out++ = digits[--length];
    return out;
}

char *appendFixedTwoDecimals(char *out, Cents cents)
{
    const UCents magnitude = cents < 0 ? UCents(0) - UCents(cents) : UCents(cents);
    if (magnitude <= std::numeric_limits<quint64>::max())
        return appendFixedTwoDecimals(out, cents < 0, static_cast<quint64>(magnitude));
    return appendFixedTwoDecimals(out, cents < 0, magnitude);
}

char *appendText(char *out, const char *text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

} // namespace

BillCalculation::Results BillCalculation::calculate(const Inputs &inputs)
{
    const qint64 total = toCents(inputs.bill).value_or(0);
    const qint64 people = std::max<qint64>(inputs.people, 1);
    const qint64 percent = tipPercentage(inputs.service, inputs.serviceGood, inputs.serviceExcellent);

    const bool everyone = inputs.tipFromEveryone;
    auto cents = computeCents(total, percent, people, everyone, inputs.roundTip, inputs.roundShare);
    if (!cents) {
        // Only absurd percentages and head counts leave 128 bits: no
        // amounts rather than wrong ones.
        cents = computeCents(0, 0, people, everyone, inputs.roundTip, inputs.roundShare);
    }

    Results results;
    results.sumTotal = cents->total;
    results.sumTip = cents->tip;
    results.grandTotal = cents->grandTotal;
    results.sumShare = cents->share;
    if (everyone) {
        char *const begin = results.strTipText.data();
        char *end = appendText(begin, "(");
        end = appendFixedTwoDecimals(end, cents->baseTip);
        end = appendText(end, " x ");
        end = std::to_chars(end, begin + results.strTipText.size(), people).ptr;
        end = appendText(end, ")");
        results.strTipLength = static_cast<std::size_t>(end - begin);
    }
    return results;
}

qint64 BillCalculation::tipPercentage(qint64 service, qint64 serviceGood, qint64 serviceExcellent)
{
    if (service == segServiceGood)
        return serviceGood;
    if (service == segServiceExcellent)
        return serviceExcellent;
    return 0;
}

double BillCalculation::amount(Cents cents)
{
    // Below 2^53 cents the integer converts exactly and one division rounds
    // once; above it, the decimal text is read back, so the double is still
    // the nearest one rather than rounded twice.
    constexpr qint64 exactCents = qint64(1) << 53;
    if (cents > -exactCents && cents < exactCents)
        return static_cast<double>(static_cast<qint64>(cents)) / 100.0;
    const QByteArray text = decimalText(cents);
    double value = 0.0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

QByteArray BillCalculation::decimalText(Cents cents)
{
    char text[48];
    const char *end = appendFixedTwoDecimals(text, cents);
    return QByteArray(text, end - text);
}
