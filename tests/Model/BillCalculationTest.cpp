/*
 * Checks the bill arithmetic without a window or settings. Each table row goes through inputsOf()
 * into BillCalculation::calculate(), and its results, held in whole cents, are turned into doubles
 * and compared exactly. The remaining tests look at the cents themselves: where doubles stop
 * telling neighbouring cents apart, that the decimal texts stay exact beyond that point, and which
 * percentage belongs to which service level.
 */
#include "BillCalculation.h"
#include "CaseName.h"
#include "Constants.h"
#include "Formatting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

// The largest head count or percentage the inputs can hold, 2^63 - 1. Multiplied further, it takes
// amounts past 64 bits.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// A row's input in short form: it names one percentage, that of its own level, and inputsOf()
// supplies the other. The defaults let a row stop after the last value that matters to it.
struct Inputs
{
    double bill;
    qint64 people;
    qint64 service;
    qint64 percent = 0; // the percentage of the chosen level
    bool everyone = false;
    bool roundTip = false;
    bool roundShare = false;
};

// The results in the order they build on each other. For 47.50 shared by 4 at 10 % with all three
// switches on, the base tip 4.75 times 4 is 19, already whole; 66.50 / 4 is 16.625, rounded up to
// 17; the grand total then becomes 17 x 4 = 68. Without rounding up, a share is cut to the cent:
// 52.50 / 4 = 13.125 gives 13.12. strTip shows the base tip before any rounding up, and is empty
// unless everyone pays.
struct Expected
{
    double sumTotal;
    double sumTip;
    double grandTotal;
    double sumShare;
    const char *strTip;
};

// The name also becomes the test's name, where caseName() turns "60 / 3 good" into "60___3_good".
// GoogleTest needs these to be unique, so two names must differ in more than punctuation.
struct Case
{
    const char *name;
    Inputs in;
    Expected out;
};

// Short names keep a table row on one line.
constexpr qint64 kPoor = segServicePoor;
constexpr qint64 kGood = segServiceGood;
constexpr qint64 kExcellent = segServiceExcellent;

// Amounts compare exactly: each result is the double nearest its decimal.
const Case kCases[] = {
    // The worked examples.
    {"60 / 3 good", {60, 3, kGood, 5}, {60, 3, 63, 21, ""}},
    {"60 / 3 good, everyone pays", {60, 3, kGood, 5, true}, {60, 9, 69, 23, "(3.00 x 3)"}},
    {"47.50 / 4 excellent", {47.5, 4, kExcellent, 10}, {47.5, 4.75, 52.25, 13.06, ""}},
    {"47.50 / 4 round up tip", {47.5, 4, kExcellent, 10, false, true}, {47.5, 5, 52.5, 13.12, ""}},
    {"47.50 / 4 round up share", {47.5, 4, kExcellent, 10, false, false, true}, {47.5, 4.75, 56, 14, ""}},
    {"47.50 / 4 all three", {47.5, 4, kExcellent, 10, true, true, true}, {47.5, 19, 68, 17, "(4.75 x 4)"}},
    {"100 / 3 poor", {100, 3, kPoor}, {100, 0, 100, 33.33, ""}},
    {"100 / 3 poor, round up share", {100, 3, kPoor, 0, false, false, true}, {100, 0, 102, 34, ""}},
    {"100 / 3 poor, everyone pays", {100, 3, kPoor, 0, true}, {100, 0, 100, 33.33, "(0.00 x 3)"}},
    // Edge cases; the first three are the decimal values where binary
    // doubles lose a cent.
    {"0.29 stays 0.29", {0.29, 1, kPoor}, {0.29, 0, 0.29, 0.29, ""}},
    {"12 % of 85 is 10.20", {85, 1, kGood, 12}, {85, 10.2, 95.2, 95.2, ""}},
    {"48.30 / 3 is 16.10", {48.3, 3, kPoor}, {48.3, 0, 48.3, 16.1, ""}},
    {"32.01 / 2 without round-up", {32.01, 2, kPoor}, {32.01, 0, 32.01, 16, ""}},
    {"32.01 / 2 rounds up the exact share", {32.01, 2, kPoor, 0, false, false, true}, {32.01, 0, 34, 17, ""}},
    {"a whole share stays", {60, 3, kGood, 5, false, false, true}, {60, 3, 63, 21, ""}},
    {"bill of 0 with round-up share", {0, 3, kGood, 5, false, false, true}, {0, 0, 0, 0, ""}},
    {"bill cut toward zero", {12.349, 1, kPoor}, {12.34, 0, 12.34, 12.34, ""}},
    {"service 7 is poor", {60, 3, 7}, {60, 0, 60, 20, ""}},
    {"service -1 is poor", {60, 3, -1}, {60, 0, 60, 20, ""}},
    {"one person, everyone pays", {60, 1, kGood, 5, true}, {60, 3, 63, 63, "(3.00 x 1)"}},
    {"round up a whole tip", {60, 3, kGood, 5, false, true}, {60, 3, 63, 21, ""}},
    {"base tip before head count and round-up", {49.9, 3, kExcellent, 10, true}, {49.9, 14.97, 64.87, 21.62, "(4.99 x 3)"}},
    {"base tip, tip rounded up", {49.9, 3, kExcellent, 10, true, true}, {49.9, 15, 64.9, 21.63, "(4.99 x 3)"}},
    {"negative bill, tip rounds up toward +inf", {-47.5, 1, kExcellent, 10, false, true}, {-47.5, -4, -51.5, -51.5, ""}},
    {"negative bill, share rounds up toward +inf", {-47.5, 4, kPoor, 0, false, false, true}, {-47.5, 0, -44, -11, ""}},
    {"negative bill, bracket", {-47.5, 2, kExcellent, 10, true}, {-47.5, -9.5, -57, -28.5, "(-4.75 x 2)"}},
    {"negative percentage", {100, 2, kGood, -10}, {100, -10, 90, 45, ""}},
    {"head count of 10^18", {60, 1'000'000'000'000'000'000, kGood, 5, true, false, true},
     {60, 3e18, 4e18, 4, "(3.00 x 1000000000000000000)"}},
    {"head count below 1 computes as one", {60, 0, kGood, 5, true}, {60, 3, 63, 63, "(3.00 x 1)"}},
    {"bill of 10^15 is beyond the exact range", {1e15, 2, kGood, 5}, {0, 0, 0, 0, ""}},
    {"bill just inside the exact range", {999'999'999'999'999.0, 1, kPoor}, {999'999'999'999'999.0, 0, 999'999'999'999'999.0, 999'999'999'999'999.0, ""}},
    {"infinite bill", {std::numeric_limits<double>::infinity(), 2, kGood, 5}, {0, 0, 0, 0, ""}},
    {"NaN bill", {std::nan(""), 2, kGood, 5}, {0, 0, 0, 0, ""}},
    {"largest percentage and head count leave 128 bits: no amounts", {1e14, kMax, kGood, kMax, true, true, true},
     {0, 0, 0, 0, "(0.00 x 9223372036854775807)"}},
    {"largest percentage without everyone", {1e14, 3, kGood, kMax}, {1e14, 9223372036854775807e12, 9223372036854775807e12 + 1e14, 9223372036854775807e12 / 3, ""}},
};

// GoogleTest finds this by argument type and prints the row's name when a test fails, in place of
// the raw bytes of the struct.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// Puts the row's percentage at its own level and 5 (good) or 10 (excellent) at the other. {85, 1,
// kGood, 12} passes 12 and 10, while a poor or unknown service passes 5 and 10, so its expected
// tip of 0 shows that neither is used. The values are matched by position, so their order has to
// follow BillCalculation::Inputs.
BillCalculation::Inputs inputsOf(const Inputs &in)
{
    return {in.bill,
            in.people,
            in.service,
            in.service == segServiceGood ? in.percent : 5,
            in.service == segServiceExcellent ? in.percent : 10,
            in.everyone,
            in.roundTip,
            in.roundShare};
}

// Needs no set-up of its own; it only carries the row to the test.
class CalculateTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(CalculateTest, ComputesTheResults)
{
    const Case &c = GetParam();
    // Input out of range is no error here: a bill of 10^15, infinity or NaN comes back as zero in
    // all four amounts. The bracket text is still built when everyone pays, as "(0.00 x
    // 9223372036854775807)" shows.
    const BillCalculation::Results results = BillCalculation::calculate(inputsOf(c.in));
    // EXPECT_EQ and not a comparison with a tolerance: a result that is off by the last bit of a
    // double has to fail.
    EXPECT_EQ(BillCalculation::amount(results.sumTotal), c.out.sumTotal);
    EXPECT_EQ(BillCalculation::amount(results.sumTip), c.out.sumTip);
    EXPECT_EQ(BillCalculation::amount(results.grandTotal), c.out.grandTotal);
    EXPECT_EQ(BillCalculation::amount(results.sumShare), c.out.sumShare);
    EXPECT_EQ(QString(results.strTip()), QString::fromLatin1(c.out.strTip));
}

INSTANTIATE_TEST_SUITE_P(WorkedExamplesAndEdges, CalculateTest, ::testing::ValuesIn(kCases),
                         caseName<Case>);


// A double tells every cent apart below 2^46 units of currency; above, the
// results stay exact in cents and in their texts, while the double nearest
// them (what the screen's number properties and a saved bill keep) may read
// back as a neighbouring cent.
TEST(BillCalculationExactness, DoublesHoldEveryCentUpTo2To46Units)
{
    struct Row
    {
        // 2^46 units are 70,368,744,177,664.00, or 7,036,874,417,766,400 cents. Just below,
        // doubles lie 2^-7 = 0.0078 apart, closer than a cent; from there on the step is 2^-6 =
        // 0.0156, wider than a cent. The double nearest to ...664.01 is ...664.015625, which is
        // closer to .02.
        BillCalculation::Cents cents;
        const char *text;
        bool doubleHoldsIt;
    };
    const Row rows[] = {
        {7'036'874'417'766'399, "70368744177663.99", true},
        {7'036'874'417'766'400, "70368744177664.00", true}, // the largest exact case
        {7'036'874'417'766'401, "70368744177664.01", false}, // the first inexact one
        {-7'036'874'417'766'400, "-70368744177664.00", true},
        {-7'036'874'417'766'401, "-70368744177664.01", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        // Made from the whole cents without passing through a double, so it has to be exact in
        // each row, the inexact ones included.
        EXPECT_EQ(BillCalculation::decimalText(row.cents), QByteArray(row.text));
        const double value = BillCalculation::amount(row.cents);
        // Compares the outcome with the flag, so rows marked false must really read back as
        // another cent; a plain check for equality could not hold the limit in place from both
        // sides.
        EXPECT_EQ(toCents(value) == qint64(row.cents), row.doubleHoldsIt);
        // The same limit as the user would see it: the text formatted from the double against the
        // one formatted from the exact decimal text.
        EXPECT_EQ(formattedWithSeparator(value) == formattedWithSeparator(QByteArray(row.text)), row.doubleHoldsIt);
    }
}

TEST(BillCalculationExactness, ResultsBeyondDoublesKeepEveryCent)
{
    // Reachable with the plus button: 901 people each paying the tip.
    const auto results = BillCalculation::calculate({999'999'999'999.99, 901, segServiceExcellent, 5, 10, true});
    // The base tip of 99,999,999,999.999 is cut to 99,999,999,999.99, and 901 times that is the
    // tip below. The share of the grand total is 101,109,877,913.4195..., which is cut to .41 and
    // not rounded to .42.
    EXPECT_EQ(BillCalculation::decimalText(results.sumTotal), "999999999999.99");
    EXPECT_EQ(BillCalculation::decimalText(results.sumTip), "90099999999990.99");
    EXPECT_EQ(BillCalculation::decimalText(results.grandTotal), "91099999999990.98");
    EXPECT_EQ(BillCalculation::decimalText(results.sumShare), "101109877913.41");
    EXPECT_EQ(formattedWithSeparator(BillCalculation::decimalText(results.sumTip)),
              QStringLiteral("90,099,999,999,990.99"));
    // Above 2^53 cents the double is still the nearest one.
    EXPECT_EQ(BillCalculation::amount(results.sumTip), 90'099'999'999'990.99);
    EXPECT_EQ(BillCalculation::amount(results.grandTotal), 91'099'999'999'990.98);
    // Far beyond 64 bits as well.
    EXPECT_EQ(BillCalculation::decimalText(BillCalculation::Cents(kMax) * 1000 + 5), "92233720368547758070.05");
}

TEST(BillCalculationExactness, TipPercentageOfEachLevel)
{
    // The percentages are passed as good, then excellent. Poor has none of its own and gives 0
    // whatever they are.
    EXPECT_EQ(BillCalculation::tipPercentage(segServicePoor, 5, 10), 0);
    EXPECT_EQ(BillCalculation::tipPercentage(segServiceGood, 5, 10), 5);
    EXPECT_EQ(BillCalculation::tipPercentage(segServiceExcellent, 5, 10), 10);
    // Values that name no level count as poor, in line with the table rows for service 7 and -1.
    EXPECT_EQ(BillCalculation::tipPercentage(7, 5, 10), 0);
    EXPECT_EQ(BillCalculation::tipPercentage(-1, 5, 10), 0);
}

} // namespace
