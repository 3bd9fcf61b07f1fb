// Rubrics on the large year: a task's activities, the rubric marking of one
// mark, the copy list of type 1 in this year and in another year's copy of
// it, copying 8 activities, and a task's chart. Each window is paired with
// its raw queries (BM_X_Raw).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <memory>
#include <benchmark/benchmark.h>

#include "LargeYear.h"
#include "base/Globals.h"
#include "data/Database.h"
#include "data/Funciones.h"
#include "marks/frmEvaluarNotaRubrica.h"
#include "marks/frmGraficoRubrica.h"
#include "marks/frmRubricas.h"
#include "marks/frmTareasRubrica.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

namespace {
// Task 1 is the first task FillLargeYear writes: group 1, i = 0, so type 1. It therefore has the 8
// rubric activities and one mark for each of the group's 30 students.
constexpr int kTask = 1;      // a task of type 1: 8 activities, 30 marks
// Mark ids 1 to 30 belong to task 1, so this is student 15's mark on it.
constexpr int kMark = 15;     // one of its marks
// Task 2 is i = 1, so type 2. FillLargeYearRubrics only adds activities to type 1, so this task
// starts with none.
constexpr int kReceiver = 2;  // a task of type 2, without a rubric
// Used as a folder name under gRuta.
const QString kOtherYear = QStringLiteral("2025-26");

// Appended after each WHERE or GROUP BY. It sorts by Num with the ES collation, with Id as the
// tie-break, so equal numbers keep a fixed order.
const QString kOrder = QStringLiteral(" ORDER BY tblTareasRubrica.Num COLLATE ES, tblTareasRubrica.Id");
// Inner joins, so a task missing its type, subject, group, course or level drops out of any list
// built on these joins.
const QString kTaskJoins = QStringLiteral(
    " FROM ((((tblTareas INNER JOIN tblTareasTipos ON tblTareas.IdTip = tblTareasTipos.Id)"
    " INNER JOIN tblMaterias ON tblTareas.IdMat = tblMaterias.Id)"
    " INNER JOIN tblGrupos ON tblTareas.IdGru = tblGrupos.Id)"
    " INNER JOIN tblCursos ON tblGrupos.IdCurso = tblCursos.Id)"
    " INNER JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id");

// The large year copied under another year's name, once.
bool OtherYearReady()
{
    // Opening the large year first sets gRuta and gRutaBD, which the paths below are built from.
    if (!LargeYearOpen())
        return false;
    // The copy is made once per folder and then reused. It holds whatever the year's file
    // contained when it was copied.
    const QString path = gRuta + QLatin1Char('/') + kOtherYear + QStringLiteral("/Xestion.mdb");
    if (QFile::exists(path))
        return true;
    QDir().mkpath(gRuta + QLatin1Char('/') + kOtherYear);
    // The result of the copy decides the return value; the check above ensures the destination
    // does not exist yet.
    return QFile::copy(gRutaBD, path);
}

// Runs on the connection passed in, so the same code lists the current year or the read-only other
// year.
int ListRaw(const QSqlDatabase &db)
{
    // Finds the type id of the first task whose type is named "Tipo 1", compared without case.
    const ResultSet tipo = Select(QStringLiteral("SELECT tblTareas.IdTip, tblTareasTipos.Des") + kTaskJoins
                                      + QStringLiteral(" WHERE tblTareasTipos.Des = ? COLLATE NOCASEU ORDER BY tblTareas.Id LIMIT 1"),
                                  {QStringLiteral("Tipo 1")}, db);
    // Lists the tasks of that type that have at least one rubric activity. In the large year these
    // are all 600 type 1 tasks (30 groups × 4 subjects × 5).
    const ResultSet tareas = Select(
        QStringLiteral("SELECT tblTareas.Id, tblTareas.Des, tblMaterias.Des, IFNULL(tblCursos.Des, '') || ' ' || "
                       "IFNULL(tblNiveles.Des, '') || ' - ' || IFNULL(tblGrupos.Des, ''), "
                       "(SELECT tblEvaluaciones.Des FROM tblEvaluaciones WHERE tblEvaluaciones.Id = tblTareas.IdEva)")
            + kTaskJoins
            + QStringLiteral(" WHERE tblTareas.IdTip = ? AND EXISTS (SELECT 1 FROM tblTareasRubrica "
                             "WHERE tblTareasRubrica.IdTarea = tblTareas.Id) ORDER BY tblTareas.Id"),
        {tipo.value(0, 0)}, db);
    return tareas.size();
}

void RemoveCopies()
{
    // Task kReceiver has no activities of its own, so deleting all of its rows restores the year
    // after a copy.
    Execute(QStringLiteral("DELETE FROM tblTareasRubrica WHERE IdTarea = ?"), {kReceiver});
}

// Every question answered Yes, every notice recorded and dismissed.
struct AnswerYes
{
    // Installed for the object's lifetime; the destructor removes it again, so later benchmarks
    // get the normal message handling.
    AnswerYes() { SetMessageHandler([](const MessageRecord &) { return QMessageBox::Yes; }); }
    ~AnswerYes() { SetMessageHandler(nullptr); }
};
} // namespace

static void BM_TaskRubricOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // A new window every iteration, so opening, loading and destruction are all timed.
    for (auto _ : state) {
        frmTareasRubrica w;
        w.IdTarea = kTask;
        w.show();
        state.counters["rows"] = w.mshDatos->rowCount();
    }
}
BENCHMARK(BM_TaskRubricOpen)->Unit(benchmark::kMillisecond);

static void BM_TaskRubricOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // Returns the 8 activities of task 1.
        const ResultSet rs = Select(QStringLiteral("SELECT Id, Num, Des, Por, Max FROM tblTareasRubrica WHERE IdTarea = ?") + kOrder,
                                    {kTask});
        state.counters["rows"] = rs.size();
    }
}
BENCHMARK(BM_TaskRubricOpen_Raw)->Unit(benchmark::kMillisecond);

static void BM_RubricMarkingOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        frmEvaluarNotaRubrica w;
        w.IdTarea = kTask;
        w.IdNota = kMark;
        w.NotaMaxTarea = 10;
        w.show();
        state.counters["rows"] = w.mshDatos->rowCount();
    }
}
BENCHMARK(BM_RubricMarkingOpen)->Unit(benchmark::kMillisecond);

static void BM_RubricMarkingOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        const ResultSet rs = Select(
            QStringLiteral("SELECT tblTareasRubrica.Id, tblTareasRubrica.Num, tblTareasRubrica.Des, tblTareasRubrica.Cri, "
                           "tblTareasRubrica.Por, tblTareasRubrica.Max, "
                           "(SELECT tblNotasRubrica.Valor FROM tblNotasRubrica WHERE tblNotasRubrica.IdNota = ? "
                           "AND tblNotasRubrica.IdActividad = tblTareasRubrica.Id ORDER BY tblNotasRubrica.Id LIMIT 1) "
                           "FROM tblTareasRubrica WHERE tblTareasRubrica.IdTarea = ?")
                + kOrder,
            {kMark, kTask});
        // Columns 4, 5 and 6 are Por, Max and the mark's value from the subquery; a missing value
        // reads as 0.
        float total = 0;
        for (const QVariantList &r : rs.rows)
            total += fNotaPonderada(r.at(4).toFloat(), quint8(r.at(5).toInt()), quint8(r.at(6).toInt()), 10);
        // Keeps the weighted sum, so the loop cannot be dropped.
        benchmark::DoNotOptimize(total);
        state.counters["rows"] = rs.size();
    }
}
BENCHMARK(BM_RubricMarkingOpen_Raw)->Unit(benchmark::kMillisecond);

static void BM_RubricCopyList(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // The receiver is a type 2 task, and TipoTarea names type 1 as the type whose rubrics are
    // listed.
    for (auto _ : state) {
        frmRubricas w;
        w.IdTarea = kReceiver;
        w.TipoTarea = QStringLiteral("Tipo 1");
        w.show();
        state.counters["rows"] = w.mshDatos->rowCount();
    }
}
BENCHMARK(BM_RubricCopyList)->Unit(benchmark::kMillisecond);

static void BM_RubricCopyList_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state)
        state.counters["rows"] = ListRaw(gCn());
}
BENCHMARK(BM_RubricCopyList_Raw)->Unit(benchmark::kMillisecond);

static void BM_RubricCopyListOtherYear(benchmark::State &state)
{
    if (!OtherYearReady()) {
        state.SkipWithError("cannot create the years");
        return;
    }
    for (auto _ : state) {
        // Building and showing the window is paused, so only loading the other year and listing
        // its tasks is timed.
        state.PauseTiming();
        auto w = std::make_unique<frmRubricas>();
        w->IdTarea = kReceiver;
        w->TipoTarea = QStringLiteral("Tipo 1");
        w->show();
        state.ResumeTiming();
        // Opening that year read-only and listing its tasks.
        w->txtCurso->setText(kOtherYear);
        // -1 in the counter marks a failed load.
        const bool ok = w->CargarMDBAnterior();
        state.counters["rows"] = ok ? w->mshDatos->rowCount() : -1;
        state.PauseTiming();
        // Destroying the window is also left out of the timing.
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RubricCopyListOtherYear)->Unit(benchmark::kMillisecond);

static void BM_RubricCopyListOtherYear_Raw(benchmark::State &state)
{
    if (!OtherYearReady()) {
        state.SkipWithError("cannot create the years");
        return;
    }
    const QString path = gRuta + QLatin1Char('/') + kOtherYear + QStringLiteral("/Xestion.mdb");
    for (auto _ : state) {
        // A read-only connection under its own name is opened in every iteration, so the open is
        // timed each time.
        const QSqlDatabase db = OpenDatabase(path, QStringLiteral("bench-other-year"), OpenMode::ReadOnly);
        state.counters["rows"] = ListRaw(db);
        state.PauseTiming();
        // Closed while paused, so the next iteration opens it afresh.
        CloseDatabase(QStringLiteral("bench-other-year"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RubricCopyListOtherYear_Raw)->Unit(benchmark::kMillisecond);

static void BM_RubricCopy(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // Answers the copy's question and dismisses its notice, for as long as the benchmark runs.
    AnswerYes yes;
    frmRubricas w;
    w.IdTarea = kReceiver;
    w.TipoTarea = QStringLiteral("Tipo 1");
    w.show();
    for (auto _ : state) {
        // Enter on the first listed task: the question, the copy, the notice.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.mshDatos, &enter);
        state.PauseTiming();
        // Counted while paused. RemoveCopies then empties the receiver again, so every iteration
        // copies into a task with no activities.
        state.counters["copied"] = SelectValue(QStringLiteral("SELECT COUNT(*) FROM tblTareasRubrica WHERE IdTarea = ?"),
                                               {kReceiver}).toInt();
        RemoveCopies();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RubricCopy)->Unit(benchmark::kMillisecond);

static void BM_RubricCopy_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // Reads task 1's activities in id order, the order the copies are inserted in.
        const ResultSet rs = Select(QStringLiteral("SELECT Num, Des, Por, Max, Cri FROM tblTareasRubrica WHERE IdTarea = ? ORDER BY Id"),
                                    {kTask});
        {
            // All of one copy's inserts are committed together.
            Transaction tx;
            // Each row asks fNuevoCodigo for its Id and stores Num as a string.
            for (const QVariantList &a : rs.rows)
                Execute(QStringLiteral("INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Des, Por, Max, Cri) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {fNuevoCodigo(QStringLiteral("tblTareasRubrica"), QStringLiteral("Id")), kReceiver,
                         a.at(0).toString(), a.at(1), a.at(2), a.at(3), a.at(4)});
            tx.commit();
        }
        state.PauseTiming();
        state.counters["copied"] = rs.size();
        RemoveCopies();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RubricCopy_Raw)->Unit(benchmark::kMillisecond);

static void BM_RubricChartOpen(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        frmGraficoRubrica w;
        w.IdTarea = kTask;
        w.show();
        // The chart's labels count its bars, one per activity.
        state.counters["bars"] = w.etiquetas().size();
    }
}
BENCHMARK(BM_RubricChartOpen)->Unit(benchmark::kMillisecond);

static void BM_RubricChartOpen_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // Averages each activity's values on a 0 to 10 scale. The CAST avoids integer division: a
        // value of 3 out of 6 gives 5.0, not 0. Max <> 0 keeps zero divisors out; here maximums
        // run from 4 to 8.
        const ResultSet rs = Select(
            QStringLiteral("SELECT tblTareasRubrica.Id, tblTareasRubrica.Num, "
                           "AVG(CAST(tblNotasRubrica.Valor AS REAL) / tblNotasRubrica.Max * 10) AS Valor10 "
                           "FROM (tblNotas INNER JOIN tblNotasRubrica ON tblNotas.Id = tblNotasRubrica.IdNota) "
                           "INNER JOIN tblTareasRubrica ON tblNotasRubrica.IdActividad = tblTareasRubrica.Id "
                           "WHERE tblNotas.IdTarea = ? AND tblNotasRubrica.Max <> 0 "
                           "GROUP BY tblTareasRubrica.Id, tblTareasRubrica.Num")
                + kOrder,
            {kTask});
        // One row per activity of task 1, so 8 bars.
        state.counters["bars"] = rs.size();
    }
}
BENCHMARK(BM_RubricChartOpen_Raw)->Unit(benchmark::kMillisecond);
