// The tutoring mark windows on the large year: the sheet's "&Filtrar" (60
// tutored students), a report card, the summary of evaluation 1 (900 rows
// by 12 codes) and one save there with its refill; each beside the same
// queries run raw.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "LargeYear.h"
#include "data/Database.h"
#include "data/Funciones.h"
#include "tutoring/TutorMarks.h"
#include "tutoring/frmTutoriaCuadro.h"
#include "tutoring/frmTutoriaNotas.h"
#include "tutoring/frmTutoriaNotasBoletin.h"
#include "ui/CellEditor.h"
#include "ui/Grid.h"
#include "ui/PictureButton.h"

namespace {
// Sends only a key press, with no release; sendEvent delivers it synchronously, so the widget's
// handler has run before this returns.
void PressEnter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

// Looks up the tblEvaluaciones key for the description built from i; i = 2 gives "2ª Avaliación".
int EvalKey(int i)
{
    return fCodigo(QStringLiteral("tblEvaluaciones"), QStringLiteral("Des"), QStringLiteral("Id"),
                   QStringLiteral("%1ª Avaliación").arg(i));
}
} // namespace

static void BM_TutorSheetFilter(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // Built and shown once; each iteration times only the Filtrar click and the grid it refills.
    frmTutoriaNotas w;
    w.show();
    for (auto _ : state) {
        w.cmdFiltrar->click();
        benchmark::DoNotOptimize(w.mshDatos->rowCount());
    }
    state.counters["rows"] = w.mshDatos->rowCount();
}
BENCHMARK(BM_TutorSheetFilter)->Unit(benchmark::kMillisecond);

static void BM_TutorSheetFilter_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        int keys = 0;
        // The three evaluation keys, summed only so that the lookups stay used.
        for (int i = 1; i <= 3; ++i)
            keys += EvalKey(i);
        const ResultSet students = Select(QLatin1String(kTutoredStudentsSql));
        // Bound to 1, the same value the description lookup below passes as its Id.
        const ResultSet marks = Select(QLatin1String(kSubjectMarksSql), {1});
        const QString des = fDescripcion(QStringLiteral("tblTutoriaMaterias"), QStringLiteral("Id"), QStringLiteral("Des"), 1);
        benchmark::DoNotOptimize(keys + students.size() + marks.size() + des.size());
    }
}
BENCHMARK(BM_TutorSheetFilter_Raw)->Unit(benchmark::kMillisecond);

static void BM_TutorCard(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // The fields are filled before show(), since activation fills the card; IdAlu 31 is the
        // student the raw queries bind.
        frmTutoriaNotasBoletin w;
        w.IdAlu = 31;
        w.Alumno = QStringLiteral("Apelido31 Pérez, Nome31");
        // TotEval matches the three names appended below.
        w.TotEval = 3;
        for (int i = 1; i <= 3; ++i)
            w.Evaluaciones << QStringLiteral("%1ª Avaliación").arg(i);
        w.show(); // activation: the card filled
        benchmark::DoNotOptimize(w.mshDatos->rowCount());
    }
}
BENCHMARK(BM_TutorCard)->Unit(benchmark::kMillisecond);

static void BM_TutorCard_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        int keys = 0;
        for (int i = 1; i <= 3; ++i)
            keys += EvalKey(i);
        const ResultSet subjects = Select(QLatin1String(kCardSubjectsSql), {31});
        const ResultSet marks = Select(QLatin1String(kStudentMarksSql), {31});
        benchmark::DoNotOptimize(keys + subjects.size() + marks.size());
    }
}
BENCHMARK(BM_TutorCard_Raw)->Unit(benchmark::kMillisecond);

static void BM_TutorSummary(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // Eval and IdEval name the same evaluation, once as text and once as a key.
        frmTutoriaCuadro w;
        w.Eval = QStringLiteral("1ª Avaliación");
        w.IdEval = 1;
        w.show(); // activation: the summary filled
        benchmark::DoNotOptimize(w.mshDatos->rowCount());
        state.counters["rows"] = w.mshDatos->rowCount();
    }
}
BENCHMARK(BM_TutorSummary)->Unit(benchmark::kMillisecond);

static void BM_TutorSummary_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    for (auto _ : state) {
        // Bound to 1, the IdEval the window is given.
        const ResultSet marks = Select(QLatin1String(kSummaryMarksSql), {1});
        benchmark::DoNotOptimize(marks.size());
    }
}
BENCHMARK(BM_TutorSummary_Raw)->Unit(benchmark::kMillisecond);

static void BM_TutorSummarySave(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // One window for the whole run; the untimed show() fills the summary before the first edit.
    frmTutoriaCuadro w;
    w.Eval = QStringLiteral("1ª Avaliación");
    w.IdEval = 1;
    w.show();
    // Drives the typed mark: ++i % 10 runs 1, 2, ..., 9, 0 and repeats, so each save writes a
    // value different from the one before.
    int i = 0;
    for (auto _ : state) {
        // Enter on a mark, a number typed, Enter: saved and the summary filled again.
        w.mshDatos->setCurrentCell(450, 5);
        // The cell at row 450, column 5 is chosen again each iteration just above, so this Enter
        // acts on the same mark every time.
        PressEnter(w.mshDatos);
        w.txtNota->setText(QString::number(++i % 10));
        PressEnter(w.txtNota);
        benchmark::DoNotOptimize(w.mshDatos->rowCount());
    }
    // After the run, an editor still open means the last Enter did not close it, and the run is
    // reported as an error.
    if (w.editor()->isOpen())
        state.SkipWithError("the editor stayed open");
}
BENCHMARK(BM_TutorSummarySave)->Unit(benchmark::kMillisecond);

static void BM_TutorSummarySave_Raw(benchmark::State &state)
{
    if (!LargeYearOpen()) {
        state.SkipWithError("cannot create the year");
        return;
    }
    // Read once, untimed, to take the label of row 450 and the code at position 3.
    const SummaryTable t = LeerCuadro(1);
    const QString label = t.labels.value(450);
    const QString code = t.codes.value(3);
    int i = 0;
    for (auto _ : state) {
        // Both ids are looked up again inside the timed loop, from the label in tblAlumnos and
        // from the code in tblTutoriaMaterias, with evaluation 1 between them.
        const MarkKey key{fCodigo(QStringLiteral("tblAlumnos"), QLatin1String(kApeComaNom), QStringLiteral("Id"), label), 1,
                          fCodigo(QStringLiteral("tblTutoriaMaterias"), QStringLiteral("Cod"), QStringLiteral("Id"), code)};
        // The same 1 to 9, then 0, cycle as the window benchmark, passed as a float.
        GuardarNotaTutoria(key, float(++i % 10));
        // Reads the summary's marks again to stand for the refill after a save.
        const ResultSet marks = Select(QLatin1String(kSummaryMarksSql), {1});
        benchmark::DoNotOptimize(marks.size());
    }
}
BENCHMARK(BM_TutorSummarySave_Raw)->Unit(benchmark::kMillisecond);
