// The student search dialog and the student list: matching (letter case,
// quotes, pattern characters), the count, deletion with everything that
// belongs to the student, the AV switch and the row kept across an edit.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "MessageLog.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "app/frmPrincipal.h"
#include "reports/Report.h"
#include "reports/frmInforme.h"
#include "students/frmComunicacionRecibir.h"
#include "data/Database.h"
#include "students/Students.h"
#include "students/frmAlumnos.h"
#include "students/frmAlumnosFicha.h"
#include "students/frmAtopar.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// The rows of a query as "a|b|..." lines.
QStringList Rows(const char *sql)
{
    QStringList lines;
    for (const QVariantList &row : Select(QString::fromUtf8(sql)).rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}
} // namespace

// The cleanup slot resets gCodigo and gFila, which the search dialog and the list set, so one
// test's choice cannot leak into the next.
class TestStudentList : public QObject
{
    Q_OBJECT

    QStringList messages;

    // Four students in the order Spanish sorting gives: Álvarez, O'Neill, Pérez, Zapata. O'Neill
    // has a quote in the surname, no e-mail and the untutored group. Álvarez has no group and no
    // e-mail.
    static void seed(const TestYear &y)
    {
        y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO'), (2, 'BAC')");
        y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1), (2, '2º', 2)");
        // Group 1 is tutored, group 2 is not.
        y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (1, 'A', 1, 1), (2, 'B', 2, 0)");
        y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, MailAlu, Grupo, AV) VALUES "
               "(1, 'Pérez', 'Ana', 'ana@correo.gal', 1, 0),"
               "(2, 'O''Neill', 'Sean', NULL, 2, 1),"
               "(3, 'Zapata', 'Iria', 'iria@correo.gal', 1, 0),"
               "(4, 'Álvarez', 'Xoán', NULL, NULL, 0)");
    }

    // Reads one column from every loaded row of the grid as text.
    static QStringList column(const Grid *g, int col)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->text(r, col);
        return out;
    }

private Q_SLOTS:
    void cleanup()
    {
        SetMessageHandler(nullptr);
        gCodigo.clear();
        gFila = 0;
    }

    // Column 1 shows "surnames, name". Á sorts with A, and a search ignores case even on accented
    // letters. _ and % keep their pattern meaning, as "p_rez" and "z%iria" show. Tutoring mode
    // lists only Pérez and Zapata, whose group A has Tit = 1. It does not search e-mail: "correo"
    // appears in both their addresses, yet it finds nothing.
    void search_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QString a = "Álvarez, Xoán", o = "O'Neill, Sean", p = "Pérez, Ana", z = "Zapata, Iria";
        QTest::newRow("all, Spanish order") << "Alumnos" << "" << QStringList{a, o, p, z};
        QTest::newRow("capitals find accented") << "Alumnos" << "PÉREZ" << QStringList{p};
        QTest::newRow("a quote") << "Alumnos" << "o'n" << QStringList{o};
        QTest::newRow("comma then name") << "Alumnos" << ", xo" << QStringList{a};
        QTest::newRow("e-mail") << "Alumnos" << "IRIA@" << QStringList{z};
        QTest::newRow("group label") << "Alumnos" << "2º BAC" << QStringList{o};
        QTest::newRow("underscore is one character") << "Alumnos" << "p_rez" << QStringList{p};
        QTest::newRow("percent is any text") << "Alumnos" << "z%iria" << QStringList{z};
        QTest::newRow("nothing") << "Alumnos" << "qqq" << QStringList{};
        QTest::newRow("tutoring: tutored groups only") << "AlumnoTutoria" << "" << QStringList{p, z};
        QTest::newRow("tutoring: capitals") << "AlumnoTutoria" << "ZAPATA, I" << QStringList{z};
        QTest::newRow("tutoring: no e-mail search") << "AlumnoTutoria" << "correo" << QStringList{};
        QTest::newRow("tutoring: untutored group") << "AlumnoTutoria" << "o'neill" << QStringList{};
    }
    // Return in the search box runs the search and leaves the typed text as it was.
    void search()
    {
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        seed(y);
        frmAtopar f;
        f.Estado = mode;
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Buscar Alumno"));
        QCOMPARE(f.cmdNuevo->text(), QStringLiteral("&NUEVO ALUMNO"));
        f.txtBuscar->setText(text);
        QTest::keyClick(f.txtBuscar, Qt::Key_Return);
        QCOMPARE(column(f.mshDatos, 1), expected);
        QCOMPARE(f.txtBuscar->text(), text);
        // Column 3 is the group label, course then level then group. Álvarez has no group and gets
        // two blanks in place of the three parts.
        if (mode == QLatin1String("Alumnos") && text.isEmpty())
            QCOMPARE(column(f.mshDatos, 3), (QStringList{"  ", "2º BAC B", "1º ESO A", "1º ESO A"}));
    }

    // Return on a list with no result neither closes the dialog nor sets gCodigo.
    void searchChoosesOrLeavesCode()
    {
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        // Closing without a choice leaves gCodigo as it was.
        gCodigo = QStringLiteral("99");
        {
            frmAtopar f;
            f.Estado = QStringLiteral("Alumnos");
            f.show();
            f.txtBuscar->setText("qqq");
            f.Buscar();
            QTest::keyClick(f.mshDatos, Qt::Key_Return); // empty list: nothing happens
            QVERIFY(f.isVisible());
            f.close();
            QVERIFY(!f.isVisible());
            QCOMPARE(gCodigo, QStringLiteral("99"));
        }
        // Enter on a row chooses it and closes.
        frmAtopar f;
        f.Estado = QStringLiteral("AlumnoTutoria");
        f.show();
        f.mshDatos->setCurrentCell(1, 1);
        QTest::keyClick(f.mshDatos, Qt::Key_Return);
        QVERIFY(!f.isVisible());
        QCOMPARE(gCodigo, QStringLiteral("3"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // The filter is tried on surnames, name, group label and e-mail. An upper-case XOÁN still
    // finds Xoán, and a lone quote finds O'Neill.
    void listFilterAndCount_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("surnames");
        QTest::newRow("all") << "" << QStringList{"Álvarez", "O'Neill", "Pérez", "Zapata"};
        QTest::newRow("name, any case") << "XOÁN" << QStringList{"Álvarez"};
        QTest::newRow("group label") << "1º ESO" << QStringList{"Pérez", "Zapata"};
        QTest::newRow("e-mail") << "ana@" << QStringList{"Pérez"};
        QTest::newRow("a quote") << "'" << QStringList{"O'Neill"};
        // Surnames and name are matched each on its own.
        QTest::newRow("surnames end + name start") << "rezAna" << QStringList{};
    }
    // The count in the label is the number of matches. An empty result still shows one blank row,
    // and the grid starts on row 0.
    void listFilterAndCount()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, surnames);
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        frmAlumnos f;
        f.show();
        f.txtFiltro->setText(filter);
        QTest::keyClick(f.txtFiltro, Qt::Key_Return);
        QCOMPARE(f.lblInfo->text(), QStringLiteral("Se han encontrado %1 alumnos").arg(surnames.size()));
        if (surnames.isEmpty()) {
            QCOMPARE(f.mshDatos->rowCount(), 1); // one blank row
            QCOMPARE(f.mshDatos->text(0, 1), QString());
            // Nothing happens on an empty list: no message, no window, no row changed.
            const QStringList before = Rows("SELECT Id, Ape, AV FROM tblAlumnos ORDER BY Id");
            QStringList opened;
            // Every 5 ms the timer closes any modal window that opens and records its name, so a
            // window opened by mistake cannot block the test. The 20 ms wait gives it several
            // turns.
            QTimer guard;
            QObject::connect(&guard, &QTimer::timeout, [&opened] {
                if (QWidget *w = QApplication::activeModalWidget()) {
                    opened << w->objectName();
                    w->close();
                }
            });
            guard.start(5);
            RecordMessages(messages);
            f.Editar();
            f.Borrar();
            f.CambiarAV();
            QTest::qWait(20);
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
            QVERIFY2(opened.isEmpty(), qPrintable(opened.join('|')));
            QCOMPARE(Rows("SELECT Id, Ape, AV FROM tblAlumnos ORDER BY Id"), before);
            SetMessageHandler(nullptr);
        } else {
            QCOMPARE(column(f.mshDatos, 1), surnames);
            // Column 0 reads 1 on the first row even when that row is Álvarez, whose key is 4, so
            // the column is a running number and not the key.
            QCOMPARE(f.mshDatos->text(0, 0), QStringLiteral("1"));
            QCOMPARE(f.mshDatos->currentRow(), 0);
        }
    }

    // Escape closes the list whether the key is pressed in the filter box or in the grid.
    void escClosesTheList()
    {
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        for (bool fromGrid : {false, true}) {
            frmAlumnos f;
            f.show();
            QWidget *from = fromGrid ? static_cast<QWidget *>(f.mshDatos) : f.txtFiltro;
            QTest::keyClick(from, Qt::Key_Escape);
            QVERIFY(!f.isVisible());
        }
    }

    // Each table has a row for student 1 and a row for student 3. Rubric marks point to a mark
    // through IdNota and not to a student, so they are checked apart.
    void deletionTakesDependentRows()
    {
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        // Marks, rubric marks, evaluation and final marks, incidents, meetings
        // and tutoring marks of students 1 (to delete) and 3 (to keep).
        y.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES (1, 1, 1, 5), (2, 1, 3, 6)");
        y.exec("INSERT INTO tblNotasRubrica (Id, IdNota, IdActividad, Max, Valor) VALUES (1, 1, 1, 10, 5), (2, 2, 1, 10, 6)");
        y.exec("INSERT INTO tblNotasEval (Id, IdAlu, IdEval, IdMat, Nota) VALUES (1, 1, 1, 1, 5), (2, 3, 1, 1, 6)");
        y.exec("INSERT INTO tblNotasFinal (Id, IdAlu, IdMat, NotaO) VALUES (1, 1, 1, 5), (2, 3, 1, 6)");
        y.exec("INSERT INTO tblIncidencias (Id, IdAlu, Asunto) VALUES (1, 1, 'x'), (2, 3, 'y')");
        y.exec("INSERT INTO tblTutoriaCitas (Id, IdAlu, Des) VALUES (1, 1, 'x'), (2, 3, 'y')");
        y.exec("INSERT INTO tblTutoriaNotas (Id, IdAlu, IdEval, IdMat, Nota) VALUES (1, 1, 1, 1, 5), (2, 3, 1, 1, 6)");
        frmAlumnos f;
        f.show();
        f.mshDatos->setCurrentCell(2, 1); // Pérez, Ana
        // The first answer is No. The question is asked, naming the student by name then surnames,
        // and all four rows stay.
        QMessageBox::StandardButton answer = QMessageBox::No;
        RecordMessages(messages, &answer);
        f.Borrar();
        QCOMPARE(messages, QStringList{"Está seguro de elimiar el alumno\r\nAna Pérez?"});
        QCOMPARE(f.rowCountLoaded(), 4);
        answer = QMessageBox::Yes;
        f.Borrar();
        QCOMPARE(f.rowCountLoaded(), 3);
        QCOMPARE(f.lblInfo->text(), QStringLiteral("Se han encontrado 3 alumnos"));
        for (const char *table : {"tblNotas", "tblNotasEval", "tblNotasFinal", "tblIncidencias", "tblTutoriaCitas",
                                  "tblTutoriaNotas"}) {
            QCOMPARE(SelectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdAlu = 1").arg(table)).toInt(), 0);
            QCOMPARE(SelectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdAlu = 3").arg(table)).toInt(), 1);
        }
        // Of the two rubric rows, only the one for mark 2, which belongs to student 3, remains.
        QCOMPARE(SelectValue("SELECT COUNT(*) FROM tblNotasRubrica").toInt(), 1);
        QCOMPARE(SelectValue("SELECT IdNota FROM tblNotasRubrica").toInt(), 2);
    }

    // The surnames are zero-padded (Ape01..Ape40), so text order matches key order, and row 20 is
    // student 21. Column 7 shows AV as SÍ or NO.
    void avSwitchKeepsRow()
    {
        TestYear y;
        QVERIFY(y.ok());
        for (int i = 1; i <= 40; ++i)
            y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, AV) VALUES (?, ?, 'N', 0)",
                   {i, QStringLiteral("Ape%1").arg(i, 2, 10, QLatin1Char('0'))});
        frmAlumnos f;
        f.resize(600, 300);
        f.show();
        f.mshDatos->setCurrentCell(20, 7);
        f.CambiarAV();
        QCOMPARE(SelectValue("SELECT AV FROM tblAlumnos WHERE Id = 21").toInt(), 1);
        QCOMPARE(f.mshDatos->currentRow(), 20);
        QCOMPARE(f.mshDatos->text(20, 7), QStringLiteral("SÍ"));
        // After the change, the grid reloads and scrolls so that the same row is at the top of the
        // view.
        QCOMPARE(f.mshDatos->rowAt(0), 20); // scrolled to the top
        // The cell is chosen again before the second switch, which sets AV back to 0.
        f.mshDatos->setCurrentCell(20, 7);
        f.CambiarAV();
        QCOMPARE(SelectValue("SELECT AV FROM tblAlumnos WHERE Id = 21").toInt(), 0);
        QCOMPARE(f.mshDatos->text(20, 7), QStringLiteral("NO"));
    }

    // Editar blocks in the modal record window, so the queued single shot runs inside it. There it
    // saves a new surname and cancels.
    void editKeepsRowByPosition()
    {
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        frmAlumnos f;
        f.show();
        f.mshDatos->setCurrentCell(2, 1); // Pérez, Ana
        QString caption;
        int cursorPos = -1;
        QTimer::singleShot(0, [&] {
            auto *record = qobject_cast<frmAlumnosFicha *>(QApplication::activeModalWidget());
            QVERIFY(record);
            caption = record->windowTitle();
            cursorPos = record->rcAlumnos ? record->rcAlumnos->pos : -2;
            record->txtApe->setText("Abad"); // moves the student to the first row
            QVERIFY(record->Guardar());
            record->cmdCancelar->click();
        });
        f.Editar();
        // The caption shows surnames and name in capitals, and the record cursor starts at the
        // grid row, 2.
        QCOMPARE(caption, QStringLiteral("Modificando PÉREZ ANA"));
        QCOMPARE(cursorPos, 2);
        // After the save, "Abad" moves Ana to row 0, yet the selection stays on row 2, now
        // O'Neill. The row is kept by position, not by student, and gFila and the tag are cleared.
        QCOMPARE(column(f.mshDatos, 1), (QStringList{"Abad", "Álvarez", "O'Neill", "Zapata"}));
        QCOMPARE(f.mshDatos->currentRow(), 2);
        QCOMPARE(gFila, 0);
        QCOMPARE(f.tag, QString());
    }

    void mainWindowOpensTheStudentWindows()
    {
        TestYear y;
        QVERIFY(y.ok());
        frmPrincipal w;
        w.show();
        QStringList opened;
        // Each click opens a modal window. The queued single shot notes its object name and closes
        // it, so the next click can run.
        for (PictureButton *b : {w.cmdAlumnos, w.cmdRecibirDatos}) {
            QVERIFY(b->isEnabled());
            QTimer::singleShot(0, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                opened << (modal ? modal->objectName() : QString());
                if (modal)
                    modal->close();
            });
            b->click();
        }
        QCOMPARE(opened, (QStringList{"frmAlumnos", "frmComunicacionRecibir"}));
    }

    void reportFormulaSelectsLikeTheList_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("rows");
        QTest::newRow("no filter") << "" << 4;
        QTest::newRow("a quote") << "o'n" << 1;
        QTest::newRow("capitals") << "PÉREZ" << 1;
        QTest::newRow("group label") << "1º ESO" << 2;
        QTest::newRow("e-mail") << "iria@" << 1;
        QTest::newRow("nothing") << "qqq" << 0;
    }
    // The formula for the report and ListaAlumnos must give the same number of rows for the same
    // filter. An empty filter yields "Sin Filtro", which is never set on the report, so all four
    // students are printed.
    void reportFormulaSelectsLikeTheList()
    {
        QFETCH(QString, filter);
        QFETCH(int, rows);
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        const QString formula = FiltroInformeAlumnos(filter);
        QCOMPARE(formula == QLatin1String("Sin Filtro"), filter.isEmpty());
        // The report file comes from the year's data folder and reads the database at gRutaBD.
        Report report(QDir(y.dataFolder()).filePath("Informes/Alumnos.rpt"));
        report.setDatabaseLocation(gRutaBD);
        if (!filter.isEmpty())
            report.setSelectionFormula(formula);
        report.run();
        QCOMPARE(report.rowCount(), rows);
        QCOMPARE(ListaAlumnos(filter).size(), rows);
    }

    // The filter is typed but not run with Return. The report window still gets it, turned into
    // the same formula that FiltroInformeAlumnos builds, with the type "Alumnos".
    void reportButtonOpensTheReportWindow()
    {
        TestYear y;
        QVERIFY(y.ok());
        seed(y);
        frmAlumnos f;
        f.show();
        f.txtFiltro->setText("o'n");
        QString tipo, filtro;
        QTimer::singleShot(0, [&] {
            auto *report = qobject_cast<frmInforme *>(QApplication::activeModalWidget());
            QVERIFY(report);
            tipo = report->Tipo;
            filtro = report->Filtro;
            report->close();
        });
        QVERIFY(f.cmdInformes->isEnabled());
        f.cmdInformes->click();
        QCOMPARE(tipo, QStringLiteral("Alumnos"));
        QCOMPARE(filtro, FiltroInformeAlumnos("o'n"));
    }
};

QTEST_MAIN(TestStudentList)
#include "tst_studentlist.moc"
