#include "BenchEnvironment.h"
#include "Constants.h"
#include "ContentView.h"
#include "UserSettings.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

// One run of the computation with every switch on, so that every step runs.
// Budget: well under a microsecond.
static void BM_Calculate(benchmark::State &state)
{
    UserSettings &settings = UserSettings::shared();
    settings.setBill(47.5);
    settings.setPeople(4);
    settings.setService(segServiceExcellent);
    settings.setServiceExcellent(10);
    settings.setTipFromEveryone(true);
    settings.setRoundTip(true);
    settings.setRoundShare(true);
    ContentView view;
    for (auto _ : state) {
        view.calculate();
        benchmark::DoNotOptimize(view.grandTotal());
    }
    state.counters["grandTotal"] = view.grandTotal();
}
BENCHMARK(BM_Calculate)->Repetitions(9)->ReportAggregatesOnly(true);

// A full change: the bill is assigned (stored with all thirteen keys), its
// change handler runs the computation, the results are there to read.
static void BM_BillChangeToResults(benchmark::State &state)
{
    UserSettings &settings = UserSettings::shared();
    settings.setPeople(3);
    settings.setService(segServiceGood);
    settings.setServiceGood(5);
    ContentView view;
    double bill = 60;
    for (auto _ : state) {
        bill = bill == 60 ? 47.5 : 60;
        settings.setBill(bill);
        benchmark::DoNotOptimize(view.sumShare());
    }
}
BENCHMARK(BM_BillChangeToResults)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    BenchEnvironment::prepare();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
