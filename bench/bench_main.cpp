// Timings on a large year. Each area adds its own benchmarks here.
//
// A window's benchmark BM_X is paired with BM_X_Raw: the same SQL statements
// the window runs, through the data layer, results read, no widgets. After
// the table the run prints each pair's ratio, the window's cost over that of
// its queries.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

#include "LargeYear.h"
#include "base/Globals.h"
#include "app/Main.h"
#include "base/Settings.h"
#include "app/Setup.h"
#include "data/Connection.h"
#include "data/Database.h"

namespace {
// Creates a fresh year database in a temporary folder and opens it.
bool openEmptyYear(QTemporaryDir &dir)
{
    const QString prog = dir.filePath(QStringLiteral("programa"));
    QString error;
    return PrepareInstallation(prog, dir.filePath(QStringLiteral("datos")), &error) && AbrirConexion(&error);
}
} // namespace

namespace {
// The console table, then "window / raw queries" for every BM_X with a BM_X_Raw.
class PairReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                // The adjusted time is already in the run's unit: back to
                // seconds, then to milliseconds.
                m_ms[run.benchmark_name()] = run.GetAdjustedRealTime()
                                             / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1000.0;
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const std::string suffix = "_Raw";
        for (const auto &[name, raw] : m_ms) {
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const auto window = m_ms.find(name.substr(0, name.size() - suffix.size()));
            if (window == m_ms.end() || raw <= 0)
                continue;
            std::printf("%-40s window %9.3f ms / raw queries %9.3f ms = %5.2f x\n", window->first.c_str(),
                        window->second, raw, window->second / raw);
        }
    }

private:
    std::map<std::string, double> m_ms;
};
} // namespace

static void BM_CreateLargeYear(benchmark::State &state)
{
    for (auto _ : state) {
        QTemporaryDir dir;
        if (!openEmptyYear(dir)) {
            state.SkipWithError("cannot create the year");
            return;
        }
        const int marks = FillLargeYear();
        state.counters["marks"] = marks;
        CerrarConexion();
    }
}
BENCHMARK(BM_CreateLargeYear)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    SetupSpanish();
    benchmark::Initialize(&argc, argv);
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
