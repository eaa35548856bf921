/*
 * Checks how amounts, dates and times read in seven locales, and the conversions between numbers,
 * text and UTF-8 bytes. The locale cases run one table row per process: the fixture sets locale
 * and time zone before the first formatter is made, then the body compares each text with the row.
 * The remaining tests set no locale and walk tables of inputs, many of them chosen at a limit: the
 * last value cut to cents, the largest 64-bit integer, a byte sequence that breaks off.
 */
#include "Formatting.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// One number and its two texts. The separator form drops trailing zeros while the currency form
// has two decimals throughout, so 60 gives "60" and "$60.00".
struct Amount
{
    double value;
    const char *withSeparator;
    const char *withCurrency;
};

struct LocaleTexts
{
    const char *locale;
    // Dates and times are shown in this zone although the test builds them in UTC.
    const char *timeZone;
    std::vector<Amount> amounts;
    // 2024-03-05 21:05 UTC, and 23:30 UTC (past midnight east of UTC).
    const char *evening[2];
    // In Berlin 23:30 UTC is 00:30 on the 6th, so the date has to be taken after the change of
    // zone, not before.
    const char *late[2];
    // The bill field's text of 1234.5, and reading it back.
    const char *field;
};

void PrintTo(const LocaleTexts &texts, std::ostream *os) { *os << texts.locale; }

QString utf8(const char *text) { return QString::fromUtf8(text); }

// SetUp runs ahead of the test body, so the body can go straight to the formatters and needs only
// the expected texts of its row.
class LocaleFormatting : public ::testing::TestWithParam<LocaleTexts>
{
protected:
    // Before the first formatter of this process is made.
    void SetUp() override { TestEnvironment::setLocale(GetParam().locale, GetParam().timeZone); }
};

} // namespace

TEST_P(LocaleFormatting, AmountsDatesAndTimes)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    const LocaleTexts &texts = GetParam();
    for (const Amount &amount : texts.amounts) {
        // The test's name gives only the locale; this adds the amount that failed.
        SCOPED_TRACE(amount.value);
        EXPECT_EQ(formattedWithSeparator(amount.value), utf8(amount.withSeparator));
        EXPECT_EQ(formattedWithCurrency(amount.value), utf8(amount.withCurrency));
    }

    const QDateTime evening(QDate(2024, 3, 5), QTime(21, 5), Qt::UTC);
    const QDateTime late(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(dateStr(evening), utf8(texts.evening[0]));
    EXPECT_EQ(timeStr(evening), utf8(texts.evening[1]));
    EXPECT_EQ(dateStr(late), utf8(texts.late[0]));
    EXPECT_EQ(timeStr(late), utf8(texts.late[1]));
    EXPECT_EQ(dateStr(std::nullopt), QStringLiteral("Unknown"));
    EXPECT_EQ(timeStr(std::nullopt), QStringLiteral("Unknown"));
    // A date that is present but invalid reads the same as a missing one.
    EXPECT_EQ(dateStr(QDateTime()), QStringLiteral("Unknown"));

    // The field formatter keeps the locale's own grouping: de_CH expects "1’234.5" here, where
    // formattedWithSeparator puts "," between the groups.
    EXPECT_EQ(numberFormatterDouble().string(1234.5), utf8(texts.field));
    // What the field shows must read back to the same number, grouping included, or a bill would
    // change merely by being displayed and parsed.
    EXPECT_EQ(numberFormatterDouble().number(utf8(texts.field)), 1234.5);
    // Below a thousand there is nothing to group, so both formatters must agree, also in rounding
    // 3.456 to two decimals.
    EXPECT_EQ(numberFormatterDouble().string(3.456), formattedWithSeparator(3.456));
    // No grouping here, and the half does not round up to 1235.
    EXPECT_EQ(numberFormatterInt().string(1234.5), QStringLiteral("1234"));
}

// Grouping is "," except where the decimal separator is a comma: there the
// locale's own separator keeps the two apart. At most two decimals, half to
// even (0.125 gives 0.12, 0.135 gives 0.14).
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleFormatting,
    ::testing::Values(
        LocaleTexts{"en_US",
                    "UTC",
                    {{60, "60", "$60.00"},
                     {12.5, "12.5", "$12.50"},
                     {0.28, "0.28", "$0.28"},
                     {3.456, "3.46", "$3.46"},
                     {0.125, "0.12", "$0.12"},
                     {0.135, "0.14", "$0.14"},
                     {1234.5, "1,234.5", "$1,234.50"},
                     {1234567.891, "1,234,567.89", "$1,234,567.89"},
                     {-5.5, "-5.5", "-$5.50"},
                     {-1234567.89, "-1,234,567.89", "-$1,234,567.89"},
                     {0, "0", "$0.00"}},
                    {"Tue 05 Mar 2024", "21:05"},
                    {"Tue 05 Mar 2024", "23:30"},
                    "1,234.5"},
        LocaleTexts{"en_GB",
                    "Europe/London",
                    {{0.28, "0.28", "£0.28"},
                     {60, "60", "£60.00"},
                     {1234567.89, "1,234,567.89", "£1,234,567.89"},
                     {-1234567.89, "-1,234,567.89", "-£1,234,567.89"}},
                    {"Tue 05 Mar 2024", "21:05"},
                    {"Tue 05 Mar 2024", "23:30"},
                    "1,234.5"},
        LocaleTexts{"de_DE",
                    "Europe/Berlin",
                    {{0.28, "0,28", "0,28\u00a0€"},
                     {60, "60", "60,00\u00a0€"},
                     {12.5, "12,5", "12,50\u00a0€"},
                     {3.456, "3,46", "3,46\u00a0€"},
                     {1234.5, "1.234,5", "1.234,50\u00a0€"},
                     {1234567.891, "1.234.567,89", "1.234.567,89\u00a0€"},
                     {-1234567.89, "-1.234.567,89", "-1.234.567,89\u00a0€"}},
                    {"Di. 05 März 2024", "22:05"},
                    {"Mi. 06 März 2024", "00:30"},
                    "1.234,5"},
        LocaleTexts{"fr_FR",
                    "Europe/Paris",
                    {{0.28, "0,28", "0,28\u00a0€"},
                     {60, "60", "60,00\u00a0€"},
                     {12.5, "12,5", "12,50\u00a0€"},
                     {3.456, "3,46", "3,46\u00a0€"},
                     {1234567.891, "1\u202f234\u202f567,89", "1\u202f234\u202f567,89\u00a0€"},
                     {-1234567.89, "-1\u202f234\u202f567,89", "-1\u202f234\u202f567,89\u00a0€"}},
                    {"mar. 05 mars 2024", "22:05"},
                    {"mer. 06 mars 2024", "00:30"},
                    "1\u202f234,5"},
        // A "." decimal: "," between the groups in place of the locale's "’".
        LocaleTexts{"de_CH",
                    "Europe/Zurich",
                    {{0.28, "0.28", "CHF\u00a00.28"},
                     {60, "60", "CHF\u00a060.00"},
                     {1234567.89, "1,234,567.89", "CHF\u00a01,234,567.89"},
                     {-1234567.89, "-1,234,567.89", "CHF-1,234,567.89"}},
                    {"Di. 05 März 2024", "22:05"},
                    {"Mi. 06 März 2024", "00:30"},
                    "1’234.5"},
        // Lakh grouping stays; only the separator is fixed.
        LocaleTexts{"hi_IN",
                    "Asia/Kolkata",
                    {{0.28, "0.28", "₹0.28"},
                     {60, "60", "₹60.00"},
                     {1234567.89, "12,34,567.89", "₹12,34,567.89"},
                     {-1234567.89, "-12,34,567.89", "-₹12,34,567.89"}},
                    {"बुध 06 मार्च 2024", "02:35"},
                    {"बुध 06 मार्च 2024", "05:00"},
                    "1,234.5"}),
    [](const auto &info) { return std::string(info.param.locale); });

// The cut goes by the number's decimal digits, not by its binary value. Multiplying 0.29 by 100 in
// doubles gives 28.999999999999996, and cutting that would lose a cent; the table wants 0.29 back.
// Toward zero means -19.999 becomes -19.99, not -20.
TEST(Formatting, ToDecimalCutsTheDecimalValueTowardZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double value;
        double cut;
    } cases[] = {
        {0.29, 0.29},     {19.99, 19.99},   {0.57, 0.57},       {4.35, 4.35},   {1.005, 1.0},
        {2.675, 2.67},    {16.625, 16.62},  {12.34, 12.34},     {60, 60},       {0.0, 0.0},
        {-0.29, -0.29},   {-19.999, -19.99}, {0.009, 0.0},      {5e-324, 0.0},  {123456789.129, 123456789.12},
        {999999999999999.9, 999999999999999.9},
        // Out of range or not finite: unchanged.
        {1e15, 1e15},     {-1e15, -1e15},   {1e17, 1e17},       {inf, inf},     {-inf, -inf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toDecimal(c.value), c.cut);
    }
    // NaN equals nothing, itself included, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(toDecimal(std::nan(""))));
    // -0.001 is cut to negative zero. EXPECT_EQ takes -0.0 and 0.0 for equal, so the sign needs a
    // check of its own.
    EXPECT_TRUE(std::signbit(toDecimal(-0.001)));

    EXPECT_EQ(toCents(19.99), 1999);
    EXPECT_EQ(toCents(-0.29), -29);
    // Doubles of this size lie 16 apart and 99999999999999990 is not one of them, so the cents
    // cannot come from a product of doubles.
    EXPECT_EQ(toCents(999999999999999.9), 99999999999999990);
    // From 1e15 on there is no count of cents, whereas toDecimal hands the same value back
    // unchanged.
    EXPECT_EQ(toCents(1e15), std::nullopt);
    EXPECT_EQ(toCents(std::nan("")), std::nullopt);
}

TEST(Formatting, TextsOfServiceAndYesOrNo)
{
    const struct
    {
        // Only 1 and 2 have texts of their own; numbers outside 0 to 2, negative ones too, fall
        // back to "Poor".
        qint64 service;
        const char *text;
    } services[] = {{0, "Poor"}, {1, "Good"}, {2, "Excellent"}, {3, "Poor"}, {7, "Poor"}, {-1, "Poor"}};
    for (const auto &c : services)
        EXPECT_EQ(strService(c.service), utf8(c.text)) << c.service;
    EXPECT_EQ(yesOrNo(true), QStringLiteral("Yes"));
    EXPECT_EQ(yesOrNo(false), QStringLiteral("No"));
}

TEST(Formatting, PlainConversions)
{
    EXPECT_EQ(Text::trim(QStringLiteral(" \t Dinner at 8 \n\r ")), QStringLiteral("Dinner at 8"));
    // Text of nothing but white space trims to empty. QString compares null and empty as equal, so
    // this does not tell which of them comes back.
    EXPECT_EQ(Text::trim(QStringLiteral("\n")), QString());

    const struct
    {
        // The whole text has to be a number or the result is 0: "12a" does not give 12, and "2.5"
        // as an integer gives 0, not 2. One past the largest qint64 gives 0 rather than the
        // maximum, while the double still takes it. A comma is no decimal sign here.
        const char *text;
        qint64 integer;
        double real;
    } numbers[] = {
        {"12", 12, 12.0},
        {"-7", -7, -7.0},
        {"2.5", 0, 2.5},
        {"12a", 0, 0.0},
        {"", 0, 0.0},
        {"abc", 0, 0.0},
        {"9223372036854775807", std::numeric_limits<qint64>::max(), 9223372036854775807.0},
        {"9223372036854775808", 0, 9223372036854775808.0},
        {"1,5", 0, 0.0},
    };
    for (const auto &c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Text::toInt(utf8(c.text)), c.integer);
        EXPECT_EQ(Text::toDouble(utf8(c.text)), c.real);
    }

    EXPECT_EQ(Text::toData(utf8("é€")), QByteArray("\xc3\xa9\xe2\x82\xac"));
    EXPECT_EQ(Text::toString(QByteArray("\xc3\xa9\xe2\x82\xac")), utf8("é€"));
    // Ill-formed bytes, also a sequence cut off at the end, become U+FFFD; a BOM stays.
    EXPECT_EQ(Text::toString(QByteArray("a\xff" "b\xc3")), utf8("a\ufffdb\ufffd"));
    // The expected text is put together from a QChar because QString::fromUtf8 drops a leading
    // BOM, which would hide the difference under test.
    EXPECT_EQ(Text::toString(QByteArray("\xef\xbb\xbf" "a")), QChar(0xfeff) + QStringLiteral("a"));
}

// Each maximal subpart of an ill-formed sequence gives one U+FFFD: a
// sequence cut off anywhere is one, a byte that cannot start or continue
// one is one of its own.
TEST(Formatting, ToStringReplacesMaximalSubparts)
{
    // E2 82 is a good start of a three-byte sequence and gives one U+FFFD. In E0 80 AF the 80 may
    // not follow E0, so each of the three bytes gives its own. ED A0 80 (a surrogate) and F4 90 80
    // 80 (above U+10FFFF) break off after their first byte in the same way.
    const struct
    {
        QByteArray bytes;
        const char *text;
    } cases[] = {
        {"\xe2\x82", "\ufffd"},
        {"a\xe2\x82" "b", "a\ufffd" "b"},
        {"\xe2\x82\xe2\x82\xac", "\ufffd€"},
        {"\xf0\x9f\x98" "x", "\ufffd" "x"},
        {"\xf0\x9f\x98\x80", "\U0001F600"},
        {"\xc0\xaf", "\ufffd\ufffd"},
        {"\xe0\x80\xaf", "\ufffd\ufffd\ufffd"},
        {"\xed\xa0\x80", "\ufffd\ufffd\ufffd"},
        {"\xf4\x90\x80\x80", "\ufffd\ufffd\ufffd\ufffd"},
        {"\xf5" "a", "\ufffd" "a"},
        {"\x80\xbf", "\ufffd\ufffd"},
        {"\xe1\x80" "\xc3\xa9", "\ufffd\u00e9"},
        {QByteArray("a\0b", 3), "a\0b"},
    };
    for (const auto &c : cases) {
        // Shown as hex, since most of these bytes are not valid text.
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString());
        // With -1 fromUtf8 stops at the first NUL, which would shorten the expected "a\0b" to "a";
        // that row passes its length of 3.
        EXPECT_EQ(Text::toString(c.bytes), QString::fromUtf8(c.text, c.bytes.contains('\0') ? 3 : -1));
    }
}
