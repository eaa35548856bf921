/*
 * Drives a SettingsView through the handlers that its sliders, its rows and the closing of the
 * screen call, and checks what reaches the shared settings. Values travel from the view into
 * UserSettings::shared() and from there into UserDefaults, while the iCloud choice goes into the
 * key-value store. The iCloud tests also capture the printed lines, since these show whether a
 * container was rebuilt and whether a zone deletion was tried. These stores are shared within the
 * process, so a test that depends on a starting value has to set it first or start from untouched
 * stores.
 */
#include "Store/StoreTestSupport.h"
#include "CaseName.h"

#include "CloudContainer.h"
#include "ICloudChoice.h"
#include "SettingsView.h"
#include "UbiquitousKeyValueStore.h"
#include "UserDefaults.h"
#include "UserSettings.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include <functional>
#include <limits>
#include <ostream>

namespace {

using StoreTest::printedLines;

// The printed lines are compared whole, so the number of dashes has to match exactly.
const QString kRule(42, QLatin1Char('-'));
const QString kNoAccount = QStringLiteral("--> iCloud not available iCloud is not available on this system.");
const QString kZoneError = QStringLiteral("deleting zone error iCloud is not available on this system.");

// The three lines expected for one container setup: a rule, the choice as true or false, and a
// rule again.
QStringList setupLines(bool withSync)
{
    return {kRule, QStringLiteral("--> Cloud? ") + (withSync ? QStringLiteral("true") : QStringLiteral("false")),
            kRule};
}

// One rebuild's lines for the choice, then `after`. The first rebuild in a
// process builds the module-wide container first, from the stored choice:
// its lines then show the new choice too, so it was stored before.
void expectRebuild(QStringList lines, bool withSync, const QStringList &after = {})
{
    // Drops the first setup only if two equal ones follow each other. With the zone error after
    // them, 3 + 3 + 1 lines become 4. If the first setup shows the old choice, nothing is dropped
    // and the comparison below fails, which is how a rebuild that runs before storing would show.
    if (lines.size() >= 6 && lines.mid(0, 3) == setupLines(withSync) && lines.mid(3, 3) == setupLines(withSync))
        lines = lines.mid(3);
    EXPECT_EQ(lines, setupLines(withSync) + after);
}

// Returns the raw variant, so a choice that was never stored (invalid) can be told from a stored
// false.
QVariant storedChoice()
{
    return UbiquitousKeyValueStore::defaultStore().objectForKey(Store::iCloudSyncKey);
}

struct SliderCase
{
    const char *name;
    double value;
    qint64 stored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SliderCase. Without it a failure would show the bytes of the struct instead of the case's name.
void PrintTo(const SliderCase &c, std::ostream *os)
{
    *os << c.name;
}

class SliderHandler : public testing::TestWithParam<SliderCase>
{};

// Fractions are dropped, not rounded: 12.7 gives 12 and 99.99 gives 99. A double that has no
// qint64 counterpart, NaN included, gives 100.
const SliderCase kSliderCases[] = {
    {"cut toward zero", 12.7, 12},
    {"just below the top", 99.99, 99},
    {"lowest", 1.0, 1},
    {"highest", 100.0, 100},
    {"a whole number", 30.0, 30},
    // Only an edited settings file gives these; they must not overflow.
    {"beyond 64 bits", 1e19, 100},
    {"the first double beyond 64 bits", 9223372036854775808.0, 100},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), 100},
};

} // namespace

TEST_P(SliderHandler, StoresTheWholePercentage)
{
    const SliderCase &c = GetParam();
    // Runs the same value through both sliders, with a new view for each, so the two setters have
    // to follow the same rule.
    for (const bool good : {true, false}) {
        SettingsView view;
        UserSettings &settings = UserSettings::shared();
        if (good) {
            view.setSGood(c.value);
            EXPECT_EQ(settings.serviceGood(), c.stored);
        } else {
            view.setSExcellent(c.value);
            EXPECT_EQ(settings.serviceExcellent(), c.stored);
        }
        // Asks UserDefaults itself: a setter that changed only the UserSettings object would pass
        // the check above and fail here.
        EXPECT_EQ(UserDefaults::standard().integerForKey(good ? QStringLiteral("serviceGood")
                                                              : QStringLiteral("serviceExcellent")),
                  c.stored)
            << "stored at once";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, SliderHandler, testing::ValuesIn(kSliderCases), caseName<SliderCase>);

namespace {

// The first pair of numbers is set before the screen opens, the doubles are what the sliders then
// show, and the last pair is what the settings hold after the handlers have written back.
struct OpeningCase
{
    const char *name;
    qint64 good;
    qint64 excellent;
    double sGood;
    double sExcellent;
    qint64 storedGood;
    qint64 storedExcellent;
};

void PrintTo(const OpeningCase &c, std::ostream *os)
{
    *os << c.name;
}

class SliderAppear : public testing::TestWithParam<OpeningCase>
{};

// In the last case the largest qint64, 2^63 - 1, becomes the double 2^63. The slider shows that
// double, but it no longer fits a qint64, so 100 is written back.
const OpeningCase kOpeningCases[] = {
    {"first launch", 5, 10, 5.0, 10.0, 5, 10},
    {"zero takes the defaults", 0, 0, 5.0, 10.0, 5, 10},
    {"below zero takes the defaults", -3, -1, 5.0, 10.0, 5, 10},
    {"above the slider's range is kept", 150, 1000, 150.0, 1000.0, 150, 1000},
    {"good above excellent is kept", 30, 10, 30.0, 10.0, 30, 10},
    {"too large for a double's way back", std::numeric_limits<qint64>::max(), 7,
     static_cast<double>(std::numeric_limits<qint64>::max()), 7.0, 100, 7},
};

} // namespace

TEST_P(SliderAppear, TakesTheStoredPercentagesAndWritesThemBack)
{
    const OpeningCase &c = GetParam();
    UserSettings &settings = UserSettings::shared();
    settings.setServiceGood(c.good);
    settings.setServiceExcellent(c.excellent);

    SettingsView view;
    // A new view starts at zero and takes nothing from the settings until the two handlers run.
    EXPECT_EQ(view.sGood(), 0.0);
    EXPECT_EQ(view.sExcellent(), 0.0);
    // Created after the setters above, so it counts only the handlers' writes. In the "first
    // launch" case 5 is written over 5 and still counts, so a handler may not skip an equal value.
    QSignalSpy saves(&settings, &UserSettings::objectWillChange);
    view.goodSliderAppeared();
    view.excellentSliderAppeared();
    EXPECT_EQ(view.sGood(), c.sGood);
    EXPECT_EQ(view.sExcellent(), c.sExcellent);
    EXPECT_EQ(settings.serviceGood(), c.storedGood);
    EXPECT_EQ(settings.serviceExcellent(), c.storedExcellent);
    EXPECT_EQ(saves.count(), 2) << "each handler writes once";
}

INSTANTIATE_TEST_SUITE_P(Settings, SliderAppear, testing::ValuesIn(kOpeningCases), caseName<OpeningCase>);

TEST(SettingsSliders, AValueBeyondSixtyFourBitsInTheSettingsFileBecomesHundred)
{
    // Edited into the file: loads as the largest 64-bit integer, whose
    // double no longer converts back.
    UserDefaults::standard().setValue(100, QStringLiteral("havePrefs"));
    // 1e19 lies above the largest qint64, about 9.22e18, so loading it has to clamp.
    UserDefaults::standard().setValue(1e19, QStringLiteral("serviceGood"));
    // A separate UserSettings is built so that it loads the values just set. Its result is then
    // handed to the shared object, which is the one the view uses.
    const qint64 loaded = UserSettings().serviceGood();
    EXPECT_EQ(loaded, std::numeric_limits<qint64>::max());

    UserSettings::shared().setServiceGood(loaded);
    SettingsView view;
    view.goodSliderAppeared();
    EXPECT_EQ(UserSettings::shared().serviceGood(), 100);
    EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("serviceGood")), 100);
}

TEST(SettingsICloud, OpeningWithTheChoiceOffWritesNothingAndBuildsNothing)
{
    SettingsView view;
    const QStringList lines = printedLines([&] { view.iCloudRowAppeared(); });
    EXPECT_FALSE(view.iCloud());
    EXPECT_EQ(lines, QStringList{kNoAccount}) << "only the account check of sync()";
    // An invalid variant proves that opening did not store even a false.
    EXPECT_FALSE(storedChoice().isValid());
}

TEST(SettingsICloud, OpeningWithTheChoiceOnRewritesItAndRebuilds)
{
    UbiquitousKeyValueStore::defaultStore().setBool(true, Store::iCloudSyncKey);
    // The second pass shows that a choice already on is rewritten and rebuilt at each opening, not
    // just at the first one.
    for (int opening = 0; opening < 2; ++opening) {
        SettingsView view;
        QSignalSpy changes(&view, &SettingsView::iCloudChanged);
        const QStringList lines = printedLines([&] { view.iCloudRowAppeared(); });
        EXPECT_TRUE(view.iCloud());
        EXPECT_EQ(changes.count(), 1);
        expectRebuild(lines, true); // and no zone deletion
        EXPECT_EQ(storedChoice().toBool(), true);
    }
}

TEST(SettingsICloud, SwitchingStoresThenRebuildsAndDeletesTheZoneOnlyWhenOff)
{
    SettingsView view;
    // Lets the view take its starting choice first. The captured lines are thrown away, so the
    // account check does not mix with the rebuild lines compared below.
    printedLines([&] { view.iCloudRowAppeared(); });

    expectRebuild(printedLines([&] { view.setICloud(true); }), true);
    EXPECT_TRUE(storedChoice().toBool());

    // The list is compared in order, so the zone error must come after the three setup lines of
    // the rebuild with the choice off.
    expectRebuild(printedLines([&] { view.setICloud(false); }), false, {kZoneError});
    EXPECT_FALSE(storedChoice().toBool());

    // Off then on again: one deletion in all, true stays stored.
    expectRebuild(printedLines([&] { view.setICloud(true); }), true);
    EXPECT_TRUE(storedChoice().toBool());
    // sync() has to agree with the choice the view has just stored.
    EXPECT_TRUE(Store::sync());
}

// The second call to disappeared() on the same view must do nothing, or the value would flip back.
// Over two screens it goes from false to true to false.
TEST(SettingsClosing, EachScreenInvertsRefreshInfoOnce)
{
    bool refreshInfo = false;
    for (int opening = 1; opening <= 2; ++opening) {
        SettingsView view;
        view.setRefreshInfo(refreshInfo);
        QSignalSpy changes(&view, &SettingsView::refreshInfoChanged);
        view.disappeared();
        view.disappeared();
        EXPECT_EQ(changes.count(), 1);
        refreshInfo = view.refreshInfo();
        EXPECT_EQ(refreshInfo, opening % 2 == 1);
    }
    EXPECT_FALSE(refreshInfo) << "back to its first value";
}

TEST(SettingsTheme, ARowStoresItsValueEvenWhenItIsTheOneHeld)
{
    SettingsView view;
    UserSettings &settings = UserSettings::shared();
    // The single theme change expected below requires that the settings do not already hold theme
    // 2 at this point.
    QSignalSpy themeChanges(&settings, &UserSettings::themeChanged);
    QSignalSpy saves(&settings, &UserSettings::objectWillChange);
    view.selectTheme(2);
    EXPECT_EQ(settings.theme(), 2);
    EXPECT_EQ(UserDefaults::standard().integerForKey(QStringLiteral("theme")), 2);
    // Choosing the held theme again still saves, so two saves are counted, but the theme itself
    // changed only once.
    view.selectTheme(2);
    EXPECT_EQ(saves.count(), 2);
    EXPECT_EQ(themeChanges.count(), 1);
}
