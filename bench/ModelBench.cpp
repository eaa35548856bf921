#include "BenchEnvironment.h"
#include "Formatting.h"
#include "UserSettings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

// One assignment that changes a value: announce, store, write all thirteen
// keys, notify. Budget: median under 20 microseconds.
static void BM_SettingsAssignment(benchmark::State &state)
{
    UserSettings &settings = UserSettings::shared();
    qint64 people = 2;
    for (auto _ : state) {
        people = people == 2 ? 3 : 2;
        settings.setPeople(people);
    }
}
BENCHMARK(BM_SettingsAssignment)->Repetitions(9)->ReportAggregatesOnly(true);

// An amount with the currency symbol through the shared formatter.
// Budget: under 2 microseconds per call.
static void BM_FormattedWithCurrency(benchmark::State &state)
{
    const double amounts[] = {12.5, 60.0, 1234567.891, 0.28, 3.456, 19.99, 87.25, 1000.0};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formattedWithCurrency(amounts[i]));
        i = (i + 1) % std::size(amounts);
    }
}
BENCHMARK(BM_FormattedWithCurrency)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    BenchEnvironment::prepare();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
