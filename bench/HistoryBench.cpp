// The saved-bills history over 100,000 bills, drawn in a real window:
// opening it to its first frame, scrolling to the end, the End key, the
// frame times of scrolling it, deleting one row and "Delete old" over the
// older half. The renderer is the environment's (QT_QUICK_BACKEND=software
// or QSG_RHI_BACKEND=opengl), the app's default where it names none; the
// frame-time benchmark's label names the one its window used.
#include "BenchEnvironment.h"
#include "HistoryView.h"
#include "Item.h"
#include "LiveFetchModel.h"
#include "ManagedObjectContext.h"
#include "PersistenceController.h"
#include "ObjectStoreContainer.h"
#include "RendererChoice.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <memory>
#include <vector>

Q_IMPORT_QML_PLUGIN(VarnelPlugin)

namespace {

constexpr int kBills = 100000;
const QDateTime kFirst(QDate(2022, 1, 1), QTime(12, 0), Qt::UTC);
// One bill every ten minutes: 100,000 bills span about two years.
constexpr qint64 kSpacingMs = 10 * 60 * 1000;

ManagedObjectContext &viewContext()
{
    return *PersistenceController::shared().container->viewContext();
}

// The screens' store holds kBills bills, oldest first in the order saved.
void fillStore()
{
    ManagedObjectContext &context = viewContext();
    const qint64 missing = kBills - context.count(Item::fetchRequest());
    for (qint64 n = 0; n < missing; ++n) {
        auto *item = new Item(&context);
        item->setTimestamp(kFirst.addMSecs(n * kSpacingMs));
        item->setRef(QStringLiteral("Dinner %1").arg(n));
        item->setBill(20.0 + double(n % 100));
        item->setPeople(qint32(1 + n % 6));
        item->setService(qint32(n % 3));
        item->setTotal(23.0 + double(n % 100));
        item->setShare((23.0 + double(n % 100)) / double(1 + n % 6));
        item->setTip(3.0);
    }
    context.save();
    QCoreApplication::sendPostedEvents();
}

// Waits for the next frame the window shows; false after five seconds.
bool nextFrame(QQuickWindow &window)
{
    QEventLoop loop;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
    window.update();
    return loop.exec() == 0;
}

// The history's page in a window of its own, as the sheet shows it.
class HistoryWindow
{
public:
    HistoryWindow()
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.resize(500, 800);
        window.show();
        component.setData("import Varnel\nHistoryScreen {}", QUrl());
    }

    // Makes the page over the view context; the time until its first frame
    // is the opening.
    bool open()
    {
        QObject *made = component.beginCreate(engine.rootContext());
        page.reset(qobject_cast<QQuickItem *>(made));
        if (!page)
            return false;
        page->setProperty("viewContext", QVariant::fromValue(&viewContext()));
        page->setParentItem(window.contentItem());
        page->setSize(window.size());
        component.completeCreate();
        return nextFrame(window);
    }

    void close()
    {
        page.reset();
        QCoreApplication::sendPostedEvents();
    }

    // The graphics API the window draws with, for the benchmarks' labels.
    const char *renderer() const
    {
        switch (window.rendererInterface()->graphicsApi()) {
        case QSGRendererInterface::Software:
            return "software";
        case QSGRendererInterface::OpenGL:
            return "opengl";
        default:
            return "other";
        }
    }

    HistoryView *history() const { return page->property("history").value<HistoryView *>(); }
    QQuickItem *listView() const { return page->findChild<QQuickItem *>(QStringLiteral("historyListView")); }

    QQuickWindow window;
    QQmlEngine engine;
    QQmlComponent component{&engine};
    std::unique_ptr<QQuickItem> page;
};

// Made at first use, gone before the application.
std::unique_ptr<HistoryWindow> g_window;

HistoryWindow &historyWindow()
{
    if (!g_window)
        g_window = std::make_unique<HistoryWindow>();
    return *g_window;
}

} // namespace

// From making the page (the live fetch of 100,000 bills included) to its
// first drawn frame. Target: under 100 ms.
static void BM_OpenHistoryToFirstFrame(benchmark::State &state)
{
    fillStore();
    HistoryWindow &window = historyWindow();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (!window.open())
            state.SkipWithError("no frame");
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.counters["rows"] = window.history()->items()->count();
        window.close();
    }
}
BENCHMARK(BM_OpenHistoryToFirstFrame)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// One action on the focused list of a freshly opened history, from the
// action to the frame that shows it; shown says whether the list then shows
// what the action should have brought.
template <typename Action, typename Shown>
void timeListAction(benchmark::State &state, Action action, Shown shown)
{
    fillStore();
    HistoryWindow &window = historyWindow();
    for (auto _ : state) {
        state.PauseTiming();
        if (!window.open())
            state.SkipWithError("no frame");
        QQuickItem *list = window.listView();
        list->forceActiveFocus();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        action(window, list);
        if (!nextFrame(window.window))
            state.SkipWithError("no frame");
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!shown(list))
            state.SkipWithError("not shown");
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}

// From the first row to the last one drawn.
static void BM_ScrollToTheEnd(benchmark::State &state)
{
    timeListAction(
        state, [](HistoryWindow &, QQuickItem *list) { QMetaObject::invokeMethod(list, "positionViewAtEnd"); },
        [](QQuickItem *list) { return list->property("atYEnd").toBool(); });
}
BENCHMARK(BM_ScrollToTheEnd)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// The End key, to the frame that shows the oldest bill as the current row.
// Target: under 100 ms.
static void BM_EndKeyToTheOldestBill(benchmark::State &state)
{
    timeListAction(
        state,
        [](HistoryWindow &window, QQuickItem *) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
            QCoreApplication::sendEvent(&window.window, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::NoModifier);
            QCoreApplication::sendEvent(&window.window, &release);
        },
        [](QQuickItem *list) { return list->property("currentIndex").toInt() == kBills - 1; });
}
BENCHMARK(BM_EndKeyToTheOldestBill)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Frame times of scrolling the history, from each step of its list's
// contentY to the frame that shows it on screen: kScrollFrames steps of a
// fast flick's distance per frame, down from the top. The arguments
// are the window's size: 500x800 alone, 1280x1000 with the list and the
// chosen bill side by side.
constexpr int kScrollFrames = 300;
constexpr double kScrollStep = 120;

static void BM_ScrollFrameTimes(benchmark::State &state)
{
    fillStore();
    HistoryWindow &window = historyWindow();
    window.window.resize(int(state.range(0)), int(state.range(1)));
    std::vector<double> times;
    for (auto _ : state) {
        if (!window.open()) {
            state.SkipWithError("no frame");
            break;
        }
        QQuickItem *list = window.listView();
        times.clear();
        double position = list->property("contentY").toReal();
        QElapsedTimer timer;
        for (int frame = 0; frame < kScrollFrames; ++frame) {
            position += kScrollStep;
            timer.start();
            list->setProperty("contentY", position);
            if (!nextFrame(window.window)) {
                state.SkipWithError("no frame");
                break;
            }
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        double total = 0;
        for (const double time : times)
            total += time;
        state.SetIterationTime(std::max(1e-9, total / 1e3));
        window.close();
    }
    window.window.resize(500, 800);
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) { return times[size_t(share * double(times.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["max_ms"] = times.back();
    state.counters["frames"] = double(times.size());
    state.SetLabel(window.renderer());
}
BENCHMARK(BM_ScrollFrameTimes)
    ->Args({500, 800})
    ->Args({1280, 1000})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Deleting the first row as a swipe does, with the list on screen: the
// whole of deleteItems (its one durable commit included), and apart from it
// the list's work, which is everything but the commit. A model reset would
// show in "resets".
static void BM_DeleteOneRow(benchmark::State &state)
{
    HistoryWindow &window = historyWindow();
    fillStore();
    if (!window.open()) {
        state.SkipWithError("no frame");
        return;
    }
    HistoryView *history = window.history();
    LiveFetchModel *items = history->items();
    int resets = 0;
    QObject::connect(items, &QAbstractItemModel::modelReset, items, [&resets] { ++resets; });
    double listWork = 0;
    double commit = 0;
    qint64 runs = 0;
    for (auto _ : state) {
        ManagedObject *first = items->objectAt(0);
        QElapsedTimer timer;
        timer.start();
        // The list's work: the deletion announced and the row removed.
        viewContext().deleteObject(first);
        viewContext().processPendingChanges();
        const qint64 removed = timer.nsecsElapsed();
        // The commit, as deleteItems makes it.
        viewContext().save();
        const qint64 total = timer.nsecsElapsed();
        listWork += double(removed);
        commit += double(total - removed);
        ++runs;
        state.PauseTiming();
        nextFrame(window.window);
        state.ResumeTiming();
    }
    state.counters["listWork_us"] = listWork / double(runs) / 1e3;
    state.counters["commit_us"] = commit / double(runs) / 1e3;
    state.counters["resets"] = resets;

    // The same through the history's own operation, once, for the total.
    QElapsedTimer timer;
    timer.start();
    history->deleteItems({0});
    state.counters["deleteItems_us"] = double(timer.nsecsElapsed()) / 1e3;
    window.close();
}
BENCHMARK(BM_DeleteOneRow)->Iterations(50)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// "Delete old bills" with the older half past the cut-off: the queued batch
// delete, the merge into the live list on screen and the save. Target:
// under 200 ms.
static void BM_DeleteOldHalf(benchmark::State &state)
{
    HistoryWindow &window = historyWindow();
    for (auto _ : state) {
        state.PauseTiming();
        fillStore();
        if (!window.open())
            state.SkipWithError("no frame");
        HistoryView *history = window.history();
        const QDateTime half = kFirst.addMSecs(qint64(kBills / 2) * kSpacingMs);
        // Now is six months after the middle bill.
        history->setClock([half] { return half.addMonths(6); });
        state.ResumeTiming();

        QElapsedTimer timer;
        timer.start();
        history->deleteOldBills();
        QCoreApplication::sendPostedEvents(&viewContext());
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);

        state.PauseTiming();
        // About half: a month end may move the cut-off by up to a day.
        const int left = history->items()->count();
        state.counters["left"] = left;
        nextFrame(window.window);
        window.close();
        if (left < kBills / 2 - 200 || left > kBills / 2 + 200) {
            state.SkipWithError("wrong count left");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteOldHalf)->UseManualTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The frame times need a real window where the caller gives one (an X
    // server, for OpenGL); the shared preparation picks offscreen.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    BenchEnvironment::prepare();
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    // Frames follow a change at once rather than after X's idle wait, as in
    // the start-up benchmark's frame times.
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    RendererChoice::apply();
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Fusion"));
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_window.reset();
    return 0;
}
