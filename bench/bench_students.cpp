// The student windows on the large year: opening the list of 900 students,
// filtering it, and opening one student's record.
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "LargeYear.h"
#include "app/Setup.h"
#include "data/Connection.h"
#include "students/Students.h"
#include "students/frmAlumnos.h"
#include "students/frmAlumnosFicha.h"


static void BM_StudentListOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        frmAlumnos list;
        list.show(); // activation: the list loaded, the grid filled and laid out
        benchmark::DoNotOptimize(list.rowCountLoaded());
        state.counters["students"] = list.rowCountLoaded();
    }
}
BENCHMARK(BM_StudentListOpen)->Unit(benchmark::kMillisecond);

// The list's one statement, results read.
static void BM_StudentListOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ListaAlumnos(QString()).size());
}
BENCHMARK(BM_StudentListOpen_Raw)->Unit(benchmark::kMillisecond);

static void BM_StudentListFilter(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    frmAlumnos list;
    list.show();
    // "Grupo 1" matches the group label of groups 1 and 10..19: 330 students.
    list.txtFiltro->setText(QStringLiteral("grupo 1"));
    for (auto _ : state) {
        list.AbrirDatos();
        benchmark::DoNotOptimize(list.rowCountLoaded());
    }
    state.counters["students"] = list.rowCountLoaded();
}
BENCHMARK(BM_StudentListFilter)->Unit(benchmark::kMillisecond);

static void BM_StudentListFilter_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ListaAlumnos(QStringLiteral("grupo 1")).size());
}
BENCHMARK(BM_StudentListFilter_Raw)->Unit(benchmark::kMillisecond);

static void BM_StudentRecordOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    StudentCursor cursor;
    for (int i = 1; i <= 900; ++i)
        cursor.keys << i;
    for (auto _ : state) {
        cursor.pos = 449;
        frmAlumnosFicha record;
        record.Estado = 1;
        record.Id = 450;
        record.rcAlumnos = &cursor;
        record.show(); // activation: groups, the student and the other tabs loaded
        benchmark::DoNotOptimize(record.storedApe());
    }
}
BENCHMARK(BM_StudentRecordOpen)->Unit(benchmark::kMillisecond);

// The same statements as the record's own benchmark (bench_record.cpp).
int RecordOpenQueries(int id);

static void BM_StudentRecordOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordOpenQueries(450));
}
BENCHMARK(BM_StudentRecordOpen_Raw)->Unit(benchmark::kMillisecond);
