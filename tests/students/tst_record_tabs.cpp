// The student record's marks, recoveries and chart tabs on the worked
// fixture: what each grid shows, the user's moves, the mark dialogs opened
// from the grids, recoveries, navigation and the printed record's tables.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "RecordFixture.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "data/Database.h"
#include "marks/MarkBox.h"
#include "reports/frmInformeHojaDoc.h"
#include "marks/frmEvaluarNota.h"
#include "marks/frmEvaluarNotaRubrica.h"
#include "marks/frmNotaFinal.h"
#include "marks/frmEvaluarNota.h"
#include "students/FichaPrint.h"
#include "students/frmAlumnosFicha.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// Collects each cell's text row by row from firstCol on. The default of 1 skips column 0, so
// compared rows start at the evaluation column.
QList<QStringList> texts(const Grid *g, int firstCol = 1)
{
    QList<QStringList> out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList row;
        for (int c = firstCol; c < g->columnCount(); ++c)
            row << g->text(r, c);
        out << row;
    }
    return out;
}

QList<QStringList> table(const QString &sql)
{
    // Reads through the "print-check" connection, which the caller must have opened. toString
    // turns NULL and empty text alike into "", which is why the tests also query typeof.
    const ResultSet rs = Select(sql, {}, QSqlDatabase::database(QStringLiteral("print-check")));
    QList<QStringList> out;
    for (const QVariantList &r : rs.rows) {
        QStringList row;
        for (const QVariant &v : r)
            row << v.toString();
        out << row;
    }
    return out;
}

void click(Grid *g, int row, int col)
{
    // visualRect is empty for a cell that is not visible, so the grid's tab must be current and
    // the form shown before clicking.
    const QRect rect = g->visualRect(g->model()->index(row, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
}

void doubleClick(Grid *g, int row, int col)
{
    const QRect rect = g->visualRect(g->model()->index(row, col));
    // A plain click first makes the cell current, so the double click acts on that row.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, rect.center());
}

// Runs `f` on the next modal dialog that opens.
template <class D, class F>
void onNextDialog(F f)
{
    // A zero timer runs once control is back in an event loop, which is inside the dialog's modal
    // loop, so call this before the action that opens the dialog. A failed QVERIFY only leaves the
    // lambda; the failure is still recorded.
    QTimer::singleShot(0, [f] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        QVERIFY(d);
        f(d);
    });
}
} // namespace

class TestRecordTabs : public QObject
{
    Q_OBJECT

    QStringList messages;
    // StudentCursor is shared with the form through rcAlumnos. open() rewrites its keys and
    // position every time, and navigation reads list.pos after the form has moved.
    StudentCursor list;

    std::unique_ptr<frmAlumnosFicha> open(int id)
    {
        // Sets the keys to 1, 2 and 3 and the position to the index of id, or −1 when id is not
        // among them.
        list.keys = {1, 2, 3};
        list.pos = int(list.keys.indexOf(id));
        auto f = std::make_unique<frmAlumnosFicha>();
        // The form reads Estado 1 with Id and the cursor. The title set here is what the mark
        // dialogs' captions and the navigation checks compare against.
        f->Estado = 1;
        f->Id = id;
        f->rcAlumnos = &list;
        f->setWindowTitle(QStringLiteral("Modificando GIL ANA"));
        f->resize(1000, 700);
        f->show();
        // Index 1 holds the marks grids; the tests switch to 2 for recoveries and 3 for the chart.
        f->sstDatos->setCurrentIndex(1);
        return f;
    }

private Q_SLOTS:
    void init()
    {
        messages.clear();
        // Every message is recorded and every question is answered Yes, so deletions and the
        // rubric question go ahead without a dialog, and tests can compare the exact texts shown.
        SetMessageHandler([this](const MessageRecord &m) {
            messages << m.text;
            return QMessageBox::Yes;
        });
        SetPrintPauseMs(0);
    }
    // Removing the handler keeps one test's recording from reaching the next.
    void cleanup() { SetMessageHandler(nullptr); }

    void gridsOfTheMarksTab()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        auto f = open(1);

        // The rows match StudentMarks::evalRows, and columns 5 and 6 carry the evaluation and
        // subject ids.
        QCOMPARE(texts(f->mshEval), (QList<QStringList>{{"2ª", "Matemáticas", "4,50", "4,50", "2", "1"},
                                                        {"1ª", "Lengua", "3,50", "7,00", "1", "2"},
                                                        {"1ª", "Matemáticas", "7,50", "6,50", "1", "1"}}));
        // The id columns stay in the grid for lookups but are hidden.
        QVERIFY(f->mshEval->isColumnHidden(5) && f->mshEval->isColumnHidden(6));
        const QColor red(255, 0, 0);
        // Row 0's points and mark of 4,50 are red, while row 2's 7,50 points are not.
        QCOMPARE(f->mshEval->item(0, 3)->foreground().color(), red);
        QCOMPARE(f->mshEval->item(0, 4)->foreground().color(), red);
        QVERIFY(f->mshEval->item(2, 3)->foreground().color() != red);
        // Row 1's mark 7,00 is expected bold at 12 points.
        QVERIFY(f->mshEval->item(1, 4)->font().bold());
        QCOMPARE(f->mshEval->item(1, 4)->font().pointSize(), 12);

        // The first evaluation row's task types and the first type's tasks.
        QCOMPARE(f->mshEval->currentRow(), 0);
        // Row 0, 2ª Matemáticas, is current on opening, so the types grid shows its single Examen:
        // 4,50 / 10 × 100 / 10 = 4,50. The detail shows that type's only task.
        QCOMPARE(texts(f->mshNotas), (QList<QStringList>{{"Examen", "4,50", "100", "4,50", "1"}}));
        QCOMPARE(texts(f->mshNotasDetalle), (QList<QStringList>{{"Examen 3", "4,50", "", "6", "6"}}));

        // The final grid matches finalGrid in the marks test: averages plus the stored ordinary
        // final.
        QCOMPARE(texts(f->mshFinal), (QList<QStringList>{{"Matemáticas", "6", "5,5", "6,5", "", "1"},
                                                         {"Lengua", "3,5", "7", "", "", "2"}}));

        // The user's moves: another evaluation row, then another type.
        click(f->mshEval, 2, 1);
        // Row 2 is 1ª Matemáticas, whose types and Examen tasks match taskTypesAndDetail.
        QCOMPARE(texts(f->mshNotas), (QList<QStringList>{{"Examen", "7,50", "60", "4,50", "1"},
                                                         {"Trabajo", "75,00", "40", "3,00", "2"}}));
        QCOMPARE(texts(f->mshNotasDetalle),
                 (QList<QStringList>{{"Examen 1", "6,00", "bien", "1", "1"}, {"Examen 2", "9,00", "", "2", "2"}}));
        // Choosing row 1 of the types grid loads the Trabajo tasks into the detail.
        click(f->mshNotas, 1, 2);
        QCOMPARE(texts(f->mshNotasDetalle), (QList<QStringList>{{"Trabajo 1", "60,00", "", "3", "3"},
                                                                {"Trabajo 2", "90,00", "tarde", "4", "4"}}));
        // A move within the same row reloads nothing.
        f->mshNotasDetalle->setText(0, 1, "sin recargar");
        click(f->mshNotas, 1, 4);
        // The text set above survives only if the detail was not reloaded for a click in another
        // column of the current row.
        QCOMPARE(f->mshNotasDetalle->text(0, 1), QStringLiteral("sin recargar"));

        // The chart: the first subject, one bar per evaluation in key order.
        QCOMPARE(f->lstMat->count(), 2);
        // The title is the first subject in upper case. The chart labels every evaluation, with 0
        // where the subject has no row.
        QCOMPARE(f->lblTitulo->text(), QStringLiteral("MATEMÁTICAS"));
        QCOMPARE(f->chartLabels(), (QStringList{"1ª", "2ª", "3ª"}));
        QCOMPARE(f->chartValues(), (QList<double>{7.5, 4.5, 0.0}));
        // Switching to the chart tab gives the list item a visible rect, which the click needs.
        f->sstDatos->setCurrentIndex(3);
        QListWidgetItem *lengua = f->lstMat->item(1);
        QTest::mouseClick(f->lstMat->viewport(), Qt::LeftButton, {}, f->lstMat->visualItemRect(lengua).center());
        QCOMPARE(f->lblTitulo->text(), QStringLiteral("LENGUA"));
        QCOMPARE(f->chartValues(), (QList<double>{3.5, 0.0, 0.0}));
        // The arrow keys move the chart with the highlighted subject.
        QTest::keyClick(f->lstMat, Qt::Key_Up);
        // Key_Up moves the highlight to row 0, and the title and chart follow it.
        QCOMPARE(f->lstMat->currentRow(), 0);
        QCOMPARE(f->lblTitulo->text(), QStringLiteral("MATEMÁTICAS"));
        QCOMPARE(f->chartValues(), (QList<double>{7.5, 4.5, 0.0}));
    }

    void evaluationMarkFromTheGrid()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        auto f = open(1);
        QString caption;
        float passed = 0;
        onNextDialog<frmNotaFinal>([&](frmNotaFinal *d) {
            caption = d->windowTitle();
            passed = d->Nota;
            d->txtNota->setText("8,25");
            d->cmdAceptar->click();
        });
        // A double click on 1ª Matemáticas opens frmNotaFinal with the stored mark 6,5. Its
        // caption is "NOTA FINAL DE " followed by the form's title.
        doubleClick(f->mshEval, 2, 2);
        QCOMPARE(caption, QStringLiteral("NOTA FINAL DE Modificando GIL ANA"));
        QCOMPARE(passed, 6.5f);
        // Accepting updates the stored mark in place: there is still exactly one row for that
        // student, evaluation and subject.
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotasEval WHERE IdAlu = 1 AND IdEval = 1 AND IdMat = 1").toInt(), 1);
        QCOMPARE(f->mshEval->text(2, 4), QStringLiteral("8,25"));
        QCOMPARE(f->mshEval->currentRow(), 2); // the same row stays selected
        QCOMPARE(f->mshFinal->text(0, 3), QStringLiteral("6,38")); // (4,50 + 8,25) / 2 = 6,375
        QCOMPARE(f->FilaEval, 0);

        // Deleting it from the bar, after the question.
        f->cmdBorrarEval->click();
        // The question names the subject and the evaluation. The handler answers Yes, so the
        // stored row and the grid cell are removed.
        QCOMPARE(messages, QStringList{"¿Borrar la nota de Matemáticas de la 1ª evaluación?"});
        QCOMPARE(f->mshEval->text(2, 4), QString());
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotasEval WHERE IdAlu = 1 AND IdEval = 1 AND IdMat = 1").toInt(), 0);

        // An extraordinary mark with no final row for the subject: refused,
        // then cancelled; the cell stays empty.
        messages.clear();
        // Accepting 5 is refused with one message and the dialog stays open, so the lambda must
        // cancel it to let the test continue.
        onNextDialog<frmNotaFinal>([&](frmNotaFinal *d) {
            passed = d->Nota;
            d->txtNota->setText("5");
            d->cmdAceptar->click();
            QVERIFY(d->isVisible());
            d->cmdCancelar->click();
        });
        // Lengua's row is found by its text rather than assuming the order of the final grid.
        const int lengua = f->mshFinal->text(0, 1) == "Lengua" ? 0 : 1;
        // Column 5 is the extraordinary cell, which markDialogsFromTheKeys shows opening with Tipo
        // "FinalE".
        doubleClick(f->mshFinal, lengua, 5);
        // The empty cell reaches the dialog as 0.
        QCOMPARE(passed, 0.0f);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(f->mshFinal->text(lengua, 5), QString());
    }

    void reopenedMarksKeepTheirDecimals()
    {
        // Marks with more decimals than the grid shows go to the dialogs as
        // stored; accepted unchanged, they stay as they were.
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        // Both values have one more decimal than the grids show.
        y.exec("UPDATE tblNotasEval SET Nota = 6.667 WHERE Id = 1");
        y.exec("UPDATE tblNotas SET Nota = 6.125 WHERE Id = 6");
        auto f = open(1);
        // The grid shows 6,667 as 6,67 and 6,125 as 6,12, with the tie going to even.
        QCOMPARE(f->mshEval->text(2, 4), QStringLiteral("6,67"));
        QCOMPARE(f->mshNotasDetalle->text(0, 2), QStringLiteral("6,12"));

        QString shown;
        onNextDialog<frmNotaFinal>([&](frmNotaFinal *d) {
            shown = d->txtNota->text();
            d->cmdAceptar->click();
        });
        doubleClick(f->mshEval, 2, 2);
        // The dialog gets the stored 6,667, not the shown 6,67. Accepting it unchanged must leave
        // the database value as it was.
        QCOMPARE(shown, QStringLiteral("6,667"));
        QCOMPARE(SelectValue("SELECT Nota FROM tblNotasEval WHERE Id = 1").toDouble(), 6.667);

        // Row 0's first detail task is the one holding tblNotas id 6.
        click(f->mshEval, 0, 1);
        onNextDialog<frmEvaluarNota>([&](frmEvaluarNota *d) {
            shown = d->txtNota->text();
            d->cmdAceptar->click();
        });
        doubleClick(f->mshNotasDetalle, 0, 1);
        QCOMPARE(shown, QStringLiteral("6,125"));
        QCOMPARE(SelectValue("SELECT Nota FROM tblNotas WHERE Id = 6").toDouble(), 6.125);
    }

    // The grids work from what they show: a type's points from its shown
    // average, and red below 5 on the shown points.
    void pointsFromTheShownNumbers()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        y.exec("INSERT INTO tblEvaluaciones (Id, Des) VALUES (1, '1ª'), (2, '2ª')");
        y.exec("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Matemáticas'), (2, 'Lengua')");
        y.exec("INSERT INTO tblGrupos (Id, Des) VALUES (1, '1A')");
        y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (1, 'Gil', 'Ana', 1)");
        y.exec("INSERT INTO tblTareasTipos (Id, Des, Min, Max) VALUES (1, 'Examen', 0, 10), (2, 'Trabajo', 0, 100)");
        // For 1ª Matemáticas, Examen weighs 50. For 2ª, in both subjects, Examen weighs 100 and
        // Trabajo 10.
        y.exec("INSERT INTO tblTareasTiposValor (Id, IdTareaTip, IdEval, IdMat, IdGrupo, Valor) VALUES "
               "(1, 1, 1, 1, 1, 50), (2, 1, 2, 1, 1, 100), (3, 2, 2, 1, 1, 10), (4, 1, 2, 2, 1, 100), (5, 2, 2, 2, 1, 10)");
        y.exec("INSERT INTO tblTareas (Id, Des, IdTip, IdEva, IdGru, IdMat, Nota) VALUES "
               "(1, 'E1', 1, 1, 1, 1, 1), (2, 'E2', 1, 1, 1, 1, 1), (3, 'E3', 1, 1, 1, 1, 1), "
               "(4, 'E4', 1, 2, 1, 1, 1), (5, 'T4', 2, 2, 1, 1, 1), (6, 'E5', 1, 2, 1, 2, 1), (7, 'T5', 2, 2, 1, 2, 1)");
        // 1ª Matemáticas has Examen marks 7, 8 and 8. The 2ª rows have Examen 4 and Trabajo 99,6
        // in Matemáticas, and 4 and 99,4 in Lengua.
        y.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES "
               "(1, 1, 1, 7), (2, 2, 1, 8), (3, 3, 1, 8), (4, 4, 1, 4), (5, 5, 1, 99.6), (6, 6, 1, 4), (7, 7, 1, 99.4)");
        auto f = open(1);
        // Finds a row by evaluation and subject text, returning −1 when absent, so the checks
        // don't depend on row order.
        auto row = [&](const QString &eval, const QString &mat) {
            for (int r = 0; r < f->mshEval->rowCount(); ++r)
                if (f->mshEval->text(r, 1) == eval && f->mshEval->text(r, 2) == mat)
                    return r;
            return -1;
        };
        const QColor red(255, 0, 0);
        // 4 + 99,60 × 10 / 100 × 10 / 100 = 4,996: "5,00", not red.
        const int pass = row("2ª", "Matemáticas");
        QVERIFY(pass >= 0);
        QCOMPARE(f->mshEval->text(pass, 3), QStringLiteral("5,00"));
        QVERIFY(f->mshEval->item(pass, 3)->foreground().color() != red);
        // 4,994: "4,99", red.
        const int fail = row("2ª", "Lengua");
        // 4 + 99,40 × 10 / 100 × 10 / 100 = 4,994, just below the pass.
        QVERIFY(fail >= 0);
        QCOMPARE(f->mshEval->text(fail, 3), QStringLiteral("4,99"));
        QCOMPARE(f->mshEval->item(fail, 3)->foreground().color(), red);
        // 7, 8 and 8 average 7,666...: shown "7,67", and 7,67 × 50 % gives
        // "3,84" (the unrounded average would give 3,83).
        click(f->mshEval, row("1ª", "Matemáticas"), 1);
        QCOMPARE(texts(f->mshNotas), (QList<QStringList>{{"Examen", "7,67", "50", "3,84", "1"}}));
    }

    void markDialogsFromTheKeys()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        auto f = open(1);
        QString tipo, caption, shown;
        float passed = 0;
        // Copies what the dialog received, so the test can check it after the dialog has closed.
        auto record = [&](frmNotaFinal *d) {
            tipo = d->Tipo;
            caption = d->windowTitle();
            passed = d->Nota;
            shown = d->txtNota->text();
        };
        // Enter on an evaluation row: its evaluation mark.
        onNextDialog<frmNotaFinal>([&](frmNotaFinal *d) {
            record(d);
            d->cmdCancelar->click();
        });
        // Row 1 is 1ª Lengua, whose evaluation mark is 7,00.
        click(f->mshEval, 1, 1);
        QTest::keyClick(f->mshEval, Qt::Key_Return);
        QCOMPARE(tipo, QStringLiteral("Eval"));
        QCOMPARE(passed, 7.0f);
        // Closing the dialog keeps the selected evaluation row.
        QCOMPARE(f->mshEval->currentRow(), 1);

        // Enter on the NFO cell: the stored ordinary mark, then replaced.
        const int maths = f->mshFinal->text(0, 1) == "Matemáticas" ? 0 : 1;
        onNextDialog<frmNotaFinal>([&](frmNotaFinal *d) {
            record(d);
            d->txtNota->setText("7,25");
            d->cmdAceptar->click();
        });
        // Column 4 is the ordinary final cell; Return on it opens the dialog with Tipo "FinalO".
        click(f->mshFinal, maths, 4);
        QTest::keyClick(f->mshFinal, Qt::Key_Return);
        QCOMPARE(tipo, QStringLiteral("FinalO"));
        QCOMPARE(passed, 6.5f);
        QCOMPARE(shown, QStringLiteral("6,5"));
        QCOMPARE(caption, QStringLiteral("NOTA FINAL DE Modificando GIL ANA"));
        QCOMPARE(f->mshFinal->text(maths, 4), QStringLiteral("7,25"));
        QCOMPARE(f->mshEval->currentRow(), 1); // the evaluation row stays

        // An empty NFE cell gives 0, and the extraordinary mark goes into the row.
        onNextDialog<frmNotaFinal>([&](frmNotaFinal *d) {
            record(d);
            d->txtNota->setText("8");
            d->cmdAceptar->click();
        });
        click(f->mshFinal, maths, 5);
        // Key_Enter opens the dialog just as Return does.
        QTest::keyClick(f->mshFinal, Qt::Key_Enter);
        QCOMPARE(tipo, QStringLiteral("FinalE"));
        QCOMPARE(passed, 0.0f);
        QCOMPARE(shown, QStringLiteral("0"));
        QCOMPARE(f->mshFinal->text(maths, 5), QStringLiteral("8"));
        // The extraordinary mark joins the row that already holds the ordinary one, so the student
        // still has one final row.
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotasFinal WHERE IdAlu = 1").toInt(), 1);

        // Any other column opens nothing.
        tipo.clear();
        // The guard polls every 10 ms and closes any frmNotaFinal, recording its Tipo. A dialog
        // opened by the clicks below would leave tipo non-empty.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<frmNotaFinal *>(QApplication::activeModalWidget())) {
                tipo = d->Tipo;
                d->close();
            }
        });
        guard.start(10);
        click(f->mshFinal, maths, 2);
        QTest::keyClick(f->mshFinal, Qt::Key_Return);
        // The double click goes on column 3, another column that must open nothing.
        QTest::mouseDClick(f->mshFinal->viewport(), Qt::LeftButton, {},
                           f->mshFinal->visualRect(f->mshFinal->model()->index(maths, 3)).center());
        // The wait gives the guard time to catch any dialog.
        QTest::qWait(30);
        QCOMPARE(tipo, QString());
    }

    void recoveries()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        auto f = open(1);
        // Index 2 is the recoveries tab.
        f->sstDatos->setCurrentIndex(2);
        QCOMPARE(texts(f->mshEvalRec), (QList<QStringList>{{"2ª", "Matemáticas", "4,50", "NO", "", "NO", "", "2"},
                                                           {"1ª", "Matemáticas", "6,50", "NO", "", "NO", "", "1"},
                                                           {"1ª", "Lengua", "7,00", "SÍ", "6,5", "SÍ", "repite", "3"}}));
        // The remarks cell of row 2, holding "repite", has a red background.
        QCOMPARE(f->mshEvalRec->item(2, 6)->background().color(), QColor(255, 0, 0));
        // Before any row is chosen, the recovery mark box shows "0".
        QCOMPARE(f->txtNotaRec->text(), QStringLiteral("0"));

        // Clicking a row fills the check box, mark box and remarks from that row.
        click(f->mshEvalRec, 2, 1);
        QVERIFY(f->chkRecuperar->isChecked());
        QCOMPARE(f->txtNotaRec->text(), QStringLiteral("6,5"));
        QCOMPARE(f->txtObsRec->toPlainText(), QStringLiteral("repite"));

        // Save on the second row: 4.5 typed with a point.
        click(f->mshEvalRec, 1, 1);
        f->chkRecuperar->setChecked(true);
        f->txtNotaRec->setFocus();
        f->txtNotaRec->selectAll();
        // The box turns a typed point into a comma as it is typed.
        QTest::keyClicks(f->txtNotaRec, "4.5");
        QCOMPARE(f->txtNotaRec->text(), QStringLiteral("4,5"));
        // The apostrophe must be stored and shown as typed.
        f->txtObsRec->setPlainText("l'examen");
        f->cmdGardarRec->click();
        // The row keeps its mark 6,50. The check box gives "SÍ", the sixth column stays "NO", and
        // the last column stays the id.
        QCOMPARE(texts(f->mshEvalRec).at(1), (QStringList{"1ª", "Matemáticas", "6,50", "SÍ", "4,5", "NO", "l'examen", "1"}));
        // After saving, the selection returns to row 0.
        QCOMPARE(f->mshEvalRec->currentRow(), 0);
        QCOMPARE(SelectValue("SELECT NotaRec FROM tblNotasEval WHERE Id = 1").toDouble(), 4.5);

        // Not a number: refused.
        click(f->mshEvalRec, 1, 1);
        // An empty mark is not a number, so saving is refused with the message below.
        f->txtNotaRec->setText("");
        f->cmdGardarRec->click();
        QCOMPARE(messages, QStringList{"Ponga un nº correcto"});

        // Clear the recovery: the mark stays.
        click(f->mshEvalRec, 2, 1);
        // Clearing the recovery resets its fields but keeps the evaluation mark 7,00 in the
        // database.
        f->cmdBorrarRec->click();
        QCOMPARE(texts(f->mshEvalRec).at(2), (QStringList{"1ª", "Lengua", "7,00", "NO", "", "NO", "", "3"}));
        QCOMPARE(SelectValue("SELECT Nota FROM tblNotasEval WHERE Id = 3").toDouble(), 7.0);

        // The Delete key removes the whole row, and the marks tab loses it.
        click(f->mshEvalRec, 2, 1);
        // Delete removes the whole evaluation mark row. The recoveries grid loses it, mshEval row
        // 1 keeps its points but loses its mark, and mshFinal drops to one row.
        QTest::keyClick(f->mshEvalRec, Qt::Key_Delete);
        QCOMPARE(f->mshEvalRec->rowCount(), 2);
        QCOMPARE(f->mshEval->text(1, 4), QString());
        QCOMPARE(texts(f->mshFinal).size(), 1);
    }

    void navigation()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        // Student 3 gets a stored evaluation mark but no task marks.
        y.exec("INSERT INTO tblNotasEval (Id, IdAlu, IdEval, IdMat, Nota) VALUES (9, 3, 1, 1, 5)");
        auto f = open(1);
        // At the start "&Anterior" changes nothing.
        f->txtTelPai->setText("555");
        // At position 0, "&Anterior" does nothing: the typed phone and the "Modificando" title
        // both stay.
        f->cmdAnterior->click();
        QCOMPARE(f->Id, 1);
        QCOMPARE(f->txtTelPai->text(), QStringLiteral("555"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Modificando GIL ANA"));

        // Recovery fields typed and not saved are emptied by the move.
        f->chkRecuperar->setChecked(true);
        // These are typed but not saved.
        f->txtNotaRec->setText("3");
        f->txtObsRec->setPlainText("sin guardar");
        // Stepping to student 2 changes the title to his upper-case name and resets the recovery
        // fields. His only row has 0,00 points, so the chart is all zeros.
        f->cmdSeguinte->click();
        QCOMPARE(f->Id, 2);
        QCOMPARE(f->windowTitle(), QStringLiteral("REY LUIS"));
        QVERIFY(!f->chkRecuperar->isChecked());
        QCOMPARE(f->txtNotaRec->text(), QStringLiteral("0"));
        QCOMPARE(f->txtObsRec->toPlainText(), QString());
        QCOMPARE(texts(f->mshEval), (QList<QStringList>{{"1ª", "Matemáticas", "0,00", "", "1", "1"}}));
        QCOMPARE(f->chartValues(), (QList<double>{0.0, 0.0, 0.0}));
        // Student 3 is the list's last key.
        f->cmdSeguinte->click();
        QCOMPARE(f->Id, 3);
        // No evaluation rows: empty grids, lists and chart, and no recoveries
        // although a stored evaluation mark exists.
        QCOMPARE(f->mshEval->rowCount(), 0);
        // The recoveries grid has no rows either.
        QCOMPARE(f->mshEvalRec->rowCount(), 0);
        // Its subject has no evaluation row: nothing to average, empty cells.
        QCOMPARE(texts(f->mshFinal), (QList<QStringList>{{"Matemáticas", "", "", "", "", "1"}}));
        // Without evaluation rows there are no chart subjects and no chart values.
        QCOMPARE(f->lstMat->count(), 0);
        QVERIFY(f->chartValues().isEmpty());
        // At the end "&Siguiente" changes nothing, and the list stays there.
        f->cmdSeguinte->click();
        QCOMPARE(f->Id, 3);
        // The cursor stays at the last index, 2.
        QCOMPARE(list.pos, 2);
        // Nothing to print.
        f->cmdInforme->click();
        // With no evaluation rows, printing stops with this message.
        QCOMPARE(messages, QStringList{"Non hai datos de avaliacións"});

        // Going back reloads student 1 from the database. The unsaved phone is gone, and the title
        // is his name without "Modificando ".
        f->cmdAnterior->click();
        f->cmdAnterior->click();
        QCOMPARE(f->Id, 1);
        QCOMPARE(f->windowTitle(), QStringLiteral("GIL ANA"));
        QCOMPARE(f->txtTelPai->text(), QString());
        QCOMPARE(texts(f->mshFinal).size(), 2);
        QCOMPARE(f->chartValues(), (QList<double>{7.5, 4.5, 0.0}));

        // A search for a student outside the list: shown all the same, and
        // "&Anterior" then goes to the list's last student.
        y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (9, 'Vidal', 'Iago', 1)");
        // The zero timer fires inside the search dialog's modal loop. It sets gCodigo, which
        // cmdBuscar's handler reads once the dialog closes.
        QTimer::singleShot(0, [] {
            gCodigo = QStringLiteral("9");
            QApplication::activeModalWidget()->close();
        });
        f->cmdBuscar->click();
        QCOMPARE(f->Id, 9);
        QCOMPARE(f->windowTitle(), QStringLiteral("VIDAL IAGO"));
        // Student 9 is not in the cursor's keys, so it has no current position.
        QVERIFY(!list.hasCurrent());
        // With no current position, "&Siguiente" stays put and "&Anterior" goes to the list's last
        // key, 3.
        f->cmdSeguinte->click();
        QCOMPARE(f->Id, 9);
        f->cmdAnterior->click();
        QCOMPARE(f->Id, 3);
        // A search for a student in the list continues from his place.
        QTimer::singleShot(0, [] {
            gCodigo = QStringLiteral("2");
            QApplication::activeModalWidget()->close();
        });
        f->cmdBuscar->click();
        QCOMPARE(f->Id, 2);
        // Finding a listed student moves the cursor to that student's index, 1.
        QCOMPARE(list.pos, 1);
        f->cmdAnterior->click();
        QCOMPARE(f->Id, 1);
    }

    void studentThatFailsToLoadIsNeverOverwritten()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        auto f = open(1);
        // Student 2 vanishes before the step, so his row does not load and
        // the boxes still show student 1.
        y.exec("DELETE FROM tblAlumnos WHERE Id = 2");
        // The Id moves to 2 even though loading failed, and the failure is reported with a
        // message.
        f->cmdSeguinte->click();
        QCOMPARE(f->Id, 2);
        QVERIFY(!messages.isEmpty());
        // He comes back (another window, a restore...): saving must not
        // write student 1's data over him.
        y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (2, 'Rey', 'Luis', 1)");
        messages.clear();
        // Saving is refused with one message, and the returned student keeps his own surname and
        // name.
        f->cmdAceptar->click();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(SelectValue("SELECT Ape || ' ' || Nom FROM tblAlumnos WHERE Id = 2").toString(),
                 QStringLiteral("Rey Luis"));
        // A step that loads makes saving possible again.
        f->cmdAnterior->click();
        // A step that loads succeeds again, so the next save writes the typed phone.
        QCOMPARE(f->Id, 1);
        f->txtTelPai->setText("555");
        messages.clear();
        f->cmdAceptar->click();
        QVERIFY(messages.isEmpty());
        QCOMPARE(SelectValue("SELECT TelPai FROM tblAlumnos WHERE Id = 1").toString(), QStringLiteral("555"));
    }

    void taskMarkFromItsRubric()
    {
        // "&Rubricar" in the task mark dialog opened from the record: the
        // rubric marking of the stored mark; its total goes into the box
        // after the question, and "&Aceptar" stores it.
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        // Task 6 gets two rubric items of 50 % each, with maxima 4 and 10, and mark 6 scores 3 and
        // 7. The expected total fits 3 / 4 × 5 + 7 / 10 × 5 = 3,75 + 3,5 = 7,25.
        y.exec("INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Por, Max) VALUES (1, 6, '1', 50, 4), (2, 6, '2', 50, 10)");
        y.exec("INSERT INTO tblNotasRubrica (Id, IdNota, IdActividad, Max, Valor) VALUES (1, 6, 1, 4, 3), (2, 6, 2, 10, 7)");
        auto f = open(1);
        QCOMPARE(f->mshNotasDetalle->text(0, 1), QStringLiteral("Examen 3"));
        int idNota = 0;
        QString total, box;
        // The inner wait is queued when the outer lambda runs, before cmdRubricar opens the rubric
        // dialog. Escape closes the rubric, the handler answers Yes to the question, and the box
        // takes the total.
        onNextDialog<frmEvaluarNota>([&](frmEvaluarNota *d) {
            onNextDialog<frmEvaluarNotaRubrica>([&](frmEvaluarNotaRubrica *r) {
                idNota = r->IdNota;
                total = r->lblNota->text();
                QTest::keyClick(r, Qt::Key_Escape);
            });
            d->cmdRubricar->click();
            box = d->txtNota->text();
            d->cmdAceptar->click();
        });
        doubleClick(f->mshNotasDetalle, 0, 1);
        // The rubric dialog is opened for the stored mark, tblNotas id 6.
        QCOMPARE(idNota, 6);
        QCOMPARE(total, QStringLiteral("7,25"));
        QCOMPARE(messages, QStringList{"Actualizar a nota?"});
        QCOMPARE(box, QStringLiteral("7,25"));
        QCOMPARE(SelectValue("SELECT Nota FROM tblNotas WHERE Id = 6").toDouble(), 7.25);
        QCOMPARE(f->mshNotasDetalle->text(0, 2), QStringLiteral("7,25"));
    }

    void rowWithoutTaskTypes()
    {
        // Marks in a task whose type no longer exists: the row is listed with
        // no points, and its empty type list leaves the detail empty.
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        // Task 9 has type 99, which no type row has, and lies in evaluation 3. Its mark belongs to
        // student 2.
        y.exec("INSERT INTO tblTareas (Id, Des, IdTip, IdEva, IdGru, IdMat, Nota) VALUES (9, 'Huérfana', 99, 3, 1, 1, 1)");
        y.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES (20, 9, 2, 7)");
        auto f = open(2);
        // The 3ª row comes first, and both rows show 0,00 points.
        QCOMPARE(texts(f->mshEval), (QList<QStringList>{{"3ª", "Matemáticas", "0,00", "", "3", "1"},
                                                        {"1ª", "Matemáticas", "0,00", "", "1", "1"}}));
        // Row 0 is current and has no types, so the types grid and the detail both start empty.
        QCOMPARE(f->mshNotas->rowCount(), 0);
        QCOMPARE(f->mshNotasDetalle->rowCount(), 0);
        click(f->mshEval, 1, 1);
        // Row 1 has Examen with mark 8,00 at weight 0, which gives 0,00 points as in
        // studentWithoutGroupHasNoWeights.
        QCOMPARE(texts(f->mshNotas), (QList<QStringList>{{"Examen", "8,00", "0", "0,00", "1"}}));
        QCOMPARE(f->mshNotasDetalle->rowCount(), 1);
        click(f->mshEval, 0, 2);
        QCOMPARE(f->mshNotas->rowCount(), 0);
        QCOMPARE(f->mshNotasDetalle->rowCount(), 0);
        // Nothing to open: no dialog, no message.
        QStringList opened;
        // Every 5 ms the guard closes any modal widget and records its objectName, so any dialog
        // opened by the clicks would show up in the list.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&opened] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                opened << w->objectName();
                w->close();
            }
        });
        guard.start(5);
        doubleClick(f->mshNotasDetalle, 0, 1);
        QTest::keyClick(f->mshNotasDetalle, Qt::Key_Return);
        QTest::qWait(20);
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join('|')));
        QVERIFY(messages.isEmpty());
        QCOMPARE(f->chartValues(), (QList<double>{0.0, 0.0, 0.0}));
    }

    void newStudentWindowCannotStep()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        frmAlumnosFicha f;
        // Estado 0 is set without a cursor, so the step buttons have nothing to move through.
        f.Estado = 0;
        f.show();
        const int id = f.Id;
        f.cmdAnterior->click();
        f.cmdSeguinte->click();
        // Neither step changes the Id or the Estado.
        QCOMPARE(f.Id, id);
        QCOMPARE(f.Estado, quint8(0));
        f.cmdInforme->click();
        QCOMPARE(messages, QStringList{"Non hai datos de avaliacións"});
        // The search loads the chosen student without a list to position.
        QTimer::singleShot(0, [] {
            gCodigo = QStringLiteral("1");
            QApplication::activeModalWidget()->close();
        });
        f.cmdBuscar->click();
        QCOMPARE(f.Id, 1);
        QCOMPARE(f.Estado, quint8(1));
        QCOMPARE(f.mshEval->rowCount(), 3);
        // The search loads student 1, sets Estado to 1, and clears gCodigo once it has been read.
        QCOMPARE(gCodigo, QString());
    }

    // Empty cells reach the print database as empty texts, not NULL; the
    // final marks' "number 0" stays.
    void emptyPrintCellsAreEmptyTexts()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        QString error;
        {
            // A final row without averages and a task without remarks.
            FichaData d;
            // The FinalRow sets only mat, so its averages and finals stay empty.
            d.idAlu = 1;
            FinalRow f;
            f.mat = QStringLiteral("Música");
            d.finals << f;
            FichaAval a;
            a.eval.eval = QStringLiteral("1ª");
            // One type holds one task whose remarks are an empty QString.
            a.types.append({TypeRow{QStringLiteral("Examen"), "7,00", "50", "3,50", 1},
                            {DetailRow{QStringLiteral("Examen 1"), "7,00", QString(), 1, 1}}});
            d.avals << a;
            // The print database opens read-write under "print-check", the connection name table()
            // reads through.
            QSqlDatabase rw = OpenDatabase(PrintDatabasePath(), "print-check", OpenMode::ReadWrite, &error);
            QVERIFY2(rw.isValid(), qPrintable(error));
            WriteFicha(rw, d);
            // Empty averages are written as empty text, and the empty finals as the number 0.
            QCOMPARE(table("SELECT typeof(Ptos), typeof(NM), Ptos, NM, NFO, NFE FROM tblFichaNF"),
                     (QList<QStringList>{{"text", "text", "", "", "0", "0"}}));
            QCOMPARE(table("SELECT typeof(Obs) FROM tblFichaTareasDetalle"), (QList<QStringList>{{"text"}}));
        }
        // The scope's end drops the rw handle before the named connection is closed.
        CloseDatabase("print-check");
    }

    void printedRecord()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        auto f = open(1);
        // The typed surname is not saved, yet the printed name must carry it.
        f->txtApe->setText("Gil Paz"); // typed, not saved: printed as typed
        // The report window, when it opens, is closed at once.
        QTimer closer;
        QString shownText;
        // Every 20 ms the timer skips when there is no modal widget or when it is the form itself.
        // From the report window it collects every page's text operations, then closes the modal
        // widget.
        QObject::connect(&closer, &QTimer::timeout, [&shownText, f = f.get()] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w == f)
                return;
            if (auto *r = qobject_cast<frmInformeHojaDoc *>(w); r && r->shownReport()) {
                for (int p = 0; p < r->shownReport()->pageCount(); ++p)
                    for (const auto &op : r->shownReport()->pageOps(p))
                        shownText += op.text + QLatin1Char('\n');
            }
            w->close();
        });
        closer.start(20);
        // Printing writes the print database first, and the report preview then shows that record.
        f->cmdInforme->click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        // The report previewed the record just written.
        QVERIFY2(shownText.contains("Gil Paz, Ana"), qPrintable(shownText));
        QVERIFY(shownText.contains("Trabajo 2"));

        QString error;
        {
            QSqlDatabase db = OpenDatabase(PrintDatabasePath(), "print-check", OpenMode::ReadOnly, &error);
            QVERIFY2(db.isValid(), qPrintable(error));
            // The group is compared with the combo's current text.
            const QString grupo = f->cmbGrupo->currentText();
            QCOMPARE(table("SELECT Id, Nom, Grupo, Mail FROM tblFichaAlumno"),
                     (QList<QStringList>{{"1", "Gil Paz, Ana", grupo, "ana@example.org"}}));
            // Decimals come back with a point. Lengua has no stored finals, so both of its finals
            // are 0.
            QCOMPARE(table("SELECT IdAlu, Mat, Ptos, NM, NFO, NFE FROM tblFichaNF"),
                     (QList<QStringList>{{"1", "Matemáticas", "6", "5.5", "6.5", "0"},
                                         {"1", "Lengua", "3.5", "7", "0", "0"}}));
            QCOMPARE(table("SELECT Id, IdAval, DesAval, IdMat, DesMat, Ptos, Nota FROM tblFichaAval"),
                     (QList<QStringList>{{"1", "2", "2ª", "1", "Matemáticas", "4.50", "4.50"},
                                         {"1", "1", "1ª", "2", "Lengua", "3.50", "7.00"},
                                         {"1", "1", "1ª", "1", "Matemáticas", "7.50", "6.50"}}));
            // tblFichaTareas gets one row per type, numbered in walk order. Row 0 (2ª Matemáticas)
            // gives Examen, row 1 (1ª Lengua) gives Examen and Oral, and row 2 (1ª Matemáticas)
            // gives Examen and Trabajo.
            QCOMPARE(table("SELECT Id, IdAval, IdMat, IdTipo, DesTipo, NM, Valor, Ptos FROM tblFichaTareas ORDER BY Id"),
                     (QList<QStringList>{{"1", "2", "1", "1", "Examen", "4.50", "100", "4.50"},
                                         {"2", "1", "2", "1", "Examen", "7.00", "50", "3.50"},
                                         {"3", "1", "2", "3", "Oral", "8.00", "20", "0.00"},
                                         {"4", "1", "1", "1", "Examen", "7.50", "60", "4.50"},
                                         {"5", "1", "1", "2", "Trabajo", "75.00", "40", "3.00"}}));
            // IdTarea refers to a tblFichaTareas Id, so each type's tasks follow it.
            QCOMPARE(table("SELECT IdTarea, DesTarea, Nota, Obs FROM tblFichaTareasDetalle ORDER BY rowid"),
                     (QList<QStringList>{{"1", "Examen 3", "4.50", ""},
                                         {"2", "Examen L", "7.00", ""},
                                         {"3", "Oral L", "8.00", ""},
                                         {"4", "Examen 1", "6.00", "bien"},
                                         {"4", "Examen 2", "9.00", ""},
                                         {"5", "Trabajo 1", "60.00", ""},
                                         {"5", "Trabajo 2", "90.00", "tarde"}}));
            // Empty cells are empty texts, not NULL (toString() would hide it).
            QCOMPARE(table("SELECT DISTINCT typeof(Obs) FROM tblFichaTareasDetalle"), (QList<QStringList>{{"text"}}));

        }
        CloseDatabase("print-check");
        // The walk leaves the last evaluation row and its last type selected.
        QCOMPARE(f->mshEval->currentRow(), 2);
        QCOMPARE(f->mshNotas->currentRow(), 1);
        QCOMPARE(f->fSeguinteTarea(), 6);

        // Printing another student replaces every row.
        shownText.clear();
        // Printing student 2 must replace all of student 1's rows.
        f->cmdSeguinte->click();
        f->cmdInforme->click();
        {
            QSqlDatabase db = OpenDatabase(PrintDatabasePath(), "print-check", OpenMode::ReadOnly, &error);
            QCOMPARE(table("SELECT Id, Nom FROM tblFichaAlumno"), (QList<QStringList>{{"2", "Rey, Luis"}}));
            // No typed evaluation mark: the number 0.
            QCOMPARE(table("SELECT Ptos, Nota FROM tblFichaAval"), (QList<QStringList>{{"0.00", "0"}}));
            // Student 2 has no final rows.
            QCOMPARE(table("SELECT COUNT(*) FROM tblFichaNF"), (QList<QStringList>{{"0"}}));
        }
        QVERIFY(shownText.contains("Rey, Luis"));
        CloseDatabase("print-check");

        // A missing print database: an error and no report.
        QFile::remove(PrintDatabasePath());
        // Without the print database file, printing must fail before any report opens.
        messages.clear();
        shownText.clear();
        f->cmdInforme->click();
        // The closer stops only after the click returns, so any report window opened by it would
        // still have been caught.
        closer.stop();
        QVERIFY(shownText.isEmpty());
        QCOMPARE(messages.size(), 1);
        // A single message reports the failure, and its text starts as shown.
        QVERIFY(messages.at(0).startsWith("No se puede preparar la ficha para imprimir"));
    }
};

QTEST_MAIN(TestRecordTabs)
#include "tst_record_tabs.moc"
