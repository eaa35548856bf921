/*
 * Checks how the LC_* and LANG variables choose a locale for numbers, money and dates. The first
 * two tests call the CurrentLocale functions directly, with a lookup over a map in place of the
 * real environment. The parameterised test sets the real variables in its fixture and then
 * compares the app's formatting functions with exact texts. For that test the order matters: the
 * variables have to be in place before a formatter exists in the process.
 */
#include "CurrentLocale.h"
#include "Constants.h"
#include "Formatting.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QMap>

#include <vector>

namespace {

using Variables = QMap<QByteArray, QByteArray>;

struct Categories
{
    Variables variables;
    const char *numeric;
    const char *monetary;
    const char *time;
};

std::string localeId(const icu::Locale &locale) { return locale.getName(); }

} // namespace

TEST(CurrentLocale, EachCategoryFollowsLcAllThenItsOwnVariableThenLang)
{
    // In each row the expected names stand in the order numeric, monetary, time. With LANG en_US
    // and LC_MONETARY de_DE only the middle one is German. With LC_ALL hi_IN the German
    // LC_MONETARY loses and all three are Hindi. Where neither LC_ALL, the category's variable nor
    // LANG is set, the name is empty.
    const std::vector<Categories> cases = {
        {{}, "", "", ""},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MONETARY", "de_DE.UTF-8"}}, "en_US.UTF-8", "de_DE.UTF-8", "en_US.UTF-8"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "fr_FR.UTF-8"}, {"LC_TIME", "de_CH.UTF-8"}},
         "fr_FR.UTF-8", "en_US.UTF-8", "de_CH.UTF-8"},
        {{{"LC_ALL", "hi_IN.UTF-8"}, {"LC_MONETARY", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}},
         "hi_IN.UTF-8", "hi_IN.UTF-8", "hi_IN.UTF-8"},
        // An empty variable counts as unset.
        {{{"LC_ALL", ""}, {"LC_TIME", ""}, {"LANG", "C.UTF-8"}}, "C.UTF-8", "C.UTF-8", "C.UTF-8"},
        {{{"LC_MONETARY", "de_DE.UTF-8"}}, "", "de_DE.UTF-8", ""},
    };
    for (const Categories &c : cases) {
        // QMap::value returns an empty QByteArray for a missing key, so an absent variable and an
        // empty one look the same to posixName.
        const auto variable = [&c](const char *name) { return c.variables.value(name); };
        // Names the variables of the failing row, since all rows run in one test.
        SCOPED_TRACE(c.variables.keys().join(' ').toStdString());
        EXPECT_EQ(CurrentLocale::posixName(CurrentLocale::Category::Numeric, variable), c.numeric);
        EXPECT_EQ(CurrentLocale::posixName(CurrentLocale::Category::Monetary, variable), c.monetary);
        EXPECT_EQ(CurrentLocale::posixName(CurrentLocale::Category::Time, variable), c.time);
    }
}

TEST(CurrentLocale, PosixNamesBecomeIcuLocales)
{
    // The encoding and the modifier are dropped: "fr_FR.utf8@euro" becomes "fr_FR". C and POSIX
    // name no language and map to en_US_POSIX, with or without an encoding.
    const struct
    {
        const char *posix;
        const char *icu;
    } cases[] = {
        {"de_DE.UTF-8", "de_DE"}, {"fr_FR.utf8@euro", "fr_FR"}, {"en_US", "en_US"}, {"hi_IN.UTF-8", "hi_IN"},
        {"C", "en_US_POSIX"},     {"C.UTF-8", "en_US_POSIX"},   {"POSIX", "en_US_POSIX"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(localeId(CurrentLocale::fromPosixName(c.posix)), c.icu) << c.posix;
}

namespace {

struct Texts
{
    const char *name;
    Variables variables;
    const char *withCurrency;
    const char *withSeparator;
    const char *field;
    const char *symbol;
    const char *date;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Texts.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Texts &texts, std::ostream *os) { *os << texts.name; }

class CategoryTexts : public ::testing::TestWithParam<Texts>
{
protected:
    // Before the first formatter of this process is made.
    void SetUp() override
    {
        // Clears what the process inherited. An LC_ALL from the machine running the tests would
        // otherwise override the variables of every case.
        for (const char *name : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LC_TIME", "LANG"})
            qunsetenv(name);
        for (auto it = GetParam().variables.cbegin(); it != GetParam().variables.cend(); ++it)
            qputenv(it.key().constData(), it.value());
    }
};

} // namespace

TEST_P(CategoryTexts, MoneyNumbersAndDatesFollowTheirOwnLocale)
{
    // SetUp has already run here. The checks below are reached only when ranInOwnProcess() returns
    // false.
    if (TestEnvironment::ranInOwnProcess())
        return;
    const Texts &texts = GetParam();
    const QDateTime evening(QDate(2024, 3, 5), QTime(21, 5), Qt::UTC);
    EXPECT_EQ(formattedWithCurrency(1234567.891), QString::fromUtf8(texts.withCurrency));
    EXPECT_EQ(formattedWithSeparator(1234567.891), QString::fromUtf8(texts.withSeparator));
    // The amount is rounded to 1234567.89. In the two C cases this text has no group separators,
    // although formattedWithSeparator still gives "1,234,567.89".
    EXPECT_EQ(numberFormatterDouble().string(1234567.891), QString::fromUtf8(texts.field));
    EXPECT_EQ(currencySymbol(), QString::fromUtf8(texts.symbol));
    EXPECT_EQ(dateStr(evening), QString::fromUtf8(texts.date));
}

// The lambda at the end turns each name into part of the test's name, so names must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Environments, CategoryTexts,
    ::testing::Values(
        // Each amount text groups by the decimal separator it shows: the
        // money locale's with the currency, the number locale's without.
        Texts{"german_money",
              {{"LANG", "en_US.UTF-8"}, {"LC_MONETARY", "de_DE.UTF-8"}},
              "1.234.567,89\u00a0€", "1,234,567.89", "1,234,567.89", "€", "Tue 05 Mar 2024"},
        Texts{"german_numbers",
              {{"LANG", "en_US.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}},
              "$1,234,567.89", "1.234.567,89", "1.234.567,89", "$", "Tue 05 Mar 2024"},
        Texts{"english_numbers_french_dates",
              {{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}, {"LC_TIME", "fr_FR.UTF-8"}},
              "1.234.567,89\u00a0€", "1,234,567.89", "1,234,567.89", "€", "mar. 05 mars 2024"},
        Texts{"lc_all_over_all",
              {{"LC_ALL", "en_US.UTF-8"}, {"LC_MONETARY", "de_DE.UTF-8"}, {"LC_TIME", "de_DE.UTF-8"}},
              "$1,234,567.89", "1,234,567.89", "1,234,567.89", "$", "Tue 05 Mar 2024"},
        Texts{"c", {{"LC_ALL", "C"}}, "$\u00a01,234,567.89", "1,234,567.89", "1234567.89", "$", "Tue 05 Mar 2024"},
        Texts{"c_utf8",
              {{"LANG", "C.UTF-8"}},
              "$\u00a01,234,567.89", "1,234,567.89", "1234567.89", "$", "Tue 05 Mar 2024"}),
    [](const auto &info) { return std::string(info.param.name); });
