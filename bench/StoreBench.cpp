/*
 * Times saving, opening, fetching, counting and batch-deleting bills in an object store kept in a
 * file. The benchmarks over 100,000 bills share one store that pristineStore() fills at its first
 * use: those that only read open it directly, while the batch delete works on a copy from
 * freshCopy(). Where opening and closing are not the subject, they happen before the loop or while
 * the timer is paused. main() has to set up the environment first, because folder() takes its path
 * from it.
 */
#include "BenchEnvironment.h"
#include "Bundle.h"
#include "ExecuteAndMergeChanges.h"
#include "Item.h"
#include "LiveFetchModel.h"
#include "ManagedObjectContext.h"
#include "ObjectStoreContainer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <memory>

namespace {

constexpr int kBills = 100000;
const QDateTime kFirst(QDate(2022, 1, 1), QTime(12, 0), Qt::UTC);
// One bill every ten minutes: 100,000 bills span about two years.
constexpr qint64 kSpacingMs = 10 * 60 * 1000;

std::shared_ptr<const ManagedObjectModel> model()
{
    // Loaded at the first call and shared by all containers, so later opens do not read the model
    // again.
    static const auto loaded =
        ManagedObjectModel::fromUrl(Bundle::main().urlForResource(QStringLiteral("Varnel"), QStringLiteral("momd")));
    return loaded;
}

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Varnel");
}

std::unique_ptr<ObjectStoreContainer> open(const QString &path)
{
    auto container = std::make_unique<ObjectStoreContainer>(QStringLiteral("Varnel"), model());
    container->persistentStoreDescriptions().first().setUrl(QUrl::fromLocalFile(path));
    container->loadPersistentStores([](const StoreDescription &, const std::optional<ObjectStoreError> &error) {
        if (error)
            qFatal("%s", qPrintable(error->description()));
    });
    return container;
}

void fill(Item *item, int n)
{
    // kSpacingMs makes the product 64-bit: bill 99,999 lies 59,999,400,000 ms after kFirst, far
    // beyond the range of an int.
    item->setTimestamp(kFirst.addMSecs(n * kSpacingMs));
    item->setRef(QStringLiteral("Bill %1").arg(n));
    // The values cycle with n, and people runs from 1 to 6, so the share never divides by zero.
    // For n = 7 the bill is 27, people 2, service 1, total 30 and share 15.
    item->setBill(20.0 + n % 100);
    item->setPeople(1 + n % 6);
    item->setService(n % 3);
    item->setTotal(23.0 + n % 100);
    item->setShare((23.0 + n % 100) / (1 + n % 6));
    item->setTip(3.0);
}

// The file with 100,000 bills, made once; each benchmark that changes it
// works on a fresh copy.
QString pristineStore()
{
    // The static's initialiser runs once, and its container is destroyed on return, before a
    // caller opens or copies the file.
    static const QString path = [] {
        const QString file = folder() + QStringLiteral("/Pristine.sqlite");
        auto container = open(file);
        ManagedObjectContext &context = *container->viewContext();
        for (int n = 0; n < kBills; ++n)
            fill(new Item(&context), n);
        context.save();
        return file;
    }();
    return path;
}

QString freshCopy()
{
    const QString copy = folder() + QStringLiteral("/Work.sqlite");
    // QFile::copy() does not overwrite, so the previous copy has to go first. Its -wal and -shm
    // files go too, since SQLite would otherwise pair them with the new file.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(copy + suffix);
    if (!QFile::copy(pristineStore(), copy))
        qFatal("cannot copy the store");
    return copy;
}

FetchRequest newestFirst()
{
    FetchRequest request = Item::fetchRequest();
    request.setSortDescriptors({SortDescriptor(QStringLiteral("timestamp"), false)});
    return request;
}

void freeDeletedRecords()
{
    // main() never enters an event loop, so posted events are delivered by hand here.
    QCoreApplication::sendPostedEvents();
}

} // namespace

// One new bill saved with a durable commit (the calculator's Save).
static void BM_SaveOneBill(benchmark::State &state)
{
    auto container = open(folder() + QStringLiteral("/Saves.sqlite"));
    ManagedObjectContext &context = *container->viewContext();
    // Starts at 0 in each run while the file keeps the rows of earlier runs, so refs repeat across
    // repetitions.
    int n = 0;
    for (auto _ : state) {
        fill(new Item(&context), n++);
        context.save();
    }
}
BENCHMARK(BM_SaveOneBill)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// Opening the store of 100,000 bills, schema check included.
static void BM_Open100k(benchmark::State &state)
{
    // Taken before the loop, so that filling the store at its first use stays out of the time.
    const QString path = pristineStore();
    for (auto _ : state) {
        auto container = open(path);
        benchmark::DoNotOptimize(container.get());
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open100k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// All 100,000 bills newest first, as the history's list fetches them, into
// a context that holds none of them yet. Target: under 100 ms.
static void BM_FetchAllNewestFirst100k(benchmark::State &state)
{
    const QString path = pristineStore();
    for (auto _ : state) {
        state.PauseTiming();
        auto container = open(path);
        state.ResumeTiming();
        const QList<ManagedObject *> all = container->viewContext()->fetch(newestFirst());
        if (all.size() != kBills)
            state.SkipWithError("wrong count");
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FetchAllNewestFirst100k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The live list of the history screen over 100,000 bills (fetch included).
static void BM_LiveList100k(benchmark::State &state)
{
    const QString path = pristineStore();
    for (auto _ : state) {
        // Opening is left out here; BM_Open100k measures it.
        state.PauseTiming();
        auto container = open(path);
        state.ResumeTiming();
        LiveFetchModel list(container->viewContext().get(), newestFirst());
        benchmark::DoNotOptimize(list.count());
        state.PauseTiming();
        container.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LiveList100k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The store is opened once, before the loop, so the time covers the count alone, on a context that
// earlier iterations have already used.
static void BM_Count100k(benchmark::State &state)
{
    auto container = open(pristineStore());
    for (auto _ : state)
        benchmark::DoNotOptimize(container->viewContext()->count(Item::fetchRequest()));
}
BENCHMARK(BM_Count100k)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// "Delete old" over 100,000 bills: the batch delete of the older half in the
// store, the merge into a context whose live list shows all of them, and
// the save after it. Target: under 200 ms.
static void BM_BatchDeleteOlderHalf100k(benchmark::State &state)
{
    // Bill 50,000 lies exactly on the cut-off and stays, since the predicate takes only earlier
    // ones: 0 to 49,999 go and 50,000 are left, the number checked below.
    const QDateTime cutOff = kFirst.addMSecs(qint64(kBills / 2) * kSpacingMs);
    for (auto _ : state) {
        state.PauseTiming();
        auto container = open(freshCopy());
        ManagedObjectContext &context = *container->viewContext();
        // Held by pointer so that it can be destroyed before the container whose context it uses.
        auto list = std::make_unique<LiveFetchModel>(&context, newestFirst());
        state.ResumeTiming();

        FetchRequest old = Item::fetchRequest();
        old.setPredicate(Predicate(QStringLiteral("timestamp < %@"), {cutOff}));
        BatchDeleteRequest request(old);
        Store::executeAndMergeChanges(context, request);
        if (context.hasChanges())
            context.save();

        state.PauseTiming();
        if (list->count() != kBills / 2)
            state.SkipWithError("wrong count left");
        list.reset();
        freeDeletedRecords();
        container.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BatchDeleteOlderHalf100k)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Comes before folder() and the application, so that both see the temporary folders.
    BenchEnvironment::prepare();
    QCoreApplication app(argc, argv);
    QDir().mkpath(folder());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
