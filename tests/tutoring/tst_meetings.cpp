// The tutoring menu, the meetings list and the meeting record: the worked
// list (order, colours, parents' texts, range ends, pending, literal
// filters, the meeting without a student), dates refused on leaving and on
// access keys, new / edit / delete and what the record keeps and stores.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "TestKit.h"
#include "base/Globals.h"
#include "data/Clock.h"
#include "students/frmAtopar.h"
#include "tutoring/frmTutoriaCitas.h"
#include "tutoring/frmTutoriaCitasDetalle.h"
#include "tutoring/frmTutorias.h"
#include "tutoring/frmTutoriaNotas.h"
#include "ui/Colors.h"
#include "ui/PictureButton.h"

namespace {
using Col = frmTutoriaCitas::Col;

// Loads one tutored group (Tit 1) and one not, three students, and eight meetings picked for edge
// cases: a same-date tie (keys 1 and 2), student key 0, student key 99 with no student row, dates
// on both range ends (2001-01-01 and 2026-12-31), and dates just past them (2000-12-31 and
// 2027-01-01). Meeting 1 is both done and in progress, so it exercises the colour priority.
void fill(const TestYear &y)
{
    y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')");
    y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1)");
    y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (1, 'A', 1, 1), (2, 'B', 1, 0)");
    // The doubled quote is SQL escaping, so the stored surname holds a single apostrophe; the
    // literal filter cases search for it.
    y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo, Nai, TelNai, Pai, TelPai) VALUES "
           "(1, 'O''Neill Pérez', 'Ana', 1, 'María', '600111', NULL, NULL), "
           "(2, 'García', 'Luis', 1, NULL, NULL, 'Xosé', '600222'), "
           "(3, 'Zapata', 'Eva', 2, NULL, NULL, NULL, NULL)");
    // Id, student, date, description, done, in progress.
    y.exec("INSERT INTO tblTutoriaCitas (Id, IdAlu, Fec, Des, Listo, Proceso) VALUES "
           "(1, 1, '2026-03-10', 'Hecha', 1, 1), "
           "(2, 2, '2026-03-10', 'En curso', 0, 1), "
           "(3, 1, '2026-05-01', 'Sin empezar', 0, 0), "
           "(4, 0, '2026-01-20', 'Sin alumno', 0, 0), "
           "(5, 99, '2001-01-01', 'Alumno borrado', 0, 0), "
           "(6, 2, '2026-12-31', 'Último día', 0, 0), "
           "(7, 2, '2027-01-01', 'Fuera', 0, 0), "
           "(8, 2, '2000-12-31', 'Antes', 0, 0)");
}

// Fixes today at 15 June 2026 before filling the year. The new record's date and the default range
// end are checked against this day.
struct MeetingList : ListOnYear<frmTutoriaCitas>
{
    MeetingList()
    {
        SetToday(QDate(2026, 6, 15));
        fill(year);
    }
    // Calls SetToday with a default-constructed date, the pair of the constructor's call, when the
    // fixture is destroyed.
    ~MeetingList() { SetToday({}); }
};

// Focus is given with a tab reason before the text is set, so a later Tab really leaves the box
// and fires the check made on leaving. setText alone would not move the focus.
void type(QLineEdit *box, const QString &text)
{
    box->setFocus(Qt::TabFocusReason);
    box->setText(text);
}
} // namespace

// Each slot builds its own fixture or year, so no test depends on rows another one wrote.
class TestMeetings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // OnModal arms a hook for the next modal window of its type, so it must be built before the
    // click that opens that window. ran() tells whether the hook fired.
    void menuOpensTheMeetingsListAndTheMarkSheet()
    {
        TestYear y;
        frmTutorias menu;
        QCOMPARE(menu.windowTitle(), QStringLiteral("TUTORÍAS"));
        QCOMPARE(menu.cmdCitas->text(), QStringLiteral("&Citas"));
        QCOMPARE(menu.cmdNotas->text(), QStringLiteral("&Notas"));
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        OnModal<frmTutoriaCitas> list([](frmTutoriaCitas *w) { QCOMPARE(w->windowTitle(), QStringLiteral("TUTORÍA. CITAS")); });
        menu.cmdCitas->click();
        QVERIFY(list.ran());
        // Once the list window is closed, the menu is expected to show the arrow cursor again.
        QCOMPARE(menu.cursor().shape(), Qt::ArrowCursor);
        OnModal<frmTutoriaNotas> sheet([](frmTutoriaNotas *w) { QCOMPARE(w->windowTitle(), QStringLiteral("NOTAS DE TUTORÍA")); });
        menu.cmdNotas->click();
        QVERIFY(sheet.ran());
    }

    // Traced on the fixture: meetings 7 (2027) and 8 (2000) fall outside 01/01/2001–31/12/2026,
    // which leaves six rows. They are ordered by date, newest first, and the 10/03 tie is put in
    // ascending key order as 1, 2. cNum is a running row number, unlike the hidden key in cId.
    void workedList()
    {
        MeetingList f;
        QVERIFY(f.open());
        frmTutoriaCitas &w = f.w;
        QCOMPARE(w.mskDesde->displayText(), QStringLiteral("01/01/2001"));
        QCOMPARE(w.mskHasta->displayText(), QStringLiteral("31/12/2026"));
        QVERIFY(!w.chkPen->isChecked());
        // Both ends of the range included; newest first, a tie by key; the
        // meetings without a student (key 0, a deleted one) listed empty.
        QCOMPARE(w.lblInfo->text(), QStringLiteral("6 citas"));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cId), (QStringList{"6", "3", "1", "2", "4", "5"}));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cNum), (QStringList{"1", "2", "3", "4", "5", "6"}));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cFecha),
                 (QStringList{"31/12/2026", "01/05/2026", "10/03/2026", "10/03/2026", "20/01/2026", "01/01/2001"}));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cAlumno),
                 (QStringList{"García, Luis", "O'Neill Pérez, Ana", "O'Neill Pérez, Ana", "García, Luis", "", ""}));
        // Parent columns read "name - phone"; a NULL name and phone still give " - ". Rows whose
        // student is missing (key 0 or key 99) keep both columns empty.
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cNai),
                 (QStringList{" - ", "María - 600111", "María - 600111", " - ", "", ""}));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cPai),
                 (QStringList{"Xosé - 600222", " - ", " - ", "Xosé - 600222", "", ""}));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cIdAlu), (QStringList{"2", "1", "1", "2", "0", "99"}));
        QVERIFY(w.mshDatos->isColumnHidden(Col::cId) && w.mshDatos->isColumnHidden(Col::cIdAlu));
        QCOMPARE(w.mshDatos->horizontalHeaderItem(Col::cEstado)->text(), QStringLiteral("Estado"));
        // The state colour: done wins over in progress; zebra elsewhere.
        auto back = [&](int r, int c) { return w.mshDatos->item(r, c)->background().color(); };
        // Row 0 is meeting 6, neither done nor in progress. Row 2 is meeting 1, flagged both ways,
        // and it gets the done colour. Row 3 is meeting 2, in progress only.
        QCOMPARE(back(0, Col::cEstado), QColor(255, 140, 140));
        QCOMPARE(back(2, Col::cEstado), QColor(0, 128, 64));
        QCOMPARE(back(3, Col::cEstado), QColor(109, 190, 250));
        // Cells outside the state column alternate by row: row 0 white, row 1 the focus colour.
        QCOMPARE(back(0, Col::cAlumno), White());
        QCOMPARE(back(1, Col::cDes), FocusColor());
        QCOMPARE(w.mshDatos->currentRow(), 0);

        // Dates and "Pendientes" act only on "&Filtrar": the in-progress
        // meeting stays, the done one goes.
        w.chkPen->setChecked(true);
        // Checking the box alone does not reload: the loaded count stays 6 until the click.
        // Pending then drops meeting 1 (done) and keeps meeting 2 (in progress).
        QCOMPARE(w.rowCountLoaded(), 6);
        w.cmdFiltrar->click();
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cId), (QStringList{"6", "3", "2", "4", "5"}));
        QCOMPARE(w.lblInfo->text(), QStringLiteral("5 citas"));
        w.chkPen->setChecked(false);

        // Narrower range by Enter in the filter box.
        w.mskDesde->setText(QStringLiteral("10/03/2026"));
        w.mskHasta->setText(QStringLiteral("01/05/2026"));
        w.txtFiltro->setFocus();
        // Enter in the filter box runs the same filter. Both ends are included: 10/03 keeps
        // meetings 1 and 2, and 01/05 keeps meeting 3.
        QTest::keyClick(w.txtFiltro, Qt::Key_Return);
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cId), (QStringList{"3", "1", "2"}));
        QVERIFY(f.log.messages.isEmpty());
    }

    // The filter matches the "surname, name" text without regard to case, accented capitals
    // included. % and _ count as plain characters, so they match no row.
    void literalFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("apostrophe") << "o'n" << QStringList{"3", "1"};
        QTest::newRow("surname, comma, name") << "PÉREZ, an" << QStringList{"3", "1"};
        QTest::newRow("small letters") << "garcía" << QStringList{"6", "2"};
        QTest::newRow("a wildcard is a letter") << "%" << QStringList{};
        QTest::newRow("underscore too") << "Garc_a" << QStringList{};
    }
    void literalFilter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        MeetingList f;
        QVERIFY(f.open());
        f.w.txtFiltro->setText(text);
        f.w.cmdFiltrar->click();
        QCOMPARE(ColumnTexts(f.w.mshDatos, Col::cId), ids);
        // The count label follows the number of rows even when it is zero.
        QCOMPARE(f.w.lblInfo->text(), QString::number(ids.size()) + QStringLiteral(" citas"));
        if (ids.isEmpty()) // no row: no column and no header either
            QCOMPARE(f.w.mshDatos->columnCount(), 0);
        QVERIFY(f.log.messages.isEmpty());
    }

    // The invalid date 31/02/2026 fits the mask but is not a real day.
    void wrongDatesAreRefused()
    {
        MeetingList f;
        QVERIFY(f.open());
        frmTutoriaCitas &w = f.w;
        // Leaving a box without a date: the message, the focus back, its colour kept.
        type(w.mskDesde, QStringLiteral("31/02/2026"));
        QTest::keyClick(w.mskDesde, Qt::Key_Tab);
        QCOMPARE(f.log.texts(), QStringList{"Poña unha data correcta"});
        // Polled, because the focus may come back to the box only after pending events have run.
        QTRY_VERIFY(w.mskDesde->hasFocus());
        QCOMPARE(w.mskDesde->palette().color(QPalette::Base), FocusColor());
        // The mask stays after leaving.
        w.mskDesde->setText(QStringLiteral("01/01/2001"));
        // Leaving again with a valid date adds no message, and the box still shows the masked
        // text.
        w.txtFiltro->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.mskDesde->displayText(), QStringLiteral("01/01/2001"));
        QCOMPARE(f.log.messages.size(), 1);

        // "&Filtrar" by its access key does not move the focus: it checks.
        f.log.messages.clear();
        type(w.mskHasta, QStringLiteral("12/1"));
        // The mask keeps its placeholders for the digits not typed, which is what makes the date
        // invalid.
        QCOMPARE(w.mskHasta->displayText(), QStringLiteral("12/1_/____"));
        w.txtFiltro->setText(QStringLiteral("zzz"));
        // Alt+F presses "&Filtrar" while the focus stays in the date box, so no leave check runs;
        // the filter itself must refuse. The filter text "zzz" would have emptied the grid had a
        // reload run, so the unchanged count of 6 proves none did. The wait lets the shortcut's
        // events run.
        QTest::keyClick(w.mskHasta, Qt::Key_F, Qt::AltModifier);
        QTest::qWait(250);
        QCOMPARE(f.log.texts(), QStringList{"Poña unha data correcta"});
        QCOMPARE(w.rowCountLoaded(), 6); // not reloaded
        QVERIFY(w.mskHasta->hasFocus());

        // Esc closes the list all the same, without a message.
        QTest::keyClick(w.mskHasta, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(f.log.messages.size(), 1);
    }

    // "Nuevo" first opens the student search; closing it without a choice must still lead to an
    // empty record for today.
    void newMeetingAfterACancelledSearch()
    {
        MeetingList f;
        QVERIFY(f.open());
        bool searched = false;
        OnModal<frmAtopar> search([&](frmAtopar *s) {
            searched = true;
            QCOMPARE(s->Estado, QStringLiteral("AlumnoTutoria"));
            s->close(); // no choice
        });
        OnModal<frmTutoriaCitasDetalle> record([&](frmTutoriaCitasDetalle *r) {
            QCOMPARE(r->windowTitle(), QStringLiteral("Nueva Cita de Tutoría"));
            QCOMPARE(r->mskFec->displayText(), QStringLiteral("15/06/2026"));
            QVERIFY(r->lblAlumno->text().isEmpty() && r->lblPais->text().isEmpty());
            QTRY_VERIFY(r->mskFec->hasFocus());
            // The key is taken when the meeting is saved, not before.
            Execute(QStringLiteral("INSERT INTO tblTutoriaCitas (Id, IdAlu, Fec, Des) VALUES (20, 3, '2020-01-01', 'x')"));
            r->txtDes->setText(QStringLiteral("Llamada"));
            r->chkPro->setChecked(true);
            r->cmdAceptar->click();
        });
        f.w.cmdNovo->click();
        QVERIFY(searched && record.ran());
        QCOMPARE(Rows("SELECT Id, IdAlu, Fec, Des, Listo, Proceso FROM tblTutoriaCitas WHERE Id > 8 ORDER BY Id"),
                 (QStringList{"20|3|2020-01-01|x|0|0", "21|0|2026-06-15|Llamada|0|1"}));
        // Listed at once, without a student; row 1 selected.
        QCOMPARE(f.w.lblInfo->text(), QStringLiteral("8 citas"));
        QCOMPARE(f.w.mshDatos->text(1, Col::cId), QStringLiteral("21"));
        QCOMPARE(f.w.mshDatos->currentRow(), 0);
        QCOMPARE(gCodigo, QString());
    }

    // Estado 1 with Id and IdAlu set loads an existing meeting: here meeting 3 of student 1.
    void recordKeepsWhatWasTypedAcrossTheSearchAndMovesTheMeeting()
    {
        MeetingList f;
        frmTutoriaCitasDetalle r;
        r.Estado = 1;
        r.Id = 3;
        r.IdAlu = 1;
        r.show();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QCOMPARE(r.mskFec->displayText(), QStringLiteral("01/05/2026"));
        QCOMPARE(r.txtDes->text(), QStringLiteral("Sin empezar"));
        QCOMPARE(r.lblAlumno->text(), QStringLiteral("ANA O'NEILL PÉREZ"));
        // The parents' label gives each parent a line, and a missing name or phone leaves a blank
        // after the label.
        QCOMPARE(r.lblPais->text(), QStringLiteral("Nai: María 600111\nPai:  "));
        r.txtDes->setText(QStringLiteral("Cambiada"));
        r.txtAsu->setPlainText(QStringLiteral("Asunto con 'comillas'"));
        r.chkListo->setChecked(true);
        // Esc does nothing in the record.
        QTest::keyClick(&r, Qt::Key_Escape);
        QVERIFY(r.isVisible());

        OnModal<frmAtopar> search([](frmAtopar *s) {
            // The row is looked up by its text, so the test does not depend on the search window's
            // order.
            const int row = ColumnTexts(s->mshDatos, 1).indexOf(QStringLiteral("García, Luis"));
            QVERIFY(row >= 0);
            s->mshDatos->setCurrentCell(row, 1);
            s->Elegir();
        });
        r.cmdBuscarAlumno->click();
        QVERIFY(search.ran());
        // Choosing another student changes IdAlu and both labels, but keeps the date, description
        // and done flag typed before the search.
        QCOMPARE(r.IdAlu, 2);
        QCOMPARE(r.lblAlumno->text(), QStringLiteral("LUIS GARCÍA"));
        QCOMPARE(r.lblPais->text(), QStringLiteral("Nai:  \nPai: Xosé 600222"));
        QCOMPARE(r.txtDes->text(), QStringLiteral("Cambiada"));
        QCOMPARE(r.mskFec->displayText(), QStringLiteral("01/05/2026"));
        QVERIFY(r.chkListo->isChecked());

        r.cmdAceptar->click();
        QVERIFY(!r.isVisible());
        // The subject text is stored with its apostrophes as typed, and the date and in-progress
        // flag are left as loaded.
        QCOMPARE(Rows("SELECT IdAlu, Fec, Des, Asu, Listo, Proceso FROM tblTutoriaCitas WHERE Id = 3"),
                 QStringList{"2|2026-05-01|Cambiada|Asunto con 'comillas'|1|0"});
    }

    // Estado 0 opens a new record. This window gives its messages in Spanish, while the list gives
    // them in Galician.
    void recordChecks()
    {
        MeetingList f;
        frmTutoriaCitasDetalle r;
        r.Estado = 0;
        r.show();
        QVERIFY(QTest::qWaitForWindowActive(&r));
        QTRY_VERIFY(r.mskFec->hasFocus());
        // A wrong date by the access key of "&Aceptar": refused, nothing stored.
        r.txtDes->setText(QStringLiteral("Algo"));
        r.mskFec->setText(QStringLiteral("30/02/2026"));
        // Alt+A triggers "&Aceptar" through its access key while the focus stays on the date, so
        // the save itself must check the date.
        QTest::keyClick(r.mskFec, Qt::Key_A, Qt::AltModifier);
        QTest::qWait(250);
        QCOMPARE(f.log.texts(), QStringList{"Ponga una fecha correcta"});
        QVERIFY(r.isVisible());
        // Leaving the box for a field is refused too; for "&Cancelar" it is not.
        f.log.messages.clear();
        r.txtDes->setFocus(Qt::TabFocusReason);
        QCOMPARE(f.log.texts(), QStringList{"Ponga una fecha correcta"});
        QTRY_VERIFY(r.mskFec->hasFocus());
        // An empty description is refused; a blank is not.
        f.log.messages.clear();
        r.mskFec->setText(QStringLiteral("02/03/2026"));
        r.txtDes->clear();
        r.cmdAceptar->click();
        QCOMPARE(f.log.texts(), QStringList{"Ponga una descripción"});
        QVERIFY(r.txtDes->hasFocus());
        // Only an empty description is refused. A single blank passes and is stored untrimmed,
        // under key 9, the next after the fixture's 8.
        QCOMPARE(r.txtDes->maxLength(), 200);
        r.txtDes->setText(QStringLiteral(" "));
        r.cmdAceptar->click();
        QVERIFY(!r.isVisible());
        QCOMPARE(Rows("SELECT Id, IdAlu, Fec, Des FROM tblTutoriaCitas WHERE Id = 9"), QStringList{"9|0|2026-03-02| "});
    }

    // Both ways out, the cancel button and close(), leave even an impossible date (99/99/9999)
    // without a message and write nothing. The loop runs each way on a fresh record.
    void cancelAndCloseWriteNothing()
    {
        MeetingList f;
        for (bool byClose : {false, true}) {
            frmTutoriaCitasDetalle r;
            r.Estado = 1;
            r.Id = 3;
            r.IdAlu = 1;
            r.show();
            QVERIFY(QTest::qWaitForWindowActive(&r));
            r.txtDes->setText(QStringLiteral("No guardar"));
            r.mskFec->setText(QStringLiteral("99/99/9999"));
            if (byClose)
                r.close();
            else
                QTest::mouseClick(r.cmdCancelar, Qt::LeftButton);
            QVERIFY(!r.isVisible());
        }
        QVERIFY(f.log.messages.isEmpty());
        QCOMPARE(Rows("SELECT Des, Fec FROM tblTutoriaCitas WHERE Id = 3"), QStringList{"Sin empezar|2026-05-01"});
    }

    // With the grid emptied by a filter that matches nobody, edit and delete do nothing: the hook
    // fails the test if a record opens, and no message is logged.
    void editReselectsTheRowNumber()
    {
        MeetingList f;
        QVERIFY(f.open());
        frmTutoriaCitas &w = f.w;
        // Nothing to do on an empty grid.
        w.txtFiltro->setText(QStringLiteral("nadie"));
        w.cmdFiltrar->click();
        {
            OnModal<frmTutoriaCitasDetalle> none([](frmTutoriaCitasDetalle *) { QFAIL("opened on an empty list"); });
            w.cmdEditar->click();
            w.cmdBorrar->click();
            QTest::qWait(20);
            QVERIFY(!none.ran() && f.log.messages.isEmpty());
        }
        w.txtFiltro->clear();

        // Under "Pendientes", the last meeting edited to done leaves the
        // list: the shorter list selects its last row.
        w.chkPen->setChecked(true);
        w.cmdFiltrar->click();
        QCOMPARE(w.rowCountLoaded(), 5);
        // Under Pendientes the rows are meetings 6, 3, 2, 4 and 5, so row 4 is meeting 5, whose
        // student (key 99) is missing.
        w.mshDatos->setCurrentCell(4, Col::cAlumno);
        int editedId = 0;
        OnModal<frmTutoriaCitasDetalle> done([&](frmTutoriaCitasDetalle *r) {
            QCOMPARE(r->windowTitle(), QStringLiteral("Modificando detalle "));
            editedId = r->Id;
            QCOMPARE(r->IdAlu, 99);
            r->chkListo->setChecked(true);
            r->cmdAceptar->click();
        });
        w.cmdEditar->click();
        QCOMPARE(editedId, 5);
        // Marking it done drops it from the pending list. The current row moves to the new last
        // row, 3, and the column stays. gFila keeps the edited row number, 5.
        QCOMPARE(w.rowCountLoaded(), 4);
        QCOMPARE(w.mshDatos->currentRow(), 3);
        QCOMPARE(w.mshDatos->currentColumn(), int(Col::cAlumno));
        QCOMPARE(gFila, 5);

        // The same row number again although another meeting now sits there.
        w.mshDatos->setCurrentCell(1, Col::cFecha);
        // Row 1 is meeting 3. Moving it to 2002 sends it to the end, yet the selection goes back
        // to row 1, where meeting 2 now sits.
        OnModal<frmTutoriaCitasDetalle> moved([](frmTutoriaCitasDetalle *r) {
            r->mskFec->setText(QStringLiteral("01/01/2002"));
            r->cmdAceptar->click();
        });
        const QPoint cell = w.mshDatos->visualRect(w.mshDatos->model()->index(1, Col::cFecha)).center();
        QTest::mouseClick(w.mshDatos->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(w.mshDatos->viewport(), Qt::LeftButton, {}, cell);
        QVERIFY(moved.ran());
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cId), (QStringList{"6", "2", "4", "3"}));
        QCOMPARE(w.mshDatos->currentRow(), 1);
    }

    void deleteAsksWithTheStudentLabel()
    {
        MeetingList f;
        QVERIFY(f.open());
        frmTutoriaCitas &w = f.w;
        w.mshDatos->setCurrentCell(1, Col::cAlumno);
        // The first answer, No, keeps the row. The second, Yes, deletes meeting 3. Both questions
        // quote the student column of row 1.
        f.log.answers = {QMessageBox::No, QMessageBox::Yes};
        w.cmdBorrar->click();
        QCOMPARE(w.rowCountLoaded(), 6);
        w.cmdBorrar->click();
        QCOMPARE(f.log.texts(), (QStringList{"¿Borrar la cita de O'Neill Pérez, Ana?", "¿Borrar la cita de O'Neill Pérez, Ana?"}));
        QCOMPARE(f.log.messages.at(0).kind, MsgKind::Question);
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cId), (QStringList{"6", "1", "2", "4", "5"}));
        // The fixture's eight meetings minus the deleted one.
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblTutoriaCitas").toInt(), 7);
        QCOMPARE(w.lblInfo->text(), QStringLiteral("5 citas"));
    }
};

QTEST_MAIN(TestMeetings)
#include "tst_meetings.moc"
