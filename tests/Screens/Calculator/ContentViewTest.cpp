/*
 * Drives ContentView the way the screen does: inputs are written to the shared UserSettings, and
 * results, texts and colours are read from the view. Most input changes make the view compute by
 * itself; a changed percentage waits for the next run. UserSettings::shared is one object for all
 * views, so a test sets the inputs its numbers depend on. Signal spies count the runs, which shows
 * both missing and needless ones.
 */
#include "ContentView.h"
#include "CaseName.h"
#include "Constants.h"
#include "SegmentedControlAppearance.h"
#include "UserSettings.h"
#include "WindowScenes.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// The computation itself is BillCalculation's; the screen hands it every
// input from the settings and keeps what it gives.
TEST(ContentViewTest, CalculateTakesEveryInputFromTheSettings)
{
    UserSettings &s = UserSettings::shared();
    s.setBill(47.5);
    s.setPeople(4);
    s.setService(segServiceExcellent);
    s.setServiceGood(7);
    s.setServiceExcellent(10);
    s.setTipFromEveryone(true);
    s.setRoundTip(true);
    s.setRoundShare(true);
    ContentView view;
    view.calculate();
    // Ten percent of 47.5 is 4.75, times 4 people a tip of 19. The sum 66.5 gives shares of
    // 16.625, rounded up to 17, and the grand total follows the rounded share: 17 x 4 = 68.
    EXPECT_EQ(view.sumTotal(), 47.5);
    EXPECT_EQ(view.sumTip(), 19);
    EXPECT_EQ(view.grandTotal(), 68);
    EXPECT_EQ(view.sumShare(), 17);
    EXPECT_EQ(view.strTip(), QStringLiteral("(4.75 x 4)"));
    s.setService(segServiceGood);
    // No calculate here: the change of service ran it. Seven percent of 47.5 is 3.325, and the
    // part of a cent is cut off.
    EXPECT_EQ(view.strTip(), QStringLiteral("(3.32 x 4)"));
}

TEST(ContentViewTest, CardTextsAreExactAndFollowTheCurrencySwitch)
{
    UserSettings &s = UserSettings::shared();
    s.setShowCurrency(false);
    ContentView view;
    QSignalSpy texts(&view, &ContentView::amountTextsChanged);
    s.setBill(999'999'999'999.99);
    s.setPeople(901);
    s.setService(segServiceExcellent);
    s.setServiceExcellent(10);
    s.setTipFromEveryone(true);
    // Ten percent is 99,999,999,999.999, cut to .99 before it is multiplied by 901; rounding to
    // the nearest cent would give a tip 9.01 higher. The share is cut as well: about .4195 becomes
    // .41.
    EXPECT_EQ(view.sumTipText(), QStringLiteral("90,099,999,999,990.99"));
    EXPECT_EQ(view.grandTotalText(), QStringLiteral("91,099,999,999,990.98"));
    EXPECT_EQ(view.sumShareText(), QStringLiteral("101,109,877,913.41"));
    const int runs = texts.count();
    EXPECT_GE(runs, 1);
    s.setShowCurrency(true);
    // The amounts are the same, yet their texts change, so the switch has to announce them exactly
    // once.
    EXPECT_EQ(texts.count(), runs + 1);
    EXPECT_EQ(view.sumTipText(), QStringLiteral("$90,099,999,999,990.99"));
    EXPECT_EQ(view.grandTotalText(), QStringLiteral("$91,099,999,999,990.98"));
    EXPECT_EQ(view.sumShareText(), QStringLiteral("$101,109,877,913.41"));
}

TEST(ContentViewTest, StartsWithoutResults)
{
    ContentView view;
    // Making the view computes nothing, whatever bill the settings hold; results come with
    // calculate, onAppear or a changed input.
    EXPECT_EQ(view.sumTotal(), 0);
    EXPECT_EQ(view.sumTip(), 0);
    EXPECT_EQ(view.grandTotal(), 0);
    EXPECT_EQ(view.sumShare(), 0);
    EXPECT_EQ(view.strTip(), QString());
}

TEST(ContentViewTest, EveryInputHandlerRunsOncePerRealChangeAndNotForEqualWrites)
{
    UserSettings &s = UserSettings::shared();
    ContentView view;
    // Each entry writes a different value for true and the present one for false. For the switches
    // "change != value" does both: with true it flips the value, with false it keeps it. The
    // service wraps at 3 to stay in range.
    const std::pair<const char *, std::function<void(bool)>> inputs[] = {
        {"bill", [&](bool change) { s.setBill(change ? s.bill() + 1 : s.bill()); }},
        {"people", [&](bool change) { s.setPeople(change ? s.people() + 1 : s.people()); }},
        {"service", [&](bool change) { s.setService(change ? (s.service() + 1) % 3 : s.service()); }},
        {"tipFromEveryone", [&](bool change) { s.setTipFromEveryone(change != s.tipFromEveryone()); }},
        {"roundTip", [&](bool change) { s.setRoundTip(change != s.roundTip()); }},
        {"roundShare", [&](bool change) { s.setRoundShare(change != s.roundShare()); }},
        {"refreshInfo", [&](bool change) { view.setRefreshInfo(change != view.refreshInfo()); }},
    };
    for (const auto &[name, write] : inputs) {
        // A new spy for each input starts at zero, so runs caused by earlier inputs do not count.
        QSignalSpy runs(&view, &ContentView::resultsChanged);
        write(false);
        EXPECT_EQ(runs.count(), 0) << name << " written unchanged";
        write(true);
        EXPECT_EQ(runs.count(), 1) << name << " changed";
    }
}

TEST(ContentViewTest, OtherSettingsDoNotRecompute)
{
    UserSettings &s = UserSettings::shared();
    s.setBill(60);
    s.setPeople(3);
    s.setService(segServiceGood);
    ContentView view;
    view.calculate();
    // Made after calculate, so that run is not counted.
    QSignalSpy runs(&view, &ContentView::resultsChanged);
    s.setServiceGood(20);
    s.setShowCurrency(!s.showCurrency());
    s.setHighlightSums(!s.highlightSums());
    EXPECT_EQ(runs.count(), 0);
    // Still 5 percent of 60, though the setting already says 20; the run started by refreshInfo
    // below gives 12.
    EXPECT_EQ(view.sumTip(), 3);
    // The new percentage takes effect with the next run, as after the
    // settings screen closes.
    view.setRefreshInfo(!view.refreshInfo());
    EXPECT_EQ(view.sumTip(), 12);
}

TEST(ContentViewTest, ResultsFollowWhoeverChangesTheSettings)
{
    UserSettings &s = UserSettings::shared();
    s.setBill(60);
    s.setPeople(3);
    s.setService(segServiceGood);
    ContentView view;
    view.onAppear();
    // 60 plus a tip of 3, shared by 3.
    ASSERT_EQ(view.sumShare(), 21);
    // As Clear does it.
    s.setBill(0.0);
    s.setPeople(minPeople);
    s.setService(segServicePoor);
    EXPECT_EQ(view.grandTotal(), 0);
    s.setBill(47.5);
    s.setPeople(4);
    s.setService(segServiceExcellent);
    s.setServiceExcellent(10);
    s.setRoundShare(true);
    // 47.5 plus 4.75 is 52.25, or 13.0625 each; the share goes up to 14, not to the nearest 13,
    // and 14 x 4 makes 56.
    EXPECT_EQ(view.grandTotal(), 56);
    EXPECT_EQ(view.sumShare(), 14);
}

TEST(ContentViewTest, MinusStopsAtOneAndRecomputesAnyway)
{
    UserSettings &s = UserSettings::shared();
    s.setPeople(2);
    ContentView view;
    QSignalSpy runs(&view, &ContentView::resultsChanged);
    view.minusButton();
    EXPECT_EQ(s.people(), 1);
    const int afterFirst = runs.count();
    // The step from 2 to 1 changes the setting, so the number of runs is left open here.
    EXPECT_GE(afterFirst, 1);
    view.minusButton();
    EXPECT_EQ(s.people(), 1);
    // The head count stays at 1 and the setting reports no change, so this one run comes from the
    // button itself.
    EXPECT_EQ(runs.count(), afterFirst + 1);
}

TEST(ContentViewTest, PlusRaisesTheHeadCountUpToTheLargestOne)
{
    UserSettings &s = UserSettings::shared();
    s.setPeople(2);
    ContentView view;
    view.plusButton();
    EXPECT_EQ(s.people(), 3);
    // One more than the largest 64-bit value would overflow, so plus has to leave it alone.
    s.setPeople(kMax);
    view.plusButton();
    EXPECT_EQ(s.people(), kMax);
}

TEST(ContentViewTest, AppearRaisesAHeadCountBelowOneBeforeComputing)
{
    UserSettings &s = UserSettings::shared();
    // The smallest 64-bit value is included because negating it or subtracting from it would
    // overflow.
    for (qint64 stored : {qint64(0), qint64(-5), std::numeric_limits<qint64>::min()}) {
        s.setBill(60);
        s.setService(segServiceGood);
        s.setServiceGood(5);
        s.setPeople(stored);
        ContentView view;
        view.onAppear();
        EXPECT_EQ(s.people(), 1) << stored;
        // 63 is 60 plus 5 percent for one person, so the count was raised before the division and
        // not after it.
        EXPECT_EQ(view.sumShare(), 63) << stored;
    }
    s.setPeople(4);
    ContentView view;
    view.onAppear();
    EXPECT_EQ(s.people(), 4);
}

TEST(ContentViewTest, AppearGivesEveryWindowTheMinimumSizeItsScreenHasRoomFor)
{
    QQuickWindow first;
    QQuickWindow second;
    // A minimum the window already has is replaced too.
    second.setMinimumSize(QSize(100, 100));
    ContentView view;
    view.onAppear();
    // Asked from the screen in use, since a low test screen gives less than 800 in height.
    const QSize fitting = WindowScenes::fittingSize(QSize(500, 800), first.screen()->availableGeometry());
    EXPECT_EQ(first.minimumSize(), fitting);
    EXPECT_EQ(second.minimumSize(), fitting);
}

TEST(ContentViewTest, SetsTheTitleFontOfSegmentedControls)
{
    ContentView view;
    // Making the view is enough to set the font; onAppear is not needed.
    EXPECT_EQ(SegmentedControlAppearance::shared().titleFont().pixelSize(), 18);
}

TEST(ContentViewTest, CardColours)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    struct Row
    {
        bool highlight;
        ContentView::ColorScheme scheme;
        QColor top, bottom, foreground;
    };
    // Highlighting wins over the scheme: its rows are the same for Light and Dark. Without it both
    // ends of the gradient are equal, so the card is plain.
    const Row rows[] = {
        {true, ContentView::Light, QColor("#D30F45"), QColor("#B80012"), white},
        {true, ContentView::Dark, QColor("#D30F45"), QColor("#B80012"), white},
        {false, ContentView::Light, white, white, black},
        {false, ContentView::Dark, black, black, white},
    };
    ContentView view;
    for (const Row &row : rows) {
        UserSettings::shared().setHighlightSums(row.highlight);
        view.setColorScheme(row.scheme);
        EXPECT_EQ(view.getLinearColor1(), row.top) << row.highlight << row.scheme;
        EXPECT_EQ(view.getLinearColor2(), row.bottom) << row.highlight << row.scheme;
        EXPECT_EQ(view.getForegroundColor(), row.foreground) << row.highlight << row.scheme;
        // The red that destructive texts take in the card's scheme.
        EXPECT_EQ(systemRed(row.scheme == ContentView::Dark), row.scheme == ContentView::Dark ? QColor("#FF8F89") : QColor("#B80012"));
    }
}

TEST(ContentViewTest, ColoursAnnounceTheirChange)
{
    ContentView view;
    QSignalSpy colors(&view, &ContentView::colorsChanged);
    view.setColorScheme(ContentView::Dark);
    UserSettings::shared().setHighlightSums(!UserSettings::shared().highlightSums());
    // One signal for the scheme and one for the highlight switch, which is flipped so that it is a
    // real change whatever its value was.
    EXPECT_EQ(colors.count(), 2);
}

TEST(ContentViewTest, CommitBillWritesOnlyWhatTheFieldTakes)
{
    UserSettings &s = UserSettings::shared();
    s.setBill(12.5);
    ContentView view;
    // A refused text returns false and must leave the stored bill as it was.
    EXPECT_FALSE(view.commitBill(QStringLiteral("12a")));
    EXPECT_EQ(s.bill(), 12.5);
    EXPECT_TRUE(view.commitBill(QStringLiteral("1,234.56")));
    EXPECT_EQ(s.bill(), 1234.56);
    // An empty field is not refused: it commits a bill of 0.
    EXPECT_TRUE(view.commitBill(QString()));
    EXPECT_EQ(s.bill(), 0);
}

} // namespace
