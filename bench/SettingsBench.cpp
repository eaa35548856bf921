/*
 * Times repeated assignments to the shared settings object and reports only aggregates over nine
 * repetitions.
 */
#include "BenchEnvironment.h"
#include "UserSettings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

// One assignment: announce, store, write all thirteen keys.
static void BM_SettingsAssignment(benchmark::State &state)
{
    UserSettings &settings = UserSettings::shared();
    qint64 people = 2;
    for (auto _ : state) {
        settings.setPeople(people);
        // Passes assign 2, 3, 2 and so on, so none repeats the value set just before.
        people = people == 2 ? 3 : 2;
    }
}
BENCHMARK(BM_SettingsAssignment)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    BenchEnvironment::prepare();
    QCoreApplication app(argc, argv);
    // Has to precede the run, which obeys the flags parsed here.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
