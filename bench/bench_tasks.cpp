// The task windows on the large year: the list of its 2,400 tasks, the list
// filtered by a group, a 30-student marking grid with its colours and counts,
// and the grid's refresh after a mark. Each beside its raw queries.
#include <QComboBox>
#include <benchmark/benchmark.h>

#include "LargeYear.h"
#include "data/Database.h"
#include "data/Groups.h"
#include "marks/Tasks.h"
#include "marks/frmEvaluar.h"
#include "marks/frmTareas.h"

namespace {
// Task 1: type 1 (Max 10), group 1 with 30 students, all marked.
void SetUpGrid(frmEvaluar &grid)
{
    // Callers set these fields before show(), so the activation noted there works on task 1, group
    // 1 and a maximum of 10.
    grid.IdTarea = 1;
    grid.IdGrupo = 1;
    grid.ValorMaximo = 10;
    grid.setHeader(QStringLiteral(" Tipo 1 | Evaluación: 1ª Avaliación | Materia: Materia 3 | Grupo: 1º ESO Grupo 1"));
}
} // namespace

// A new window per iteration: construction, activation and destruction are all timed, and the
// counter keeps the row count of the last one.
static void BM_TaskListOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        frmTareas list;
        list.show(); // activation: groups, subjects and every task, the grid filled
        benchmark::DoNotOptimize(list.rows().size());
        state.counters["tasks"] = list.rows().size();
    }
}
BENCHMARK(BM_TaskListOpen)->Unit(benchmark::kMillisecond);

static void BM_TaskListOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // The three reads named in the window's activation comment, run without filling a grid.
        const ResultSet groups = ListaGrupos();
        const ResultSet subjects = Select(QStringLiteral("SELECT Id, Des FROM tblMaterias ORDER BY Id"));
        // A default-constructed TaskFilter, as for the full list the window opens on.
        const ResultSet tasks = ListaTareas(TaskFilter{});
        benchmark::DoNotOptimize(groups.size() + subjects.size() + tasks.size());
    }
}
BENCHMARK(BM_TaskListOpen_Raw)->Unit(benchmark::kMillisecond);

static void BM_TaskListGroupFilter(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // Opened and set to the group once, untimed; each iteration times only CargarTareas reloading
    // the list with that choice.
    frmTareas list;
    list.show();
    list.cmbGrupo->setCurrentIndex(5); // group 5: 80 tasks
    for (auto _ : state) {
        list.CargarTareas();
        benchmark::DoNotOptimize(list.rows().size());
    }
    // Read after the loop, from the last reload.
    state.counters["tasks"] = list.rows().size();
}
BENCHMARK(BM_TaskListGroupFilter)->Unit(benchmark::kMillisecond);

static void BM_TaskListGroupFilter_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    TaskFilter filter;
    // The same group 5 that the window's combo index 5 picks.
    filter.group = 5;
    for (auto _ : state) {
        const ResultSet tasks = ListaTareas(filter);
        benchmark::DoNotOptimize(tasks.size());
    }
}
BENCHMARK(BM_TaskListGroupFilter_Raw)->Unit(benchmark::kMillisecond);

static void BM_MarkingGridOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // Each iteration builds, sets up and shows a fresh grid, so the whole activation is timed.
        frmEvaluar grid;
        SetUpGrid(grid);
        grid.show(); // activation: students, marks, colours and counts
        benchmark::DoNotOptimize(grid.NumNotas());
        // Set inside the loop, so the reported value is the mark count of the last grid.
        state.counters["marks"] = grid.NumNotas();
    }
}
BENCHMARK(BM_MarkingGridOpen)->Unit(benchmark::kMillisecond);

static void BM_MarkingGridOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // Both statements are bound to 1, the value SetUpGrid gives IdGrupo and IdTarea; the sizes
        // are summed only to keep the results used.
        const ResultSet students = Select(QString::fromLatin1(kAlumnosGrupoSql), {1});
        const ResultSet marks = Select(QString::fromLatin1(kNotasTareaSql), {1});
        benchmark::DoNotOptimize(students.size() + marks.size());
    }
}
BENCHMARK(BM_MarkingGridOpen_Raw)->Unit(benchmark::kMillisecond);

static void BM_MarkingGridRefresh(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // Built and shown once outside the loop, so only the refresh is timed.
    frmEvaluar grid;
    SetUpGrid(grid);
    grid.show();
    for (auto _ : state) {
        grid.RefrescarNotas(); // what follows the mark dialog
        benchmark::DoNotOptimize(grid.NumNotas());
    }
}
BENCHMARK(BM_MarkingGridRefresh)->Unit(benchmark::kMillisecond);

static void BM_MarkingGridRefresh_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // Runs only the marks statement of the opening pair, to set beside RefrescarNotas.
        const ResultSet marks = Select(QString::fromLatin1(kNotasTareaSql), {1});
        benchmark::DoNotOptimize(marks.size());
    }
}
BENCHMARK(BM_MarkingGridRefresh_Raw)->Unit(benchmark::kMillisecond);
