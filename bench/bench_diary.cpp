// The class diary on the large year (10,000 entries): opening the list,
// filtering it, one progress step, and one week made from the timetable.
#include <QCalendarWidget>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "LargeYear.h"
#include "data/Database.h"
#include "data/Groups.h"
#include "diary/Diary.h"
#include "diary/frmDiarioClase.h"
#include "diary/frmDiarioCreaSemana.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

namespace {
// Shared by the window and raw filter benchmarks, so both search for the same text.
const QString kFiltro = QStringLiteral("tema 1");

// The list's opening queries: groups, subjects and every entry.
int OpenQueries()
{
    const ResultSet grupos = Select(ListaGruposSql());
    const ResultSet materias = Select(QStringLiteral("SELECT Id, Des FROM tblMaterias ORDER BY Id"));
    const ResultSet diario = ListaDiario({});
    // The sum depends on all three results, which gives DoNotOptimize a value that only running
    // the queries can produce.
    return grupos.size() + materias.size() + diario.size();
}

void RemoveMadeWeeks()
{
    // FillLargeYearDiary numbers its entries 1 to 10,000, so higher ids can only come from week
    // creation. Deleting them gives every iteration the same diary.
    Execute(QStringLiteral("DELETE FROM tblDiarioClase WHERE Id > 10000"));
}
} // namespace

static void BM_DiaryOpen(benchmark::State &state)
{
    // LargeYearOpen also reconnects when an earlier benchmark left the shared connection on
    // another year.
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // Built and shown inside the loop, so construction, activation and destruction are all
        // timed.
        frmDiarioClase list;
        list.show(); // activation: lists, entries, bands, merges, scroll to today
        benchmark::DoNotOptimize(list.rowCountLoaded());
        state.counters["entries"] = list.rowCountLoaded();
    }
}
BENCHMARK(BM_DiaryOpen)->Unit(benchmark::kMillisecond);

static void BM_DiaryOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenQueries());
}
BENCHMARK(BM_DiaryOpen_Raw)->Unit(benchmark::kMillisecond);

static void BM_DiaryFilter(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // The window is opened and the filter is typed before the loop, so only Filtrar is timed.
    frmDiarioClase list;
    list.show();
    list.txtFiltro->setText(kFiltro);
    for (auto _ : state) {
        list.Filtrar();
        benchmark::DoNotOptimize(list.rowCountLoaded());
    }
    state.counters["entries"] = list.rowCountLoaded();
}
BENCHMARK(BM_DiaryFilter)->Unit(benchmark::kMillisecond);

static void BM_DiaryFilter_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    DiaryFilter f;
    f.text = kFiltro;
    for (auto _ : state)
        benchmark::DoNotOptimize(ListaDiario(f).size());
}
BENCHMARK(BM_DiaryFilter_Raw)->Unit(benchmark::kMillisecond);

static void BM_DiaryStep(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    frmDiarioClase list;
    list.show();
    bool up = true;
    for (auto _ : state) {
        // Puts the current cell on the first row's Listo column, which is the cell CambiarListo
        // acts on.
        list.mshDatos->setCurrentCell(0, frmDiarioClase::cListo);
        list.CambiarListo(up); // the update and the full reload
        // Alternating the direction moves the first entry's level back and forth instead of always
        // in one direction.
        up = !up;
        benchmark::DoNotOptimize(list.rowCountLoaded());
    }
}
BENCHMARK(BM_DiaryStep)->Unit(benchmark::kMillisecond);

static void BM_DiaryStep_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    const ResultSet first = ListaDiario({});
    const int id = first.value(0, dId).toInt();
    int level = first.value(0, dListo).toInt();
    for (auto _ : state) {
        // Steps within 0 to 4, the range FillLargeYearDiary writes (i % 5): from 4 it goes to 3,
        // then back to 4.
        level = level < 4 ? level + 1 : level - 1;
        CambiarListoDiario(id, level);
        benchmark::DoNotOptimize(ListaDiario({}).size());
    }
}
BENCHMARK(BM_DiaryStep_Raw)->Unit(benchmark::kMillisecond);

static void BM_DiaryWeek(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // Every question the window asks during Crear is answered Yes; the handler is cleared after
    // the loop.
    SetMessageHandler([](const MessageRecord &) { return QMessageBox::Yes; });
    frmDiarioCreaSemana w;
    w.show();
    // 23/06/2027 lies after the last filled teaching day, 18/06/2027.
    w.mthFecha->setSelectedDate(QDate(2027, 6, 23));
    for (auto _ : state) {
        w.Crear();
        // The removal is left out of the timing.
        state.PauseTiming();
        RemoveMadeWeeks();
        state.ResumeTiming();
    }
    SetMessageHandler(nullptr);
}
BENCHMARK(BM_DiaryWeek)->Unit(benchmark::kMillisecond);

static void BM_DiaryWeek_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(SelectValue(QStringLiteral("SELECT COUNT(*) FROM tblHorarioDias")));
        // 21/06/2027 is the Monday of the week that holds the 23/06/2027 picked in the window
        // benchmark.
        benchmark::DoNotOptimize(CrearSemanaDiario(QDate(2027, 6, 21)));
        state.PauseTiming();
        RemoveMadeWeeks();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiaryWeek_Raw)->Unit(benchmark::kMillisecond);
