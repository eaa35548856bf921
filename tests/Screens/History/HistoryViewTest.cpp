/*
 * Checks the list of saved bills: its order, deletion of chosen, old or all rows, renaming, and
 * loading a bill back into the calculator's settings. The History fixture connects a HistoryView
 * to a store of its own; saveBill() adds records, rows() reads the live list, and storedRefs() or
 * queryValue() looks into the store file, so a test can compare the list with what was really
 * written. Failures are provoked with SQLite triggers. Deleting old bills is queued, so its effect
 * appears only after runQueued(). The parameterised tests call static functions of the view and
 * need no store.
 */
#include "Store/StoreTestSupport.h"
#include "CaseName.h"
#include "TestEnvironment.h"

#include "Constants.h"
#include "ContentView.h"
#include "HistoryView.h"
#include "Item.h"
#include "ManagedObjectContext.h"
#include "ObjectStoreContainer.h"
#include "UserDefaults.h"
#include "UserSettings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QTimeZone>

using namespace StoreTest;

namespace {

const QTimeZone berlin("Europe/Berlin");

// Builds the time in Berlin whatever the zone of the machine, matching the zone that the fixtures
// set.
QDateTime at(int year, int month, int day, int hour, int minute = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, 0, msec), berlin);
}

// A history over a store of the test's own, in Berlin time.
class History : public ::testing::Test
{
protected:
    History()
    {
        TestEnvironment::setLocale("en_US", "Europe/Berlin");
        view.setViewContext(&context);
    }

    // Saved bills, as new rows of the live list.
    Item *saveBill(const QString &ref, const QDateTime &timestamp, double bill = 10.0)
    {
        // Saving comes first, then the pending changes are processed, so that the list has the new
        // row before the caller reads it. Without the second step a test could look at the list
        // too early.
        Item *item = makeBill(context, ref, timestamp, bill);
        context.save();
        context.processPendingChanges();
        return item;
    }

    // Reads the refs from the list as it stands, in display order. A bill whose ref is null gives
    // an empty string.
    QStringList rows() const
    {
        QStringList refs;
        for (ManagedObject *object : view.items()->fetchedObjects())
            refs << qobject_cast<Item *>(object)->ref().toString();
        return refs;
    }

    // Runs what was posted to the event loop, since no loop is running during a test.
    static void runQueued()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // The view is declared last and so destroyed first, while the context and the container it
    // uses still exist.
    std::shared_ptr<ObjectStoreContainer> container = openStore();
    ManagedObjectContext &context = *container->viewContext();
    HistoryView view;
};

TEST_F(History, ListsEveryBillNewestFirst)
{
    saveBill("middle", at(2026, 5, 2, 12));
    saveBill("none", QDateTime());
    saveBill("newest", at(2026, 6, 1, 9));
    saveBill("oldest", at(2025, 1, 1, 9));
    const QStringList order = rows();
    ASSERT_EQ(order.size(), 4);
    // The place of the undated bill is left open. The three dated ones must follow each other
    // without a gap, so it can only stand before or after them.
    EXPECT_EQ(order.mid(order.indexOf("newest"), 3), QStringList({"newest", "middle", "oldest"}));
}

TEST_F(History, DeletingOneRowRemovesExactlyThatRecordAsOneRow)
{
    saveBill("same", at(2026, 1, 1, 9));
    saveBill("same", at(2026, 1, 2, 9));
    saveBill("same", at(2026, 1, 3, 9));
    // Newest first, row 1 is the bill of 2 January. All three refs are equal, so only the
    // timestamps tell which record was deleted.
    Item *second = qobject_cast<Item *>(view.items()->objectAt(1));
    const QDateTime kept0 = qobject_cast<Item *>(view.items()->objectAt(0))->timestamp().toDateTime();
    QSignalSpy removed(view.items(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(view.items(), &QAbstractItemModel::modelReset);
    ASSERT_TRUE(second);

    view.deleteItems({1});

    ASSERT_EQ(removed.count(), 1);
    // The arguments of rowsRemoved are parent, first and last; 1 and 1 mean a single row. A list
    // that reset itself would end with the same content, hence the check that no reset came.
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(removed[0][2].toInt(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(view.items()->count(), 2);
    EXPECT_EQ(qobject_cast<Item *>(view.items()->objectAt(0))->timestamp().toDateTime(), kept0);
    EXPECT_EQ(qobject_cast<Item *>(view.items()->objectAt(1))->timestamp().toDateTime(), at(2026, 1, 1, 9));
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(queryValue(defaultStorePath(), "SELECT COUNT(*) FROM Item"), "2");
}

TEST_F(History, DeletingSeveralRowsTakesThemInAscendingOrder)
{
    for (int day = 1; day <= 5; ++day)
        saveBill(QString::number(day), at(2026, 1, day, 9));
    ASSERT_EQ(rows(), QStringList({"5", "4", "3", "2", "1"}));
    // The numbers refer to the list as it was before the call, in any order, and a repeated one
    // counts once. Rows 0, 1 and 3 are "5", "4" and "2", which leaves "3" and "1".
    view.deleteItems({3, 0, 3, 1});
    EXPECT_EQ(rows(), QStringList({"3", "1"}));
    EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({"1", "3"}));
}

TEST_F(History, DeleteAllRemovesEveryBillAtOnce)
{
    saveBill("a", at(2026, 1, 1, 9));
    saveBill("no date", QDateTime());
    // Batch deletions report a failure on standard output, while deleteItems() uses standard
    // error, so an empty capture here means that no error was reported.
    testing::internal::CaptureStdout();
    view.deleteAllBills();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(view.items()->count(), 0);
    EXPECT_TRUE(storedRefs(defaultStorePath()).isEmpty());
}

TEST_F(History, WithNothingSavedBothBatchDeletionsSucceedSilently)
{
    view.setClock([] { return at(2026, 8, 31, 18); });
    testing::internal::CaptureStdout();
    view.deleteAllBills();
    view.deleteOldBills();
    // Must run before the capture ends, or output from the queued deletion would be missed.
    runQueued();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(view.items()->count(), 0);
}

TEST_F(History, DeleteOldRunsAfterTheCurrentEventAndKeepsTheCutOffAndUndatedBills)
{
    view.setClock([] { return at(2026, 8, 31, 18); });
    // Six months before 31 August would be 31 February, so the date falls back to the 28th with
    // the time of day unchanged. A bill one millisecond earlier goes; one at exactly this moment
    // stays.
    const QDateTime cutOff = at(2026, 2, 28, 18);
    saveBill("a moment before", cutOff.addMSecs(-1));
    saveBill("long ago", at(2020, 3, 1, 9));
    saveBill("at the cut-off", cutOff);
    saveBill("no date", QDateTime());
    saveBill("recent", at(2026, 8, 1, 12));
    ASSERT_EQ(view.items()->count(), 5);

    testing::internal::CaptureStdout();
    view.deleteOldBills();
    EXPECT_EQ(view.items()->count(), 5) << "queued, not run yet";
    runQueued();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    QStringList left = rows();
    // Sorted because the place of the undated bill in the list is not fixed, and because the
    // stored refs are compared in text order.
    left.sort();
    EXPECT_EQ(left, QStringList({"at the cut-off", "no date", "recent"}));
    EXPECT_EQ(storedRefs(defaultStorePath()), left);
    EXPECT_EQ(rows().indexOf("recent") < rows().indexOf("at the cut-off"), true) << "newer rows keep their order";
}

// One moment and the cut-off expected for it, both in Berlin time.
struct CutOffCase
{
    const char *name;
    QDateTime now;
    QDateTime cutOff;
};

class CutOff : public ::testing::TestWithParam<CutOffCase>
{
protected:
    void SetUp() override { TestEnvironment::setLocale("en_US", "Europe/Berlin"); }
};

// The month is counted back on the calendar, not as a fixed number of days, and a day that the
// target month lacks becomes its last day. In the July case noon is 10:00 UTC and noon in January
// is 11:00 UTC, so the clock time is kept, not the distance in hours.
TEST_P(CutOff, IsSixMonthsEarlierAtTheSameTimeOfDay)
{
    EXPECT_EQ(HistoryView::cutOffDate(GetParam().now), GetParam().cutOff);
}

INSTANTIATE_TEST_SUITE_P(
    History, CutOff,
    ::testing::Values(CutOffCase{"31 August to the end of February", at(2026, 8, 31, 18), at(2026, 2, 28, 18)},
                      CutOffCase{"a leap year's 29 February", at(2028, 8, 31, 18), at(2028, 2, 29, 18)},
                      CutOffCase{"31 March to 30 September of the year before", at(2026, 3, 31, 7, 30),
                                 at(2025, 9, 30, 7, 30)},
                      CutOffCase{"summer time to winter time keeps the clock time", at(2026, 7, 15, 12, 0, 250),
                                 at(2026, 1, 15, 12, 0, 250)}),
    caseName<CutOffCase>);

TEST_F(History, AFailedDeleteSaveBringsTheRowsBackAndKeepsAPendingRename)
{
    Item *renamed = saveBill("old name", at(2026, 1, 1, 9));
    saveBill("kept", at(2026, 1, 2, 9));
    // Updates and deletions are refused by separate triggers so that each can fail with its own
    // message. The first is needed to leave a rename pending in the context before the deletion is
    // tried.
    ASSERT_TRUE(executeSql(defaultStorePath(), "CREATE TRIGGER refuseUpdate BEFORE UPDATE ON Item "
                                               "BEGIN SELECT RAISE(ABORT, 'no renames'); END"));
    ASSERT_TRUE(executeSql(defaultStorePath(), "CREATE TRIGGER refuseDelete BEFORE DELETE ON Item "
                                               "BEGIN SELECT RAISE(ABORT, 'no deletions'); END"));

    // A rename whose save fails stays pending and says so.
    view.setBillDescription("new name");
    view.renameBill(renamed);
    EXPECT_TRUE(view.renameError().contains("no renames")) << view.renameError().toStdString();
    EXPECT_TRUE(context.hasChanges());
    EXPECT_EQ(renamed->ref().toString(), "new name");

    QSignalSpy errors(&view, &HistoryView::deleteErrorChanged);
    testing::internal::CaptureStderr();
    // Both rows are marked for deletion and the save fails. Dropping every change in the context
    // would bring the rows back but lose the rename, so only the deletions may be undone.
    view.deleteItems({0, 1});
    const std::string printed = testing::internal::GetCapturedStderr();
    // Lets the list take the restored rows back before they are counted.
    context.processPendingChanges();

    EXPECT_EQ(printed.rfind("Unresolved error Error Domain=", 0), 0u) << printed;
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(view.deleteError().isEmpty());
    EXPECT_EQ(view.items()->count(), 2) << "both rows are back";
    EXPECT_TRUE(context.hasChanges()) << "the rename is still pending";
    EXPECT_FALSE(renamed->isDeleted());
    // The file still has the old name, while the object in memory has the new one.
    EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({"kept", "old name"}));

    // Once the store takes changes again, the next save writes the rename.
    ASSERT_TRUE(executeSql(defaultStorePath(), "DROP TRIGGER refuseUpdate"));
    ASSERT_TRUE(executeSql(defaultStorePath(), "DROP TRIGGER refuseDelete"));
    // The row is looked up by name instead of assuming its position. The save that deletes "kept"
    // also carries the pending rename, so one record with the new name remains.
    view.deleteItems({int(rows().indexOf("kept"))});
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({"new name"}));
}

TEST_F(History, AFailedBatchDeletePrintsTheErrorAndDeletesNothing)
{
    saveBill("a", at(2026, 1, 1, 9));
    ASSERT_TRUE(executeSql(defaultStorePath(), "CREATE TRIGGER refuseDelete BEFORE DELETE ON Item "
                                               "BEGIN SELECT RAISE(ABORT, 'no deletions'); END"));
    testing::internal::CaptureStdout();
    view.deleteAllBills();
    const std::string printed = testing::internal::GetCapturedStdout();
    // A failed batch deletion is reported on standard output and must leave the row in both the
    // list and the file.
    EXPECT_NE(printed.find("no deletions"), std::string::npos) << printed;
    EXPECT_EQ(view.items()->count(), 1);
    EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({"a"}));
}

TEST_F(History, RenameTurnsOnlyTheEmptyTextIntoBill)
{
    Item *item = saveBill("Dinner", at(2026, 1, 1, 9));
    // The first pair names its type so that the braces after it can be converted. A space is kept,
    // and "bill" in lower case is not changed into the default.
    for (const auto &[typed, stored] : {std::pair{"", "Bill"}, {" ", " "}, {"bill", "bill"}}) {
        view.setBillDescription(typed);
        view.renameBill(item);
        EXPECT_EQ(view.billDescription(), stored);
        EXPECT_EQ(storedRefs(defaultStorePath()), QStringList({stored}));
    }
    EXPECT_EQ(view.renameError(), "");
}

TEST_F(History, AShownBillPageRefillsTheRenameField)
{
    Item *named = saveBill("Lunch", at(2026, 1, 1, 9));
    Item *unnamed = saveBill("x", at(2026, 1, 2, 9));
    unnamed->setRef(QVariant());
    // Text left in the field must give way to the ref of the bill shown, or to "Bill" when the ref
    // is null.
    view.setBillDescription("typed");
    view.billPageShown(named);
    EXPECT_EQ(view.billDescription(), "Lunch");
    view.billPageShown(unnamed);
    EXPECT_EQ(view.billDescription(), "Bill");
    EXPECT_EQ(HistoryView::titleOf(unnamed), "Bill");
}

TEST_F(History, UseThisBillWritesTheSixInputsInOrderThenDismisses)
{
    UserSettings &s = UserSettings::shared();
    s.setServiceGood(7);
    s.setServiceExcellent(12);
    s.setShowCurrency(false);
    Item *item = saveBill("Dinner", at(2026, 1, 1, 9), 80.5);
    item->setPeople(4);
    item->setService(segServiceExcellent);
    item->setEveryone(true);
    item->setRoundtip(true);
    item->setRoundshare(true);
    // Saved before the call, so that a pending change found at the end could only come from
    // useThisBill().
    context.save();

    QStringList writes;
    // The inner lambda takes name by value because the parameter of the outer one ends with the
    // call, and the connections are made after the setup so that its writes are not noted.
    auto note = [&](const char *name) { return [&writes, name] { writes << name; }; };
    QObject probe;
    QObject::connect(&s, &UserSettings::billChanged, &probe, note("bill"));
    QObject::connect(&s, &UserSettings::peopleChanged, &probe, note("people"));
    QObject::connect(&s, &UserSettings::serviceChanged, &probe, note("service"));
    QObject::connect(&s, &UserSettings::tipFromEveryoneChanged, &probe, note("tipFromEveryone"));
    QObject::connect(&s, &UserSettings::roundTipChanged, &probe, note("roundTip"));
    QObject::connect(&s, &UserSettings::roundShareChanged, &probe, note("roundShare"));
    // The service percentage and the currency switch are watched only to prove that they are not
    // written; neither may appear in the list below.
    QObject::connect(&s, &UserSettings::serviceGoodChanged, &probe, note("serviceGood"));
    QObject::connect(&s, &UserSettings::showCurrencyChanged, &probe, note("showCurrency"));
    QObject::connect(&view, &HistoryView::dismiss, &probe, note("dismiss"));

    view.useThisBill(item);

    EXPECT_EQ(writes, QStringList({"bill", "people", "service", "tipFromEveryone", "roundTip", "roundShare", "dismiss"}));
    EXPECT_EQ(s.bill(), 80.5);
    EXPECT_EQ(s.people(), 4);
    EXPECT_EQ(s.service(), segServiceExcellent);
    EXPECT_TRUE(s.tipFromEveryone() && s.roundTip() && s.roundShare());
    EXPECT_EQ(s.serviceGood(), 7);
    EXPECT_EQ(s.serviceExcellent(), 12);
    EXPECT_FALSE(context.hasChanges()) << "the bill itself is not touched";
}

TEST_F(History, NumRecordsPrintsItsLine)
{
    saveBill("a", at(2026, 1, 1, 9));
    saveBill("b", QDateTime());
    testing::internal::CaptureStdout();
    EXPECT_EQ(view.numRecords(), 2);
    // The undated bill is counted too, and the printed text is compared to the character,
    // including both spaces and the line break.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "--->  2\n");
}

TEST_F(History, TheShareOrTotalChoiceIsASetting)
{
    UserSettings::shared().setShowShareInSavedBillsList(true);
    // The word names the choice that the toggle leads to, not the one in use: with shares shown it
    // reads "Total", and after the switch to totals it reads "Share".
    EXPECT_EQ(view.shareTotalWord(), "Total");
    QSignalSpy word(&view, &HistoryView::shareTotalWordChanged);
    view.toggleShareTotal();
    EXPECT_EQ(view.shareTotalWord(), "Share");
    EXPECT_EQ(word.count(), 1);
    // The next launch finds the marker that this launch's settings left.
    UserDefaults::standard().setValue(100, QStringLiteral("havePrefs"));
    // The shared object would answer from memory; a new one has to read the stored value.
    UserSettings fresh;
    EXPECT_FALSE(fresh.showShareInSavedBillsList()) << "stored for the next launch";
}

struct AmountCase
{
    const char *name;
    bool showShare;
    bool showCurrency;
    QString text;
};

class RowAmount : public ::testing::TestWithParam<AmountCase>
{
protected:
    void SetUp() override { TestEnvironment::setLocale("en_US"); }
};

TEST_P(RowAmount, IsTheShareOrTheTotalInTheChosenStyle)
{
    const AmountCase &c = GetParam();
    // The share comes first and the total second. Plain style drops needless decimals and groups
    // thousands, while currency style always has two decimals: 12.5 gives 12.5 or $12.50.
    EXPECT_EQ(HistoryView::rowAmount(12.5, 1234.5, c.showShare, c.showCurrency), c.text);
}

INSTANTIATE_TEST_SUITE_P(History, RowAmount,
                         ::testing::Values(AmountCase{"share", true, false, "12.5"},
                                           AmountCase{"total, grouped", false, false, "1,234.5"},
                                           AmountCase{"share with currency", true, true, "$12.50"},
                                           AmountCase{"total with currency", false, true, "$1,234.50"}),
                         caseName<AmountCase>);

} // namespace

TEST(HistoryButton, OpensTheHistoryAfterTakingTheFocusFromTheBillField)
{
    ContentView calculator;
    // Focused before the signals are connected, so that only what historyButton() does is noted:
    // first the change of showHistory, then the loss of focus.
    calculator.setIsTextFieldFocused(true);
    QStringList order;
    QObject::connect(&calculator, &ContentView::showHistoryChanged, [&] { order << "showHistory"; });
    QObject::connect(&calculator, &ContentView::isTextFieldFocusedChanged, [&] { order << "focus"; });
    calculator.historyButton();
    EXPECT_TRUE(calculator.showHistory());
    EXPECT_FALSE(calculator.isTextFieldFocused());
    EXPECT_EQ(order, QStringList({"showHistory", "focus"}));
}
