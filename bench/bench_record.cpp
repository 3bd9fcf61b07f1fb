// The student record's marks on the large year: opening a record with its
// marks tab filled (every evaluation and subject, points, task types, final
// marks, recoveries and chart), the marks computation alone, and filling the
// print database for the printed record.
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "LargeYear.h"
#include "app/Setup.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Groups.h"
#include "students/FichaPrint.h"
#include "students/StudentMarks.h"
#include "students/frmAlumnosFicha.h"
#include "ui/Grid.h"

namespace {
// A student in the middle of the year.
constexpr int kStudent = 450;
} // namespace

static void BM_RecordOpenWithMarks(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    StudentCursor list;
    for (int i = 1; i <= 900; ++i)
        list.keys << i;
    for (auto _ : state) {
        list.pos = kStudent - 1;
        frmAlumnosFicha f;
        f.Estado = 1;
        f.Id = kStudent;
        f.rcAlumnos = &list;
        f.show(); // activation: personal data, marks, recoveries, final marks, chart
        state.counters["evalRows"] = f.mshEval->rowCount();
        state.counters["finalRows"] = f.mshFinal->rowCount();
    }
}
BENCHMARK(BM_RecordOpenWithMarks)->Unit(benchmark::kMillisecond);

// The statements the record runs when it opens on a student, through the
// data layer, results read: groups, the student's row, marks with their
// task types, final marks, recoveries and the chart's evaluations.
int RecordOpenQueries(int id)
{
    int rows = ListaGrupos().size();
    rows += Select(QStringLiteral("SELECT Ape, Nom, FecNac, FecMat, Dir, CP, Pob, Pro, Pais, Pai, "
                                  "TelPai, MailPai, Nai, TelNai, MailNai, MailAlu, Obs, Grupo, Foto "
                                  "FROM tblAlumnos WHERE Id = ?"),
                   {id})
                .size();
    StudentMarks m;
    m.load(id);
    rows += int(m.evalRows().size());
    rows += int(LoadFinals(id, EvalCellsOf(m.evalRows())).size());
    rows += int(LoadRecoveries(id).size());
    rows += int(YearEvaluations().size());
    return rows;
}

static void BM_RecordOpenWithMarks_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordOpenQueries(kStudent));
}
BENCHMARK(BM_RecordOpenWithMarks_Raw)->Unit(benchmark::kMillisecond);

static void BM_RecordMarksComputation(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        StudentMarks m;
        m.load(kStudent);
        const QList<FinalRow> finals = LoadFinals(kStudent, EvalCellsOf(m.evalRows()));
        benchmark::DoNotOptimize(finals.size());
        state.counters["evalRows"] = m.evalRows().size();
    }
}
BENCHMARK(BM_RecordMarksComputation)->Unit(benchmark::kMillisecond);

// The printed record's statements: the print database filled from the
// record's marks (the walk itself reads only the grids).
static void BM_RecordPrintWalk_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    StudentMarks m;
    m.load(kStudent);
    FichaData data = FichaFromMarks(m, LoadFinals(kStudent, EvalCellsOf(m.evalRows())));
    data.nom = QStringLiteral("Apellidos, Nombre");
    int details = 0;
    for (const FichaAval &a : data.avals)
        for (const FichaTipo &t : a.types)
            details += int(t.details.size());
    for (auto _ : state) {
        QString error;
        if (!FillPrintDatabase(data, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
    }
    state.counters["avalRows"] = data.avals.size();
    state.counters["taskRows"] = details;
}
BENCHMARK(BM_RecordPrintWalk_Raw)->Unit(benchmark::kMillisecond);

static void BM_RecordPrintWalk(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    if (!QFile::exists(PrintDatabasePath())) {
        state.SkipWithError("no print database");
        return;
    }
    SetPrintPauseMs(0);
    // The report window, when it opens, is closed at once: only the walk
    // of the grids and the filling are timed.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    closer.start(0);
    StudentCursor list;
    list.keys << kStudent;
    list.pos = 0;
    frmAlumnosFicha f;
    f.Estado = 1;
    f.Id = kStudent;
    f.rcAlumnos = &list;
    f.show();
    for (auto _ : state)
        f.cmdInforme_Click();
}
BENCHMARK(BM_RecordPrintWalk)->Unit(benchmark::kMillisecond);
