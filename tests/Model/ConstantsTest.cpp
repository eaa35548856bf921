/*
 * Checks the currency symbol worked out from the locale, and the fixed texts of the shared
 * GlobalModel. The locale tests hand themselves to a process of their own first, because
 * currencySymbol() keeps the first symbol it works out, so a second locale in the same process
 * would still get the first one's.
 */
#include "Constants.h"
#include "CurrentLocale.h"
#include "GlobalModel.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QUrl>

namespace {

struct Symbol
{
    const char *locale;
    const char *symbol;
};

// gtest finds this by argument type and shows the locale instead of the struct's raw bytes.
void PrintTo(const Symbol &symbol, std::ostream *os) { *os << symbol.locale; }

class CurrencySymbol : public ::testing::TestWithParam<Symbol>
{
};

} // namespace

// A locale without a currency of its own (no region) gets "$".
TEST_P(CurrencySymbol, OfTheLocaleOrDollar)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    TestEnvironment::setLocale(GetParam().locale);
    EXPECT_EQ(currencySymbol(), QString::fromUtf8(GetParam().symbol));
}

INSTANTIATE_TEST_SUITE_P(Locales, CurrencySymbol,
                         ::testing::Values(Symbol{"en_US", "$"}, Symbol{"de_DE", "€"}, Symbol{"fr_FR", "€"},
                                           Symbol{"en_GB", "£"}, Symbol{"en", "$"}, Symbol{"de", "$"},
                                           Symbol{"und", "$"}),
                         [](const auto &info) { return std::string(info.param.locale); });

TEST(CurrencySymbol, StaysAsFirstWorkedOutWhenTheLocaleChanges)
{
    if (TestEnvironment::ranInOwnProcess())
        return;
    TestEnvironment::setLocale("de_DE");
    EXPECT_EQ(currencySymbol(), QStringLiteral("€"));
    TestEnvironment::setLocale("en_US");
    // CurrentLocale works the symbol out again, which proves the locale did change and that only
    // the free function holds on to "€".
    EXPECT_EQ(CurrentLocale::currencySymbol(), QStringLiteral("$"));
    EXPECT_EQ(currencySymbol(), QStringLiteral("€"));
}

TEST(GlobalModel, FixedTextsAndALocalHelpPage)
{
    const GlobalModel &model = GlobalModel::shared();
    EXPECT_EQ(model.appName(), QStringLiteral("Varnel"));
    EXPECT_TRUE(model.copyrightStr().contains(CompanyName)) << model.copyrightStr().toStdString();
    const QUrl help(model.websiteHelp());
    // Fatal, because toLocalFile() is empty for any other URL.
    ASSERT_TRUE(help.isLocalFile()) << model.websiteHelp().toStdString();
    EXPECT_TRUE(QFileInfo(help.toLocalFile()).isFile()) << help.toLocalFile().toStdString();
}
