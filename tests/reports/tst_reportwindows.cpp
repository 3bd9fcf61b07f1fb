// The three report windows: the report list, parameters and formula rules,
// the messages of a missing template or a bad formula, and printing on the
// printers of imp.ini.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QtTest>

#include "ReportFixture.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "data/Database.h"
#include "reports/Printers.h"
#include "reports/frmInforme.h"
#include "reports/frmInformeHojaDoc.h"
#include "reports/frmInformeListado.h"
#include "ui/Choosers.h"
#include "ui/Messages.h"

namespace {
// Expected text of the message shown when a report template file is absent. Some tests compare it
// whole and the listing failures compare it as a prefix, so any change to the window's wording
// must be made here too.
const QString kMissing = QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación");

// Runs the external pdfinfo tool on the file and returns its standard output. If the tool is
// absent or gives no output within the 30-second wait, the text is empty, and the callers'
// contains check fails with that text printed by QVERIFY2.
QString pdfInfo(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Picks a report the way a user does, by a left click at the centre of the item's rectangle in the
// list viewport. The window therefore reacts through its mouse handling, not through a
// programmatic change of the current row.
void choose(frmInforme &w, const QString &item)
{
    const QList<QListWidgetItem *> found = w.lstInforme->findItems(item, Qt::MatchExactly);
    // The item text must match exactly one entry. Otherwise the failure is recorded and no click
    // is made.
    QVERIFY(found.size() == 1);
    const QRect r = w.lstInforme->visualItemRect(found.first());
    QTest::mouseClick(w.lstInforme->viewport(), Qt::LeftButton, {}, r.center());
}
} // namespace

// Tests of the three report windows. QtTest calls init before, and cleanup after, each test
// function and each data row, so the hooks installed there are fresh every time. Messages, print
// jobs and file choices never reach a real dialog or printer.
class TestReportWindows : public QObject
{
    Q_OBJECT

    QList<MessageRecord> messages;
    // Print jobs captured by the print sink in place of real printing. Each records its printer,
    // page count, paper, orientation and whether print options were asked.
    QList<PrintJob> jobs;
    // Path the file chooser hook hands back. An empty path stands for a cancelled choice. init
    // does not reset it, so each test that clicks cmdPDF sets it first.
    QString chosenPdf;
    int chooserCalls = 0;

private Q_SLOTS:
    // Every message is recorded and answered Ok at once, so no modal box blocks a test. The
    // printer list is fixed to "Laser" at position 0 and "Tinta" at position 1, the positions that
    // imp.ini lines point into.
    void init()
    {
        messages.clear();
        jobs.clear();
        chooserCalls = 0;
        SetMessageHandler([this](const MessageRecord &m) {
            messages << m;
            return QMessageBox::Ok;
        });
        SetSystemPrintersForTests(QStringList{QStringLiteral("Laser"), QStringLiteral("Tinta")});
        SetPrintSinkForTests([this](const PrintJob &j) { jobs << j; });
        SetFileChooser([this](FileChoice, const QString &, const QString &) {
            ++chooserCalls;
            return chosenPdf;
        });
    }
    // Undoes each hook that init installed, so nothing recorded by this object outlives the test
    // that set it.
    void cleanup()
    {
        SetMessageHandler(nullptr);
        SetSystemPrintersForTests(std::nullopt);
        SetPrintSinkForTests(nullptr);
        SetFileChooser(nullptr);
    }

    // Reports each Tipo lists, in their shown order. A Tipo the window does not know lists
    // nothing.
    void listPerType_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Alumnos") << "Alumnos" << QStringList{"Global", "Por Grupos", "Ficha", "Notas Finais"};
        QTest::newRow("NotasTarea") << "NotasTarea" << QStringList{"Notas Alumno"};
        QTest::newRow("unknown") << "Otro" << QStringList{};
    }
    void listPerType()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, items);
        TestYear year;
        QVERIFY(year.ok());
        frmInforme w;
        w.Tipo = tipo;
        w.show();
        QStringList shown;
        for (int i = 0; i < w.lstInforme->count(); ++i)
            shown << w.lstInforme->item(i)->text();
        QCOMPARE(shown, items);
        // Showing the window only fills the list. No row is selected and no report is opened until
        // an item is clicked.
        QCOMPARE(w.lstInforme->currentRow(), -1);
        QCOMPARE(w.reportCount(), 0);
    }

    // "Sin Filtro" keeps the template's selection, another formula replaces
    // it, "Notas Finais" takes no formula and its own title, and the next
    // report takes Titulo again.
    void studentReports()
    {
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        frmInforme w;
        w.Tipo = QStringLiteral("Alumnos");
        w.Titulo = QStringLiteral("Mi título");
        w.Filtro = QStringLiteral("Sin Filtro");
        w.show();
        choose(w, QStringLiteral("Global"));
        QVERIFY(messages.isEmpty());
        QVERIFY(w.shownReport());
        QCOMPARE(w.shownReport()->rowCount(), 4);
        QCOMPARE(w.shownReport()->parameter(QStringLiteral("pTitulo")), QStringLiteral("Mi título"));
        // The company parameter is a fixed prefix followed by the current course in gAno.
        QCOMPARE(w.shownReport()->parameter(QStringLiteral("pEmpresa")),
                 QStringLiteral("GESTIÓN DE ALUMNOS ## Curso ") + gAno);
        // Student reports read the year database at gRutaBD.
        QCOMPARE(w.shownReport()->databaseLocation(), gRutaBD);

        // Formula in the report language: a doubled quote inside the string stands for one
        // apostrophe, and * is the wildcard. Only one student of the filled year matches the
        // pattern, hence the single row below.
        w.Filtro = QStringLiteral("{tblAlumnos.Ape} LIKE '*o''n*' OR {tblAlumnos.Nom} LIKE '*o''n*'");
        choose(w, QStringLiteral("Por Grupos"));
        QCOMPARE(w.shownReport()->rowCount(), 1);

        // Filtro still holds the name formula here, yet all three final marks appear, and the
        // title is the report's own instead of Titulo.
        choose(w, QStringLiteral("Notas Finais"));
        QVERIFY(messages.isEmpty());
        QCOMPARE(w.shownReport()->rowCount(), 3); // every final mark: the formula is not applied
        QCOMPARE(w.shownReport()->parameter(QStringLiteral("pTitulo")), QStringLiteral("INFORME DE NOTAS FINAIS"));

        // Filtro was not changed, so Global now takes the name formula (1 row) and goes back to
        // Titulo.
        choose(w, QStringLiteral("Global"));
        QCOMPARE(w.shownReport()->parameter(QStringLiteral("pTitulo")), QStringLiteral("Mi título"));
        QCOMPARE(w.shownReport()->rowCount(), 1);
    }

    // A template with a selection of its own keeps it under "Sin Filtro"; a
    // formula from the list replaces it.
    void sinFiltroKeepsTheTemplateSelection()
    {
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        QFile f(QDir(gRuta).filePath(QStringLiteral("Informes/Alumnos.rpt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        // Inserts a selection line right after the [report] header of the template. This relies on
        // the header being followed by a bare line feed; otherwise the text is unchanged and the
        // first row count fails.
        text.replace("[report]\n", "[report]\nselection = {tblAlumnos.Grupo} = 2\n");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        frmInforme w;
        w.Tipo = QStringLiteral("Alumnos");
        w.Filtro = QStringLiteral("Sin Filtro");
        w.show();
        choose(w, QStringLiteral("Global"));
        // Under "Sin Filtro" the template's own selection Grupo = 2 applies, giving 1 row.
        QCOMPARE(w.shownReport()->rowCount(), 1);
        w.Filtro = QStringLiteral("{tblAlumnos.Grupo} = 1");
        choose(w, QStringLiteral("Global"));
        // The formula Grupo = 1 replaces the template selection and gives 2 rows. Were the two
        // combined with AND, no student could match and the count would be 0.
        QCOMPARE(w.shownReport()->rowCount(), 2);
    }

    void taskMarksAlwaysTakeTheFormula()
    {
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        frmInforme w;
        w.Tipo = QStringLiteral("NotasTarea");
        w.Titulo = QStringLiteral("Exame tema 1");
        w.Filtro = QStringLiteral("{tblNotas.IdTarea} = 1");
        // The IN and SB mark strings are handed to the report unchanged as the pnotaIN and pnotaSB
        // parameters.
        w.notaIN = QStringLiteral("1 (50%)");
        w.notaSB = QStringLiteral("-");
        w.show();
        choose(w, QStringLiteral("Notas Alumno"));
        QVERIFY(messages.isEmpty());
        QCOMPARE(w.shownReport()->rowCount(), 2);
        QCOMPARE(w.shownReport()->parameter(QStringLiteral("pnotaIN")), QStringLiteral("1 (50%)"));
        QCOMPARE(w.shownReport()->parameter(QStringLiteral("pnotaSB")), QStringLiteral("-"));

        // "Sin Filtro" is no formula of the language: it is reported, and the
        // report shown before stays.
        w.Filtro = QStringLiteral("Sin Filtro");
        // The same item chosen again with an invalid formula: one Critical message, while the
        // earlier 2-row report and the window both stay.
        choose(w, QStringLiteral("Notas Alumno"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().icon, QMessageBox::Critical);
        QVERIFY(messages.first().text.startsWith(QStringLiteral("Error en la fórmula de selección")));
        QCOMPARE(w.shownReport()->rowCount(), 2);
        QVERIFY(w.isVisible());
    }

    void missingTemplateKeepsTheWindow()
    {
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        // Only the Por Grupos template is removed, so Global can still open in the same window.
        QVERIFY(QFile::remove(QDir(gRuta).filePath(QStringLiteral("Informes/AlumnosGrupo.rpt"))));
        frmInforme w;
        w.Tipo = QStringLiteral("Alumnos");
        w.Filtro = QStringLiteral("Sin Filtro");
        w.show();
        choose(w, QStringLiteral("Por Grupos"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, kMissing);
        QCOMPARE(messages.first().icon, QMessageBox::Critical);
        // A failed open adds no report.
        QCOMPARE(w.reportCount(), 0);
        // Lets any queued event, such as a deferred close, run before visibility is checked.
        QCoreApplication::processEvents();
        QVERIFY(w.isVisible());
        choose(w, QStringLiteral("Global"));
        QCOMPARE(w.reportCount(), 1);
        choose(w, QStringLiteral("Por Grupos"));
        QCOMPARE(messages.size(), 2);
        // The second failure leaves the Global report shown, recognised by its template name.
        QCOMPARE(w.shownReport()->reportTemplate().name, QStringLiteral("LISTADO DE ALUMNOS"));
    }

    // Positions of imp.ini: no file is the first printer; -1, past the list
    // or not a number print nothing and say so.
    void printerPositions_data()
    {
        // The first line of imp.ini is the position for cmdImpresora and the second for cmdPDF.
        // For example, "1", "0" sends Impresora to Tinta and PDF to Laser.
        QTest::addColumn<QByteArray>("impIni"); // null: no file
        QTest::addColumn<bool>("pdfButton");
        QTest::addColumn<QString>("printer");   // empty: nothing printed
        QTest::newRow("no imp.ini, Impresora") << QByteArray() << false << "Laser";
        QTest::newRow("no imp.ini, PDF") << QByteArray() << true << "Laser";
        QTest::newRow("second printer") << QByteArray("1\r\n0\r\n") << false << "Tinta";
        QTest::newRow("PDF line") << QByteArray("1\r\n0\r\n") << true << "Laser";
        // An empty first line counts as position 0, so Laser prints.
        QTest::newRow("empty line") << QByteArray("\r\n1\r\n") << false << "Laser";
        // Position -1, position 5 with only two printers, or a non-number all print nothing.
        QTest::newRow("no choice") << QByteArray("-1\r\n-1\r\n") << false << "";
        QTest::newRow("past the list") << QByteArray("5\r\n5\r\n") << true << "";
        QTest::newRow("not a number") << QByteArray("abc\r\n") << false << "";
    }
    void printerPositions()
    {
        QFETCH(QByteArray, impIni);
        QFETCH(bool, pdfButton);
        QFETCH(QString, printer);
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        // A null QByteArray marks the rows without a file. Every other row's bytes, CRLF endings
        // included, are written to imp.ini in ProgramFolder.
        if (!impIni.isNull()) {
            QFile f(QDir(ProgramFolder()).filePath(QStringLiteral("imp.ini")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The QFile closes and flushes when the block ends, before the window is created and
            // reads the file.
            f.write(impIni);
        }
        frmInforme w;
        w.Tipo = QStringLiteral("Alumnos");
        w.Filtro = QStringLiteral("Sin Filtro");
        w.show();
        choose(w, QStringLiteral("Global"));
        QVERIFY(messages.isEmpty());
        // Buttons are looked up by object name, so renaming them in the window breaks this test.
        QTest::mouseClick(w.findChild<QAbstractButton *>(pdfButton ? "cmdPDF" : "cmdImpresora"), Qt::LeftButton);
        // Nothing printable: no job, no file chooser, and exactly one Information message.
        if (printer.isEmpty()) {
            QVERIFY(jobs.isEmpty());
            QCOMPARE(chooserCalls, 0);
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.first().icon, QMessageBox::Information);
        } else {
            QVERIFY(messages.isEmpty());
            QCOMPARE(jobs.size(), 1);
            QCOMPARE(jobs.first().printer, printer);
            QCOMPARE(jobs.first().pages, 1);
            // frmInforme prints the single page straight to the chosen printer without asking for
            // print options.
            QVERIFY(!jobs.first().optionsAsked);
        }
    }

    void printingWithoutReport_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("frmInforme PDF") << "frmInforme" << "cmdPDF" << "Selecciones un informe";
        QTest::newRow("frmInforme Impresora") << "frmInforme" << "cmdImpresora" << "Selecciones un informe";
        QTest::newRow("frmInformeListado PDF") << "frmInformeListado" << "cmdPDF" << "Selecciones un informe";
        // The expected text differs by window and button. It is compared whole, so each row keeps
        // the exact wording that window shows.
        QTest::newRow("frmInformeListado Impresora") << "frmInformeListado" << "cmdImpresora" << "Seleccione un informe";
        QTest::newRow("frmInformeHojaDoc PDF") << "frmInformeHojaDoc" << "cmdPDF" << "Selecciones un informe";
        QTest::newRow("frmInformeHojaDoc Impresora") << "frmInformeHojaDoc" << "cmdImpresora" << "Seleccione un informe";
    }
    void printingWithoutReport()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(QString, message);
        TestYear year;
        QVERIFY(year.ok());
        // Owns whichever window the row builds, through the ReportWindow base, and deletes it when
        // the test ends.
        std::unique_ptr<ReportWindow> w;
        if (window == QLatin1String("frmInforme")) {
            auto *f = new frmInforme;
            f->Tipo = QStringLiteral("Alumnos");
            w.reset(f);
            w->show();
        } else if (window == QLatin1String("frmInformeListado")) {
            // A listing whose template is missing shows nothing.
            QVERIFY(QFile::remove(QDir(gRuta).filePath(QStringLiteral("Informes/NotasAval.rpt"))));
            auto *f = new frmInformeListado;
            f->Tipo = QStringLiteral("NotasAval");
            w.reset(f);
            w->show();
            // Drops the message raised by show for the missing template, so the count below covers
            // only the click.
            messages.clear();
        } else {
            // The student-record template lives in ImpresionFolder rather than under Informes.
            QVERIFY(QFile::remove(QDir(ImpresionFolder()).filePath(QStringLiteral("FichaAlumno.rpt"))));
            auto *f = new frmInformeHojaDoc;
            f->Tipo = QStringLiteral("FichaAlumno");
            w.reset(f);
            w->show();
            messages.clear();
        }
        QTest::mouseClick(w->findChild<QAbstractButton *>(button), Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, message);
        QCOMPARE(messages.first().icon, QMessageBox::Information);
        QVERIFY(jobs.isEmpty());
        QCOMPARE(chooserCalls, 0);
    }

    // The tutoring summary is A4 landscape on the built-in PDF printer and on
    // a system printer, where the print options are asked.
    void tutoringSummaryLandscape()
    {
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        // The first line, 0, sends cmdImpresora to Laser. The PDF button below still goes through
        // the file chooser.
        QVERIFY(WriteSettingsFile(QStringLiteral("imp.ini"), {QStringLiteral("0"), QStringLiteral("2")}));
        // Given without an extension: the file read back below ends in .pdf, so the window adds
        // it.
        chosenPdf = QDir(year.root()).filePath(QStringLiteral("cuadro"));
        frmInformeListado w;
        w.Tipo = QStringLiteral("TutoriaCuadro");
        w.Empresa = QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2026-27");
        w.Titulo = QStringLiteral("NOTAS DE TITORÍA. 1ª AVALIACIÓN");
        w.Filtro = QStringLiteral("{tblTutoriaNotas.IdEval} = 1 AND {tblGrupos.Tit} = True");
        w.show();
        QVERIFY(messages.isEmpty());
        QCOMPARE(w.shownReport()->rowCount(), 4); // the untutored group B is left out
        // This listing has no information text, so pInfo is empty.
        QCOMPARE(w.shownReport()->parameter(QStringLiteral("pInfo")), QString());
        QTest::mouseClick(w.findChild<QAbstractButton *>("cmdPDF"), Qt::LeftButton);
        QCOMPARE(chooserCalls, 1);
        const QString info = pdfInfo(chosenPdf + QStringLiteral(".pdf"));
        // pdfinfo reports width before height, so 842 x 595 points is A4 with the long side
        // across, which is landscape.
        QVERIFY2(info.contains(QStringLiteral("842 x 595 pts (A4)")), qPrintable(info));
        QTest::mouseClick(w.findChild<QAbstractButton *>("cmdImpresora"), Qt::LeftButton);
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs.first().printer, QStringLiteral("Laser"));
        QVERIFY(jobs.first().landscape);
        QCOMPARE(jobs.first().paper, QStringLiteral("A4"));
        // Unlike frmInforme, the listing asks for print options before printing.
        QVERIFY(jobs.first().optionsAsked);
        QVERIFY(messages.isEmpty());

        // A cancelled file choice prints nothing; a file that can't be
        // written is told, never reported as done.
        chosenPdf.clear();
        QTest::mouseClick(w.findChild<QAbstractButton *>("cmdPDF"), Qt::LeftButton);
        QVERIFY(messages.isEmpty());
        // The directories in this path do not exist, so writing fails. The result is one Critical
        // message and no file.
        chosenPdf = QDir(year.root()).filePath(QStringLiteral("no/existe/cuadro.pdf"));
        QTest::mouseClick(w.findChild<QAbstractButton *>("cmdPDF"), Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().icon, QMessageBox::Critical);
        QVERIFY(!QFile::exists(chosenPdf));
    }

    // The paper each button prints on: the mark sheets keep their
    // template's (portrait), the report card its own on the printer and A4
    // landscape in a PDF file.
    void listingPaperPerButton_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<bool>("pdfButton");
        // In printer rows this column holds the orientation expected of the job. In PDF rows it
        // holds pdfinfo's size text, where 595 x 842 is portrait and 842 x 595 landscape.
        QTest::addColumn<QString>("pdfSize"); // pdfinfo's page size, or the job's orientation
        const QString aval = QStringLiteral("{tblAlumnos.Grupo}= 1 AND {tblNotasEval.IdEval} =1 AND {tblNotasEval.IdMat} = 1");
        const QString boletin = QStringLiteral("{tblTutoriaNotas.IdAlu} = 1 AND {tblGrupos.Tit} = True");
        QTest::newRow("NotasAval Impresora") << "NotasAval" << aval << false << "portrait";
        QTest::newRow("NotasAval PDF") << "NotasAval" << aval << true << "595 x 842 pts (A4)";
        QTest::newRow("TutoriaBoletin Impresora") << "TutoriaBoletin" << boletin << false << "landscape";
        QTest::newRow("TutoriaBoletin PDF") << "TutoriaBoletin" << boletin << true << "842 x 595 pts (A4)";
    }
    void listingPaperPerButton()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, filtro);
        QFETCH(bool, pdfButton);
        QFETCH(QString, pdfSize);
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        // Position 1 makes cmdImpresora print on Tinta.
        QVERIFY(WriteSettingsFile(QStringLiteral("imp.ini"), {QStringLiteral("1"), QStringLiteral("2")}));
        chosenPdf = QDir(year.root()).filePath(QStringLiteral("hoja.pdf"));
        frmInformeListado w;
        w.Tipo = tipo;
        w.Filtro = filtro;
        w.show();
        QVERIFY(messages.isEmpty());
        QTest::mouseClick(w.findChild<QAbstractButton *>(pdfButton ? "cmdPDF" : "cmdImpresora"), Qt::LeftButton);
        QVERIFY(messages.isEmpty());
        if (pdfButton) {
            QCOMPARE(chooserCalls, 1);
            const QString info = pdfInfo(chosenPdf);
            QVERIFY2(info.contains(pdfSize), qPrintable(info));
        } else {
            QCOMPARE(jobs.size(), 1);
            QCOMPARE(jobs.first().printer, QStringLiteral("Tinta"));
            QCOMPARE(jobs.first().paper, QStringLiteral("A4"));
            QCOMPARE(jobs.first().landscape, pdfSize == QLatin1String("landscape"));
            QVERIFY(jobs.first().optionsAsked);
        }
    }

    void listingFailuresClose_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<bool>("removeTemplate");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing template") << "NotasRec" << "{tblNotasEval.IdEval} = 1" << true << kMissing;
        // A comparison with nothing after the equals sign, and below an unknown field, must both
        // be reported as formula errors.
        QTest::newRow("bad formula") << "NotasAval" << "{tblNotasEval.IdEval} = " << false << "Error en la fórmula";
        QTest::newRow("unknown field") << "NotasAval" << "{tblNotasEval.Nada} = 1" << false << "Error en la fórmula";
        // A Tipo with no report fails with its own message even without a formula.
        QTest::newRow("unknown type") << "Otro" << "" << false << "No hay ningún informe";
    }
    void listingFailuresClose()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, filtro);
        QFETCH(bool, removeTemplate);
        QFETCH(QString, message);
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        if (removeTemplate)
            QVERIFY(QFile::remove(QDir(gRuta).filePath(QStringLiteral("Informes/") + tipo + QStringLiteral(".rpt"))));
        frmInformeListado w;
        w.Tipo = tipo;
        w.Filtro = filtro;
        // Runs the window modally. The message handler answers at once and the window closes
        // itself on the failure, which lets the call return.
        OpenModal(nullptr, &w); // returns only because the window closes itself
        QCOMPARE(messages.size(), 1);
        // Formula messages carry more text after the expected start. The full text is printed on
        // failure.
        QVERIFY2(messages.first().text.startsWith(message), qPrintable(messages.first().text));
        QCOMPARE(messages.first().icon, QMessageBox::Critical);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.reportCount(), 0);
    }

    // The printed student record reads the print database, whatever the
    // year database holds; without its template it says so and closes.
    void studentRecordWindow()
    {
        TestYear year;
        QVERIFY(year.ok());
        // The student record reads this print database, not the year database at gRutaBD.
        const QString db = QDir(ImpresionFolder()).filePath(QStringLiteral("Impresion.mdb"));
        QVERIFY(QFile::exists(db));
        {
            QString error;
            // On failure c is invalid and error holds the reason shown by QVERIFY2.
            QSqlDatabase c = OpenDatabase(db, QStringLiteral("print-test"), OpenMode::ReadWrite, &error);
            QVERIFY2(c.isValid(), qPrintable(error));
            // One student, key 9, with one evaluation mark. The window below is expected to show
            // exactly this one row.
            Execute(QStringLiteral("INSERT INTO tblFichaAlumno VALUES (9, 'Souto, Iria', '1º ESO A', '')"), {}, c);
            Execute(QStringLiteral("INSERT INTO tblFichaAval VALUES (9, 1, '1ª', 1, 'Matemáticas', '5.00', '6.00')"), {}, c);
        }
        // The handle c has gone out of scope with its block, so no QSqlDatabase copy of the
        // connection is alive when it is closed by name.
        CloseDatabase(QStringLiteral("print-test"));
        {
            frmInformeHojaDoc w;
            w.Tipo = QStringLiteral("FichaAlumno");
            w.show();
            QVERIFY(messages.isEmpty());
            QCOMPARE(w.reportCount(), 1);
            QCOMPARE(w.shownReport()->rowCount(), 1);
            QCOMPARE(w.shownReport()->databaseLocation(), db);
        }
        QVERIFY(QFile::remove(QDir(ImpresionFolder()).filePath(QStringLiteral("FichaAlumno.rpt"))));
        frmInformeHojaDoc w;
        w.Tipo = QStringLiteral("FichaAlumno");
        // With the template gone the window reports kMissing and closes itself, so the modal call
        // returns with no report added.
        OpenModal(nullptr, &w);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, kMissing);
        QCOMPARE(w.reportCount(), 0);
    }
};

// Creates the application and runs each private slot as a test. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
