/*
 * Feeds tables of bill texts, one table per locale, to BillValidator and checks what it says while
 * typing, what it commits and whether it explains a refusal. SetUp switches the locale before the
 * test body makes its validator. A text can pass the first stage and fail the second, because
 * groups are judged only when the edit ends.
 */
#include "BillValidator.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// typed: the field takes the text as typed; amount: what the edit commits
// when it ends (none: refused, the bill keeps its value).
struct Case
{
    const char *text;
    bool typed;
    // An empty optional differs from 0.0, which is what an empty field commits.
    std::optional<double> amount;
};

struct LocaleCases
{
    const char *locale;
    std::vector<Case> cases;
};

// GoogleTest finds this by the argument's type and prints the locale's name for a parameter
// instead of its raw bytes.
void PrintTo(const LocaleCases &cases, std::ostream *os) { *os << cases.locale; }

class BillValidatorTest : public ::testing::TestWithParam<LocaleCases>
{
protected:
    // Before the first formatter of this process is made.
    void SetUp() override { TestEnvironment::setLocale(GetParam().locale); }
};

constexpr std::nullopt_t refused = std::nullopt;

} // namespace

TEST_P(BillValidatorTest, TakesTheLocalesDecimalFormat)
{
    // The locale must be set before the process makes its first formatter, so these cases cannot
    // share a process with other tests.
    if (TestEnvironment::ranInOwnProcess())
        return;
    BillValidator validator;
    for (const Case &c : GetParam().cases) {
        // The French spaces and the curly Swiss apostrophe take several bytes in UTF-8; read as
        // Latin-1 they would turn into other characters.
        QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // validate takes text and cursor by reference, so both have to be variables; the cursor
        // stands at the end, as after typing.
        int pos = static_cast<int>(text.size());
        EXPECT_EQ(validator.validate(text, pos), c.typed ? QValidator::Acceptable : QValidator::Invalid);
        EXPECT_EQ(BillValidator::amount(text), c.amount);
        // A refused amount says why; a good one has nothing to say.
        if (c.typed) {
            // For "1,23" validate accepts, amount is empty and problem has a text, so both sides
            // are false. Texts refused as typed are left out, as they never reach the end of an
            // edit.
            EXPECT_EQ(validator.problem(text).isEmpty(), c.amount.has_value());
        }
    }
}

// The largest bill has twelve digits before the decimals; leading zeros do not count, so
// "000999999999999" passes and "1000000000000" does not. A third decimal is refused at once. In
// de_DE the point separates groups, so "47.5" may be typed but its one-digit group is refused at
// the end; in fr_FR the point has no role and "12.34" is refused as typed. hi_IN groups the last
// three digits, then pairs: "12,34,567.5" is good, "1,234,567" is not. The names become test
// suffixes, which allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Locales, BillValidatorTest,
    ::testing::Values(
        LocaleCases{"en_US",
                    {{"", true, 0.0},
                     {".", true, 0.0},
                     {"60", true, 60.0},
                     {"0.29", true, 0.29},
                     {"12.", true, 12.0},
                     {".5", true, 0.5},
                     {"1,234.5", true, 1234.5},
                     {"1234.5", true, 1234.5},
                     {"1,234,567.89", true, 1234567.89},
                     {"0001", true, 1.0},
                     {"999999999999.99", true, 999999999999.99},
                     {"999,999,999,999.99", true, 999999999999.99},
                     {"000999999999999", true, 999999999999.0},
                     // Unfinished groups while typing; refused when the edit ends.
                     {"5,5", true, refused},
                     {"1,23", true, refused},
                     {"1,234,5", true, refused},
                     {"12,34.5", true, refused},
                     {"1234,567", true, refused},
                     {"1,2345", true, refused},
                     {",5", true, refused},
                     {"1,", true, refused},
                     {"1,,234", true, refused},
                     // Refused as typed.
                     {"12.345", false, refused},
                     {"1.2.3", false, refused},
                     {"-5", false, refused},
                     {"+5", false, refused},
                     {"12a", false, refused},
                     {"1e5", false, refused},
                     {" 5", false, refused},
                     {"1000000000000", false, refused},
                     {"1,000,000,000,000", false, refused},
                     {"5.1,2", false, refused}}},
        LocaleCases{"de_DE",
                    {{"12,34", true, 12.34},
                     {"47,5", true, 47.5},
                     {"1.234,5", true, 1234.5},
                     {"1.234.754,56", true, 1234754.56},
                     {"60", true, 60.0},
                     {"47.5", true, refused},
                     {"1.2347.54,56", true, refused},
                     {"12,345", false, refused},
                     {"1,2,3", false, refused}}},
        LocaleCases{"fr_FR",
                    {{"1 234,5", true, 1234.5},
                     {"1\u202f234,5", true, 1234.5},
                     {"1\u00a0234,5", true, 1234.5},
                     {"12,34", true, 12.34},
                     {"12 34", true, refused},
                     {"1\u202f2345", true, refused},
                     {"12.34", false, refused}}},
        LocaleCases{"de_CH",
                    {{"1’234.50", true, 1234.5},
                     {"1'234.50", true, 1234.5},
                     {"12.5", true, 12.5},
                     {"12’34", true, refused},
                     {"12,5", false, refused}}},
        LocaleCases{"hi_IN",
                    {{"12,34,567.5", true, 1234567.5},
                     {"1,23,456", true, 123456.0},
                     {"1,234", true, 1234.0},
                     {"1234567", true, 1234567.0},
                     {"1,234,567", true, refused},
                     {"123,45,678", true, refused}}}),
    [](const auto &info) { return std::string(info.param.locale); });
