/*
 * Checks the rows and the footer that a HistoryDetailView makes from one saved bill. Each test
 * builds an Item in a store of its own, hands it to the view with setItem() and compares the
 * texts. Locale, time zone and the shared currency setting all shape those texts, so the fixture
 * fixes the first two and the test of the rows sets the third.
 */
#include "Store/StoreTestSupport.h"
#include "TestEnvironment.h"

#include "HistoryDetailView.h"
#include "Item.h"
#include "ManagedObjectContext.h"
#include "ObjectStoreContainer.h"
#include "UserSettings.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>
#include <QTimeZone>

using namespace StoreTest;

namespace {

// Collects one column of the rows, in row order. A key that a row lacks gives an empty string, so
// a missing entry shows as a mismatch and does not shift the others.
QStringList texts(const HistoryDetailView &view, const char *key)
{
    QStringList list;
    for (const QVariant &row : view.rows())
        list << row.toMap().value(key).toString();
    return list;
}

class DetailView : public ::testing::Test
{
protected:
    DetailView() { TestEnvironment::setLocale("en_US", "UTC"); }

    std::shared_ptr<ObjectStoreContainer> container = openStore();
    ManagedObjectContext &context = *container->viewContext();
};

TEST_F(DetailView, ShowsNineRowsAndWhenTheBillWasSaved)
{
    // The settings are shared between tests, so the switch is set off first; turning it on below
    // is then a real change.
    UserSettings::shared().setShowCurrency(false);
    Item *item = makeBill(context, "Dinner", QDateTime(QDate(2026, 3, 5), QTime(19, 7), QTimeZone::utc()), 1234.5);
    item->setPeople(1200);
    item->setService(5);
    item->setTotal(1300);
    item->setShare(1.08);
    item->setTip(65.5);
    item->setEveryone(true);
    // Of the three answers only this one is No, so mixing it up with either of the others would
    // show.
    item->setRoundtip(false);
    item->setRoundshare(true);
    HistoryDetailView view;
    view.setItem(item);

    EXPECT_EQ(texts(view, "label"), QStringList({"Bill", "People", "Service", "Total", "Share per person", "Tip",
                                                 "Everyone pays the tip", "Tip is rounded up",
                                                 "Share is rounded up"}));
    EXPECT_EQ(texts(view, "value"),
              QStringList({"1,234.5", "1200", "Poor", "1,300", "1.08", "65.5", "Yes", "No", "Yes"}));
    // The bill was saved at 19:07 UTC and the fixture sets UTC as the zone, so the hour appears
    // unshifted.
    EXPECT_EQ(view.footer(), "Saved on: Thu 05 Mar 2026 at 19:07");

    QSignalSpy redraw(&view, &HistoryDetailView::rowsChanged);
    UserSettings::shared().setShowCurrency(true);
    EXPECT_EQ(redraw.count(), 1);
    const QStringList values = texts(view, "value");
    EXPECT_EQ(values[0], "$1,234.50");
    EXPECT_EQ(values[1], "1200") << "the head count never takes the symbol";
    EXPECT_EQ(values[4], "$1.08");
}

TEST_F(DetailView, ABillWithoutATimestampWasSavedOnAnUnknownDate)
{
    HistoryDetailView view;
    // A default QDateTime is invalid, and the footer must then replace the date and the time
    // separately.
    view.setItem(makeBill(context, "x", QDateTime()));
    EXPECT_EQ(view.footer(), "Saved on: Unknown at Unknown");
}

} // namespace
