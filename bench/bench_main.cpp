// Timings on a large year. Each area adds its own benchmarks here.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
