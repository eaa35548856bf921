/*
 * Checks that LiveFetchModel keeps its rows in step with a ManagedObjectContext and reports each
 * difference with the narrowest signal. The tests change bills through the context or through
 * batch deletions, then read the signals as text from SignalLog and the rows through refs().
 * Expected row numbers follow from the sort order, newest first.
 */
#include "Store/StoreTestSupport.h"

#include "ExecuteAndMergeChanges.h"
#include "LiveFetchModel.h"
#include "ManagedObjectContext.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>

using namespace StoreTest;

namespace {

const QDateTime kNoon(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);

// Every structural signal of a model, in order, as text.
class SignalLog : public QObject
{
public:
    // The log is the context object of its connections, so they end with it. It is declared after
    // the model in the tests and therefore goes first.
    explicit SignalLog(QAbstractItemModel *model)
    {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { m_log << QStringLiteral("insert %1-%2").arg(first).arg(last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { m_log << QStringLiteral("remove %1-%2").arg(first).arg(last); });
        // The target row is counted before the move, as Qt defines it: "move 1-1 to 0" puts row 1
        // in front of row 0.
        connect(model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int first, int last, const QModelIndex &, int to) {
                    m_log << QStringLiteral("move %1-%2 to %3").arg(first).arg(last).arg(to);
                });
        connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &from, const QModelIndex &to) {
            m_log << QStringLiteral("change %1-%2").arg(from.row()).arg(to.row());
        });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { m_log << QStringLiteral("reset"); });
    }
    // Hands over the log and empties it, so each check sees only the signals since the previous
    // take().
    QStringList take() { return std::exchange(m_log, {}); }

private:
    QStringList m_log;
};

class LiveFetch : public ::testing::Test
{
protected:
    // Has to stay above context, which is a reference taken from this container during
    // initialisation.
    std::shared_ptr<ObjectStoreContainer> container = openStore();
    ManagedObjectContext &context = *container->viewContext();

    static FetchRequest newestFirst()
    {
        FetchRequest request = Item::fetchRequest();
        request.setSortDescriptors({SortDescriptor(QStringLiteral("timestamp"), false)});
        return request;
    }

    // Looks up the role by its name, so it does not depend on the number the model gives it.
    QStringList refs(const LiveFetchModel &model) const
    {
        QStringList list;
        for (int row = 0; row < model.rowCount(); ++row)
            list << model.data(model.index(row), model.roleNames().key("ref")).toString();
        return list;
    }
};

} // namespace

TEST_F(LiveFetch, FollowsTheContextRowByRow)
{
    makeBill(context, QStringLiteral("monday"), kNoon.addDays(-2));
    makeBill(context, QStringLiteral("wednesday"), kNoon);
    context.save();

    LiveFetchModel model(&context, newestFirst());
    // Watches the model for the whole test and aborts the run when a signal breaks the rules of
    // QAbstractItemModel.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    SignalLog events(&model);
    EXPECT_EQ(refs(model), QStringList({QStringLiteral("wednesday"), QStringLiteral("monday")}));

    // A new bill appears once, complete, when the context announces it.
    Item *tuesday = makeBill(context, QStringLiteral("tuesday"), kNoon.addDays(-1));
    // An unsaved new bill gives no signal; the row arrives with the save.
    EXPECT_TRUE(events.take().isEmpty());
    context.save();
    EXPECT_EQ(events.take(), QStringList({QStringLiteral("insert 1-1")}));
    EXPECT_EQ(refs(model), QStringList({QStringLiteral("wednesday"), QStringLiteral("tuesday"), QStringLiteral("monday")}));
    EXPECT_EQ(model.data(model.index(1), LiveFetchModel::ItemRole).value<QObject *>(), tuesday);

    tuesday->setRef(QStringLiteral("tuesday lunch"));
    context.save();
    EXPECT_EQ(events.take(), QStringList({QStringLiteral("change 1-1")}));
    EXPECT_EQ(refs(model)[1], QStringLiteral("tuesday lunch"));

    // A day after noon is now the newest, so the bill moves from row 1 ahead of wednesday. The
    // change signal follows the move and uses the new row, 0.
    tuesday->setTimestamp(kNoon.addDays(1));
    QCoreApplication::processEvents(); // announced after the current event, saved or not
    EXPECT_EQ(events.take(), QStringList({QStringLiteral("move 1-1 to 0"), QStringLiteral("change 0-0")}));
    // The next take() comes only after the deletion and expects a single removal, so this save
    // must not announce the move a second time.
    context.save();

    Item *wednesday = qobject_cast<Item *>(model.objectAt(1));
    context.deleteObject(wednesday);
    context.save();
    EXPECT_EQ(events.take(), QStringList({QStringLiteral("remove 1-1")}));
    EXPECT_EQ(refs(model), QStringList({QStringLiteral("tuesday lunch"), QStringLiteral("monday")}));

    FetchRequest old = Item::fetchRequest();
    // The comparison is strict. Only monday lies before noon, as tuesday was moved to the
    // following day, so row 1 goes.
    old.setPredicate(Predicate(QStringLiteral("timestamp < %@"), {kNoon}));
    BatchDeleteRequest deleteOld(old);
    Store::executeAndMergeChanges(context, deleteOld);
    EXPECT_EQ(events.take(), QStringList({QStringLiteral("remove 1-1")}));

    BatchDeleteRequest nothing(old); // matches nothing now: no signal
    Store::executeAndMergeChanges(context, nothing);
    EXPECT_TRUE(events.take().isEmpty());

    // Without a predicate the request matches every Item, here the one row left.
    BatchDeleteRequest all(Item::fetchRequest());
    Store::executeAndMergeChanges(context, all);
    EXPECT_EQ(events.take(), QStringList({QStringLiteral("remove 0-0")}));
    EXPECT_EQ(model.count(), 0);
}

TEST_F(LiveFetch, ManyMergedDeletionsLeaveInContiguousBlocks)
{
    // Day 9 is the newest and takes row 0, so day d ends up in row 9 - d.
    for (int day = 0; day < 10; ++day)
        makeBill(context, QStringLiteral("day %1").arg(day), kNoon.addDays(day));
    context.save();
    LiveFetchModel model(&context, newestFirst());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy count(&model, &LiveFetchModel::countChanged);
    SignalLog events(&model);

    FetchRequest old = Item::fetchRequest();
    // Matches days 0 to 3, which are rows 9 down to 6. They must leave as one block, "remove 6-9",
    // with a single countChanged rather than four.
    old.setPredicate(Predicate(QStringLiteral("timestamp < %@"), {kNoon.addDays(4)}));
    BatchDeleteRequest request(old);
    Store::executeAndMergeChanges(context, request);
    EXPECT_EQ(events.take(), QStringList({QStringLiteral("remove 6-9")}));
    EXPECT_EQ(model.count(), 6);
    EXPECT_EQ(count.count(), 1);
}

TEST_F(LiveFetch, RolesNameTheAttributesAndTheRecord)
{
    makeBill(context, QStringLiteral("x"), QDateTime(), 12.5);
    context.save();
    LiveFetchModel model(&context, newestFirst());
    const QHash<int, QByteArray> roles = model.roleNames();
    QList<QByteArray> names = roles.values();
    // QHash gives its values in no fixed order, so they are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, QList<QByteArray>({"bill", "everyone", "item", "people", "ref", "roundshare", "roundtip", "service",
                                        "share", "timestamp", "tip", "total"}));
    EXPECT_EQ(model.data(model.index(0), roles.key("bill")), QVariant(12.5));
    // A bill stored without a timestamp gives an invalid QVariant, not a QVariant holding a null
    // date.
    EXPECT_FALSE(model.data(model.index(0), roles.key("timestamp")).isValid());
    EXPECT_EQ(model.get(0)->property("bill"), QVariant(12.5));
}

TEST_F(LiveFetch, EmptiesWhenItsContextGoes)
{
    makeBill(context, QStringLiteral("x"), kNoon);
    context.save();
    LiveFetchModel model(&context, newestFirst());
    ASSERT_EQ(model.count(), 1);
    // From here on context refers to a destroyed object, so only the model may be used. It must
    // notice the loss by itself and drop its row.
    container.reset(); // the last owner of the context
    EXPECT_EQ(model.count(), 0);
}
