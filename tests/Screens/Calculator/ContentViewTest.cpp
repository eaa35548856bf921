#include "ContentView.h"
#include "CaseName.h"
#include "Constants.h"
#include "SegmentedControlAppearance.h"
#include "UserSettings.h"

#include <gtest/gtest.h>

#include <QQuickWindow>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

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

struct Expected
{
    double sumTotal;
    double sumTip;
    double grandTotal;
    double sumShare;
    const char *strTip;
};

struct Case
{
    const char *name;
    Inputs in;
    Expected out;
};

void applyInputs(const Inputs &in)
{
    UserSettings &s = UserSettings::shared();
    s.setBill(in.bill);
    s.setPeople(in.people);
    s.setService(in.service);
    s.setServiceGood(in.service == segServiceGood ? in.percent : 5);
    s.setServiceExcellent(in.service == segServiceExcellent ? in.percent : 10);
    s.setTipFromEveryone(in.everyone);
    s.setRoundTip(in.roundTip);
    s.setRoundShare(in.roundShare);
}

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

void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class CalculateTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(CalculateTest, ComputesTheResults)
{
    const Case &c = GetParam();
    ContentView view;
    applyInputs(c.in);
    view.calculate();
    EXPECT_EQ(view.sumTotal(), c.out.sumTotal);
    EXPECT_EQ(view.sumTip(), c.out.sumTip);
    EXPECT_EQ(view.grandTotal(), c.out.grandTotal);
    EXPECT_EQ(view.sumShare(), c.out.sumShare);
    EXPECT_EQ(view.strTip(), QString::fromLatin1(c.out.strTip));
}

INSTANTIATE_TEST_SUITE_P(WorkedExamplesAndEdges, CalculateTest, ::testing::ValuesIn(kCases),
                         caseName<Case>);

TEST(ContentViewTest, StartsWithoutResults)
{
    ContentView view;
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
    QSignalSpy runs(&view, &ContentView::resultsChanged);
    s.setServiceGood(20);
    s.setShowCurrency(!s.showCurrency());
    s.setHighlightSums(!s.highlightSums());
    EXPECT_EQ(runs.count(), 0);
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
    EXPECT_GE(afterFirst, 1);
    view.minusButton();
    EXPECT_EQ(s.people(), 1);
    EXPECT_EQ(runs.count(), afterFirst + 1);
}

TEST(ContentViewTest, PlusRaisesTheHeadCountUpToTheLargestOne)
{
    UserSettings &s = UserSettings::shared();
    s.setPeople(2);
    ContentView view;
    view.plusButton();
    EXPECT_EQ(s.people(), 3);
    s.setPeople(kMax);
    view.plusButton();
    EXPECT_EQ(s.people(), kMax);
}

TEST(ContentViewTest, AppearRaisesAHeadCountBelowOneBeforeComputing)
{
    UserSettings &s = UserSettings::shared();
    for (qint64 stored : {qint64(0), qint64(-5), std::numeric_limits<qint64>::min()}) {
        s.setBill(60);
        s.setService(segServiceGood);
        s.setServiceGood(5);
        s.setPeople(stored);
        ContentView view;
        view.onAppear();
        EXPECT_EQ(s.people(), 1) << stored;
        EXPECT_EQ(view.sumShare(), 63) << stored;
    }
    s.setPeople(4);
    ContentView view;
    view.onAppear();
    EXPECT_EQ(s.people(), 4);
}

TEST(ContentViewTest, AppearGivesEveryWindowTheMinimumSize)
{
    QQuickWindow first;
    QQuickWindow second;
    second.setMinimumSize(QSize(100, 100));
    ContentView view;
    view.onAppear();
    EXPECT_EQ(first.minimumSize(), QSize(500, 800));
    EXPECT_EQ(second.minimumSize(), QSize(500, 800));
}

TEST(ContentViewTest, SetsTheTitleFontOfSegmentedControls)
{
    ContentView view;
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
    const Row rows[] = {
        {true, ContentView::Light, QColor("#FF2D55"), QColor("#FF3B30"), white},
        {true, ContentView::Dark, QColor("#FF375F"), QColor("#FF453A"), white},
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
    }
}

TEST(ContentViewTest, ColoursAnnounceTheirChange)
{
    ContentView view;
    QSignalSpy colors(&view, &ContentView::colorsChanged);
    view.setColorScheme(ContentView::Dark);
    UserSettings::shared().setHighlightSums(!UserSettings::shared().highlightSums());
    EXPECT_EQ(colors.count(), 2);
}

TEST(ContentViewTest, CommitBillWritesOnlyWhatTheFieldTakes)
{
    UserSettings &s = UserSettings::shared();
    s.setBill(12.5);
    ContentView view;
    EXPECT_FALSE(view.commitBill(QStringLiteral("12a")));
    EXPECT_EQ(s.bill(), 12.5);
    EXPECT_TRUE(view.commitBill(QStringLiteral("1,234.56")));
    EXPECT_EQ(s.bill(), 1234.56);
    EXPECT_TRUE(view.commitBill(QString()));
    EXPECT_EQ(s.bill(), 0);
}

} // namespace
