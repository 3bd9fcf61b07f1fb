// The task mark dialog and the evaluation / final mark dialog: range checks
// on leaving the box and on "&Aceptar", update-or-insert, deletion, and the
// extraordinary mark that has no final row to go into.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include "TestYear.h"
#include "data/Database.h"
#include "marks/MarkBox.h"
#include "marks/frmEvaluarNota.h"
#include "marks/frmNotaFinal.h"
#include "ui/Colors.h"
#include "ui/Messages.h"

// Each slot builds its own TestYear, and every message the dialogs raise is collected in
// m_messages instead of opening a box, so a test can compare the exact texts.
class TestMarkDialogs : public QObject
{
    Q_OBJECT

    QStringList m_messages;

    // Task types 1 (0 to 10) and 2 (1 to 100) give the ranges; task 3 points at type 99, which has
    // no row, and rangeCheck expects it checked against a maximum of 10. The one stored mark (key
    // 5, student 1, task 1) is what markIsUpdatedOrInserted edits, and it is why the next new key
    // there is 6.
    void fill(const TestYear &y)
    {
        y.exec("INSERT INTO tblTareasTipos (Id, Des, Min, Max) VALUES (1, 'Examen', 0, 10), (2, 'Práctica', 1, 100)");
        y.exec("INSERT INTO tblTareas (Id, Des, IdTip, IdEva, IdGru, IdMat, Nota) VALUES (1, 'T1', 1, 1, 1, 1, 1), "
               "(2, 'T2', 2, 1, 1, 1, 1), (3, 'Sin tipo', 99, 1, 1, 1, 1)");
        y.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota, Obs) VALUES (5, 1, 1, 6.5, 'antes')");
    }

    // Works for both dialogs because each has txtNota; waiting until that box holds the focus
    // matters, since the range check runs when the focus leaves it.
    template <class D>
    static void open(D &d)
    {
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTRY_VERIFY(d.txtNota->hasFocus());
    }

    // Selecting all and deleting first makes the typed text replace the dialog's preset, such as
    // "0,00", instead of being appended to it; an empty text leaves the box empty.
    static void type(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // Returns an empty list when the query finds nothing, so a comparison against the expected
    // values fails cleanly instead of reading past the end.
    static QVariantList row(const QString &sql, const QVariantList &values)
    {
        const ResultSet rs = Select(sql, values);
        return rs.isEmpty() ? QVariantList() : rs.rows.at(0);
    }

private Q_SLOTS:
    // The handler answers Ok at once, so no message box blocks the test; it is reset before every
    // slot so each starts with no messages.
    void init()
    {
        m_messages.clear();
        SetMessageHandler([this](const MessageRecord &m) {
            m_messages << m.text;
            return QMessageBox::Ok;
        });
    }
    void cleanup() { SetMessageHandler(nullptr); }

    // For example "11" on task 1 yields the maximum message and the box is reset to "10", while
    // "7.5" is accepted and shown as "7,5".
    void rangeCheck_data()
    {
        QTest::addColumn<int>("task");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        QTest::newRow("above max") << 1 << "11" << "El valor máximo permitido es 10" << "10";
        QTest::newRow("below min") << 1 << "-1" << "El valor mínimo permitido es 0" << "0";
        QTest::newRow("max passes") << 1 << "10" << "" << "10";
        QTest::newRow("min passes") << 1 << "0" << "" << "0";
        QTest::newRow("decimal point") << 1 << "7.5" << "" << "7,5";
        QTest::newRow("empty") << 1 << "" << "Ponga un nº correcto" << "";
        QTest::newRow("text") << 1 << "abc" << "Ponga un nº correcto" << "abc";
        QTest::newRow("range from 1") << 2 << "0,00" << "El valor mínimo permitido es 1" << "1";
        QTest::newRow("above 100") << 2 << "100,5" << "El valor máximo permitido es 100" << "100";
        QTest::newRow("task without type") << 3 << "11" << "El valor máximo permitido es 10" << "10";
    }
    void rangeCheck()
    {
        QFETCH(int, task);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, after);
        // Every row runs twice on a fresh year: once leaving the box by moving the focus, once
        // pressing "&Aceptar" through its access key.
        for (bool byAccessKey : {false, true}) {
            TestYear y;
            QVERIFY2(y.ok(), qPrintable(y.error()));
            fill(y);
            m_messages.clear();
            frmEvaluarNota d;
            d.IdTarea = task;
            d.IdAlu = 2;
            // -1 means no mark is known yet, so the box opens with "0,00".
            d.IdNota = -1;
            open(d);
            QCOMPARE(d.txtNota->text(), QStringLiteral("0,00"));
            type(d.txtNota, typed);
            if (byAccessKey) {
                // The access key leaves the focus in the box: "&Aceptar" checks.
                QTest::keyClick(d.txtNota, Qt::Key_A, Qt::AltModifier);
                QTest::qWait(250); // an access key clicks after a short delay
                QVERIFY(d.txtNota->hasFocus() || !d.isVisible());
            } else {
                // Moving the focus out of the box is what triggers the check in this pass.
                d.txtObs->setFocus(Qt::TabFocusReason);
                // Only an accepted mark turns the box white on leaving.
                QCOMPARE(d.txtNota->palette().color(QPalette::Base), message.isEmpty() ? White() : FocusColor());
            }
            QCOMPARE(m_messages.join('|'), message);
            QCOMPARE(d.txtNota->text(), after);
            // Student 2 has no mark in the fixture, so any row here was stored by this dialog.
            const int stored = SelectValue("SELECT COUNT(*) FROM tblNotas WHERE IdAlu = 2").toInt();
            // Only the access-key pass presses "&Aceptar": an accepted mark closes the dialog and
            // stores one row, and a refused one keeps it open with nothing stored.
            if (byAccessKey) {
                QCOMPARE(d.isVisible(), message.isEmpty() ? false : true);
                QCOMPARE(stored, message.isEmpty() ? 1 : 0);
            }
            // After a refused non-number the focus comes back to the box, possibly a little later,
            // hence the retrying check.
            if (message.startsWith("Ponga"))
                QTRY_VERIFY(d.txtNota->hasFocus());
        }
    }

    // The mouse press first takes the focus out of the box; the refusal must cancel that press, or
    // a mark of 12 would be stored.
    void refusedMarkStopsTheClickThatLeftTheBox()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        fill(y);
        frmEvaluarNota d;
        d.IdTarea = 1;
        d.IdAlu = 2;
        open(d);
        type(d.txtNota, "12");
        QTest::mouseClick(d.cmdAceptar, Qt::LeftButton);
        QCOMPARE(m_messages, QStringList{"El valor máximo permitido es 10"});
        QVERIFY(d.isVisible());
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotas WHERE IdAlu = 2").toInt(), 0);
        // The corrected mark is stored by the next press.
        QTest::qWait(1);
        // The refusal reset the box to 10, so this press stores 10.
        d.cmdAceptar->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(row("SELECT Nota FROM tblNotas WHERE IdAlu = 2", {}), (QVariantList{10.0}));
    }

    void markIsUpdatedOrInserted()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        fill(y);
        {
            // An existing mark: shown, then updated in place.
            frmEvaluarNota d;
            // A known mark: key 5 and its values are handed in, and the label shows type 1's
            // range.
            d.Estado = 1;
            d.IdTarea = 1;
            d.IdAlu = 1;
            d.IdNota = 5;
            d.Nota = 6.5f;
            d.Obs = "antes";
            open(d);
            QCOMPARE(d.txtNota->text(), QStringLiteral("6,5"));
            QCOMPARE(d.txtObs->toPlainText(), QStringLiteral("antes"));
            QCOMPARE(d.lblInfo->text(), QStringLiteral("Nota mínima: 0 | Nota máxima: 10"));
            QVERIFY(d.cmdRubricar->isEnabled());
            type(d.txtNota, "6,7");
            // The apostrophe checks that the observation is stored exactly as typed.
            d.txtObs->setPlainText("d'Ana");
            d.cmdAceptar->click();
            QVERIFY(!d.isVisible());
        }
        // Still one row and still key 5, so the edit updated the row rather than adding one.
        QCOMPARE(row("SELECT COUNT(*), MAX(Id), MAX(Nota), MAX(Obs) FROM tblNotas WHERE IdTarea = 1 AND IdAlu = 1", {}),
                 (QVariantList{1, 5, 6.7, "d'Ana"}));
        {
            // No mark yet: a new key; "0,00" untouched is a mark of 0.
            frmEvaluarNota d;
            d.IdTarea = 1;
            d.IdAlu = 3;
            d.IdNota = -1;
            open(d);
            d.cmdAceptar->click();
            // The new key is written back to IdNota: 6, one above the existing 5.
            QCOMPARE(d.IdNota, 6);
        }
        QCOMPARE(row("SELECT Id, Nota FROM tblNotas WHERE IdAlu = 3", {}), (QVariantList{6, 0.0}));
        {
            // Told "no mark" while a row exists: the row is updated, not doubled.
            frmEvaluarNota d;
            d.IdTarea = 1;
            d.IdAlu = 3;
            d.IdNota = -1;
            open(d);
            type(d.txtNota, "8");
            d.cmdAceptar->click();
            QCOMPARE(d.IdNota, 6);
        }
        QCOMPARE(row("SELECT COUNT(*), MAX(Nota) FROM tblNotas WHERE IdAlu = 3", {}), (QVariantList{1, 8.0}));
        QVERIFY(m_messages.isEmpty());
    }

    void cancelStoresNothing()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        fill(y);
        frmNotaFinal d;
        d.Tipo = "Eval";
        d.IdEval = 1;
        d.IdMat = 1;
        d.IdAlu = 1;
        open(d);
        type(d.txtNota, "9");
        QTest::keyClick(d.txtNota, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotasEval").toInt(), 0);
    }

    void evaluationAndFinalMarks()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        // The returned flag says whether the dialog is still visible after the click, so true
        // means the press was refused; a null text or observation leaves that box as the dialog
        // filled it.
        auto dialog = [&](const QString &tipo, int eval, float nota, const QString &typed, const QString &obs,
                          QToolButton *frmNotaFinal::*button) {
            frmNotaFinal d;
            d.Tipo = tipo;
            d.IdEval = eval;
            d.IdMat = 1;
            d.IdAlu = 1;
            d.Nota = nota;
            d.show();
            QApplication::setActiveWindow(&d);
            if (!typed.isNull())
                d.txtNota->setText(typed);
            if (!obs.isNull())
                d.txtObs->setPlainText(obs);
            (d.*button)->click();
            return d.isVisible();
        };
        QVERIFY(!dialog("Eval", 1, -1, "6.5", "bien", &frmNotaFinal::cmdAceptar));
        // No range is checked here: 12 is expected to be stored as it is.
        QVERIFY(!dialog("Eval", 2, -1, "12", "", &frmNotaFinal::cmdAceptar));
        // -1 although the row exists: updated, not doubled.
        QVERIFY(!dialog("Eval", 1, -1, "7", "bien", &frmNotaFinal::cmdAceptar));
        QCOMPARE(row("SELECT COUNT(*), MAX(Nota), MAX(Obs) FROM tblNotasEval WHERE IdEval = 1", {}),
                 (QVariantList{1, 7.0, "bien"}));
        QCOMPARE(SelectValue("SELECT Nota FROM tblNotasEval WHERE IdEval = 2").toDouble(), 12.0);
        {
            // Reopening with Nota 7 shows that mark and the observation stored earlier.
            frmNotaFinal d;
            d.Tipo = "Eval";
            d.IdEval = 1;
            d.IdMat = 1;
            d.IdAlu = 1;
            d.Nota = 7;
            d.show();
            QCOMPARE(d.txtNota->text(), QStringLiteral("7"));
            QCOMPARE(d.txtObs->toPlainText(), QStringLiteral("bien"));
        }
        // Deleting evaluation 2 leaves only evaluation 1's row.
        QVERIFY(!dialog("Eval", 2, 12, QString(), QString(), &frmNotaFinal::cmdEliminar));
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotasEval").toInt(), 1);

        // The extraordinary mark has no row to go into: refused, dialog open.
        QVERIFY(dialog("FinalE", 0, 0, "5", "", &frmNotaFinal::cmdAceptar));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.at(0).contains("ordinaria"));
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotasFinal").toInt(), 0);

        // The ordinary mark inserts the row, and the extraordinary mark then goes into that same
        // row, its observation replacing "o'k".
        QVERIFY(!dialog("FinalO", 0, -1, "6,5", "o'k", &frmNotaFinal::cmdAceptar));
        QVERIFY(!dialog("FinalE", 0, 0, "5,5", "ext", &frmNotaFinal::cmdAceptar));
        QCOMPARE(row("SELECT COUNT(*), MAX(NotaO), MAX(NotaE), MAX(Obs) FROM tblNotasFinal", {}),
                 (QVariantList{1, 6.5, 5.5, "ext"}));
        // Deleting the extraordinary mark only empties NotaE and keeps the row; deleting the
        // ordinary one then removes the whole row.
        QVERIFY(!dialog("FinalE", 0, 5.5f, QString(), QString(), &frmNotaFinal::cmdEliminar));
        QCOMPARE(row("SELECT NotaO, NotaE IS NULL, Obs FROM tblNotasFinal", {}), (QVariantList{6.5, 1, "ext"}));
        QVERIFY(!dialog("FinalO", 0, 6.5f, QString(), QString(), &frmNotaFinal::cmdEliminar));
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotasFinal").toInt(), 0);

        // Not a number: refused on "&Aceptar", nothing stored.
        m_messages.clear();
        // A non-number is refused on "&Aceptar" and the dialog stays open.
        QVERIFY(dialog("FinalO", 0, -1, "seis", "", &frmNotaFinal::cmdAceptar));
        QCOMPARE(m_messages, QStringList{"Ponga un nº correcto"});
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotasFinal").toInt(), 0);
    }
};

// Runs every private slot, with init before each one and cleanup after it.
QTEST_MAIN(TestMarkDialogs)
#include "tst_mark_dialogs.moc"
