// The tutoring windows on the large year: the meetings list (1,800 meetings)
// opened and filtered by a student's name, and the incident list (4,500
// incidents) opened and filtered by a group label that matches about a third.
#include <QDate>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "LargeYear.h"
#include "data/Clock.h"
#include "tutoring/Meetings.h"
#include "tutoring/frmIncidencias.h"
#include "tutoring/frmTutoriaCitas.h"

namespace {
const QString kMeetingFilter = QStringLiteral("nome12");    // Nome12, Nome120..129: 22 meetings
const QString kIncidentFilter = QStringLiteral("grupo 1");  // groups 1 and 10..19: 1,650 incidents

// What the meetings list reads on opening: its default range.
ResultSet defaultMeetings(const QString &text)
{
    // The upper bound is taken from Today(), so the range reaches the end of the clock's current
    // year; the text is passed on unchanged and the last argument is fixed to false.
    return ListaCitas(QDate(2001, 1, 1), QDate(Today().year(), 12, 31), text, false);
}

// Walks every row and sums the values in each, so all rows are read; 22 rows of 6 values return
// 132.
int readAll(const ResultSet &rs)
{
    int n = 0;
    for (const QVariantList &row : rs.rows)
        n += int(row.size());
    return n;
}
} // namespace

// A new window per iteration, so the query, the grid filling and the destruction are all timed;
// the counter keeps the last row count.
static void BM_MeetingListOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        frmTutoriaCitas list;
        list.show(); // activation: the query, the grid shaped, filled and coloured
        benchmark::DoNotOptimize(list.rowCountLoaded());
        state.counters["meetings"] = list.rowCountLoaded();
    }
}
BENCHMARK(BM_MeetingListOpen)->Unit(benchmark::kMillisecond);

static void BM_MeetingListOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // With an empty text, this is the same default range the window reads on opening.
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(defaultMeetings(QString())));
}
BENCHMARK(BM_MeetingListOpen_Raw)->Unit(benchmark::kMillisecond);

static void BM_MeetingListFilter(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // Opened and given the filter text once, untimed; each iteration times only Filtrar reading
    // again with that text.
    frmTutoriaCitas list;
    list.show();
    list.txtFiltro->setText(kMeetingFilter);
    for (auto _ : state) {
        list.Filtrar();
        benchmark::DoNotOptimize(list.rowCountLoaded());
    }
    // Read after the loop, from the last Filtrar.
    state.counters["meetings"] = list.rowCountLoaded();
}
BENCHMARK(BM_MeetingListFilter)->Unit(benchmark::kMillisecond);

static void BM_MeetingListFilter_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // The same range with kMeetingFilter, the raw side of Filtrar.
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(defaultMeetings(kMeetingFilter)));
}
BENCHMARK(BM_MeetingListFilter_Raw)->Unit(benchmark::kMillisecond);

static void BM_IncidentListOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // Built fresh each iteration, like the meetings list.
        frmIncidencias list;
        list.show(); // activation: the query, the grid shaped and filled
        benchmark::DoNotOptimize(list.rowCountLoaded());
        state.counters["incidents"] = list.rowCountLoaded();
    }
}
BENCHMARK(BM_IncidentListOpen)->Unit(benchmark::kMillisecond);

static void BM_IncidentListOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // The incident statement with an empty text, each returned row read through readAll.
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(ListaIncidencias(QString())));
}
BENCHMARK(BM_IncidentListOpen_Raw)->Unit(benchmark::kMillisecond);

static void BM_IncidentListFilter(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // Set up once outside the loop; only Filtrar with kIncidentFilter is timed.
    frmIncidencias list;
    list.show();
    list.txtFiltro->setText(kIncidentFilter);
    for (auto _ : state) {
        list.Filtrar();
        benchmark::DoNotOptimize(list.rowCountLoaded());
    }
    state.counters["incidents"] = list.rowCountLoaded();
}
BENCHMARK(BM_IncidentListFilter)->Unit(benchmark::kMillisecond);

static void BM_IncidentListFilter_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // The same filter text passed straight to ListaIncidencias.
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(ListaIncidencias(kIncidentFilter)));
}
BENCHMARK(BM_IncidentListFilter_Raw)->Unit(benchmark::kMillisecond);
