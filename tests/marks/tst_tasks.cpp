// The task list, the task record and the marking grid: order and filters of
// the list, edits found again, deletions with everything that hangs from a
// task or mark, the record's checks and keys, and the grid's colours, band
// counts, refreshes, sorting and the windows it opens.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "TestKit.h"
#include "base/Globals.h"
#include "data/Numbers.h"
#include "marks/MarkBox.h"
#include "marks/Tasks.h"
#include "marks/frmEvaluar.h"
#include "marks/frmEvaluarNota.h"
#include "marks/frmTareas.h"
#include "marks/frmTareasFicha.h"
#include "marks/frmTareasRubrica.h"
#include "reports/frmInforme.h"
#include "students/frmAlumnosFicha.h"
#include "ui/MemoBox.h"
#include "ui/PictureButton.h"

namespace {
// Level "ESO", course "1º", groups A and B of it and C whose course is
// missing; types "Exame" 0-10 and "Traballo" 0-100; six tasks.
void SeedTasks(const TestYear &y)
{
    y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')");
    y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1)");
    // Group C points at course 99, which has no row in tblCursos; the list tests rely on this to
    // show that task 5 never appears although group C is offered.
    y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso) VALUES (1, 'A', 1), (2, 'B', 1), (3, 'C', 99)");
    y.exec("INSERT INTO tblTareasTipos (Id, Des, Min, Max) VALUES (1, 'Exame', 0, 10), (2, 'Traballo', 0, 100)");
    y.exec("INSERT INTO tblEvaluaciones (Id, Des) VALUES (1, '1ª Avaliación'), (2, '2ª Avaliación')");
    y.exec("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Lingua'), (2, 'Matemáticas')");
    // Tasks 2, 4, 5 and 6 have Fin 0 and are the pending ones; task 2 is the only one with Nota 0;
    // "Caderno 100%" is the only description holding a percent sign, which the filter rows use to
    // show that '%' is matched literally.
    y.exec("INSERT INTO tblTareas (Id, Des, FecIni, FecFin, IdTip, IdEva, IdGru, IdMat, Nota, Fin) VALUES "
           "(1, 'Redacción', '2025-10-06', '2025-10-20', 1, 1, 1, 1, 1, 1),"
           "(2, 'Caderno 100%', '2025-11-03', NULL, 2, 1, 1, 2, 0, 0),"
           "(3, 'Problemas', NULL, NULL, 2, 2, 2, 2, 1, 1),"
           "(4, 'Exposición oral', '2025-11-03', NULL, 2, 1, 2, 1, 1, 0),"
           "(5, 'Tarefa do C', '2025-12-01', NULL, 1, 1, 3, 1, 1, 0),"
           "(6, 'Proba final', NULL, NULL, 1, 2, 2, 2, 1, 0)");
}

// Selects the entry whose text matches exactly; a missing text records a failure that names it and
// leaves the combo unchanged.
void Pick(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
}

// Returns every item text in combo order, whatever the current index is.
QStringList ComboTexts(const QComboBox *combo)
{
    QStringList t;
    for (int i = 0; i < combo->count(); ++i)
        t << combo->itemText(i);
    return t;
}

// Reads the first value of the query as an int, for the COUNT(*) checks below.
int Count(const QString &sql)
{
    return SelectValue(sql).toInt();
}

// An invalid QColor means the cell has no item or no background role set, so callers compare with
// QColor() to mean "not coloured".
QColor CellColour(const Grid *g, int row, int column)
{
    const QTableWidgetItem *it = g->item(row, column);
    const QVariant v = it ? it->data(Qt::BackgroundRole) : QVariant();
    return v.isValid() ? v.value<QBrush>().color() : QColor();
}

// The marking grid's fixture: task 1 (Exame, Max 10) of group A with eleven
// students, two without a mark, and a mark of a student now in group B.
struct MarkingYear
{
    // Built first, so the seeded year is in place before the log and the students below.
    TestYear year;
    MessageLog log;
    MarkingYear()
    {
        SeedTasks(year);
        // The first two surnames share "RUIZ", so the sort order shows whether surnames and name
        // are compared as one text.
        const char *students[][2] = {{"RUIZ", "ZOE"},  {"RUIZ ABAD", "ANA"}, {"Álvarez", "Xan"}, {"Bea", "Uxía"},
                                     {"Castro", "Iago"}, {"Dopazo", "Lois"}, {"Eiras", "Noa"},  {"Fraga", "Sara"},
                                     {"Gil", "Brais"},  {"Hermida", "Antía"}, {"Iglesias", "Roi"}};
        // Students get keys 1 to 11 in array order, all in group 1.
        for (int i = 0; i < 11; ++i)
            year.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (?, ?, ?, 1)",
                      {i + 1, QString::fromUtf8(students[i][0]), QString::fromUtf8(students[i][1])});
        // Student 12 sits in group B, so the group-A grid never lists them even though they hold a
        // mark on task 1.
        year.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (12, 'Saíu', 'Eva', 2)");
        // Students 10 and 11 have no mark; 12 left the group.
        const double marks[] = {0, 3, 4.9995, 5, 5.995, 6.5, 8.995, 9, 10};
        // Mark i+1 goes to student i+1 with observation "obs i+1"; the values sit on or just under
        // band edges (4.9995, 5.995, 8.995) to show where colour and count differ.
        for (int i = 0; i < 9; ++i)
            year.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota, Obs) VALUES (?, 1, ?, ?, ?)",
                      {i + 1, i + 1, marks[i], QStringLiteral("obs %1").arg(i + 1)});
        // This leaver's mark makes ten marks on task 1 against eleven listed students, which is
        // where "10/11" in the counts comes from.
        year.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES (10, 1, 12, 7)");
        // Rubric values hang from marks 3 and 4, so deleting mark 3 must remove rubric row 1 and
        // leave row 2.
        year.exec("INSERT INTO tblNotasRubrica (Id, IdNota, IdActividad, Max, Valor) VALUES (1, 3, 1, 10, 5), "
                  "(2, 4, 1, 10, 5)");
    }
};

// Task, group and maximum are set before show(), so they are in place when the window opens; the
// header is the same one the task list builds for task 1. Returns false if the window never
// becomes active.
bool Open(frmEvaluar &w, int task, int group, int max)
{
    w.IdTarea = task;
    w.IdGrupo = group;
    w.ValorMaximo = qint16(max);
    w.setHeader(QStringLiteral(" Exame | Evaluación: 1ª Avaliación | Materia: Lingua | Grupo: 1º ESO A"));
    w.show();
    return QTest::qWaitForWindowActive(&w);
}

// Row of the student with that key in the marking grid.
int RowOf(const frmEvaluar &w, int student)
{
    // Column 1 of the grid holds student keys; -1 when the student is not listed.
    return int(ColumnTexts(w.mshDatos, 1).indexOf(QString::number(student)));
}

// Row 0 of the statistics grid: five band cells in the order IN, SF, BE, NT, SB, then marks over
// listed students.
QStringList Counts(const frmEvaluar &w)
{
    QStringList t;
    for (int c = 0; c < 6; ++c)
        t << w.mshEstatistica->text(0, c);
    return t;
}
} // namespace

class TestTasks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test, so colour-dependent results never depend on what an earlier test
    // left in gColor.
    void init() { gColor = QStringLiteral("12632256"); }

    // ---- task list ------------------------------------------------------

    void listShowsEveryListableTaskNewestFirst()
    {
        ListOnYear<frmTareas> t;
        SeedTasks(t.year);
        QVERIFY(t.open());
        frmTareas &w = t.w;
        // Task 5's group has no course: never listed, though its group is offered.
        QCOMPARE(ColumnTexts(w.mshDatos, 10), (QStringList{"4", "2", "1", "6", "3"}));
        QCOMPARE(w.lblInfo->text(), QStringLiteral("Se han encontrado 5 tareas"));
        // Group labels are course, level and letter; group C has no course, so its label is two
        // spaces before the letter.
        QCOMPARE(ComboTexts(w.cmbGrupo), (QStringList{"TODOS", "1º ESO A", "1º ESO B", "  C"}));
        QCOMPARE(ComboTexts(w.cmbMateria), (QStringList{"TODAS", "Lingua", "Matemáticas"}));
        QVERIFY(w.txtFiltro->hasFocus());
        QVERIFY(!w.chpPendientes->isChecked());
        QVERIFY(w.cmdRubrica->isEnabled());
        QVERIFY(w.mshDatos->wheelEnabled());

        // With the order above, task 1 is the third row.
        const int r = 2; // task 1
        QStringList row;
        for (int c = 1; c <= 9; ++c)
            row << w.mshDatos->text(r, c);
        // Columns 1 to 9 are type, evaluation, group, subject, description, start, end, the Nota
        // flag and the Fin flag; dates are shown as dd/MM/yyyy.
        QCOMPARE(row, (QStringList{"Exame", "1ª Avaliación", "1º ESO A", "Lingua", "Redacción", "06/10/2025",
                                   "20/10/2025", "SÍ", "SÍ"}));
        // Row 0 is task 4 (Nota 1) and row 1 is task 2 (Fin 0).
        QCOMPARE(w.mshDatos->text(0, 8), QStringLiteral("SÍ"));
        QCOMPARE(w.mshDatos->text(1, 9), QStringLiteral("NO"));
        // Row 3 is task 6, which has no start date, so the cell is empty rather than a placeholder
        // date.
        QCOMPARE(w.mshDatos->text(3, 6), QString()); // undated
        QCOMPARE(w.mshDatos->horizontalHeaderItem(7)->text(), QStringLiteral("FIN"));
        QCOMPARE(w.mshDatos->horizontalHeaderItem(9)->text(), QStringLiteral("FIN"));
        // Columns 10 to 14 carry keys and the maximum for the buttons and are never shown.
        for (int c = 10; c <= 14; ++c)
            QVERIFY(w.mshDatos->isColumnHidden(c));
        // Task 1 is of type "Exame", whose Max is 10.
        QCOMPARE(w.mshDatos->text(2, 14), QStringLiteral("10")); // the type's Max
        QCOMPARE(w.mshDatos->item(0, 1)->font().pointSize(), 9);
        // The header is built from the cells of the given row and is the same text the marking
        // grid and rubric receive.
        QCOMPARE(w.TaskHeader(2), QStringLiteral(" Exame | Evaluación: 1ª Avaliación | Materia: Lingua | Grupo: 1º ESO A"));

        // Widths are shares of the grid.
        w.resize(w.width() + 300, w.height());
        // QTRY waits for the resize to reach the layout; column 4 must be 18% of the viewport,
        // within one pixel of integer rounding.
        QTRY_VERIFY(std::abs(w.mshDatos->columnWidth(4) - w.mshDatos->viewport()->width() * 18 / 100) <= 1);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("none") << "TODOS" << "TODAS" << "" << false << QStringList{"4", "2", "1", "6", "3"};
        QTest::newRow("group") << "1º ESO A" << "TODAS" << "" << false << QStringList{"2", "1"};
        // Group C has no course, so its only task is excluded even when C is picked.
        QTest::newRow("group without course") << "  C" << "TODAS" << "" << false << QStringList{};
        QTest::newRow("subject") << "TODOS" << "Matemáticas" << "" << false << QStringList{"2", "6", "3"};
        // The text matches the type name regardless of case and also finds the undated task 6.
        QTest::newRow("type alone, undated too") << "TODOS" << "TODAS" << "EXAME" << false << QStringList{"1", "6"};
        // Tasks 6 and 3 are the only ones in the second evaluation.
        QTest::newRow("evaluation") << "TODOS" << "TODAS" << "2ª aval" << false << QStringList{"6", "3"};
        // The text matches the group label "1º ESO B", which holds tasks 4, 6 and 3.
        QTest::newRow("group label") << "TODOS" << "TODAS" << "eso b" << false << QStringList{"4", "6", "3"};
        // No description, type, evaluation or group label contains "Lingua", so nothing is found.
        QTest::newRow("subject name not searched") << "TODOS" << "TODAS" << "Lingua" << false << QStringList{};
        // Only "Caderno 100%" holds '%', so the character is not taken as a LIKE wildcard.
        QTest::newRow("percent is literal") << "TODOS" << "TODAS" << "%" << false << QStringList{"2"};
        // No searched text holds an underscore, so it matches nothing instead of any single
        // character.
        QTest::newRow("underscore is literal") << "TODOS" << "TODAS" << "_" << false << QStringList{};
        // A quote in the text finds nothing and, as the empty-list branch checks, raises no
        // message.
        QTest::newRow("apostrophe") << "TODOS" << "TODAS" << "o'" << false << QStringList{};
        // Pending means Fin 0; task 5 stays out because of its group.
        QTest::newRow("pending") << "TODOS" << "TODAS" << "" << true << QStringList{"4", "2", "6"};
        // All four filters together leave only task 6 (group B, Matemáticas, "ESO" in its group
        // label, Fin 0).
        QTest::newRow("all four") << "1º ESO B" << "Matemáticas" << "ESO" << true << QStringList{"6"};
        QTest::newRow("subject and text") << "TODOS" << "Lingua" << "oral" << false << QStringList{"4"};
    }

    void filters()
    {
        QFETCH(QString, group);
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(bool, pending);
        QFETCH(QStringList, keys);
        ListOnYear<frmTareas> t;
        SeedTasks(t.year);
        QVERIFY(t.open());
        frmTareas &w = t.w;
        Pick(w.cmbGrupo, group);
        Pick(w.cmbMateria, subject);
        w.txtFiltro->setText(text);
        w.chpPendientes->setChecked(pending);
        w.cmdFiltrar->click();
        // A blank row would give one empty key, so an empty expectation is compared directly.
        QCOMPARE(keys.isEmpty() ? QStringList{} : ColumnTexts(w.mshDatos, 10), keys);
        QCOMPARE(w.lblInfo->text(), QStringLiteral("Se han encontrado %1 tareas").arg(keys.size()));
        if (keys.isEmpty()) {
            // One blank row under blank headers, which no button acts on.
            QCOMPARE(w.mshDatos->rowCount(), 1);
            QCOMPARE(w.mshDatos->horizontalHeaderItem(1)->text(), QString());
            // Each button is clicked on the blank row; the log check after them shows none of them
            // asks or reports anything.
            w.cmdBorrar->click();
            w.cmdEditar->click();
            w.cmdEvaluacion->click();
            QVERIFY(t.log.messages.isEmpty());
        }
    }

    void pickingReloadsAtOnceAndEnterFilters()
    {
        ListOnYear<frmTareas> t;
        SeedTasks(t.year);
        QVERIFY(t.open());
        frmTareas &w = t.w;
        // Changing the entry in code does not reload; a user's pick does.
        w.cmbGrupo->setCurrentIndex(1);
        QCOMPARE(w.rows().size(), 5);
        // Emitting activated stands in for the user's pick and reloads at once with group A: tasks
        // 2 and 1.
        emit w.cmbGrupo->activated(1);
        QCOMPARE(ColumnTexts(w.mshDatos, 10), (QStringList{"2", "1"}));
        // "Pendientes" waits for the next reload.
        w.chpPendientes->setChecked(true);
        QCOMPARE(w.rows().size(), 2);
        w.txtFiltro->setFocus();
        QTest::keyClicks(w.txtFiltro, QStringLiteral("caderno"));
        // Return in the text box filters with "caderno" and the pending box now applied, which
        // leaves task 2 (Fin 0).
        QTest::keyClick(w.txtFiltro, Qt::Key_Return);
        QCOMPARE(ColumnTexts(w.mshDatos, 10), QStringList{"2"});
        QVERIFY(w.isVisible());
        // Esc does nothing.
        QTest::keyClick(w.mshDatos, Qt::Key_Escape);
        QVERIFY(w.isVisible());
    }

    void newTaskReloadsWithCombosBackToAll()
    {
        ListOnYear<frmTareas> t;
        SeedTasks(t.year);
        QVERIFY(t.open());
        frmTareas &w = t.w;
        Pick(w.cmbGrupo, "1º ESO A");
        w.txtFiltro->setText(QStringLiteral("eso"));
        w.chpPendientes->setChecked(true);
        w.cmdFiltrar->click();
        // The lambda runs against the record once it is open as a modal window.
        OnModal<frmTareasFicha> record([](frmTareasFicha *f) {
            QCOMPARE(f->windowTitle(), QStringLiteral("Nueva Tarea"));
            f->txtDes->setText(QStringLiteral("Nova"));
            f->cmdAceptar->click();
        });
        w.cmdNovo->click();
        QVERIFY(record.ran());
        // After a new task both combos return to their "all" entries while the text and the
        // pending box keep their values.
        QCOMPARE(w.cmbGrupo->currentText(), QStringLiteral("TODOS"));
        QCOMPARE(w.cmbMateria->currentText(), QStringLiteral("TODAS"));
        QCOMPARE(w.txtFiltro->text(), QStringLiteral("eso"));
        QVERIFY(w.chpPendientes->isChecked());
        // Task 7 (unfinished, first catalog entries) joins the pending ones.
        QCOMPARE(ColumnTexts(w.mshDatos, 10), (QStringList{"4", "2", "7", "6"}));
    }

    void editFindsTheTaskAgainOrTheFirstRow()
    {
        ListOnYear<frmTareas> t;
        SeedTasks(t.year);
        QVERIFY(t.open());
        frmTareas &w = t.w;
        // "eso a" matches group label "1º ESO A", so tasks 2 and 1 remain.
        w.txtFiltro->setText(QStringLiteral("eso a"));
        w.cmdFiltrar->click();
        QCOMPARE(ColumnTexts(w.mshDatos, 10), (QStringList{"2", "1"}));

        // Row 1 holds task 1.
        ClickCell(w.mshDatos, 1, 5);
        OnModal<frmTareasFicha> keep([](frmTareasFicha *f) {
            // The title carries the description upper-cased.
            QCOMPARE(f->windowTitle(), QStringLiteral("Modificando REDACCIÓN"));
            f->cmdAceptar->click();
        });
        w.cmdEditar->click();
        QVERIFY(keep.ran());
        // After the edit the list reloads and the cursor goes back to the row of task 1.
        QCOMPARE(w.mshDatos->currentRow(), 1);
        // gCodigo is left empty after the record closes.
        QVERIFY(gCodigo.isEmpty());

        // The edit takes task 1 out of the filter: the first row is current.
        OnModal<frmTareasFicha> move([](frmTareasFicha *f) {
            Pick(f->cmbGrupo, "1º ESO B");
            f->cmdAceptar->click();
        });
        w.cmdEditar->click();
        QVERIFY(move.ran());
        // Task 1 now belongs to group B and no longer matches "eso a", so only task 2 is left and
        // row 0 is current.
        QCOMPARE(ColumnTexts(w.mshDatos, 10), QStringList{"2"});
        QCOMPARE(w.mshDatos->currentRow(), 0);
        QCOMPARE(Rows("SELECT IdGru FROM tblTareas WHERE Id = 1"), QStringList{"2"});
    }

    void markingGridOpensWithTheTaskAndComesBack()
    {
        ListOnYear<frmTareas> t;
        SeedTasks(t.year);
        QVERIFY(t.open());
        frmTareas &w = t.w;
        // Row 2 holds task 1 in the unfiltered list.
        ClickCell(w.mshDatos, 2, 5); // task 1
        OnModal<frmEvaluar> grid([](frmEvaluar *e) {
            // The grid receives the task key, the group key, the type's Max and the header of the
            // clicked row.
            QCOMPARE(e->IdTarea, 1);
            QCOMPARE(e->IdGrupo, 1);
            QCOMPARE(e->ValorMaximo, qint16(10));
            QCOMPARE(e->lblCabecera->text(),
                     QStringLiteral(" Exame | Evaluación: 1ª Avaliación | Materia: Lingua | Grupo: 1º ESO A"));
        });
        // A double-click on the cell opens the marking grid.
        QTest::mouseDClick(w.mshDatos->viewport(), Qt::LeftButton, {},
                           w.mshDatos->visualRect(w.mshDatos->model()->index(2, 5)).center());
        QVERIFY(grid.ran());
        // When the grid closes the list keeps task 1 current.
        QCOMPARE(w.mshDatos->currentRow(), 2);
        QCOMPARE(w.mshDatos->text(w.mshDatos->currentRow(), 10), QStringLiteral("1"));
    }

    void rubricOpensWithTheTaskAndComesBack()
    {
        ListOnYear<frmTareas> t;
        SeedTasks(t.year);
        QVERIFY(t.open());
        frmTareas &w = t.w;
        // Row 2 holds task 1.
        ClickCell(w.mshDatos, 2, 5); // task 1
        OnModal<frmTareasRubrica> rubric([](frmTareasRubrica *r) {
            QCOMPARE(r->IdTarea, 1);
            // The rubric receives the type name of the task, not its key.
            QCOMPARE(r->TipoTarea, QStringLiteral("Exame"));
            QCOMPARE(r->lblCabecera->text(),
                     QStringLiteral(" Exame | Evaluación: 1ª Avaliación | Materia: Lingua | Grupo: 1º ESO A"));
        });
        w.cmdRubrica->click();
        QVERIFY(rubric.ran());
        // Reloaded, the same task current again.
        QCOMPARE(w.mshDatos->text(w.mshDatos->currentRow(), 10), QStringLiteral("1"));
        QVERIFY(gCodigo.isEmpty());
    }

    void deletingATaskTakesItsMarksAndRubric()
    {
        ListOnYear<frmTareas> t;
        SeedTasks(t.year);
        // One student in group B carries marks on tasks 6 and 3.
        t.year.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (1, 'A', 'B', 2)");
        // Mark 1 belongs to task 6 and mark 2 to task 3, so only mark 1 should go.
        t.year.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES (1, 6, 1, 5), (2, 3, 1, 6)");
        // Each mark has one rubric value, which must follow its mark.
        t.year.exec("INSERT INTO tblNotasRubrica (Id, IdNota, IdActividad, Max, Valor) VALUES (1, 1, 1, 10, 5), "
                    "(2, 2, 2, 10, 5)");
        // Each task has one rubric line, so only the line of task 6 should go.
        t.year.exec("INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Des) VALUES (1, 6, 1, 'a'), (2, 3, 1, 'b')");
        // An evaluation mark for the same student and subject, which the deletion leaves alone.
        t.year.exec("INSERT INTO tblNotasEval (Id, IdAlu, IdEval, IdMat, Nota) VALUES (1, 1, 2, 2, 5)");
        QVERIFY(t.open());
        frmTareas &w = t.w;
        // Row 3 holds task 6.
        ClickCell(w.mshDatos, 3, 5); // task 6

        // Answering No to the question deletes nothing.
        t.log.answers = {QMessageBox::No};
        w.cmdBorrar->click();
        QCOMPARE(t.log.texts(), QStringList{QStringLiteral("Está seguro de elimiar la tarea\r\nProba final?")});
        QCOMPARE(Count("SELECT COUNT(*) FROM tblTareas"), 6);

        // A failing statement leaves everything as it was.
        t.year.exec("CREATE TRIGGER keep BEFORE DELETE ON tblTareas BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
        t.log.messages.clear();
        w.cmdBorrar->click();
        // The last of the three messages is an error; the counts after it show the marks, rubric
        // values and rubric lines are all still there.
        QCOMPARE(t.log.messages.size(), 3);
        QCOMPARE(t.log.messages.last().kind, MsgKind::Error);
        QCOMPARE(Count("SELECT COUNT(*) FROM tblNotas WHERE IdTarea = 6"), 1);
        QCOMPARE(Count("SELECT COUNT(*) FROM tblNotasRubrica"), 2);
        QCOMPARE(Count("SELECT COUNT(*) FROM tblTareasRubrica"), 2);
        t.year.exec("DROP TRIGGER keep");

        t.log.messages.clear();
        w.cmdBorrar->click();
        // A successful deletion asks first and then warns that evaluation marks need review.
        QCOMPARE(t.log.texts(),
                 (QStringList{QStringLiteral("Está seguro de elimiar la tarea\r\nProba final?"),
                              QStringLiteral("¡IMPORTANTE!\r\nREVISE LAS NOTAS DE EVALUACIÓN\r\npues los cálculos "
                                             "sufrirán cambios")}));
        // Only rows of task 3 remain in the three tables.
        QCOMPARE(Rows("SELECT Id FROM tblNotas"), QStringList{"2"});
        QCOMPARE(Rows("SELECT Id FROM tblNotasRubrica"), QStringList{"2"});
        QCOMPARE(Rows("SELECT Id FROM tblTareasRubrica"), QStringList{"2"});
        QCOMPARE(Count("SELECT COUNT(*) FROM tblNotasEval"), 1);
        // Task 6 is gone from the list and the cursor returns to row 0.
        QCOMPARE(ColumnTexts(w.mshDatos, 10), (QStringList{"4", "2", "1", "3"}));
        QCOMPARE(w.mshDatos->currentRow(), 0);

        // The freed key goes to the next task, with nothing attached.
        OnModal<frmTareasFicha> record([](frmTareasFicha *f) {
            f->txtDes->setText(QStringLiteral("Nova"));
            f->cmdAceptar->click();
        });
        w.cmdNovo->click();
        QVERIFY(record.ran());
        // Keys 1 to 5 remain, so the next key is 5 + 1 = 6, the one task 6 had.
        QCOMPARE(Rows("SELECT Id FROM tblTareas WHERE Des = 'Nova'"), QStringList{"6"});
        // The new task 6 finds no marks or rubric lines, since the deletion removed them all.
        QCOMPARE(Count("SELECT COUNT(*) FROM tblNotas WHERE IdTarea = 6"), 0);
        QCOMPARE(Count("SELECT COUNT(*) FROM tblTareasRubrica WHERE IdTarea = 6"), 0);
    }

    // ---- task record ----------------------------------------------------

    void newRecordStartsOnFirstEntriesAndStoresBare()
    {
        TestYear y;
        SeedTasks(y);
        // "Bioloxía" has key 3 but sorts first by name, so it becomes the first subject entry.
        y.exec("INSERT INTO tblMaterias (Id, Des) VALUES (3, 'Bioloxía')");
        MessageLog log;
        frmTareasFicha f;
        f.Estado = RecordForm::Nuevo;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        // The seeded keys end at 6, so the new record takes 6 + 1 = 7.
        QCOMPARE(f.Id, 7);
        QVERIFY(!f.txtId->isVisible());
        QVERIFY(f.cmbTipoTarea->hasFocus());
        QCOMPARE(f.cmbTipoTarea->currentText(), QStringLiteral("Exame"));
        QCOMPARE(f.cmbEvaluacion->currentText(), QStringLiteral("1ª Avaliación"));
        QCOMPARE(f.cmbGrupo->currentText(), QStringLiteral("1º ESO A"));
        // Subjects are listed by name, not by key.
        QCOMPARE(ComboTexts(f.cmbMateria), (QStringList{"Bioloxía", "Lingua", "Matemáticas"}));
        QCOMPARE(ComboTexts(f.cmbGrupo), (QStringList{"1º ESO A", "1º ESO B", "  C"}));
        QCOMPARE(f.txtDes->maxLength(), 50);
        QCOMPARE(f.txtObs->maxLength(), 250);
        QCOMPARE(f.chkNota->text(), QStringLiteral("Computa para Nota"));
        QCOMPARE(f.chkFin->text(), QStringLiteral("FINALIZADA"));
        f.txtDes->setText(QStringLiteral("Só descrición"));
        f.cmdAceptar->click();
        QVERIFY(!f.isVisible());
        // Empty dates are stored as NULL, both flags as 0, and the combos store the keys of their
        // first entries: type 1, evaluation 1, group 1, subject 3.
        QCOMPARE(Rows("SELECT Id, Des, FecIni, FecFin, IdTip, IdEva, IdGru, IdMat, Nota, Fin FROM tblTareas WHERE Id = 7"),
                 QStringList{"7|Só descrición|NULL|NULL|1|1|1|3|0|0"});
    }

    // The key is taken but not shown: its caption goes with its box, and no
    // caption is drawn over another.
    void recordCaptionsDoNotOverlap_data()
    {
        QTest::addColumn<int>("estado");
        QTest::newRow("new") << int(RecordForm::Nuevo);
        QTest::newRow("edit") << int(RecordForm::Modificar);
    }
    void recordCaptionsDoNotOverlap()
    {
        QFETCH(int, estado);
        TestYear y;
        SeedTasks(y);
        MessageLog log;
        frmTareasFicha f;
        // The record opens on task 1 in either mode.
        f.Estado = estado;
        f.Id = 1;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QVERIFY(!f.txtId->isVisible());
        QVERIFY(!f.lblId->isVisible());
        // Only visible labels with text count as captions.
        QList<QLabel *> captions;
        for (QLabel *l : f.findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                captions << l;
        QVERIFY(captions.size() >= 7);
        for (int i = 0; i < captions.size(); ++i)
            for (int j = i + 1; j < captions.size(); ++j) {
                // Rectangles are mapped into form coordinates so captions from different
                // containers can be compared.
                const QRect a(captions[i]->mapTo(&f, QPoint()), captions[i]->size());
                const QRect b(captions[j]->mapTo(&f, QPoint()), captions[j]->size());
                QVERIFY2(!a.intersects(b), qPrintable(captions[i]->text() + " / " + captions[j]->text()));
            }
        // Opening in either mode raises no message.
        QVERIFY(log.messages.isEmpty());
    }

    void recordChecks_data()
    {
        QTest::addColumn<QString>("des");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The description is checked before the dates, so the impossible start date is never
        // reported here.
        QTest::newRow("no description") << "" << "31/02/2025" << "" << "Ponga una descripción a la tarea" << "txtDes";
        // 31 February does not exist, so the start date is refused.
        QTest::newRow("impossible start") << "x" << "31/02/2025" << "" << "Ponga una fecha de inicio correcta" << "mskFecIni";
        // Underscores are unfilled places of the mask, so the end date is incomplete.
        QTest::newRow("half-typed end") << "x" << "" << "12/0_/____" << "Ponga una fecha de finalización correcta"
                                        << "mskFecFin";
        // No check relates the two dates; both are stored as typed, in ISO form.
        QTest::newRow("end before start is fine") << "x" << "10/10/2025" << "01/10/2025" << "" << "";
    }

    void recordChecks()
    {
        QFETCH(QString, des);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestYear y;
        SeedTasks(y);
        MessageLog log;
        frmTareasFicha f;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        f.txtDes->setText(des);
        f.mskFecIni->setText(start);
        f.mskFecFin->setText(end);
        f.cmdAceptar->click();
        if (message.isEmpty()) {
            QVERIFY(log.messages.isEmpty());
            // The new record takes key 7, and the end date is kept although it is before the
            // start.
            QCOMPARE(Rows("SELECT FecIni, FecFin FROM tblTareas WHERE Id = 7"), QStringList{"2025-10-10|2025-10-01"});
            return;
        }
        QCOMPARE(log.texts(), QStringList{message});
        // Focus moves to the field that failed, named by its object name.
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        // A refused save inserts nothing.
        QCOMPARE(Count("SELECT COUNT(*) FROM tblTareas"), 6);
    }

    void editKeepsChosenKeysAndRefusesLostOnes()
    {
        TestYear y;
        SeedTasks(y);
        // A namesake type with a higher key, and a task on it.
        y.exec("INSERT INTO tblTareasTipos (Id, Des, Min, Max) VALUES (3, 'Exame', 0, 20)");
        y.exec("UPDATE tblTareas SET IdTip = 3, Obs = 'nota' WHERE Id = 6");
        MessageLog log;
        {
            frmTareasFicha f;
            f.Estado = RecordForm::Modificar;
            f.Id = 6;
            f.show();
            QVERIFY(QTest::qWaitForWindowActive(&f));
            // Index 2 is the entry with key 3, not the first "Exame", so the record selects by the
            // stored key, not by the text.
            QCOMPARE(f.cmbTipoTarea->currentIndex(), 2);
            QCOMPARE(f.cmbGrupo->currentText(), QStringLiteral("1º ESO B"));
            QCOMPARE(f.txtObs->text(), QStringLiteral("nota"));
            f.mskFecIni->setText(QStringLiteral("01/12/2025"));
            f.chkFin->setChecked(true);
            f.cmdAceptar->click();
            QVERIFY(!f.isVisible());
        }
        // The save keeps type 3 and the other keys, takes the new start date and stores Fin 1.
        QCOMPARE(Rows("SELECT IdTip, IdEva, IdGru, IdMat, FecIni, Fin FROM tblTareas WHERE Id = 6"),
                 QStringList{"3|2|2|2|2025-12-01|1"});

        // A task whose evaluation row is gone: empty combo, save refused.
        y.exec("UPDATE tblTareas SET IdEva = 99 WHERE Id = 6");
        frmTareasFicha f;
        f.Estado = RecordForm::Modificar;
        f.Id = 6;
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.cmbEvaluacion->currentIndex(), -1);
        f.cmdAceptar->click();
        // The save is refused with a message and focus on the evaluation combo; the stored key
        // stays 99.
        QCOMPARE(log.texts(), QStringList{"Seleccione una evaluación"});
        QVERIFY(f.cmbEvaluacion->hasFocus());
        QCOMPARE(Rows("SELECT IdEva FROM tblTareas WHERE Id = 6"), QStringList{"99"});
    }

    // ---- marking grid ---------------------------------------------------

    void bands_data()
    {
        QTest::addColumn<double>("nota");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("colour"); // -1: none
        QTest::addColumn<int>("band");
        // Band numbers used in the rows: IN 0, SF 1, BE 2, NT 3, SB 4, and -1 for no band.
        const int none = -1, IN = 0, SF = 1, BE = 2, NT = 3, SB = 4;
        // Each row gives the colour band and the counting band for a mark out of max; they differ
        // near edges, as 4.9995 shows (coloured IN, counted SF) and 5.995 and 8.995 show
        // (coloured, not counted). Zero, marks outside 0..max and a zero max get neither.
        QTest::newRow("0") << 0.0 << 10 << none << none;
        QTest::newRow("3") << 3.0 << 10 << IN << IN;
        QTest::newRow("4.9995") << 4.9995 << 10 << IN << SF;
        QTest::newRow("5") << 5.0 << 10 << SF << SF;
        QTest::newRow("5.995") << 5.995 << 10 << SF << none;
        QTest::newRow("6.5") << 6.5 << 10 << BE << BE;
        QTest::newRow("8.995") << 8.995 << 10 << NT << none;
        QTest::newRow("10") << 10.0 << 10 << SB << SB;
        QTest::newRow("49.99 of 100") << 49.99 << 100 << IN << SF;
        QTest::newRow("59.9 of 100") << 59.9 << 100 << SF << SF;
        QTest::newRow("89.99 of 100") << 89.99 << 100 << NT << SB;
        QTest::newRow("105 of 100") << 105.0 << 100 << none << none;
        QTest::newRow("-5 of 100") << -5.0 << 100 << none << none;
        QTest::newRow("max 0") << 5.0 << 0 << none << none;
    }

    void bands()
    {
        QFETCH(double, nota);
        QFETCH(int, max);
        QFETCH(int, colour);
        QFETCH(int, band);
        // Both functions return an empty optional for no band, which is mapped to -1 for the
        // comparison.
        const std::optional<Band> c = ColourBand(nota, max);
        const std::optional<Band> b = CountBand(nota, max);
        QCOMPARE(c ? int(*c) : -1, colour);
        QCOMPARE(b ? int(*b) : -1, band);
    }

    void bandTexts()
    {
        // The percentage is the count over the second argument with one decimal and a comma: 1/16
        // is 6,25%, which becomes 6,2 by the tie rule checked below.
        QCOMPARE(BandText(1, 16, 20), QStringLiteral("1 | 6,2%"));
        QCOMPARE(BandText(2, 3, 20), QStringLiteral("2 | 66,7%"));
        QCOMPARE(BandText(8, 8, 8), QStringLiteral("8 | 100,0%"));
        // A zero count shows "-".
        QCOMPARE(BandText(0, 8, 8), QStringLiteral("-"));
        // With both totals zero the cell shows "-".
        QCOMPARE(BandText(2, 0, 0), QStringLiteral("-"));
        QCOMPARE(BandText(2, 0, 5), QStringLiteral("2")); // only leavers' marks
        QCOMPARE(FormatPercent(0.25), QStringLiteral("0,2")); // a tie goes to the even digit
    }

    void gridShowsMarksColoursAndCounts()
    {
        MarkingYear m;
        frmEvaluar w;
        QVERIFY(Open(w, 1, 1, 10));
        QCOMPARE(w.windowTitle(), QStringLiteral("Evaluar"));
        // Eleven rows for group A; student 12 is in group B and is not listed.
        QCOMPARE(w.mshDatos->rowCount(), 11);
        // One text, surnames and name: "RUIZ ABAD ANA" before "RUIZ ZOE".
        const QStringList names = ColumnTexts(w.mshDatos, 2);
        // Names are upper-cased surnames then name, and "ÁLVAREZ" sorts before "BEA" despite the
        // accent.
        QCOMPARE(names.first(), QStringLiteral("ÁLVAREZ XAN"));
        QVERIFY(names.indexOf("RUIZ ABAD ANA") + 1 == names.indexOf("RUIZ ZOE"));
        QCOMPARE(w.mshDatos->horizontalHeaderItem(3)->text(), QStringLiteral("NOTA"));
        QVERIFY(w.mshDatos->isColumnHidden(5));
        // Row 0 sits under column 0 with point size 12 for the marks column.
        QCOMPARE(w.mshDatos->item(0, 3)->font().pointSize(), 12);
        QCOMPARE(w.mshDatos->currentRow(), 0);
        QVERIFY(w.mshDatos->wheelEnabled());
        // gColOrden -1 means no column sort is in effect after opening.
        QCOMPARE(gColOrden, qint16(-1));

        // Each student's shown mark, with a comma decimal and no trailing zeros, and the band of
        // column 0's colour, -1 for uncoloured; students 10 and 11 have no mark.
        const struct { int student; const char *text; int colour; } rows[] = {
            {1, "0", -1}, {2, "3", 0}, {3, "4,9995", 0}, {4, "5", 1}, {5, "5,995", 1},
            {6, "6,5", 2}, {7, "8,995", 3}, {8, "9", 4}, {9, "10", 4}, {10, "", -1}, {11, "", -1}};
        for (const auto &r : rows) {
            const int row = RowOf(w, r.student);
            QVERIFY(row >= 0);
            QCOMPARE(w.mshDatos->text(row, 3), QString::fromUtf8(r.text));
            QCOMPARE(CellColour(w.mshDatos, row, 0), r.colour < 0 ? QColor() : BandColour(Band(r.colour)));
        }
        // Column 4 holds the observation.
        QCOMPARE(w.mshDatos->text(RowOf(w, 2), 4), QStringLiteral("obs 2"));
        // The leaver's mark is not among the marks of listed students.
        QCOMPARE(w.NumNotas(), 9);
        // Percentages are over the nine listed marks (1/9 = 11,1%, 2/9 = 22,2%); the last cell is
        // ten marks on the task over eleven listed students.
        QCOMPARE(Counts(w), (QStringList{"1 | 11,1%", "2 | 22,2%", "1 | 11,1%", "1 | 11,1%", "2 | 22,2%", "10/11"}));

        // The header of the counts shows its band colour, painted flat.
        QHeaderView *h = w.mshEstatistica->horizontalHeader();
        // The header is grabbed and sampled three pixels inside sections 0 (IN) and 4 (SB) at mid
        // height.
        const QImage img = h->grab().toImage();
        QCOMPARE(QColor(img.pixel(h->sectionViewportPosition(0) + 3, h->height() / 2)), QColor(255, 145, 145));
        QCOMPARE(QColor(img.pixel(h->sectionViewportPosition(4) + 3, h->height() / 2)), QColor(235, 222, 160));

        // Deleting the 4,9995: a failing statement keeps the mark and its
        // rubric values; then the deletion rebuilds the grid and the counts.
        ClickCell(w.mshDatos, RowOf(w, 3), 2);
        const int before = w.mshDatos->currentRow();
        // The trigger makes the rubric-value DELETE fail.
        m.year.exec("CREATE TRIGGER keep BEFORE DELETE ON tblNotasRubrica BEGIN SELECT RAISE(ABORT, 'no'); END");
        w.cmdBorrar->click();
        // The question and then an error; the mark and both rubric values remain afterwards.
        QCOMPARE(m.log.messages.size(), 2);
        QCOMPARE(m.log.messages.last().kind, MsgKind::Error);
        QCOMPARE(Count("SELECT COUNT(*) FROM tblNotas WHERE Id = 3"), 1);
        QCOMPARE(Count("SELECT COUNT(*) FROM tblNotasRubrica"), 2);
        m.year.exec("DROP TRIGGER keep");
        m.log.messages.clear();
        w.cmdBorrar->click();
        // The question names the student as shown in the grid.
        QCOMPARE(m.log.texts(), QStringList{QStringLiteral("Esta seguro de eliminar la nota de \r\nÁLVAREZ XAN")});
        QCOMPARE(Count("SELECT COUNT(*) FROM tblNotas WHERE Id = 3"), 0);
        // Rubric value 1 belonged to mark 3 and goes with it; value 2 stays.
        QCOMPARE(Rows("SELECT Id FROM tblNotasRubrica"), QStringList{"2"});
        // The rebuilt grid keeps the cursor on the same row.
        QCOMPARE(w.mshDatos->currentRow(), before);
        // Eight marks remain among listed students, so each single count is 1/8 = 12,5%, and the
        // last cell becomes 9/11.
        QCOMPARE(Counts(w), (QStringList{"1 | 12,5%", "1 | 12,5%", "1 | 12,5%", "1 | 12,5%", "2 | 25,0%", "9/11"}));
        QCOMPARE(CellColour(w.mshDatos, RowOf(w, 3), 0), QColor());

        // On a student without a mark "&Borrar" asks nothing.
        m.log.messages.clear();
        ClickCell(w.mshDatos, RowOf(w, 10), 2);
        w.cmdBorrar->click();
        QVERIFY(m.log.messages.isEmpty());
    }

    void changingAMarkRefreshesInPlace()
    {
        MarkingYear m;
        frmEvaluar w;
        QVERIFY(Open(w, 1, 1, 10));
        // Sorted by NOTA twice: descending, colours moving with their rows.
        QHeaderView *header = w.mshDatos->horizontalHeader();
        // A point inside section 3, the NOTA header.
        const QPoint nota(header->sectionViewportPosition(3) + 5, header->height() / 2);
        // The first click sorts ascending: the two students without a mark come first and the 0 is
        // third.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nota);
        QCOMPARE(w.mshDatos->text(0, 3), QString());
        QCOMPARE(w.mshDatos->text(2, 3), QStringLiteral("0"));
        // The second click reverses it, so the 10 is on top with its SB colour.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nota);
        QCOMPARE(w.mshDatos->text(0, 3), QStringLiteral("10"));
        QCOMPARE(w.mshDatos->text(0, 0), QStringLiteral("1"));
        QCOMPARE(CellColour(w.mshDatos, 0, 0), BandColour(Band::SB));
        // The key order after sorting, to compare after the edit.
        const QStringList order = ColumnTexts(w.mshDatos, 1);

        // "7.5" typed for a student without a mark.
        const int row = RowOf(w, 10);
        ClickCell(w.mshDatos, row, 2);
        OnModal<frmEvaluarNota> typed([](frmEvaluarNota *d) {
            // IdNota -1 marks a student without a mark; the dialog gets the student, the task and
            // the header.
            QCOMPARE(d->IdNota, -1);
            QCOMPARE(d->IdAlu, 10);
            QCOMPARE(d->IdTarea, 1);
            QCOMPARE(d->windowTitle(), QStringLiteral("HERMIDA ANTÍA"));
            QCOMPARE(d->DesTarea, QStringLiteral(" Exame | Evaluación: 1ª Avaliación | Materia: Lingua | Grupo: 1º ESO A"));
            d->txtNota->setFocus();
            d->txtNota->selectAll();
            // The mark is typed with a dot and shown with a comma.
            QTest::keyClicks(d->txtNota, QStringLiteral("7.5"));
            d->cmdAceptar->click();
        });
        w.cmdEvaluarNota->click();
        QVERIFY(typed.ran());
        // Entering the mark keeps the sorted order instead of reloading it.
        QCOMPARE(ColumnTexts(w.mshDatos, 1), order); // the order is kept
        QCOMPARE(w.mshDatos->text(row, 3), QStringLiteral("7,5"));
        QCOMPARE(CellColour(w.mshDatos, row, 0), BandColour(Band::NT));
        QCOMPARE(w.mshDatos->currentRow(), row);
        // gFila is back to 0 after the dialog.
        QCOMPARE(gFila, 0);
        QCOMPARE(w.NumNotas(), 10);
        // NT now holds 8,995 and 7,5 among ten marks: 2/10 = 20,0%.
        QCOMPARE(Counts(w).at(3), QStringLiteral("2 | 20,0%"));

        // A 3 changed to 0 loses its colour (Enter on the grid opens the dialog).
        const int three = RowOf(w, 2);
        ClickCell(w.mshDatos, three, 2);
        OnModal<frmEvaluarNota> zero([](frmEvaluarNota *d) {
            QCOMPARE(d->IdNota, 2);
            // The dialog receives the current mark and observation of mark 2.
            QCOMPARE(d->Nota, 3.0f);
            QCOMPARE(d->Obs, QStringLiteral("obs 2"));
            d->txtNota->setFocus();
            d->txtNota->selectAll();
            QTest::keyClicks(d->txtNota, QStringLiteral("0"));
            d->cmdAceptar->click();
        });
        // Return on the grid opens the same dialog as the button.
        QTest::keyClick(w.mshDatos, Qt::Key_Return);
        QVERIFY(zero.ran());
        QCOMPARE(w.mshDatos->text(three, 3), QStringLiteral("0"));
        QCOMPARE(CellColour(w.mshDatos, three, 0), QColor());
        // With no mark left in IN its cell shows "-".
        QCOMPARE(Counts(w).at(0), QStringLiteral("-"));
    }

    void recordAndReportFromTheGrid()
    {
        MarkingYear m;
        frmEvaluar w;
        QVERIFY(Open(w, 1, 1, 10));
        // Emitting sectionClicked stands in for a click on NOTA and sorts the grid.
        emit w.mshDatos->horizontalHeader()->sectionClicked(3);
        // Student 6 holds 6,5, the only BE mark.
        ClickCell(w.mshDatos, RowOf(w, 6), 2);
        OnModal<frmAlumnosFicha> record([](frmAlumnosFicha *f) {
            // Estado 2 opens the record as "Consultando" with the name upper-cased.
            QCOMPARE(f->Estado, quint8(2));
            QCOMPARE(f->Id, 6);
            QCOMPARE(f->windowTitle(), QStringLiteral("Consultando DOPAZO LOIS"));
            QVERIFY(f->rcAlumnos);
            // The record gets the eleven listed students in surname order even though the grid is
            // sorted by mark, so Álvarez (key 3) is first.
            QCOMPARE(f->rcAlumnos->size(), 11);
            QCOMPARE(f->rcAlumnos->keys.first(), 3); // Álvarez, surname order
            // The record changes this task's marks meanwhile.
            Execute(QStringLiteral("UPDATE tblNotas SET Nota = 9.5 WHERE Id = 6"));
        });
        w.cmdFichaAlumno->click();
        QVERIFY(record.ran());
        // The grid re-reads marks after the record closes, so the change made inside it shows as
        // 9,5.
        QCOMPARE(w.mshDatos->text(RowOf(w, 6), 3), QStringLiteral("9,5"));
        QCOMPARE(CellColour(w.mshDatos, RowOf(w, 6), 0), BandColour(Band::SB));
        // Student 6 held the only BE mark, so BE becomes "-" while SB gains it.
        QCOMPARE(Counts(w).at(2), QStringLiteral("-"));

        OnModal<frmInforme> report([](frmInforme *r) {
            QCOMPARE(r->Tipo, QStringLiteral("NotasTarea"));
            QCOMPARE(r->Titulo, QStringLiteral(" Exame | Evaluación: 1ª Avaliación | Materia: Lingua | Grupo: 1º ESO A"));
            // The filter selects the marks of task 1, and the five band texts match the grid's
            // counts at that moment.
            QCOMPARE(r->Filtro, QStringLiteral("{tblNotas.IdTarea} = 1"));
            QCOMPARE((QStringList{r->notaIN, r->notaSF, r->notaBE, r->notaNT, r->notaSB}),
                     (QStringList{"1 | 11,1%", "2 | 22,2%", "-", "1 | 11,1%", "3 | 33,3%"}));
        });
        w.cmdInformes->click();
        QVERIFY(report.ran());
        // Back from the report: everything reloaded in surname order.
        QCOMPARE(w.mshDatos->text(0, 2), QStringLiteral("ÁLVAREZ XAN"));
        QCOMPARE(gColOrden, qint16(-1));
    }

    void gridsWithoutStudentsOrMaximum_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("counts");
        // The leaver moves on again; group B keeps one student without a mark.
        QTest::newRow("only leavers marked")
            << "UPDATE tblAlumnos SET Grupo = 99 WHERE Id = 12; "
               "INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (13, 'Novo', 'Leo', 2)"
            << 2 << 10 << 1 << QStringList{"1", "2", "1", "1", "2", "10/1"};
        // Group C has no students: one blank row, every band "-", and ten marks over none.
        QTest::newRow("empty group") << "" << 3 << 10 << 1 << QStringList{"-", "-", "-", "-", "-", "10/0"};
        // A zero maximum colours nothing and counts nothing, though all eleven students are
        // listed.
        QTest::newRow("max 0") << "UPDATE tblTareasTipos SET Max = 0 WHERE Id = 1" << 1 << 0 << 11
                               << QStringList{"-", "-", "-", "-", "-", "10/11"};
    }

    void gridsWithoutStudentsOrMaximum()
    {
        QFETCH(QString, setup);
        QFETCH(int, group);
        QFETCH(int, max);
        QFETCH(int, rows);
        QFETCH(QStringList, counts);
        MarkingYear m;
        // An empty setup splits to no statements, so the "empty group" row runs nothing.
        for (const QString &sql : setup.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            m.year.exec(sql);
        frmEvaluar w;
        QVERIFY(Open(w, 1, group, max));
        QCOMPARE(w.mshDatos->rowCount(), rows);
        QCOMPARE(Counts(w), counts);
        // In all three cases no cell of column 0 is coloured.
        for (int r = 0; r < w.mshDatos->rowCount(); ++r)
            QCOMPARE(CellColour(w.mshDatos, r, 0), QColor());
        if (group == 3) {
            // Nothing to act on: no dialog, no question.
            QCOMPARE(w.mshDatos->horizontalHeaderItem(2)->text(), QString());
            // Any dialog that opens fails the test.
            OnModal<QDialog> none([](QDialog *) { QFAIL("no window should open"); });
            w.cmdEvaluarNota->click();
            w.cmdBorrar->click();
            w.cmdFichaAlumno->click();
            // Return on the blank row also opens nothing.
            QTest::keyClick(w.mshDatos, Qt::Key_Return);
            QVERIFY(!none.ran());
            QVERIFY(m.log.messages.isEmpty());
        }
        if (group == 2) {
            // Leo is the only row and none of the ten marks belongs to a listed student.
            QCOMPARE(w.mshDatos->text(0, 2), QStringLiteral("NOVO LEO"));
            QCOMPARE(w.NumNotas(), 0);
        }
    }
};

// Creates the application and runs every private slot of TestTasks, with init() before each.
QTEST_MAIN(TestTasks)
#include "tst_tasks.moc"
