/*
 * Checks what a ContentView does with its results: the text it shares and copies, the clearing of
 * the inputs, and the saving of a bill as a record. Bills reach the view through the UserSettings
 * singleton: show() writes the inputs there and then runs calculate(), after which a test reads
 * the results or calls a button's method. Those settings outlive a test, so show() sets every
 * field of Bill, defaults included. The save tests hand the view the context of a store they
 * opened and read the records back through a second container or from the store file.
 */
#include "Store/StoreTestSupport.h"
#include "CaseName.h"

#include "Constants.h"
#include "ContentView.h"
#include "Item.h"
#include "ManagedObjectContext.h"
#include "ObjectStoreContainer.h"
#include "PersistenceController.h"
#include "UserSettings.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QStringList>

#include <chrono>
#include <ostream>
#include <thread>

using namespace StoreTest;

namespace {

// Filled by position in the cases below, so the order of the members matters to every initialiser.
// A case may stop early: {60, 3, segServiceGood} leaves the four switches off and the percentages
// at 5 and 10.
struct Bill
{
    double bill;
    qint64 people;
    qint64 service;
    bool everyone = false;
    bool roundTip = false;
    bool roundShare = false;
    bool currency = false;
    qint64 good = 5;
    qint64 excellent = 10;
};

// The inputs in the settings and the results of one run, as on screen.
void show(const Bill &b, ContentView &view)
{
    // The view takes its inputs from these shared settings, so all of them must be written before
    // calculate() runs at the end.
    UserSettings &s = UserSettings::shared();
    s.setBill(b.bill);
    s.setPeople(b.people);
    s.setService(b.service);
    s.setServiceGood(b.good);
    s.setServiceExcellent(b.excellent);
    s.setTipFromEveryone(b.everyone);
    s.setRoundTip(b.roundTip);
    s.setRoundShare(b.roundShare);
    s.setShowCurrency(b.currency);
    view.calculate();
}

// No line break follows the last entry. A summary that ends in a line break therefore needs an
// empty string as its last entry, as in the case of one person with poor service.
QString lines(const QStringList &list)
{
    return list.join(QLatin1Char('\n'));
}

struct SummaryCase
{
    const char *name;
    Bill in;
    QString text;
};

const SummaryCase kSummaries[] = {
    {"worked example: nine lines", {60, 3, segServiceGood},
     lines({"Based on 3 people dining.", "The bill came to 60", "Service was Good, tip given 3", "",
            "Grand total to pay 63", "Everyone pays 21", "", "", "The tip is calculated as 5% of 60"})},
    {"one person, poor service: five lines and a line break", {60, 1, segServicePoor},
     lines({"Based on 1 people dining.", "The bill came to 60", "Service was Poor, no tip given", "",
            "Grand total to pay 60", ""})},
    {"one person: no share line, no everyone line, no share note", {60, 1, segServiceGood, true, false, true},
     lines({"Based on 1 people dining.", "The bill came to 60", "Service was Good, tip given 3", "",
            "Grand total to pay 63", "", "", "The tip is calculated as 5% of 60"})},
    {"poor service: no tip note, no tip rule", {100, 3, segServicePoor, true, true, false},
     lines({"Based on 3 people dining.", "The bill came to 100", "Service was Poor, no tip given", "",
            "Grand total to pay 100", "Everyone pays 33.33", "(Everyone is paying a tip)", ""})},
    {"poor service ends with the share note", {100, 3, segServicePoor, false, true, true},
     lines({"Based on 3 people dining.", "The bill came to 100", "Service was Poor, no tip given", "",
            "Grand total to pay 102", "Everyone pays 34", "", "The share has been rounded up."})},
    {"both notes and the tip rule", {47.5, 4, segServiceExcellent, false, true, true},
     lines({"Based on 4 people dining.", "The bill came to 47.5", "Service was Excellent, tip given 5", "",
            "Grand total to pay 56", "Everyone pays 14", "", "The share has been rounded up.",
            "The tip has been rounded up.", "", "The tip is calculated as 10% of 47.5"})},
    {"everyone pays, notes after the everyone line", {47.5, 4, segServiceExcellent, true, true, true},
     lines({"Based on 4 people dining.", "The bill came to 47.5", "Service was Excellent, tip given 19", "",
            "Grand total to pay 68", "Everyone pays 17", "(Everyone is paying a tip)", "",
            "The share has been rounded up.", "The tip has been rounded up.", "",
            "The tip is calculated as 10% of 47.5"})},
    {"currency on: every amount, never the count or the percentage", {1234.5, 1500, segServiceGood, false, false,
                                                                      false, true, 15},
     lines({"Based on 1500 people dining.", "The bill came to $1,234.50", "Service was Good, tip given $185.17", "",
            "Grand total to pay $1,419.67", "Everyone pays $0.94", "", "",
            "The tip is calculated as 15% of $1,234.50"})},
    {"currency off groups with commas", {1234.5, 1500, segServiceGood, false, false, false, false, 15},
     lines({"Based on 1500 people dining.", "The bill came to 1,234.5", "Service was Good, tip given 185.17", "",
            "Grand total to pay 1,419.67", "Everyone pays 0.94", "", "",
            "The tip is calculated as 15% of 1,234.5"})},
    // Results far beyond what a double tells apart to the cent, which the
    // plus button reaches.
    {"every cent of amounts above 2^53 cents", {999'999'999'999.99, 901, segServiceExcellent, true},
     lines({"Based on 901 people dining.", "The bill came to 999,999,999,999.99",
            "Service was Excellent, tip given 90,099,999,999,990.99", "", "Grand total to pay 91,099,999,999,990.98",
            "Everyone pays 101,109,877,913.41", "(Everyone is paying a tip)", "", "",
            "The tip is calculated as 10% of 999,999,999,999.99"})},
    // A level the picker never gives is called poor, yet only level 0 counts
    // as no tip.
    {"service 7: poor, tip given 0", {60, 3, 7},
     lines({"Based on 3 people dining.", "The bill came to 60", "Service was Poor, tip given 0", "",
            "Grand total to pay 60", "Everyone pays 20", "", "", "The tip is calculated as 0% of 60"})},
};

// googletest finds this through the namespace of SummaryCase and uses it to print the parameter of
// a failed case, which would otherwise appear as raw bytes.
void PrintTo(const SummaryCase &c, std::ostream *os)
{
    *os << c.name;
}

class ShareStringTest : public ::testing::TestWithParam<SummaryCase>
{
};

// The case with 901 people also fixes when the cent is cut. 10% of the bill is 99,999,999,999.999,
// cut to 99,999,999,999.99, and 901 times that is 90,099,999,999,990.99. Multiplying first and
// cutting afterwards would end in 999.09 instead.
TEST_P(ShareStringTest, WritesTheSummary)
{
    ContentView view;
    show(GetParam().in, view);
    EXPECT_EQ(view.shareString().toStdString(), GetParam().text.toStdString());
}

// googletest wants unique test names made of letters, digits and underscores, so the case names,
// with their spaces and colons, go through caseName instead of being used directly.
INSTANTIATE_TEST_SUITE_P(Summaries, ShareStringTest, ::testing::ValuesIn(kSummaries),
                         caseName<SummaryCase>);

TEST(ContentViewToolbar, CopyPutsTheSummaryOnTheClipboardAndOpensTheAlertEachTime)
{
    ContentView view;
    show({60, 3, segServiceGood}, view);
    // The second round shows that the first leaves nothing stuck. The clipboard is overwritten and
    // the alert closed in between, so both checks can pass again only if copyButton() does its
    // whole work a second time.
    for (int round = 0; round < 2; ++round) {
        QGuiApplication::clipboard()->setText(QStringLiteral("other"));
        view.copyButton();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), view.shareString());
        EXPECT_TRUE(view.showCopied());
        view.setShowCopied(false); // as the alert does when it closes
    }
}

TEST(ContentViewToolbar, ClearWritesTheSixValuesInOrderAndTheResultsFollow)
{
    ContentView view;
    // All switches are on and both percentages differ from the defaults in Bill, so an input that
    // clearBill() skips, or a preference that it resets, shows in the checks below.
    show({47.5, 4, segServiceExcellent, true, true, true, true, 7, 12}, view);
    UserSettings &s = UserSettings::shared();
    QStringList writes;
    // The inner lambda copies the pointer name, because the parameter of the outer one is gone by
    // the time a signal arrives.
    const auto record = [&writes](const char *name) { return [&writes, name] { writes << QString::fromLatin1(name); }; };
    // Ends the connections when the test ends. The settings live on and would otherwise call
    // lambdas that refer to a destroyed list; being declared after writes, this object is
    // destroyed before it. Connecting after show() keeps the writes of the setup out of the list.
    QObject context;
    QObject::connect(&s, &UserSettings::billChanged, &context, record("bill"));
    QObject::connect(&s, &UserSettings::peopleChanged, &context, record("people"));
    QObject::connect(&s, &UserSettings::serviceChanged, &context, record("service"));
    QObject::connect(&s, &UserSettings::tipFromEveryoneChanged, &context, record("tipFromEveryone"));
    QObject::connect(&s, &UserSettings::roundTipChanged, &context, record("roundTip"));
    QObject::connect(&s, &UserSettings::roundShareChanged, &context, record("roundShare"));

    view.clearBill();
    EXPECT_EQ(writes, QStringList({"bill", "people", "service", "tipFromEveryone", "roundTip", "roundShare"}));
    EXPECT_EQ(s.bill(), 0.0);
    EXPECT_EQ(s.people(), minPeople);
    EXPECT_EQ(s.service(), segServicePoor);
    EXPECT_FALSE(s.tipFromEveryone() || s.roundTip() || s.roundShare());
    EXPECT_EQ(s.serviceGood(), 7);
    EXPECT_EQ(s.serviceExcellent(), 12);
    EXPECT_TRUE(s.showCurrency());
    // calculate() is not called here after clearBill(), so zeros prove that the results follow the
    // cleared inputs by themselves.
    EXPECT_EQ(view.grandTotal(), 0);
    EXPECT_EQ(view.sumShare(), 0);
    EXPECT_EQ(view.sumTip(), 0);
    EXPECT_EQ(view.strTip(), QString());
}

TEST(ContentViewToolbar, SaveButtonOpensTheDialogWithAnEmptyDescription)
{
    ContentView view;
    // Text from an earlier use must be there first, or an empty description would prove nothing.
    view.setBillDescription(QStringLiteral("typed before"));
    view.saveButton();
    EXPECT_TRUE(view.saveDialog());
    EXPECT_EQ(view.billDescription(), QString());
}

// Saving into a store of the test's own.
class SaveThisBill : public ::testing::Test
{
protected:
    SaveThisBill() { view.setViewContext(&context); }

    // The records as another container reads them from the file.
    QList<Item *> saved()
    {
        // Kept in a member because the returned records come from this container's context and are
        // read after the call. A second call replaces the reader, so records from the first should
        // no longer be used.
        reader = openStore();
        return reader->viewContext()->fetch<Item>(Item::fetchRequest());
    }

    // The order of these members matters: context refers into container, and view holds a pointer
    // to context. Members are destroyed in reverse, so the view goes before the store it points
    // into.
    std::shared_ptr<ObjectStoreContainer> container = openStore();
    ManagedObjectContext &context = *container->viewContext();
    ContentView view;
    std::shared_ptr<ObjectStoreContainer> reader;
};

TEST_F(SaveThisBill, StoresTheBillOnScreenWithEveryValue)
{
    // More than two decimals in the bill; the amounts come from 47.50, and
    // everyone pays the tip.
    show({47.509, 4, segServiceExcellent, true, true, false}, view);
    // 10% of 47.50 is 4.75 for one person and 19 for four, which rounding up leaves alone. The
    // total is 47.5 + 19 = 66.5, and a quarter of it, 16.625, is cut to 16.62.
    ASSERT_EQ(view.sumTip(), 19);
    ASSERT_EQ(view.grandTotal(), 66.5);
    ASSERT_EQ(view.sumShare(), 16.62);
    // The window is a millisecond wider at both ends, so a stamp that shifts by a fraction on its
    // way through the store still fits.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    EXPECT_TRUE(view.saveThisBill());
    const QDateTime after = QDateTime::currentDateTime().addMSecs(1);
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(view.saveError(), QString());

    const QList<Item *> items = saved();
    ASSERT_EQ(items.size(), 1);
    const Item *item = items[0];
    const QDateTime stamp = item->timestamp().toDateTime();
    EXPECT_TRUE(stamp >= before && stamp <= after) << stamp.toString(Qt::ISODateWithMs).toStdString();
    EXPECT_EQ(item->ref().toString(), QStringLiteral("Bill"));
    // The record keeps the bill as entered, third decimal included, although the amounts were
    // worked out from 47.50.
    EXPECT_EQ(item->bill(), 47.509);
    EXPECT_EQ(item->people(), 4);
    EXPECT_EQ(item->service(), segServiceExcellent);
    EXPECT_EQ(item->total(), 66.5);
    EXPECT_EQ(item->share(), 16.62);
    EXPECT_EQ(item->tip(), 19) << "the whole tip, not the base tip of one person";
    EXPECT_TRUE(item->everyone());
    EXPECT_TRUE(item->roundtip());
    EXPECT_FALSE(item->roundshare());
}

TEST_F(SaveThisBill, OnlyTheEmptyDescriptionBecomesBill)
{
    show({60, 3, segServiceGood}, view);
    // A null and an empty string both count as empty; a single space and a trailing space are text
    // and must be stored untrimmed.
    for (const QString &typed : {QString(), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("Lunch ")}) {
        view.setBillDescription(typed);
        ASSERT_TRUE(view.saveThisBill());
        const QString expected = typed.isEmpty() ? QStringLiteral("Bill") : typed;
        EXPECT_EQ(view.billDescription(), expected);
    }
    // The expected list is in text order, not in the order of saving, which was Bill, Bill, space,
    // Lunch.
    EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({" ", "Bill", "Bill", "Lunch "}));
}

TEST_F(SaveThisBill, TwoSavesGiveTwoRecords)
{
    show({60, 3, segServiceGood}, view);
    ASSERT_TRUE(view.saveThisBill());
    // QDateTime counts in milliseconds, so two saves in the same one would carry equal timestamps
    // and fail the check below.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(view.saveThisBill());
    const QList<Item *> items = saved();
    ASSERT_EQ(items.size(), 2);
    EXPECT_NE(items[0]->timestamp(), items[1]->timestamp());
    EXPECT_EQ(items[0]->total(), items[1]->total());
    EXPECT_EQ(items[0]->ref(), items[1]->ref());
}

TEST_F(SaveThisBill, AFailedSaveLeavesNothingBehindAndCanBeTriedAgain)
{
    show({60, 3, segServiceGood}, view);
    // The trigger makes SQLite abort each insert into Item, so the save fails in the store itself,
    // after the view has built its record.
    ASSERT_TRUE(executeSql(defaultStorePath(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Item "
                                                              "BEGIN SELECT RAISE(ABORT, 'disk says no'); END")));
    QSignalSpy errors(&view, &ContentView::saveErrorChanged);
    view.setBillDescription(QStringLiteral("dinner"));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(view.saveThisBill());
    const std::string printed = testing::internal::GetCapturedStderr();

    // rfind() with position 0 can match only at the start, so this means "begins with".
    EXPECT_EQ(printed.rfind("Unresolved error Error Domain=", 0), 0u) << printed;
    EXPECT_NE(printed.find("Code=4"), std::string::npos) << printed;
    EXPECT_NE(printed.find(", {"), std::string::npos) << printed;
    EXPECT_NE(printed.find("disk says no"), std::string::npos) << printed;
    EXPECT_EQ(errors.count(), 1);
    EXPECT_TRUE(view.saveError().contains(QStringLiteral("disk says no"))) << view.saveError().toStdString();
    // A record left pending in the context would be written by the next successful save, giving
    // two records for one bill.
    EXPECT_FALSE(context.hasChanges()) << "the unsaved record is gone";
    EXPECT_TRUE(context.fetch<Item>(Item::fetchRequest()).isEmpty());
    EXPECT_TRUE(storedRefs(defaultStorePath()).isEmpty());
    // The screen is as it was.
    EXPECT_EQ(view.billDescription(), QStringLiteral("dinner"));
    EXPECT_EQ(view.grandTotal(), 63);
    EXPECT_EQ(UserSettings::shared().bill(), 60);

    view.setSaveError(QString()); // the alert closes
    ASSERT_TRUE(executeSql(defaultStorePath(), QStringLiteral("DROP TRIGGER refuse")));
    // The description is still "dinner" from the failed attempt, and exactly one record must
    // result from the two attempts.
    EXPECT_TRUE(view.saveThisBill());
    EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({"dinner"}));
}

TEST_F(SaveThisBill, AHeadCountBeyondWhatARecordHoldsIsRefused)
{
    show({60, 3, segServiceGood}, view);
    // One more than 2147483647, the largest qint32. The cast comes before the addition, which
    // would overflow in 32 bits.
    UserSettings::shared().setPeople(qint64(std::numeric_limits<qint32>::max()) + 1);
    EXPECT_FALSE(view.saveThisBill());
    EXPECT_FALSE(view.saveError().isEmpty());
    EXPECT_FALSE(context.hasChanges());
    EXPECT_TRUE(storedRefs(defaultStorePath()).isEmpty());
}

TEST(ContentViewToolbar, SavesIntoTheScreensStoreUntilAContextIsHandedDown)
{
    ContentView view;
    EXPECT_EQ(view.viewContext(), PersistenceController::shared().container->viewContext().get());
    auto other = openStore();
    QSignalSpy changed(&view, &ContentView::viewContextChanged);
    view.setViewContext(other->viewContext().get());
    EXPECT_EQ(view.viewContext(), other->viewContext().get());
    EXPECT_EQ(changed.count(), 1);
    // Null brings back the shared store's context. It also drops the pointer into other, which is
    // destroyed before view because it was declared later.
    view.setViewContext(nullptr);
    EXPECT_EQ(view.viewContext(), PersistenceController::shared().container->viewContext().get());
}

} // namespace
