// Rubrics: the activities of a task, the rubric marking and its value
// dialog, the rubric sum, "&Rubricar" in the mark dialog, the copy from this
// or another year, the chart, and the text activity number of older years.
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "TestKit.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Numbers.h"
#include "marks/MarkBox.h"
#include "marks/RubricSum.h"
#include "marks/frmEvaluarNota.h"
#include "marks/frmEvaluarNotaRubrica.h"
#include "marks/frmEvaluarNotaRubricaValor.h"
#include "marks/frmGraficoRubrica.h"
#include "marks/frmRubricas.h"
#include "marks/frmTareasRubrica.h"
#include "marks/frmTareasRubricaActividad.h"
#include "ui/Colors.h"
#include "ui/Grid.h"
#include "ui/MemoBox.h"
#include "ui/PictureButton.h"

namespace {
// Task 1 ("Examen", 0-10) of group 1 with a mark 1 of student 1; task 2
// ("Trabajo", 0-100); task 3 another "Examen" task.
void fillTasks(const TestYear &y)
{
    // The ids are fixed because the tests use them directly: group 1, subject 1 and term 1 are
    // what the copy grid later shows as "1º ESO - A", "Lengua" and "1ª", and student 2 is left
    // without a mark so the mark dialog tests can start from a new one.
    y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')");
    y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1)");
    y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso) VALUES (1, 'A', 1)");
    y.exec("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Lengua')");
    y.exec("INSERT INTO tblEvaluaciones (Id, Des) VALUES (1, '1ª')");
    // Type 1 runs from 0 to 10 and type 2 from 0 to 100; the copy lists only tasks of the matching
    // type, so task 2 never appears as a source for task 1.
    y.exec("INSERT INTO tblTareasTipos (Id, Des, Min, Max) VALUES (1, 'Examen', 0, 10), (2, 'Trabajo', 0, 100)");
    y.exec("INSERT INTO tblTareas (Id, Des, IdTip, IdEva, IdGru, IdMat) VALUES (1, 'Tema 1', 1, 1, 1, 1), "
           "(2, 'Mural', 2, 1, 1, 1), (3, 'Tema 2', 1, 1, 1, 1)");
    y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (1, 'Gil', 'Ana', 1), (2, 'Rey', 'Luis', 1)");
    // Mark 1 of student 1 on task 1, value 0; every stored rubric value in these tests hangs on it
    // unless a test adds more marks.
    y.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES (1, 1, 1, 0)");
}

// Activities of a task as "Por|Max" pairs, keys from `firstId`, numbered 1, 2 ...
void addActivities(const TestYear &y, int task, const QList<QPair<double, int>> &activities, int firstId = 1)
{
    // Keys run firstId, firstId+1, ... while Num restarts at "1" on each call, so two calls on the
    // same task give repeated numbers, which the chart tests rely on; Num is bound as a string,
    // Des is "Act n" and Cri is "Cri".
    for (int i = 0; i < activities.size(); ++i)
        y.exec("INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Des, Cri, Por, Max) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {firstId + i, task, QString::number(i + 1), QStringLiteral("Act %1").arg(i + 1), QStringLiteral("Cri"),
                activities[i].first, activities[i].second});
}

// One stored value of an activity for a mark; Max is the maximum saved with the value, which may
// differ from the activity's current maximum.
void addValue(const TestYear &y, int id, int nota, int activity, int max, int valor)
{
    y.exec("INSERT INTO tblNotasRubrica (Id, IdNota, IdActividad, Max, Valor) VALUES (?, ?, ?, ?, ?)",
           {id, nota, activity, max, valor});
}

// Returns whether the window became active, so each caller can QVERIFY it before sending keys that
// need the focus.
bool showAndWait(QWidget *w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

void doubleClickCell(Grid *g, int row, int column)
{
    // A single click comes before the double click, and in the marking grid that first click
    // already toggles the cross; the point is the centre of the cell's rectangle in viewport
    // coordinates.
    const QPoint p = g->visualRect(g->model()->index(row, column)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened yields an empty array, so a before-and-after comparison fails
    // instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestRubrics : public QObject
{
    Q_OBJECT

    // The rubric marking of mark 1 (task 1, task maximum 10) over a year
    // holding those activities and values.
    struct Marking
    {
        // Members are built in declaration order, so the year's database and the message log exist
        // before the form, and the form is destroyed first.
        TestYear year;
        MessageLog log;
        frmEvaluarNotaRubrica w;
        Marking(const QList<QPair<double, int>> &activities, const QList<int> &values, const QString &nota = "0",
                int taskMax = 10)
        {
            fillTasks(year);
            addActivities(year, 1, activities);
            // Value i goes to activity i+1 as row i+1 of mark 1, saved with that activity's
            // maximum; activities past the end of `values` get no row and show 0.
            for (int i = 0; i < values.size(); ++i)
                addValue(year, i + 1, 1, i + 1, activities[i].second, values[i]);
            // These fields only set up the form; the tests read the grid and the labels after
            // showing it.
            w.IdNota = 1;
            w.IdTarea = 1;
            w.NotaMaxTarea = taskMax;
            w.DesTarea = " Examen | Evaluación: 1ª";
            w.Alumno = "Gil Ana";
            w.Nota = nota;
        }
    };

private Q_SLOTS:
    // Each row pairs a float sum with the expected text: a tie on the third decimal goes to the
    // even second decimal (7,125 to 7,12, 7,135 to 7,14), trailing zeros are dropped (7,5) and
    // zero stays "0".
    void roundingAsShown_data()
    {
        QTest::addColumn<float>("sum");
        QTest::addColumn<QString>("mark");
        QTest::newRow("7,125 to even") << 7.125f << "7,12";
        QTest::newRow("0,015 as shown") << 0.015f << "0,02";
        QTest::newRow("6,015 as shown") << 6.015f << "6,02";
        QTest::newRow("7,135 up to even") << 7.135f << "7,14";
        QTest::newRow("7,5 kept") << 7.5f << "7,5";
        QTest::newRow("0") << 0.0f << "0";
        QTest::newRow("beyond a half") << 3.3351f << "3,34";
        QTest::newRow("negative") << -1.125f << "-1,12";
    }
    void roundingAsShown()
    {
        QFETCH(float, sum);
        QFETCH(QString, mark);
        // RubricMarkText gives the text written back as the mark, so it has to match what lblNota
        // shows for the same sum.
        QCOMPARE(RubricMarkText(sum), mark);
    }

    void points_data()
    {
        QTest::addColumn<double>("por");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("taskMax");
        QTest::addColumn<QString>("points");
        // Points are value/max × Por% × task maximum: 2/4 × 50% × 10 = 2,5, 5/8 × 50% × 10 = 3,125
        // and 3/4 × 40% × 100 = 30; a maximum of 0 gives 0 points instead of a division by zero.
        QTest::newRow("50 4 2 10") << 50.0 << 4 << 2 << 10 << "2,5";
        QTest::newRow("50 10 10 10") << 50.0 << 10 << 10 << 10 << "5";
        QTest::newRow("50 8 5 10") << 50.0 << 8 << 5 << 10 << "3,125";
        // 1/8 × 25% × 10 = 0,3125, shown with three decimals as 0,312.
        QTest::newRow("25 8 1 10") << 25.0 << 8 << 1 << 10 << "0,312";
        QTest::newRow("33,3 3 1 10") << 33.3 << 3 << 1 << 10 << "1,11";
        QTest::newRow("40 4 3 100") << 40.0 << 4 << 3 << 100 << "30";
        QTest::newRow("50 0 3 10") << 50.0 << 0 << 3 << 10 << "0";
        QTest::newRow("1,5 10 1 10") << 1.5 << 10 << 1 << 10 << "0,015";
        // A maximum beyond a byte (an older copy) is used whole, never wrapped.
        QTest::newRow("100 300 255 10") << 100.0 << 300 << 255 << 10 << "8,5";
        // 200/256 × 100% × 10 = 7,8125, shown as 7,812; the row above gives 255/300 × 10 = 8,5.
        QTest::newRow("100 256 200 10") << 100.0 << 256 << 200 << 10 << "7,812";
    }
    void points()
    {
        QFETCH(double, por);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, taskMax);
        QFETCH(QString, points);
        Marking m({{por, max}}, {value}, "0", taskMax);
        QVERIFY2(m.year.ok(), qPrintable(m.year.error()));
        QVERIFY(showAndWait(&m.w));
        // Column 7 holds the stored value and column 8 the points; with a single activity, the
        // total in lblNota and the grid sum both equal those points.
        QCOMPARE(m.w.mshDatos->text(0, 7), QString::number(value));
        QCOMPARE(m.w.mshDatos->text(0, 8), points);
        QCOMPARE(m.w.lblNota->text(), points);
        // fSumaRubrica adds up the grid's points column, so its formatted sum checks that the grid
        // and the label agree.
        QCOMPARE(FormatShort(fSumaRubrica(m.w.mshDatos)), points);
    }

    void markingGridAndCrosses()
    {
        Marking m({{50, 4}, {50, 10}, {12.5, 5}}, {2, 10});
        QVERIFY2(m.year.ok(), qPrintable(m.year.error()));
        QVERIFY(showAndWait(&m.w));
        Grid *g = m.w.mshDatos;
        // Ten columns, column 0 hidden and two fixed columns.
        QCOMPARE(g->columnCount(), 10);
        QVERIFY(g->isColumnHidden(0));
        QCOMPARE(g->fixedColumns(), 2);
        QCOMPARE(ColumnTexts(g, 1), (QStringList{"1", "2", "3"}));
        // Column 5 shows Por with a decimal comma and no trailing zeros.
        QCOMPARE(ColumnTexts(g, 5), (QStringList{"50", "50", "12,5"}));
        QCOMPARE(ColumnTexts(g, 7), (QStringList{"2", "10", "0"})); // no value stored: 0
        QCOMPARE(ColumnTexts(g, 8), (QStringList{"2,5", "5", "0"}));
        // 2/4 × 50% × 10 + 10/10 × 50% × 10 + 0 = 2,5 + 5 = 7,5.
        QCOMPARE(m.w.lblNota->text(), QStringLiteral("7,5"));
        // Before any cross the partial label reads "0"; once a cross is set it shows two decimals.
        QCOMPARE(m.w.lblNotaParcial->text(), QStringLiteral("0"));
        QCOMPARE(m.w.lblTarea->text(), QStringLiteral(" Examen | Evaluación: 1ª"));
        QCOMPARE(m.w.lblAlumno->text(), QStringLiteral("Gil Ana"));
        // Zebra from column 2: the second data row takes gColor there only.
        QCOMPARE(g->item(1, 2)->background().color(), FocusColor());
        QCOMPARE(g->item(1, 1)->background().color(), g->item(1, 0)->background().color());

        // A click on column 3 toggles the cross in column 9 and adds that row's points to
        // lblNotaParcial: row 0 gives 2,50.
        ClickCell(g, 0, 3);
        QCOMPARE(g->text(0, 9), QStringLiteral("X"));
        QCOMPARE(m.w.lblNotaParcial->text(), QStringLiteral("2,50"));
        g->setCurrentCell(1, 3);
        // Space toggles the current row as a click does: 2,50 + 5 = 7,50.
        QTest::keyClick(g, Qt::Key_Space);
        QCOMPARE(m.w.lblNotaParcial->text(), QStringLiteral("7,50"));
        ClickCell(g, 0, 3); // toggles back
        QCOMPARE(ColumnTexts(g, 9), (QStringList{"", "X", ""}));
        QCOMPARE(m.w.lblNotaParcial->text(), QStringLiteral("5,00"));
        // Delete clears every cross and empties the partial sum, while the full mark in lblNota
        // stays as it was.
        QTest::keyClick(g, Qt::Key_Delete);
        QCOMPARE(ColumnTexts(g, 9), (QStringList{"", "", ""}));
        QCOMPARE(m.w.lblNotaParcial->text(), QString());
        QCOMPARE(m.w.lblNota->text(), QStringLiteral("7,5"));
        // No message box was raised at any step.
        QVERIFY(m.log.messages.isEmpty());
    }

    void closing_data()
    {
        // Weights, maxima and stored values come in parallel lists, which the test zips into
        // pairs.
        QTest::addColumn<QList<double>>("pors");
        QTest::addColumn<QList<int>>("maxs");
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QString>("nota");
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<QString>("result"); // "-": the mark is kept
        // "0,00" counts as a zero mark, so no question is asked and the rubric's 7,5 is taken.
        QTest::newRow("7,5 on 0") << QList<double>{50, 50} << QList<int>{4, 10} << QList<int>{2, 10} << "0,00" << 0 << "7,5";
        // 5/8 × 50% × 10 + 4/4 × 40% × 10 = 3,125 + 4 = 7,125, written back as 7,12.
        QTest::newRow("7,125 on 0") << QList<double>{50, 40} << QList<int>{8, 4} << QList<int>{5, 4} << "0" << 0 << "7,12";
        // A non-zero existing mark (6) raises "Actualizar a nota?": Yes takes 0,02, while No keeps
        // 6 and leaves notaNueva empty.
        QTest::newRow("0,015 on 6 yes") << QList<double>{1.5} << QList<int>{10} << QList<int>{1} << "6" << int(QMessageBox::Yes) << "0,02";
        QTest::newRow("0,015 on 6 no") << QList<double>{1.5} << QList<int>{10} << QList<int>{1} << "6" << int(QMessageBox::No) << "-";
        // With no activity the sum is 0, but the existing 6 still raises the question, and Yes
        // replaces it with "0".
        QTest::newRow("no activity on 6 yes") << QList<double>{} << QList<int>{} << QList<int>{} << "6" << int(QMessageBox::Yes) << "0";
    }
    void closing()
    {
        QFETCH(QList<double>, pors);
        QFETCH(QList<int>, maxs);
        QFETCH(QList<int>, values);
        QFETCH(QString, nota);
        QFETCH(int, answer);
        QFETCH(QString, result);
        QList<QPair<double, int>> activities;
        for (int i = 0; i < pors.size(); ++i)
            activities << qMakePair(pors[i], maxs[i]);
        // Each row runs twice, once closed by Escape and once by close(), and both routes must ask
        // and decide the same way.
        for (bool byEsc : {true, false}) {
            Marking m(activities, values, nota);
            QVERIFY2(m.year.ok(), qPrintable(m.year.error()));
            // The queued answer is given to the next question; rows with 0 queue nothing and
            // expect no question.
            if (answer)
                m.log.answers << QMessageBox::StandardButton(answer);
            QVERIFY(showAndWait(&m.w));
            // Without activities the grid has no columns, so the double-click has no cell to open
            // and must not raise anything.
            if (activities.isEmpty()) {
                QCOMPARE(m.w.mshDatos->columnCount(), 0);
                QCOMPARE(m.w.lblNota->text(), QStringLiteral("0"));
                doubleClickCell(m.w.mshDatos, 0, 2); // nothing to open
            }
            if (byEsc)
                QTest::keyClick(&m.w, Qt::Key_Escape);
            else
                m.w.close();
            QVERIFY(!m.w.isVisible());
            // A reject() after the window has closed must not ask again; the message count below
            // still allows only one.
            m.w.reject(); // a second closing asks nothing more
            QCOMPARE(m.log.messages.size(), answer ? 1 : 0);
            if (answer) {
                QCOMPARE(m.log.messages[0].text, QStringLiteral("Actualizar a nota?"));
                QCOMPARE(m.log.messages[0].defaultButton, QMessageBox::No);
            }
            // notaNueva is empty when the mark is kept, shown here as "-".
            QCOMPARE(m.w.notaNueva().value_or("-"), result);
        }
    }

    void valueDialog()
    {
        // Activity 1 has a value stored while its maximum was 4; activity 2
        // none; activity 3 a value above its lowered maximum.
        Marking m({{50, 4}, {50, 10}, {10, 2}}, {2});
        QVERIFY2(m.year.ok(), qPrintable(m.year.error()));
        // The stored row of activity 1 still says 4, while the grid and the dialog below work on
        // the activity's new 5.
        m.year.exec("UPDATE tblTareasRubrica SET Max = 5 WHERE Id = 1");
        // Activity 3 gets value 4 saved with maximum 5, although the activity's own maximum is 2.
        addValue(m.year, 3, 1, 3, 5, 4);
        QVERIFY(showAndWait(&m.w));
        Grid *g = m.w.mshDatos;
        QCOMPARE(m.w.lblNota->text(), QStringLiteral("4")); // 2/5 × 50% + 4/2 × 10%, on 10: 2 + 2
        // Activity 2 has no value yet, so its cross adds 0 points and the partial sum reads 0,00.
        ClickCell(g, 1, 3); // a cross that stays
        QCOMPARE(m.w.lblNotaParcial->text(), QStringLiteral("0,00"));

        // Enter on the grid opens the dialog; Enter on the slider stores.
        QString shown;
        // OnModal runs the lambda once the modal dialog appears; ran() tells whether it did.
        OnModal<frmEvaluarNotaRubricaValor> value([&](frmEvaluarNotaRubricaValor *d) {
            // A new value starts at 0, and the top of the slider is the activity's maximum, 10.
            QCOMPARE(d->sldValor->maximum(), 10);
            QCOMPARE(d->lblValor->text(), QStringLiteral("0/10"));
            d->sldValor->setValue(3);
            shown = d->lblValor->text();
            // Nothing is written while the dialog is open; the row appears only when Enter on the
            // slider accepts.
            QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotasRubrica WHERE IdActividad = 2").toInt(), 0);
            QTest::keyClick(d->sldValor, Qt::Key_Return);
        });
        g->setCurrentCell(1, 3);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(value.ran());
        QCOMPARE(shown, QStringLiteral("3/10"));
        // The new row takes the activity's maximum 10 and the value 3: 3/10 × 50% × 10 = 1,5
        // points, so the total becomes 2 + 1,5 + 2 = 5,5.
        QCOMPARE(Rows("SELECT Max, Valor FROM tblNotasRubrica WHERE IdNota = 1 AND IdActividad = 2"), QStringList{"10|3"});
        QCOMPARE(g->text(1, 7), QStringLiteral("3"));
        QCOMPARE(g->text(1, 8), QStringLiteral("1,5"));
        QCOMPARE(m.w.lblNota->text(), QStringLiteral("5,5"));
        QCOMPARE(g->text(1, 9), QStringLiteral("X"));
        QCOMPARE(m.w.lblNotaParcial->text(), QStringLiteral("0,00")); // waits for the next click

        // A double-click opens it too (its first click toggles); an existing
        // row keeps its own maximum.
        OnModal<frmEvaluarNotaRubricaValor> again([&](frmEvaluarNotaRubricaValor *d) {
            // The dialog shows the value over the activity's current maximum of 5, yet after 5 is
            // saved the stored row keeps its own maximum of 4.
            QCOMPARE(d->lblValor->text(), QStringLiteral("2/5"));
            d->sldValor->setValue(5);
            d->cmdAceptar->click();
        });
        doubleClickCell(g, 0, 3);
        // QTRY waits because the dialog opens from the double-click, after the first click has
        // toggled the cross.
        QTRY_VERIFY(again.ran());
        QTRY_COMPARE(g->text(0, 7), QStringLiteral("5"));
        QCOMPARE(g->text(0, 9), QStringLiteral("X"));
        QCOMPARE(Rows("SELECT Max, Valor FROM tblNotasRubrica WHERE IdActividad = 1"), QStringList{"4|5"});

        // A value above the current maximum starts at the top: accepting
        // stores the top. Cancelling stores nothing.
        OnModal<frmEvaluarNotaRubricaValor> top([&](frmEvaluarNotaRubricaValor *d) {
            // The stored value 4 is above the activity maximum 2, so the slider starts at 2;
            // accepting writes 2 and leaves the row's own maximum at 5.
            QCOMPARE(d->sldValor->value(), 2);
            QCOMPARE(d->lblValor->text(), QStringLiteral("2/2"));
            d->cmdAceptar->click();
        });
        g->setCurrentCell(2, 3);
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(top.ran());
        QCOMPARE(Rows("SELECT Max, Valor FROM tblNotasRubrica WHERE IdActividad = 3"), QStringList{"5|2"});
        // Escape on the slider cancels, so the 0 set here is not stored and the cell still shows
        // 2.
        OnModal<frmEvaluarNotaRubricaValor> cancel([&](frmEvaluarNotaRubricaValor *d) {
            d->sldValor->setValue(0);
            QTest::keyClick(d->sldValor, Qt::Key_Escape);
        });
        QTest::keyClick(g, Qt::Key_Return);
        QVERIFY(cancel.ran());
        QCOMPARE(Rows("SELECT Valor FROM tblNotasRubrica WHERE IdActividad = 3"), QStringList{"2"});
        QCOMPARE(g->text(2, 7), QStringLiteral("2"));
    }

    void valueDialogKeepsAWideMaximum()
    {
        // A maximum of 300 (an older copy): the slider reaches it, the new
        // value row keeps it and the points are worked out on it.
        Marking m({{100, 300}}, {});
        QVERIFY2(m.year.ok(), qPrintable(m.year.error()));
        QVERIFY(showAndWait(&m.w));
        OnModal<frmEvaluarNotaRubricaValor> value([&](frmEvaluarNotaRubricaValor *d) {
            // The top of the slider follows the activity's maximum of 300, beyond a byte, and is
            // not cut down.
            QCOMPARE(d->sldValor->maximum(), 300);
            d->sldValor->setValue(150);
            d->cmdAceptar->click();
        });
        m.w.mshDatos->setCurrentCell(0, 3);
        QTest::keyClick(m.w.mshDatos, Qt::Key_Return);
        QVERIFY(value.ran());
        QCOMPARE(Rows("SELECT Max, Valor FROM tblNotasRubrica"), QStringList{"300|150"});
        // 150/300 × 100% × 10 = 5 points, which is also the whole mark with one activity.
        QCOMPARE(m.w.mshDatos->text(0, 8), QStringLiteral("5"));
        QCOMPARE(m.w.lblNota->text(), QStringLiteral("5"));
    }

    void rubricarFromTheMarkDialog()
    {
        // Each test uses a fresh year; the mark dialog is opened for student 2, who has no mark
        // yet.
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        MessageLog log;
        fillTasks(y);
        addActivities(y, 1, {{50, 4}, {50, 10}});
        frmEvaluarNota d;
        d.IdTarea = 1;
        d.IdAlu = 2;
        // With IdNota -1 the dialog has to insert the mark before it opens the rubric, as the key
        // 2 checked below shows.
        d.IdNota = -1;
        d.DesTarea = " Examen";
        d.setWindowTitle("Rey Luis");
        QVERIFY(showAndWait(&d));
        QTRY_VERIFY(d.txtNota->hasFocus());
        // cmdRubricar is enabled, since task 1 has activities.
        QVERIFY(d.cmdRubricar->isEnabled());

        // A new mark is inserted first; the rubric marking gets its key.
        int seenNota = 0;
        QString seenAlumno, seenMark;
        // Inside the rubric marking, Enter on the grid opens the value dialog for the current row,
        // activity 1, which stores 2.
        OnModal<frmEvaluarNotaRubrica> first([&](frmEvaluarNotaRubrica *r) {
            seenNota = r->IdNota;
            seenAlumno = r->lblAlumno->text();
            seenMark = r->Nota;
            OnModal<frmEvaluarNotaRubricaValor> value([](frmEvaluarNotaRubricaValor *v) {
                v->sldValor->setValue(2);
                v->cmdAceptar->click();
            });
            QTest::keyClick(r->mshDatos, Qt::Key_Return);
            QTest::keyClick(r, Qt::Key_Escape); // mark 0: no question
        });
        // Alt+R is the access key of "&Rubricar", pressed while the mark box has the focus.
        QTest::keyClick(d.txtNota, Qt::Key_R, Qt::AltModifier);
        QTRY_VERIFY(first.ran());
        // The inserted mark got key 2, after mark 1, and the mark dialog kept that key.
        QCOMPARE(seenNota, 2);
        QCOMPARE(d.IdNota, 2);
        QCOMPARE(seenAlumno, QStringLiteral("Rey Luis"));
        // The new mark is passed as "0,00", which counts as zero, so closing takes the rubric's
        // 2/4 × 50% × 10 = 2,5 without asking.
        QCOMPARE(seenMark, QStringLiteral("0,00"));
        QCOMPARE(d.txtNota->text(), QStringLiteral("2,5"));
        // The stored mark is still 0; the 2,5 is only in the box so far.
        QCOMPARE(Rows("SELECT Id, Nota FROM tblNotas WHERE IdAlu = 2"), QStringList{"2|0"});

        // The second one updates the row (the written 2,5 unchecked), then
        // "&Cancelar" keeps that mark and the values.
        OnModal<frmEvaluarNotaRubrica> second([&](frmEvaluarNotaRubrica *r) {
            // The queued No answers the question raised on closing, since the mark is now 2,5.
            log.answers << QMessageBox::No;
            QTest::keyClick(r, Qt::Key_Escape);
        });
        d.cmdRubricar->click();
        QTRY_VERIFY(second.ran());
        // Opening the rubric a second time wrote the box's 2,5 to the row before the marking
        // opened.
        QCOMPARE(Rows("SELECT Id, Nota FROM tblNotas WHERE IdAlu = 2"), QStringList{"2|2.5"});
        QCOMPARE(log.texts(), QStringList{"Actualizar a nota?"});
        d.cmdCancelar->click();
        QVERIFY(!d.isVisible());
        // "&Cancelar" in the mark dialog does not undo what the rubric path has already stored.
        QCOMPARE(Rows("SELECT Id, Nota FROM tblNotas WHERE IdAlu = 2"), QStringList{"2|2.5"});
        QCOMPARE(Rows("SELECT IdNota, Valor FROM tblNotasRubrica"), QStringList{"2|2"});
    }

    void rubricarChecksTheMarkFirst()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        MessageLog log;
        fillTasks(y);
        frmEvaluarNota d;
        d.IdTarea = 1;
        d.IdAlu = 2;
        QVERIFY(showAndWait(&d));
        QTRY_VERIFY(d.txtNota->hasFocus());
        // 11 is above task 1's maximum of 10.
        d.txtNota->setText("11");
        OnModal<frmEvaluarNotaRubrica> never([](frmEvaluarNotaRubrica *) {});
        QTest::keyClick(d.txtNota, Qt::Key_R, Qt::AltModifier);
        // The wait gives a wrongly opened modal dialog time to show up before the check.
        QTest::qWait(250);
        QVERIFY(!never.ran());
        QCOMPARE(log.texts(), QStringList{"El valor máximo permitido es 10"});
        // A refused mark inserts no row, so no key exists for a rubric marking.
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotas WHERE IdAlu = 2").toInt(), 0);
        // A click out of the box with a refused mark does nothing either.
        d.txtNota->setText("abc");
        QTest::mouseClick(d.cmdRubricar, Qt::LeftButton);
        QTest::qWait(50);
        QVERIFY(!never.ran());
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotas WHERE IdAlu = 2").toInt(), 0);
    }

    // Each row types into txtPor or txtMax, clicks "&Aceptar" to leave the box and, if that was
    // refused, tries Alt+A.
    void activityChecks_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leaving");  // message on leaving the box ("" none)
        QTest::addColumn<QString>("saving");   // message of "&Aceptar" by its access key ("" saved)
        QTest::addColumn<QString>("stored");   // Por|Max when saved
        // A typed point becomes a decimal comma in the weight box, and 12.5 is stored.
        QTest::newRow("weight 12.5") << "txtPor" << "12.5" << "" << "" << "12.5|0";
        QTest::newRow("weight empty") << "txtPor" << "" << "Poña un nº correcto" << "Ponga un % de valoración correcto" << "";
        QTest::newRow("weight text") << "txtPor" << "x" << "Poña un nº correcto" << "Ponga un % de valoración correcto" << "";
        // Beyond single precision: it would be stored and shown as infinity.
        QTest::newRow("weight 1e40") << "txtPor" << "1e40" << "Poña un nº correcto" << "Ponga un % de valoración correcto" << "";
        QTest::newRow("weight -1e39") << "txtPor" << "-1e39" << "Poña un nº correcto" << "Ponga un % de valoración correcto" << "";
        QTest::newRow("weight 41 digits") << "txtPor" << ("1" + QString(40, '0')) << "Poña un nº correcto"
                                          << "Ponga un % de valoración correcto" << "";
        // The maximum is a whole number from 0 to 255; decimals are rounded to even with either
        // separator, so 2,5 gives 2 and 2.6 gives 3.
        QTest::newRow("max 255") << "txtMax" << "255" << "" << "" << "0|255";
        QTest::newRow("max 2,5 to even") << "txtMax" << "2,5" << "" << "" << "0|2";
        QTest::newRow("max 2.6 with a point") << "txtMax" << "2.6" << "" << "" << "0|3";
        QTest::newRow("max 300") << "txtMax" << "300" << "Ponga un valor máximo de 0 a 255" << "Ponga un valor máximo de 0 a 255" << "";
        QTest::newRow("max -3") << "txtMax" << "-3" << "Ponga un valor máximo de 0 a 255" << "Ponga un valor máximo de 0 a 255" << "";
        // 0,5 rounds to 0: leaving the box warns, but saving accepts it and stores 0.
        QTest::newRow("max 0,5 is 0") << "txtMax" << "0,5" << "Debe de poñer un nº maior de cero" << "" << "0|0";
        QTest::newRow("max text") << "txtMax" << "x" << "Poña un número correcto maior de cero" << "Ponga un valor máximo de 0 a 255" << "";
    }
    void activityChecks()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, leaving);
        QFETCH(QString, saving);
        QFETCH(QString, stored);
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        MessageLog log;
        fillTasks(y);
        frmTareasRubricaActividad w;
        // Estado 0 with IdTarea opens a new activity for that task.
        w.Estado = 0;
        w.IdTarea = 1;
        QVERIFY(showAndWait(&w));
        QTRY_VERIFY(w.txtNum->hasFocus());
        QCOMPARE(w.lblId->text(), QStringLiteral("Identificador"));
        // "01" is kept as typed, and the saved row shows Num "01".
        QTest::keyClicks(w.txtNum, "01");
        // The box is looked up by the object name given in the data row.
        auto *edit = w.findChild<QLineEdit *>(box);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        if (box == "txtPor" && typed.contains('.'))
            QCOMPARE(edit->text(), QString(typed).replace('.', ','));
        if (box == "txtMax")
            QCOMPARE(edit->text(), typed); // the point stays
        // Leaving by a click on "&Aceptar": a refusal keeps the focus and
        // drops the click.
        QTest::mouseClick(w.cmdAceptar, Qt::LeftButton);
        // A refusal on leaving shows its message, keeps the window open and the focus in the box,
        // and paints the box with the focus colour.
        if (!leaving.isEmpty()) {
            QCOMPARE(log.texts(), QStringList{leaving});
            QVERIFY(w.isVisible());
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->palette().color(QPalette::Base), FocusColor());
            log.messages.clear();
            // Alt+A is the access key of "&Aceptar"; a second refusal resets the box to 0 and
            // gives the focus back.
            QTest::keyClick(edit, Qt::Key_A, Qt::AltModifier);
            QTest::qWait(250);
            QCOMPARE(log.texts().join('|'), saving);
            if (!saving.isEmpty()) {
                QVERIFY(w.isVisible());
                QCOMPARE(edit->text(), QStringLiteral("0"));
                QTRY_VERIFY(edit->hasFocus());
            }
        } else {
            QVERIFY(log.messages.isEmpty());
        }
        // Por|Max pairs of every saved row, empty when nothing was saved.
        QCOMPARE(Rows("SELECT Por, Max FROM tblTareasRubrica").join(','), stored);
        if (!stored.isEmpty())
            QCOMPARE(Rows("SELECT Id, IdTarea, Num FROM tblTareasRubrica"), QStringList{"1|1|01"});
    }

    void activitySavingChecks()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        MessageLog log;
        fillTasks(y);
        {
            // No number: refused, focus to it. The maximum never entered
            // saves as 0 through the access key.
            frmTareasRubricaActividad w;
            // With no Estado set, the form behaves as a new activity for task 1.
            w.IdTarea = 1;
            QVERIFY(showAndWait(&w));
            w.txtDes->setFocus();
            // Saving with an empty number is refused and moves the focus to txtNum.
            QTest::keyClick(w.txtDes, Qt::Key_A, Qt::AltModifier);
            QTest::qWait(250);
            QCOMPARE(log.texts(), QStringList{"Ponga un número de actividade"});
            QTRY_VERIFY(w.txtNum->hasFocus());
            QTest::keyClicks(w.txtNum, "a1");
            QTest::keyClick(w.txtNum, Qt::Key_A, Qt::AltModifier);
            // The number alone is enough: the untouched weight and maximum are saved as 0.
            QTRY_VERIFY(!w.isVisible());
        }
        QCOMPARE(Rows("SELECT Id, Num, Por, Max FROM tblTareasRubrica"), QStringList{"1|a1|0|0"});
        {
            // Editing: the row shown, focus in the description, the criteria
            // box without the focus colour.
            frmTareasRubricaActividad w;
            // Estado 1 with Id loads that row for editing.
            w.Estado = 1;
            w.Id = 1;
            QVERIFY(showAndWait(&w));
            QTRY_VERIFY(w.txtDes->hasFocus());
            QCOMPARE(w.txtId->text(), QStringLiteral("1"));
            QCOMPARE(w.txtNum->text(), QStringLiteral("a1"));
            w.txtCri->setFocus();
            QTRY_VERIFY(w.txtCri->hasFocus());
            // txtCri keeps a white background when it has the focus, unlike the boxes painted with
            // the focus colour.
            QCOMPARE(w.txtCri->palette().color(QPalette::Base), White());
            w.txtCri->setText("Bien");
            w.txtPor->setText("7,5");
            w.cmdAceptar->click();
        }
        // The comma in 7,5 is stored as 7.5.
        QCOMPARE(Rows("SELECT Id, Num, Por, Max, Cri FROM tblTareasRubrica"), QStringList{"1|a1|7.5|0|Bien"});
    }

    void rubricList()
    {
        // ListOnYear bundles a year, a message log and the list window; open() shows the window.
        ListOnYear<frmTareasRubrica> l;
        QVERIFY2(l.year.ok(), qPrintable(l.year.error()));
        fillTasks(l.year);
        l.w.IdTarea = 1;
        l.w.setCabecera(" Examen | Evaluación: 1ª");
        QVERIFY(l.open());
        // No activity: no rows, columns or headers; edit, delete and a
        // double-click do nothing.
        QCOMPARE(l.w.mshDatos->columnCount(), 0);
        {
            OnModal<frmTareasRubricaActividad> never([](frmTareasRubricaActividad *) {});
            // With no row, edit, delete and a double-click must neither open a dialog nor ask
            // anything.
            l.w.cmdEditar->click();
            l.w.cmdBorrar->click();
            doubleClickCell(l.w.mshDatos, 0, 2);
            QTest::qWait(30);
            QVERIFY(!never.ran());
            QVERIFY(l.log.messages.isEmpty());
        }

        // "&Nuevo" reloads afterwards.
        OnModal<frmTareasRubricaActividad> add([](frmTareasRubricaActividad *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Actividade Nova"));
            w->txtNum->setText("10");
            w->txtPor->setText("12,5");
            w->txtMax->setText("4");
            w->cmdAceptar->click();
        });
        // "&Nuevo" opens the activity dialog modally and reloads the list when it returns.
        l.w.cmdNovo->click();
        QVERIFY(add.ran());
        // Activity 4 belongs to task 2 and must not be listed; ids 2 and 3 get the numbers "2" and
        // "1".
        l.year.exec("INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Des, Por, Max) VALUES "
                    "(2, 1, '2', 'Dos', 50, 5), (3, 1, '1', 'Uno', 50, 5), (4, 2, '0', 'Otra', 1, 1)");
        addValue(l.year, 1, 1, 1, 4, 3);
        addValue(l.year, 2, 1, 2, 5, 5);
        OnModal<frmTareasRubricaActividad> cancel([](frmTareasRubricaActividad *w) { w->cmdCancelar->click(); });
        // The reload after a cancelled dialog is what brings up the rows inserted behind the
        // window.
        l.w.cmdNovo->click(); // cancelled: reloads all the same
        QVERIFY(cancel.ran());
        // Rows sort by Num as text, "1" (id 3), "10" (id 1), "2" (id 2), while column 0 numbers
        // the rows 1, 2, 3 and column 1 is hidden.
        QCOMPARE(ColumnTexts(l.w.mshDatos, 2), (QStringList{"1", "10", "2"}));
        QCOMPARE(ColumnTexts(l.w.mshDatos, 4), (QStringList{"50", "12,5", "50"}));
        QCOMPARE(ColumnTexts(l.w.mshDatos, 0), (QStringList{"1", "2", "3"}));
        QVERIFY(l.w.mshDatos->isColumnHidden(1));

        // Editing row 2 so that it moves: the row at its position is
        // selected afterwards, from column 1 to 2.
        QString caption;
        OnModal<frmTareasRubricaActividad> edit([&](frmTareasRubricaActividad *w) {
            caption = w->windowTitle();
            w->txtNum->setText("3");
            w->cmdAceptar->click();
        });
        // Row 1 is the activity numbered 10; renumbering it to 3 moves it to the last row after
        // the reload.
        l.w.mshDatos->setCurrentCell(1, 2);
        l.w.cmdEditar->click();
        // The caption has two spaces before the number.
        QCOMPARE(caption, QStringLiteral("Modificando actividade nº  10"));
        QCOMPARE(ColumnTexts(l.w.mshDatos, 2), (QStringList{"1", "2", "3"}));
        QCOMPARE(l.w.mshDatos->currentRow(), 1);
        QCOMPARE(l.w.mshDatos->text(1, 2), QStringLiteral("2"));
        // After the reload the current row is row 1 again, now showing "2", and the global gFila
        // holds 2.
        QCOMPARE(gFila, 2);

        // "No" keeps the activity; "Yes" deletes it with its values in one
        // go, and the mark stays.
        l.w.mshDatos->setCurrentCell(2, 2); // "3": activity 1
        // No keeps the row; the question names the activity by its number.
        l.log.answers << QMessageBox::No;
        l.w.cmdBorrar->click();
        QCOMPARE(l.log.texts(), QStringList{"¿Borrar a actividade nº 3?"});
        QCOMPARE(ColumnTexts(l.w.mshDatos, 2), (QStringList{"1", "2", "3"}));
        l.log.messages.clear();
        l.w.mshDatos->setCurrentCell(1, 2); // "2": activity 2
        l.w.cmdBorrar->click();
        // Yes deletes activity 2 together with its value row, then reports that it has finished.
        QCOMPARE(l.log.texts(), (QStringList{"¿Borrar a actividade nº 2?", "PROCESO FINALIZADO"}));
        QCOMPARE(ColumnTexts(l.w.mshDatos, 2), (QStringList{"1", "3"}));
        QCOMPARE(Rows("SELECT IdActividad FROM tblNotasRubrica ORDER BY Id"), QStringList{"1"});
        QCOMPARE(Rows("SELECT Id FROM tblTareasRubrica ORDER BY Id"), (QStringList{"1", "3", "4"}));
        QCOMPARE(Rows("SELECT Id, Nota FROM tblNotas"), QStringList{"1|0"});
        // Esc does nothing in the list.
        QTest::keyClick(&l.w, Qt::Key_Escape);
        QVERIFY(l.w.isVisible());

        // "Cargar &Plantilla" hands the copy this task, its header and type
        // name; the copied activities are listed on return. "&Gráfico"
        // charts this task.
        l.w.TipoTarea = "Examen";
        QString info;
        OnModal<frmRubricas> copy([&](frmRubricas *r) {
            QCOMPARE(r->IdTarea, 1);
            info = r->lblInfo->text();
            // Enter on the first row copies task 1 onto itself, and the copy goes ahead.
            QTest::keyClick(r->mshDatos, Qt::Key_Return);
            r->close();
        });
        l.w.cmdPlantilla->click();
        QVERIFY(copy.ran());
        QCOMPARE(info, QStringLiteral("RÚBRICAS DE Examen"));
        // The task's two activities, numbered 1 and 3 since the edit, now each appear twice.
        QCOMPARE(ColumnTexts(l.w.mshDatos, 2), (QStringList{"1", "1", "3", "3"}));
        QCOMPARE(l.w.tag, QString());
        QStringList bars;
        // etiquetas() returns the bar labels in the order they are drawn.
        OnModal<frmGraficoRubrica> chart([&](frmGraficoRubrica *g) { bars = g->etiquetas(); });
        l.w.cmdGrafico->click();
        QVERIFY(chart.ran());
        // Activity 1, numbered 3 since its edit; the copy repeats its number,
        // so its bar names its row too.
        QCOMPARE(bars, QStringList{"3 (fila 3)"});
    }

    void deletedHighestKeyGivesNoValueToTheNewActivity()
    {
        // Two activities, with values 2 and 10 on mark 1.
        Marking m({{50, 4}, {50, 10}}, {2, 10});
        QVERIFY2(m.year.ok(), qPrintable(m.year.error()));
        frmTareasRubrica l;
        l.IdTarea = 1;
        QVERIFY(showAndWait(&l));
        // Row 1 is activity 2, the highest key; deleting it deletes its value too.
        l.mshDatos->setCurrentCell(1, 2);
        l.cmdBorrar->click();
        OnModal<frmTareasRubricaActividad> add([](frmTareasRubricaActividad *w) {
            // The new activity takes key 2 again, but no value hangs on it, since the old value
            // went with the deletion.
            QCOMPARE(w->txtId->text(), QStringLiteral("2"));
            w->txtNum->setText("2");
            w->txtMax->setText("10");
            w->txtPor->setText("50");
            w->cmdAceptar->click();
        });
        l.cmdNovo->click();
        QVERIFY(add.ran());
        l.close();
        QVERIFY(showAndWait(&m.w));
        // Activity 2 shows 0, and the stored mark stays 0.
        QCOMPARE(ColumnTexts(m.w.mshDatos, 7), (QStringList{"2", "0"}));
        QCOMPARE(Rows("SELECT Nota FROM tblNotas"), QStringList{"0"});
    }

    void copyFromThisYear()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        MessageLog log;
        fillTasks(y);
        addActivities(y, 1, {{60, 4}, {40, 10}});
        // Task 2's activity starts at key 3 so that it does not clash with keys 1 and 2.
        addActivities(y, 2, {{100, 5}}, 3); // another type: not listed
        frmRubricas w;
        w.IdTarea = 1;
        w.Cabecera = " Examen | Evaluación: 1ª";
        // The type is matched regardless of case, and the info label shows the name as stored.
        w.TipoTarea = "EXAMEN";
        QVERIFY(showAndWait(&w));
        QCOMPARE(w.lblInfo->text(), QStringLiteral("RÚBRICAS DE Examen"));
        // The year box starts at the current year, gAno.
        QCOMPARE(w.txtCurso->text(), gAno);
        // The receiving task itself is listed; task 3 has no rubric.
        QCOMPARE(w.mshDatos->columnCount(), 6);
        QCOMPARE(ColumnTexts(w.mshDatos, 0), QStringList{"1"});
        QCOMPARE(ColumnTexts(w.mshDatos, 1), QStringList{"1"});
        QCOMPARE(w.mshDatos->text(0, 2), QStringLiteral("Tema 1"));
        QCOMPARE(w.mshDatos->text(0, 3), QStringLiteral("Lengua"));
        QCOMPARE(w.mshDatos->text(0, 4), QStringLiteral("1º ESO - A"));
        QCOMPARE(w.mshDatos->text(0, 5), QStringLiteral("1ª"));
        QVERIFY(w.mshDatos->isColumnHidden(0));
        QCOMPARE(w.mshDatos->fixedColumns(), 2);

        // The double-click asks, and No copies nothing: three activity rows remain.
        log.answers << QMessageBox::No;
        doubleClickCell(w.mshDatos, 0, 2);
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblTareasRubrica").toInt(), 3);
        // The task is its own source: the second copy reads the first one too.
        QTest::keyClick(w.mshDatos, Qt::Key_Return);
        QTest::keyClick(w.mshDatos, Qt::Key_Return);
        // New keys follow on from the highest key in source order: the first Enter adds 4 and 5,
        // the second adds 6 to 9.
        QCOMPARE(log.texts(), (QStringList{"Crear nova rúbrica?", "Crear nova rúbrica?", "Proceso finalizado",
                                           "Crear nova rúbrica?", "Proceso finalizado"}));
        QCOMPARE(Rows("SELECT Id, IdTarea, Num, Por, Max FROM tblTareasRubrica WHERE IdTarea = 1 ORDER BY Id"),
                 (QStringList{"1|1|1|60|4", "2|1|2|40|10", "4|1|1|60|4", "5|1|2|40|10", "6|1|1|60|4", "7|1|2|40|10",
                              "8|1|1|60|4", "9|1|2|40|10"}));
    }

    void copyFromAnotherYear()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        MessageLog log;
        fillTasks(y);
        // Another year as an older one: version 1, the number stored as a
        // number, the type written in other letters.
        const QString other = QDir(y.dataFolder()).filePath("2025-26");
        QVERIFY(QDir().mkpath(other));
        const QString otherDb = other + "/Xestion.mdb";
        // A copy of this year's file, whose rubric table is then rebuilt with an integer Num and
        // user_version set to 1.
        QVERIFY(QFile::copy(y.yearFolder() + "/Xestion.mdb", otherDb));
        QVERIFY(WithDatabase(otherDb, OpenMode::ReadWrite, nullptr, [](const QSqlDatabase &db) {
            Execute("DROP TABLE tblTareasRubrica", {}, db);
            Execute("CREATE TABLE tblTareasRubrica (Id INTEGER PRIMARY KEY, IdTarea INTEGER, Num INTEGER, Des TEXT, "
                    "Cri TEXT, Por REAL, Max INTEGER)", {}, db);
            Execute("UPDATE tblTareasTipos SET Des = 'examen' WHERE Id = 1", {}, db);
            Execute("INSERT INTO tblTareasTipos (Id, Des, Min, Max) VALUES (3, 'Oral', 0, 10)", {}, db);
            Execute("INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Des, Cri, Por, Max) VALUES "
                    "(7, 3, 2, 'B', 'cb', 30, 6), (5, 3, 1, 'A', 'ca', 70, 3)", {}, db);
            Execute("PRAGMA user_version = 1", {}, db);
        }));
        // Owner read and write only, so the file can later be compared byte for byte.
        QFile(otherDb).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The bytes are read before listing, to prove that nothing is written to the other year.
        const QByteArray before = fileBytes(otherDb);

        frmRubricas w;
        w.IdTarea = 1;
        w.Cabecera = " Examen";
        w.TipoTarea = "Examen";
        QVERIFY(showAndWait(&w));
        QCOMPARE(w.mshDatos->columnCount(), 0); // no rubric here yet

        // Names that are not a year of the data folder.
        for (const QString &name : {QString(), QStringLiteral(".."), QStringLiteral("../2025-26"), QStringLiteral("a/b"),
                                    QStringLiteral("2019-20")}) {
            // Each name is refused with the same message, the focus goes back to the box and no
            // year is listed.
            log.messages.clear();
            w.txtCurso->setText(name);
            w.txtCurso->setFocus();
            QTest::keyClick(w.txtCurso, Qt::Key_Return);
            QCOMPARE(log.texts(), QStringList{"Esta curso non existe"});
            QTRY_VERIFY(w.txtCurso->hasFocus());
            QCOMPARE(w.listedYear(), QString());
        }
        log.messages.clear();
        w.txtCurso->setText("2025-26");
        // Enter loads the other year's tasks of this type, matched even though that year writes it
        // "examen".
        QTest::keyClick(w.txtCurso, Qt::Key_Return);
        QVERIFY(log.messages.isEmpty());
        QCOMPARE(w.listedYear(), QStringLiteral("2025-26"));
        QCOMPARE(w.lblInfo->text(), QStringLiteral("RÚBRICAS DE examen"));
        QCOMPARE(ColumnTexts(w.mshDatos, 0), QStringList{"3"});
        // Typed since, not entered: the copy still reads the year listed.
        w.txtCurso->setText(gAno);
        w.mshDatos->setFocus();
        QTest::keyClick(w.mshDatos, Qt::Key_Return);
        QCOMPARE(log.texts(), (QStringList{"Crear nova rúbrica?", "Proceso finalizado"}));
        // The copied rows get new keys 1 and 2 in source key order, 5 then 7, and Num is stored as
        // text.
        QCOMPARE(Rows("SELECT Id, IdTarea, Num, typeof(Num), Des, Cri, Por, Max FROM tblTareasRubrica ORDER BY Id"),
                 (QStringList{"1|1|1|text|A|ca|70|3", "2|1|2|text|B|cb|30|6"}));

        // A type that year has only in its type table: empty list, the
        // header kept; Enter on the grid does nothing.
        {
            // Oral exists in that year's type table, but no task uses it.
            frmRubricas oral;
            oral.IdTarea = 1;
            oral.Cabecera = " Oral";
            oral.TipoTarea = "Oral";
            QVERIFY(showAndWait(&oral));
            oral.txtCurso->setText("2025-26");
            QTest::keyClick(oral.txtCurso, Qt::Key_Return);
            QCOMPARE(oral.listedYear(), QStringLiteral("2025-26"));
            QCOMPARE(oral.mshDatos->columnCount(), 0);
            QCOMPARE(oral.lblInfo->text(), QStringLiteral(" Oral"));
            log.messages.clear();
            QTest::keyClick(oral.mshDatos, Qt::Key_Return);
            QVERIFY(log.messages.isEmpty());
        }
        // A file that is not a database: the error, the list and its year kept.
        QVERIFY(QDir().mkpath(y.dataFolder() + "/roto"));
        {
            QFile f(y.dataFolder() + "/roto/Xestion.mdb");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        log.messages.clear();
        w.txtCurso->setText("roto");
        QTest::keyClick(w.txtCurso, Qt::Key_Return);
        // One error message, while the earlier list and its year stay.
        QCOMPARE(log.messages.size(), 1);
        QCOMPARE(log.messages[0].kind, MsgKind::Error);
        QCOMPARE(w.listedYear(), QStringLiteral("2025-26"));
        QCOMPARE(ColumnTexts(w.mshDatos, 0), QStringList{"3"});

        // Closing the window closes that year's connection; the file is
        // untouched, never upgraded, and no journal is left.
        w.close();
        // No connection with "frmRubricas" in its name is left after closing.
        QVERIFY(QSqlDatabase::connectionNames().filter("frmRubricas").isEmpty());
        QCOMPARE(fileBytes(otherDb), before);
        QVERIFY(!QFile::exists(otherDb + "-journal"));
        // The other year's version is still 1, since it was only read.
        QVERIFY(WithDatabase(otherDb, OpenMode::ReadOnly, nullptr, [](const QSqlDatabase &db) {
            QCOMPARE(SelectValue("PRAGMA user_version", {}, db).toInt(), 1);
        }));

        // Back to this year from another one.
        frmRubricas back;
        back.IdTarea = 1;
        back.TipoTarea = "Examen";
        QVERIFY(showAndWait(&back));
        back.txtCurso->setText("2025-26");
        QTest::keyClick(back.txtCurso, Qt::Key_Return);
        QCOMPARE(back.listedYear(), QStringLiteral("2025-26"));
        back.txtCurso->setText(gAno);
        // Entering the current year clears listedYear, lists this year's task 1 and leaves no
        // connection to the other year open.
        QTest::keyClick(back.txtCurso, Qt::Key_Return);
        QCOMPARE(back.listedYear(), QString());
        QCOMPARE(ColumnTexts(back.mshDatos, 0), QStringList{"1"});
        QVERIFY(QSqlDatabase::connectionNames().filter("frmRubricas").isEmpty());
    }

    void copyRefusesWhatTheRecordWouldRefuse_data()
    {
        // The strings are spliced into the INSERT as SQL literals, so 'x' is a text value and 2.5
        // a real.
        QTest::addColumn<QString>("max"); // SQL literals of the source's second activity
        QTest::addColumn<QString>("por");
        QTest::addColumn<QString>("message");
        const QString none = QStringLiteral(" No se ha copiado ninguna actividad.");
        // The message shows the value as text, with a decimal comma.
        const QString max = QStringLiteral("La actividad nº 2 (B) tiene un valor máximo de %1, fuera de 0 a 255.") + none;
        QTest::newRow("max 300") << "300" << "30" << max.arg("300");
        QTest::newRow("max 256") << "256" << "30" << max.arg("256");
        QTest::newRow("max -1") << "-1" << "30" << max.arg("-1");
        QTest::newRow("max 2,5") << "2.5" << "30" << max.arg("2,5");
        QTest::newRow("max text") << "'x'" << "30" << max.arg("x");
        QTest::newRow("weight 1e40") << "6" << "1e40"
                                     << "La actividad nº 2 (B) tiene un % de valoración incorrecto." + none;
        QTest::newRow("weight text") << "6" << "'x'"
                                     << "La actividad nº 2 (B) tiene un % de valoración incorrecto." + none;
    }
    void copyRefusesWhatTheRecordWouldRefuse()
    {
        QFETCH(QString, max);
        QFETCH(QString, por);
        QFETCH(QString, message);
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        MessageLog log;
        fillTasks(y);
        addActivities(y, 1, {{50, 4}});
        // Task 3 is the source: activity 5 is valid at the top of the range, 255, and activity 7
        // carries the row's values.
        y.exec("INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Des, Cri, Por, Max) VALUES "
               "(5, 3, '1', 'A', 'ca', 70, 255), (7, 3, '2', 'B', 'cb', " + por + ", " + max + ")");
        const QStringList before = Rows("SELECT * FROM tblTareasRubrica ORDER BY Id");
        frmRubricas w;
        w.IdTarea = 1;
        w.TipoTarea = "Examen";
        QVERIFY(showAndWait(&w));
        // Task 1 and task 3 are listed, both of type Examen.
        QCOMPARE(ColumnTexts(w.mshDatos, 0), (QStringList{"1", "3"}));
        w.mshDatos->setCurrentCell(1, 2);
        QTest::keyClick(w.mshDatos, Qt::Key_Return);
        QCOMPARE(log.texts(), (QStringList{"Crear nova rúbrica?", message}));
        // Nothing is copied, not even the valid first activity.
        QCOMPARE(Rows("SELECT * FROM tblTareasRubrica ORDER BY Id"), before);
        QVERIFY(w.isVisible());
    }

    void aFailingStatementLeavesTheRubricAsItWas()
    {
        // One statement refused half-way: the deletion and the copy undo
        // what they had written, and the database's error is shown.
        ListOnYear<frmTareasRubrica> l;
        QVERIFY2(l.year.ok(), qPrintable(l.year.error()));
        fillTasks(l.year);
        addActivities(l.year, 1, {{50, 4}, {50, 10}});
        addValue(l.year, 1, 1, 1, 4, 3);
        addValue(l.year, 2, 1, 2, 10, 5);
        l.w.IdTarea = 1;
        l.w.TipoTarea = "Examen";
        QVERIFY(l.open());
        const QStringList activities = Rows("SELECT * FROM tblTareasRubrica ORDER BY Id");
        const QStringList values = Rows("SELECT * FROM tblNotasRubrica ORDER BY Id");
        // Each refusal must show the question, then an error whose text holds the trigger's
        // message, and leave both tables and the list as they were.
        auto refused = [&](const QString &question) {
            QCOMPARE(l.log.messages.size(), 2);
            QCOMPARE(l.log.messages[0].text, question);
            QCOMPARE(l.log.messages[1].kind, MsgKind::Error);
            QVERIFY2(l.log.messages[1].text.contains("refused"), qPrintable(l.log.messages[1].text));
            QCOMPARE(Rows("SELECT * FROM tblTareasRubrica ORDER BY Id"), activities);
            QCOMPARE(Rows("SELECT * FROM tblNotasRubrica ORDER BY Id"), values);
            QCOMPARE(ColumnTexts(l.w.mshDatos, 2), (QStringList{"1", "2"}));
        };

        // The activity's values go first; then the activity itself is refused.
        l.year.exec("CREATE TEMP TRIGGER refuseDelete BEFORE DELETE ON tblTareasRubrica "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // Row 0 is activity 1, which has a value; its value row is deleted first and has to come
        // back when the activity's deletion aborts.
        l.w.mshDatos->setCurrentCell(0, 2);
        l.w.cmdBorrar->click();
        refused(QStringLiteral("¿Borrar a actividade nº 1?"));
        l.year.exec("DROP TRIGGER temp.refuseDelete");

        // The task copied onto itself: its second activity is refused.
        l.log.messages.clear();
        // Only the insert with Num '2' is refused, after the one with Num '1' has already gone in.
        l.year.exec("CREATE TEMP TRIGGER refuseCopy BEFORE INSERT ON tblTareasRubrica WHEN NEW.Num = '2' "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        OnModal<frmRubricas> copy([&](frmRubricas *r) {
            QTest::keyClick(r->mshDatos, Qt::Key_Return);
            r->close();
        });
        l.w.cmdPlantilla->click();
        QVERIFY(copy.ran());
        refused(QStringLiteral("Crear nova rúbrica?"));
        l.year.exec("DROP TRIGGER temp.refuseCopy");
    }

    void chartKeepsActivitiesThatShareANumber()
    {
        // A rubric copied onto its own task: numbers 1, 2, 1, 2 (and a 3).
        // Every activity has its bar; a repeated number is told apart by its
        // row in the rubric list, a single one stays as it is.
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        MessageLog log;
        fillTasks(y);
        // Two calls for task 1: keys 1 and 2 numbered 1 and 2, then keys 3 to 5 numbered 1 to 3.
        addActivities(y, 1, {{25, 4}, {25, 4}});
        addActivities(y, 1, {{25, 4}, {25, 4}, {25, 4}}, 3);
        // Rubric rows: 1 (id 1), 1 (id 3), 2 (id 2), 2 (id 4), 3 (id 5).
        addValue(y, 1, 1, 1, 4, 4);
        addValue(y, 2, 1, 2, 4, 2);
        addValue(y, 3, 1, 3, 4, 3);
        addValue(y, 4, 1, 4, 4, 1);
        addValue(y, 5, 1, 5, 4, 3);
        frmGraficoRubrica w;
        w.IdTarea = 1;
        QVERIFY(showAndWait(&w));
        // Bars go from highest to lowest, and the tie at 7,5 puts number 1 before number 3.
        const QStringList labels{"1 (fila 1)", "1 (fila 2)", "3", "2 (fila 3)", "2 (fila 4)"};
        QCOMPARE(w.etiquetas(), labels);
        QCOMPARE(w.textosValores(), (QStringList{"10", "7,5", "7,5", "5", "2,5"}));
        // A single category axis and one bar series holding five bars, one per activity.
        const auto axes = w.mscGrafico->chart()->axes(Qt::Horizontal);
        QCOMPARE(axes.size(), 1);
        auto *axis = qobject_cast<QBarCategoryAxis *>(axes.first());
        QVERIFY(axis);
        QCOMPARE(axis->categories(), labels);
        const auto series = w.mscGrafico->chart()->series();
        QCOMPARE(series.size(), 1);
        QCOMPARE(static_cast<QBarSeries *>(series.first())->barSets().first()->count(), 5);
        QVERIFY(log.messages.isEmpty());
    }

    void chart_data()
    {
        // Each entry holds an activity, a stored maximum and a value; entries alternate between
        // marks 1 and 2.
        QTest::addColumn<QStringList>("values"); // "activity:max:valor" stored rows
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("texts");
        // A bar averages value/stored max over the marks on a scale of 10: (3/4 + 1/4)/2 × 10 = 5.
        QTest::newRow("3 and 1 of 4") << QStringList{"1:4:3", "1:4:1"} << QStringList{"1"} << QStringList{"5"};
        // (4/5 + 5/10)/2 × 10 = 6,5, each value taken over its own stored maximum.
        QTest::newRow("stored max kept") << QStringList{"1:5:4", "1:10:5"} << QStringList{"1"} << QStringList{"6,5"};
        // 1/16 × 10 = 0,625, shown as 0,62.
        QTest::newRow("1 of 16") << QStringList{"1:16:1"} << QStringList{"1"} << QStringList{"0,62"};
        // Rows saved with maximum 0 are skipped, and an activity with only such rows gets no bar.
        QTest::newRow("max 0 left out") << QStringList{"1:0:3", "2:4:2"} << QStringList{"2"} << QStringList{"5"};
        QTest::newRow("only max 0") << QStringList{"1:0:3"} << QStringList{} << QStringList{};
        // 4/4 gives 10, 2/4 gives 5, 5/10 gives 5 and 1/4 gives 2,5; equal bars are ordered by
        // number.
        QTest::newRow("highest first, ties by number")
            << QStringList{"3:4:4", "1:4:2", "2:10:5", "4:4:1"} << QStringList{"3", "1", "2", "4"}
            << QStringList{"10", "5", "5", "2,5"};
        QTest::newRow("no data") << QStringList{} << QStringList{} << QStringList{};
    }
    void chart()
    {
        QFETCH(QStringList, values);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, texts);
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        MessageLog log;
        fillTasks(y);
        // Mark 2 of task 1 for student 2, and mark 3 of task 3 for student 1.
        y.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES (2, 1, 2, 0), (3, 3, 1, 0)");
        addActivities(y, 1, {{25, 4}, {25, 4}, {25, 4}, {25, 4}});
        // This value must not count, even though it points at activity 1.
        addValue(y, 100, 3, 1, 1, 1); // a mark of another task
        for (int i = 0; i < values.size(); ++i) {
            const QStringList v = values[i].split(':');
            addValue(y, i + 1, 1 + (i % 2), v[0].toInt(), v[1].toInt(), v[2].toInt());
        }
        // The bar colour is read from the global gColor2 as an integer with red in the lowest
        // byte, so this gives QColor(10, 20, 30).
        gColor2 = QString::number(10 + 256 * 20 + 65536 * 30);
        frmGraficoRubrica w;
        w.IdTarea = 1;
        QVERIFY(showAndWait(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Grafico de Rúbrica"));
        QCOMPARE(w.etiquetas(), labels);
        QCOMPARE(w.textosValores(), texts);
        QCOMPARE(w.colorBarras(), QColor(10, 20, 30));
        QCOMPARE(w.maximoEje(), 10.0);
        QVERIFY(log.messages.isEmpty());
        // The global is cleared so that later tests start without it.
        gColor2.clear();
    }

    void olderYearIsUpgraded()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        fillTasks(y);
        // Rebuilds the rubric table as version 1 had it, with Num as an integer and an index on
        // IdTarea.
        auto makeVersion1 = [&] {
            y.exec("DROP TABLE tblTareasRubrica");
            y.exec("CREATE TABLE tblTareasRubrica (Id INTEGER PRIMARY KEY, IdTarea INTEGER, Num INTEGER, Des TEXT, "
                   "Cri TEXT, Por REAL, Max INTEGER)");
            y.exec("CREATE INDEX ixTareasRubrica ON tblTareasRubrica (IdTarea)");
            y.exec("INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Des, Por, Max) VALUES "
                   "(1, 1, '01', 'a', 50, 4), (2, 1, '10', 'b', 25, 4), (3, 1, '2', 'c', 25.5, 4)");
            y.exec("PRAGMA user_version = 1");
        };
        makeVersion1();
        // The integer column turns '01' into 1.
        QCOMPARE(Rows("SELECT Num, typeof(Num) FROM tblTareasRubrica ORDER BY Id"),
                 (QStringList{"1|integer", "10|integer", "2|integer"}));
        // A failing upgrade leaves the year as it was, and it still opens.
        y.exec("CREATE TABLE tblTareasRubricaTexto (x)");
        // Reopening the connection is what runs the upgrade.
        CerrarConexion();
        QString error;
        QVERIFY2(AbrirConexion(&error), qPrintable(error));
        // The failed upgrade leaves version 1 and integer numbers, and the connection still opens.
        QCOMPARE(SelectValue("PRAGMA user_version").toInt(), 1);
        QCOMPARE(Rows("SELECT typeof(Num) FROM tblTareasRubrica ORDER BY Id"),
                 (QStringList{"integer", "integer", "integer"}));
        y.exec("DROP TABLE tblTareasRubricaTexto");
        CerrarConexion();
        QVERIFY2(AbrirConexion(&error), qPrintable(error));
        // Once the blocking table is gone the upgrade runs: version 2, Num as text with the same
        // values, and the index kept.
        QCOMPARE(SelectValue("PRAGMA user_version").toInt(), 2);
        QCOMPARE(Rows("SELECT Id, IdTarea, Num, typeof(Num), Des, Por, Max FROM tblTareasRubrica ORDER BY Id"),
                 (QStringList{"1|1|1|text|a|50|4", "2|1|10|text|b|25|4", "3|1|2|text|c|25.5|4"}));
        QCOMPARE(Rows("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tblTareasRubrica'"),
                 QStringList{"ixTareasRubrica"});
        // From now on "01" is kept as typed; the list sorts the numbers as text.
        y.exec("UPDATE tblTareasRubrica SET Num = ? WHERE Id = 1", {QStringLiteral("01")});
        frmTareasRubrica l;
        l.IdTarea = 1;
        QVERIFY(showAndWait(&l));
        // The list sorts Num as text, so "01" comes before "10", which comes before "2".
        QCOMPARE(ColumnTexts(l.mshDatos, 2), (QStringList{"01", "10", "2"}));
        // The number goes back to "1", and a new list window is loaded to show it is read afresh.
        y.exec("UPDATE tblTareasRubrica SET Num = '1' WHERE Id = 1");
        l.hide();
        frmTareasRubrica again;
        again.IdTarea = 1;
        QVERIFY(showAndWait(&again));
        QCOMPARE(ColumnTexts(again.mshDatos, 2), (QStringList{"1", "10", "2"}));
        QCOMPARE(Rows("SELECT Num FROM tblTareasRubrica WHERE Id = 1"), QStringList{"1"});
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot in declaration order, each *_data
// slot feeding the test of the same name.
QTEST_MAIN(TestRubrics)
#include "tst_rubrics.moc"
