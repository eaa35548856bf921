#include "BillValidator.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Case
{
    const char *text;
    std::optional<double> amount; // none: refused
};

void check(const Case &c)
{
    BillValidator validator;
    QString text = QString::fromUtf8(c.text);
    int pos = static_cast<int>(text.size());
    const auto state = validator.validate(text, pos);
    EXPECT_EQ(state, c.amount ? QValidator::Acceptable : QValidator::Invalid) << c.text;
    EXPECT_EQ(BillValidator::amount(text), c.amount) << c.text;
}

TEST(BillValidatorTest, TakesTheDecimalFormatOfTheLocale)
{
    const Case cases[] = {
        {"", 0.0},
        {".", 0.0},
        {"60", 60.0},
        {"0.29", 0.29},
        {"12.", 12.0},
        {".5", 0.5},
        {"1,234.5", 1234.5},
        {"0001", 1.0},
        {"999999999999.99", 999999999999.99},
        {"000999999999999", 999999999999.0},
        {"12.345", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-5", std::nullopt},
        {"+5", std::nullopt},
        {"12a", std::nullopt},
        {"1e5", std::nullopt},
        {" 5", std::nullopt},
        {"1000000000000", std::nullopt},
        {"1,000,000,000,000", std::nullopt},
        {"5.1,2", std::nullopt},
        {"5,5", 55.0},
    };
    for (const Case &c : cases)
        check(c);
}

TEST(BillValidatorTest, GermanSeparators)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    TestEnvironment::setLocale("de_DE", "Europe/Berlin");
    const Case cases[] = {
        {"12,34", 12.34},
        {"1.234,5", 1234.5},
        {"12,345", std::nullopt},
        {"1,2,3", std::nullopt},
        {"60", 60.0},
    };
    for (const Case &c : cases)
        check(c);
}

TEST(BillValidatorTest, FrenchGroupingTakesATypedSpace)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    TestEnvironment::setLocale("fr_FR", "Europe/Paris");
    const Case cases[] = {
        {"1 234,5", 1234.5},
        {"1\u202f234,5", 1234.5},
        {"12,34", 12.34},
        {"12.34", std::nullopt},
    };
    for (const Case &c : cases)
        check(c);
}

} // namespace
