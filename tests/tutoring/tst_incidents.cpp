// The incident list and the incident record: the worked list (order with
// undated last, capitals, students without a group), literal filters,
// reselection after an edit and after deletions; the record's key look-up,
// its checks in order, the click dropped after a refused subject, closing
// without a word, an impossible date, and the resolved box's pictures.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include "TestKit.h"
#include "base/Globals.h"
#include "data/Funciones.h"
#include "students/frmAtopar.h"
#include "tutoring/frmIncidencias.h"
#include "tutoring/frmIncidenciasFicha.h"
#include "ui/Colors.h"
#include "ui/PictureButton.h"

namespace {
using Col = frmIncidencias::Col;

// Seeds one year so each edge case of the list and the record appears once: a course whose level 9
// has no row, a student with no group, an undated incident and an incident of student 99, who has
// no row.
void fill(const TestYear &y)
{
    y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'eso')");
    // Course 2 points at level 9, which is never inserted, so group 2's label loses its middle
    // part and the list shows "2º  B" with two spaces.
    y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1), (2, '2º', 9)");
    y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso) VALUES (1, 'a', 1), (2, 'b', 2)");
    // The doubled quote is SQL escaping, so the stored surname is O'Brien; the lower-case "ana"
    // and "a" let the tests check that the list shows names and labels in capitals.
    y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (1, 'Díaz Ruiz', 'ana', 1), "
           "(2, 'O''Brien', 'Luis', 1), (3, 'Sin Grupo', 'Eva', NULL), (4, 'Sin Nivel', 'Xan', 2)");
    // Incidents 1 and 2 share a date, so their order falls to the key; incident 5 belongs to the
    // absent student 99 and is left out, so the list shows 5 of these 6 rows.
    y.exec("INSERT INTO tblIncidencias (Id, IdAlu, Asunto, Fec, Listo) VALUES "
           "(1, 1, 'Pelea en el patio', '2026-03-01', 1), "
           "(2, 2, 'Retraso', '2026-03-01', 0), "
           "(3, 3, 'Móvil en clase', '2026-04-01', 0), "
           "(4, 1, 'Sin fecha', NULL, 0), "
           "(5, 99, 'De un alumno borrado', '2026-05-01', 0), "
           "(6, 4, 'Curso sin nivel', '2026-02-01', 0)");
}

// The base class is constructed before this body runs, so the year it supplies already exists when
// fill() seeds it; the tests then use the base's w, log and open().
struct IncidentList : ListOnYear<frmIncidencias>
{
    // Seeding happens here, before any test calls open(), so the list loads the seeded rows when
    // it first shows.
    IncidentList() { fill(year); }
};

// Owns a year, a message log and one incident record. Members are built in declaration order and
// destroyed in reverse, so the record goes before the log and the year.
struct IncidentRecord
{
    TestYear year;
    MessageLog log;
    frmIncidenciasFicha r;
    // Estado 0 is a new incident, which takes key 7 (last key 6 plus one); 1 edits incident id.
    // Both are set before open(), because the tests expect the record to read them when it is
    // shown.
    explicit IncidentRecord(int estado = 0, int id = 0)
    {
        fill(year);
        r.Estado = estado;
        r.Id = id;
    }
    // Returns false if the window never becomes active, so QVERIFY(f.open()) stops the test before
    // any keystroke reaches the wrong window.
    bool open()
    {
        r.show();
        return QTest::qWaitForWindowActive(&r);
    }
};
} // namespace

class TestIncidents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedList()
    {
        IncidentList f;
        QVERIFY(f.open());
        frmIncidencias &w = f.w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Incidencias"));
        QTRY_VERIFY(w.txtFiltro->hasFocus());
        // Newest first, a tie by key, undated last; a student without a group
        // (or a group without level) listed with what there is of the label;
        // an incident of a deleted student is not.
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cId), (QStringList{"3", "1", "2", "6", "4"}));
        QCOMPARE(w.lblInfo->text(), QStringLiteral("Se han encontrado 5 incidencias"));
        // The visible number column counts rows from 1 and ignores the hidden keys.
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cNum), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cFecha),
                 (QStringList{"01/04/2026", "01/03/2026", "01/03/2026", "01/02/2026", ""}));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cAlumno),
                 (QStringList{"SIN GRUPO, EVA", "DÍAZ RUIZ, ANA", "O'BRIEN, LUIS", "SIN NIVEL, XAN", "DÍAZ RUIZ, ANA"}));
        // Eva has no group and shows an empty label; Xan's group has a course but no level, hence
        // "2º  B".
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cCurso), (QStringList{"", "1º ESO A", "1º ESO A", "2º  B", "1º ESO A"}));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cAsunto).at(1), QStringLiteral("Pelea en el patio"));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cListo), (QStringList{"NO", "SÍ", "NO", "NO", "NO"}));
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cIdAlu), (QStringList{"3", "1", "2", "4", "1"}));
        QVERIFY(w.mshDatos->isColumnHidden(Col::cId) && w.mshDatos->isColumnHidden(Col::cIdAlu));
        QCOMPARE(w.mshDatos->item(0, Col::cListo)->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(w.mshDatos->item(0, Col::cAsunto)->font().pointSize(), 9);
        QCOMPARE(w.mshDatos->item(1, Col::cFecha)->background().color(), FocusColor());
        QCOMPARE(w.mshDatos->item(0, Col::cIdAlu)->background().color(), White());
        QVERIFY(f.log.messages.isEmpty());
    }

    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        // Matching ignores case, accented capitals included, and also searches the "SURNAMES,
        // NAME" label, the group label and the subject.
        QTest::newRow("small letters, capitals stored") << "díaz" << QStringList{"1", "4"};
        QTest::newRow("accented capitals, small stored") << "MÓVIL" << QStringList{"3"};
        QTest::newRow("surname, comma, name") << "ruiz, an" << QStringList{"1", "4"};
        // "ESO a" matches every incident of group 1 (keys 1, 2 and 4) and not incident 6, whose
        // label has no "ESO".
        QTest::newRow("group label") << "ESO a" << QStringList{"1", "2", "4"};
        QTest::newRow("subject") << "patio" << QStringList{"1"};
        QTest::newRow("apostrophe") << "o'b" << QStringList{"2"};
        // "%" is matched as a plain character, so it finds nothing instead of acting as an SQL
        // wildcard.
        QTest::newRow("a wildcard is a letter") << "%" << QStringList{};
        QTest::newRow("no match") << "zzz" << QStringList{};
    }
    void filter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        IncidentList f;
        QVERIFY(f.open());
        f.w.txtFiltro->setText(text);
        QTest::keyClick(f.w.txtFiltro, Qt::Key_Return);
        QCOMPARE(ColumnTexts(f.w.mshDatos, Col::cId), ids);
        QCOMPARE(f.w.lblInfo->text(), QStringLiteral("Se han encontrado %1 incidencias").arg(ids.size()));
        // On an empty result the grid has no columns at all, and Edit and Delete then do nothing:
        // no record opens and no message is shown.
        if (ids.isEmpty()) {
            QCOMPARE(f.w.mshDatos->columnCount(), 0);
            OnModal<frmIncidenciasFicha> none([](frmIncidenciasFicha *) { QFAIL("opened on an empty list"); });
            f.w.cmdEditar->click();
            f.w.cmdBorrar->click();
            QTest::qWait(20);
            QVERIFY(!none.ran() && f.log.messages.isEmpty());
        }
        // Clearing the filter lists everything again.
        f.w.txtFiltro->clear();
        f.w.cmdFiltrar->click();
        // Five rows again, the same count as the unfiltered list in workedList.
        QCOMPARE(f.w.rowCountLoaded(), 5);
    }

    void editReselectsTheRowNumber()
    {
        IncidentList f;
        QVERIFY(f.open());
        frmIncidencias &w = f.w;
        // Row 3 dated later: it moves to the top, row 3 is selected again.
        w.mshDatos->setCurrentCell(2, Col::cAlumno);
        OnModal<frmIncidenciasFicha> later([](frmIncidenciasFicha *r) {
            QCOMPARE(r->windowTitle(), QStringLiteral("Modificando RETRASO"));
            QCOMPARE(r->Id, 2);
            r->mskFecha->setFocus();
            r->mskFecha->setText(QStringLiteral("01/01/2027"));
            r->cmdAceptar->click();
        });
        w.cmdEditar->click();
        QVERIFY(later.ran());
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cId), (QStringList{"2", "3", "1", "6", "4"}));
        QCOMPARE(w.mshDatos->currentRow(), 2);
        // The test expects the global gFila to read 0 once the edit is done.
        QCOMPARE(gFila, 0);

        // Under a filter, the only match edited out of it: the grid empties.
        w.txtFiltro->setText(QStringLiteral("retraso"));
        w.cmdFiltrar->click();
        QCOMPARE(w.rowCountLoaded(), 1);
        OnModal<frmIncidenciasFicha> away([](frmIncidenciasFicha *r) {
            r->txtAsunto->setText(QStringLiteral("Falta"));
            r->cmdAceptar->click();
        });
        // The record is opened by a click and then a double-click on the subject cell, not by the
        // Edit button; renaming the subject to "Falta" takes the only match out of the "retraso"
        // filter.
        const QPoint cell = w.mshDatos->visualRect(w.mshDatos->model()->index(0, Col::cAsunto)).center();
        QTest::mouseClick(w.mshDatos->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(w.mshDatos->viewport(), Qt::LeftButton, {}, cell);
        QVERIFY(away.ran());
        QCOMPARE(w.mshDatos->columnCount(), 0);
        QCOMPARE(w.lblInfo->text(), QStringLiteral("Se han encontrado 0 incidencias"));
    }

    void newIncidentIsListedUnderTheFilter()
    {
        IncidentList f;
        QVERIFY(f.open());
        f.w.txtFiltro->setText(QStringLiteral("patio"));
        f.w.cmdFiltrar->click();
        OnModal<frmIncidenciasFicha> record([](frmIncidenciasFicha *r) {
            QCOMPARE(r->windowTitle(), QStringLiteral("Nueva incidencia"));
            // The new key is the largest key, 6, plus one.
            QCOMPARE(r->Id, 7);
            r->txtIdAlu->setText(QStringLiteral("2"));
            r->txtAsunto->setText(QStringLiteral("Balón en el patio"));
            r->cmdAceptar->click();
        });
        f.w.cmdNovo->click();
        QVERIFY(record.ran());
        // No date: after the dated one.
        QCOMPARE(ColumnTexts(f.w.mshDatos, Col::cId), (QStringList{"1", "7"}));
        QTRY_COMPARE(f.w.focusWidget(), f.w.txtFiltro);
    }

    void deletionsSelectTheRowAbove()
    {
        IncidentList f;
        QVERIFY(f.open());
        frmIncidencias &w = f.w;
        w.mshDatos->setCurrentCell(2, Col::cAlumno);
        // The one queued No refuses the deletion; the question names the incident's date and the
        // student's label, split by CRLF.
        f.log.answers = {QMessageBox::No};
        w.cmdBorrar->click();
        QCOMPARE(w.rowCountLoaded(), 5);
        QCOMPARE(f.log.texts(), QStringList{"Eliminar la incidencia del 01/03/2026\r\nde O'BRIEN, LUIS"});
        // Row 3 gives row 2.
        w.cmdBorrar->click();
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cId), (QStringList{"3", "1", "6", "4"}));
        QCOMPARE(w.mshDatos->currentRow(), 1);
        // Row 1 gives row 1.
        w.mshDatos->setCurrentCell(0, Col::cAlumno);
        w.cmdBorrar->click();
        QCOMPARE(ColumnTexts(w.mshDatos, Col::cId), (QStringList{"1", "6", "4"}));
        QCOMPARE(w.mshDatos->currentRow(), 0);
        // Only the incident's own row goes; the only one left empties the grid.
        w.txtFiltro->setText(QStringLiteral("sin nivel"));
        w.cmdFiltrar->click();
        w.cmdBorrar->click();
        QCOMPARE(w.mshDatos->columnCount(), 0);
        QCOMPARE(Rows("SELECT Id FROM tblIncidencias ORDER BY Id"), (QStringList{"1", "4", "5"}));
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblAlumnos").toInt(), 4);
    }

    void keyLookUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::newRow("a student") << "1" << "DÍAZ RUIZ, ANA";
        QTest::newRow("letters") << "abc" << "NO ENCONTRADO";
        QTest::newRow("empty") << "" << "NO ENCONTRADO";
        QTest::newRow("no such student") << "9" << "NO ENCONTRADO";
        // A key too large for 32 bits is reported as not found; the test shows it does not resolve
        // to any seeded student.
        QTest::newRow("beyond 32 bits") << "99999999999" << "NO ENCONTRADO";
        // Both a comma and a dot are accepted as the decimal mark, and halves round to even: 1.5
        // and 2.5 both give 2, O'Brien.
        QTest::newRow("a half to even, up") << "1,5" << "O'BRIEN, LUIS";
        QTest::newRow("a half to even, down") << "2.5" << "O'BRIEN, LUIS";
    }
    void keyLookUp()
    {
        QFETCH(QString, typed);
        QFETCH(QString, label);
        IncidentRecord f;
        QVERIFY(f.open());
        QCOMPARE(f.r.lblAlumno->text(), QStringLiteral("ALUMNO"));
        QTRY_VERIFY(f.r.txtIdAlu->hasFocus());
        QTest::keyClicks(f.r.txtIdAlu, typed);
        // The look-up runs when Tab takes the focus out of the key box.
        QTest::keyClick(f.r.txtIdAlu, Qt::Key_Tab);
        QCOMPARE(f.r.lblAlumno->text(), label);
        QVERIFY(f.log.messages.isEmpty());
    }

    void checksInOrderThenSave()
    {
        IncidentRecord f;
        QVERIFY(f.open());
        QCOMPARE(f.r.Id, 7); // taken on opening, never shown
        QCOMPARE(f.r.txtAsunto->maxLength(), 100);
        auto accept = [&] {
            f.log.messages.clear();
            // Alt+A is sent to whichever widget has the focus, as a keyboard user would press it;
            // the 250 ms wait gives the message and the focus change time to settle before the log
            // is read.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
            QTest::qWait(250);
            return f.log.texts();
        };
        // Neither subject nor student: only the subject's message.
        QTRY_VERIFY(f.r.txtIdAlu->hasFocus());
        // The checks stop at the first failure: with no student either, only the subject is
        // reported.
        QCOMPARE(accept(), QStringList{"Ponga un asunto"});
        QTRY_VERIFY(f.r.txtAsunto->hasFocus());
        // A single blank counts as a subject; it is stored as a space, as the final row shows.
        f.r.txtAsunto->setText(QStringLiteral(" "));
        // The key typed is looked up again on "&Aceptar".
        f.r.txtIdAlu->setText(QStringLiteral("9"));
        QCOMPARE(accept(), QStringList{"Indique un alumno que exista"});
        QTRY_VERIFY(f.r.txtIdAlu->hasFocus());
        f.r.txtIdAlu->setText(QStringLiteral("3"));
        // An impossible date is refused, not dropped.
        f.r.mskFecha->setFocus();
        QTest::keyClicks(f.r.mskFecha, QStringLiteral("31022026"));
        // Keys typed into the mask as 31022026 form 31/02/2026, a date that does not exist;
        // nothing is saved and the count stays at the seeded 6.
        QCOMPARE(accept(), QStringList{"Ponga una fecha correcta"});
        QTRY_VERIFY(f.r.mskFecha->hasFocus());
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblIncidencias").toInt(), 6);
        f.r.mskFecha->selectAll();
        QTest::keyClick(f.r.mskFecha, Qt::Key_Delete);
        f.r.txtHechos->setPlainText(QStringLiteral("Línea 1\nLínea 2"));
        QCOMPARE(accept(), QStringList{});
        QVERIFY(!f.r.isVisible());
        // The cleared date is stored as NULL, the empty resolution as an empty string and the
        // unticked box as 0; the row's columns are joined by "|".
        QCOMPARE(Rows("SELECT Id, IdAlu, Asunto, Fec, Hechos, Resolucion, Listo FROM tblIncidencias WHERE Id = 7"),
                 QStringList{"7|3| |NULL|Línea 1\nLínea 2||0"});
    }

    void emptySubjectDropsTheClick()
    {
        IncidentRecord f;
        QVERIFY(f.open());
        f.r.txtAsunto->setFocus();
        OnModal<frmAtopar> search([](frmAtopar *) { QFAIL("the search opened"); });
        // Both Accept and Search give the same message and keep the window open; the wording
        // differs from the "Ponga un asunto" of the Alt+A path.
        for (QWidget *button : {static_cast<QWidget *>(f.r.cmdAceptar), static_cast<QWidget *>(f.r.cmdBuscar)}) {
            f.log.messages.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(f.log.texts(), QStringList{"Debe de indicar un asunto"});
            QTRY_VERIFY(f.r.txtAsunto->hasFocus());
            QVERIFY(f.r.isVisible());
        }
        QVERIFY(!search.ran());
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblIncidencias").toInt(), 6);
    }

    void closingSaysNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancelar") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("Close") << 2;
    }
    // In each of the three ways, closing with a cleared subject shows no message and leaves
    // incident 1's stored subject unchanged.
    void closingSaysNothing()
    {
        QFETCH(int, how);
        IncidentRecord f(1, 1);
        QVERIFY(f.open());
        f.r.txtAsunto->setFocus();
        f.r.txtAsunto->clear();
        if (how == 0)
            QTest::mouseClick(f.r.cmdCancelar, Qt::LeftButton);
        else if (how == 1)
            QTest::keyClick(f.r.txtAsunto, Qt::Key_Escape);
        else
            f.r.close();
        QVERIFY(!f.r.isVisible());
        QVERIFY(f.log.messages.isEmpty());
        QCOMPARE(Rows("SELECT Asunto FROM tblIncidencias WHERE Id = 1"), QStringList{"Pelea en el patio"});
    }

    void searchFillsTheKey()
    {
        IncidentRecord f(1, 2);
        QVERIFY(f.open());
        f.r.txtAsunto->setText(QStringLiteral("Escrito"));
        OnModal<frmAtopar> search([](frmAtopar *s) {
            QCOMPARE(s->Estado, QStringLiteral("Alumnos"));
            // Every student, the one without a group too.
            const int row = ColumnTexts(s->mshDatos, 1).indexOf(QStringLiteral("Sin Grupo, Eva"));
            QVERIFY(row >= 0);
            s->mshDatos->setCurrentCell(row, 1);
            s->Elegir();
        });
        f.r.cmdBuscar->click();
        QVERIFY(search.ran());
        QCOMPARE(f.r.txtIdAlu->text(), QStringLiteral("3"));
        QCOMPARE(f.r.lblAlumno->text(), QStringLiteral("SIN GRUPO, EVA"));
        QCOMPARE(f.r.txtAsunto->text(), QStringLiteral("Escrito"));
        QTRY_COMPARE(f.r.focusWidget(), f.r.txtAsunto);
        // The test expects the global gCodigo to be empty once the search has closed.
        QCOMPARE(gCodigo, QString());
        f.r.cmdAceptar->click();
        // The edit changes only the student and the subject; incident 2 keeps its stored date.
        QCOMPARE(Rows("SELECT IdAlu, Asunto, Fec FROM tblIncidencias WHERE Id = 2"), QStringList{"3|Escrito|2026-03-01"});
    }

    void resolvedBoxPictures()
    {
        {
            IncidentRecord f(1, 1);
            QVERIFY(f.open());
            // Incident 1 is stored as resolved, so the box opens ticked with the "Listo" caption;
            // one click turns it to "Pendiente", and each state has its own picture.
            QVERIFY(f.r.chkListo->isChecked());
            QCOMPARE(f.r.chkListo->text(), QStringLiteral("Listo"));
            QVERIFY(!f.r.chkListo->icon().isNull());
            QCOMPARE(f.r.txtAsunto->text(), QStringLiteral("Pelea en el patio"));
            QCOMPARE(f.r.mskFecha->text(), QStringLiteral("01/03/2026"));
            f.r.chkListo->click();
            QCOMPARE(f.r.chkListo->text(), QStringLiteral("Pendiente"));
            QVERIFY(!f.r.chkListo->icon().isNull());
        }
        // The pictures gone: captions alone, and the window saves as usual.
        IncidentRecord f;
        // The two pictures are deleted after the record is built but before it is shown, and the
        // check that the deletion succeeds proves the files were there; the record then shows
        // captions alone.
        QVERIFY(QFile::remove(QDir(gRuta).filePath("Ico/Incidencias.gif")));
        QVERIFY(QFile::remove(QDir(gRuta).filePath("Ico/Alerta.gif")));
        QVERIFY(f.open());
        QCOMPARE(f.r.chkListo->text(), QStringLiteral("Pendiente"));
        QVERIFY(f.r.chkListo->icon().isNull());
        f.r.chkListo->click();
        QCOMPARE(f.r.chkListo->text(), QStringLiteral("Listo"));
        QVERIFY(f.r.chkListo->icon().isNull());
        f.r.txtIdAlu->setText(QStringLiteral("1"));
        f.r.txtAsunto->setText(QStringLiteral("Sin iconos"));
        f.r.cmdAceptar->click();
        QVERIFY(!f.r.isVisible());
        // The new incident started as "Pendiente", and one click stored it as resolved, 1.
        QCOMPARE(Rows("SELECT Listo FROM tblIncidencias WHERE Id = 7"), QStringList{"1"});
    }
};

QTEST_MAIN(TestIncidents)
#include "tst_incidents.moc"
