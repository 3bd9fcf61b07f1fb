// The grade statistics on the large year: opening the window (groups and
// evaluations), and one group's computation for each kind of mark, each
// beside the queries it runs.
#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

#include "LargeYear.h"
#include "marks/GradeStats.h"
#include "marks/frmEstatisticas.h"
#include "ui/Grid.h"
#include "ui/PictureButton.h"

namespace {
// A group in the middle of the year, in the second evaluation.
constexpr int kGroup = 15;
// The window's evaluation combo is given kEval - 1, here index 1, while the raw CountBands call
// takes kEval itself, here 2.
constexpr int kEval = 2;

// Sets the group, the kind of mark and the evaluation on a window that is already shown; kGroup -
// 1 turns group 15 into combo index 14.
void chooseKind(frmEstatisticas &w, const QString &notas, int avaliacion)
{
    w.cmbGrupo->setCurrentIndex(kGroup - 1);
    // If the text is not in the combo, findText gives -1 and setCurrentIndex(-1) leaves no item
    // chosen.
    const int i = w.cmbNotas->findText(notas);
    w.cmbNotas->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
    // signal is emitted by hand to run whatever the window connects to it.
    emit w.cmbNotas->activated(i);
    w.cmbAvaliacion->setCurrentIndex(avaliacion);
}

// Everything before the loop is untimed: the window is built, shown and set up once, and each
// iteration times only the Calcular click and the grid it refills.
void computeWindow(benchmark::State &state, const QString &notas, int avaliacion)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    frmEstatisticas w;
    w.show();
    chooseKind(w, notas, avaliacion);
    for (auto _ : state) {
        w.cmdCalcular->click();
        benchmark::DoNotOptimize(w.mshDatos->rowCount());
    }
    // Read after the loop, so the counter holds the grid's row count from the last click.
    state.counters["subjects"] = w.mshDatos->rowCount();
}

// The raw counterpart for group 15: one CountBands call per iteration, with no window built.
void computeRaw(benchmark::State &state, StatsKind kind, int evaluation)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // Kept outside the loop so the counter after it holds the size of the last result, or 0 if no
    // iteration ran.
    int rows = 0;
    for (auto _ : state) {
        const ResultSet rs = CountBands(kind, kGroup, evaluation);
        rows = rs.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["subjects"] = rows;
}
} // namespace

// Each iteration builds and shows a new window, so its destruction at the end of the scope is
// timed too.
static void BM_StatsOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        frmEstatisticas w;
        w.show();
        benchmark::DoNotOptimize(w.cmbGrupo->count());
    }
}
BENCHMARK(BM_StatsOpen)->Unit(benchmark::kMillisecond);

static void BM_StatsOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // The two statements behind the window's group and evaluation lists, read without building
        // it.
        const ResultSet groups = StatsGroups();
        const ResultSet evaluations = StatsEvaluations();
        benchmark::DoNotOptimize(groups.size() + evaluations.size());
    }
}
BENCHMARK(BM_StatsOpen_Raw)->Unit(benchmark::kMillisecond);

static void BM_StatsFinais(benchmark::State &state) { computeWindow(state, QStringLiteral("Finais"), 0); }
BENCHMARK(BM_StatsFinais)->Unit(benchmark::kMillisecond);
static void BM_StatsFinais_Raw(benchmark::State &state) { computeRaw(state, StatsKind::FinalO, 0); }
BENCHMARK(BM_StatsFinais_Raw)->Unit(benchmark::kMillisecond);

static void BM_StatsExtraordinaria(benchmark::State &state) { computeWindow(state, QStringLiteral("Finais"), 1); }
BENCHMARK(BM_StatsExtraordinaria)->Unit(benchmark::kMillisecond);
static void BM_StatsExtraordinaria_Raw(benchmark::State &state) { computeRaw(state, StatsKind::FinalE, 0); }
BENCHMARK(BM_StatsExtraordinaria_Raw)->Unit(benchmark::kMillisecond);

static void BM_StatsAvaliacion(benchmark::State &state)
{
    computeWindow(state, QStringLiteral("Avaliación"), kEval - 1);
}
BENCHMARK(BM_StatsAvaliacion)->Unit(benchmark::kMillisecond);
static void BM_StatsAvaliacion_Raw(benchmark::State &state) { computeRaw(state, StatsKind::Eval, kEval); }
BENCHMARK(BM_StatsAvaliacion_Raw)->Unit(benchmark::kMillisecond);

static void BM_StatsRecuperacion(benchmark::State &state)
{
    computeWindow(state, QStringLiteral("Recuperación"), kEval - 1);
}
BENCHMARK(BM_StatsRecuperacion)->Unit(benchmark::kMillisecond);
static void BM_StatsRecuperacion_Raw(benchmark::State &state) { computeRaw(state, StatsKind::Rec, kEval); }
BENCHMARK(BM_StatsRecuperacion_Raw)->Unit(benchmark::kMillisecond);
