// The report engine without windows: the selection formula language, the
// template reader, parameters, and every shipped template rendered to PDF.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ReportFixture.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "reports/Formula.h"
#include "reports/Report.h"
#include "data/Database.h"

namespace {
// The print database as the student record leaves it: one student, two
// subjects in the first evaluation, each with its own task type.
void FillPrintDatabase(const QString &path)
{
    // OpenDatabase fills this on failure, and QVERIFY2 shows it.
    QString error;
    {
        // The braces end db's life before CloseDatabase is called with the same connection name,
        // so no handle to that connection is still held when it is closed.
        QSqlDatabase db = OpenDatabase(path, QStringLiteral("print-fixture"), OpenMode::ReadWrite, &error);
        QVERIFY2(db.isValid(), qPrintable(error));
        // These inserts list no columns, so their values must follow each table's column order
        // exactly.
        Execute(QStringLiteral("INSERT INTO tblFichaAlumno VALUES (1, 'García López, Ana', '1º ESO A', 'ana@escola.gal')"), {}, db);
        Execute(QStringLiteral("INSERT INTO tblFichaNF VALUES (1, 'Matemáticas', '6.75', '7.50', '7', 0), (1, 'Lingua galega', '', '6.00', '6.5', 0)"), {}, db);
        Execute(QStringLiteral("INSERT INTO tblFichaAval VALUES (1, 1, '1ª', 1, 'Matemáticas', '6.75', '7.50'), (1, 1, '1ª', 2, 'Lingua galega', '', 0)"), {}, db);
        // Each subject of the one evaluation has its own task type, Exame or Caderno; the word
        // Traballo occurs nowhere, which the FichaAlumno row checks as absent.
        Execute(QStringLiteral("INSERT INTO tblFichaTareas VALUES (1, 1, 1, 1, 'Exame', '7.12', '100', '7.12'), (2, 1, 2, 2, 'Caderno', '6.00', '50', '3.00')"), {}, db);
        // The first value ties each detail to the task row with the same first value, and the
        // template test counts each description exactly once.
        Execute(QStringLiteral("INSERT INTO tblFichaTareasDetalle VALUES (1, 'Exame tema 1', '7.12', 'Moi ben'), (2, 'Caderno outubro', '6.00', '')"), {}, db);
    }
    // Closing the connection here leaves the file for the report to open on its own.
    CloseDatabase(QStringLiteral("print-fixture"));
}

// Writes a template of the test's own into the year's root folder.
QString writeTemplate(const TestYear &year, const QString &name, const QByteArray &text)
{
    const QString path = QDir(year.root()).filePath(name);
    QFile f(path);
    // A failed open or a short write aborts the whole test run through qFatal instead of failing
    // one test.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Runs pdftotext with "-" as the output, so the text arrives on standard output; pages are
// separated by form feeds, which the tests split on. If the tool is missing or times out, the
// result is empty and every contains check fails.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
// pdfinfo prints lines such as the page count and the page size in points with the paper name,
// which shippedTemplates matches.
QString pdfInfo(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows that QFETCH reads in
// the slot of the same name.
class TestReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a formula with whether it should match the fixed row built in formula().
    void formula_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("expected");
        // The row: Ape "García López", Nom "Ana", MailAlu empty, Grupo 1,
        // Tit 1, AV 0, Nota 7.5, Des "O'Neill".
        QTest::newRow("equal number") << "{t.Grupo} = 1" << true;
        // The comparison operator is recognised with no blank before it.
        QTest::newRow("equal number, no blank") << "{t.Grupo}= 1" << true;
        QTest::newRow("not equal") << "{t.Grupo} <> 1" << false;
        // Less than is strict: 7.5 < 7.5 is false.
        QTest::newRow("less") << "{t.Nota} < 7.5" << false;
        QTest::newRow("less or equal") << "{t.Nota} <= 7.5" << true;
        QTest::newRow("greater") << "{t.Nota} > 7" << true;
        QTest::newRow("greater or equal") << "{t.Nota} >= 8" << false;
        // Text equality ignores case.
        QTest::newRow("text equal ignores case") << "{t.Nom} = 'ANA'" << true;
        QTest::newRow("like middle") << "{t.Ape} LIKE '*lóp*'" << true;
        // LIKE also ignores case in accented capitals: GARCÍA matches García.
        QTest::newRow("like upper accented") << "{t.Ape} LIKE '*GARCÍA*'" << true;
        // Accents are not folded: garcia does not match García.
        QTest::newRow("like accent differs") << "{t.Ape} LIKE '*garcia*'" << false;
        // A question mark stands for exactly one character, a star for any run.
        QTest::newRow("like question mark") << "{t.Nom} LIKE 'A?a'" << true;
        // The pattern must cover the whole text; there are no implied stars.
        QTest::newRow("like whole text only") << "{t.Nom} LIKE 'An'" << false;
        QTest::newRow("not like") << "{t.Nom} NOT LIKE '*x*'" << true;
        // A null field counts as empty text: it fails '*ana*' but matches '**'.
        QTest::newRow("empty field like pattern") << "{t.MailAlu} LIKE '*ana*'" << false;
        QTest::newRow("empty field like star") << "{t.MailAlu} LIKE '**'" << true;
        // A null field on one side of OR does not spoil the other side.
        QTest::newRow("or with empty field") << "{t.MailAlu} LIKE '*ana*' OR {t.Nom} LIKE '*ana*'" << true;
        // The ampersand joins texts and a null joins as nothing: 'Ana' & '' & '!' gives 'Ana!'.
        QTest::newRow("concat with empty field") << "{t.Nom} & {t.MailAlu} & '!' = 'Ana!'" << true;
        // Joining happens before LIKE compares, so the whole label is matched.
        QTest::newRow("concat label") << "{t.Ape} & ', ' & {t.Nom} LIKE '*López, Ana'" << true;
        // Inside a literal, a doubled quote of the same kind stands for one.
        QTest::newRow("doubled single quote") << "{t.Des} = 'O''Neill'" << true;
        QTest::newRow("doubled double quote") << "'a\"b' = \"a\"\"b\"" << true;
        QTest::newRow("true against 1") << "{t.Tit} = True" << true;
        QTest::newRow("true against 0") << "{t.AV} = True" << false;
        QTest::newRow("false against 0") << "{t.AV} = False" << true;
        // True matches any non-zero value, so 2 = True holds.
        QTest::newRow("true against 2") << "{t.Dos} = True" << true;
        // A null field counts as False.
        QTest::newRow("empty flag is false") << "{t.MailAlu} = False" << true;
        // A field alone is read as a flag.
        QTest::newRow("flag alone") << "{t.Tit}" << true;
        QTest::newRow("and") << "{t.Grupo} = 1 AND {t.AV} = True" << false;
        QTest::newRow("or") << "{t.Grupo} = 2 OR {t.Tit} = True" << true;
        QTest::newRow("not") << "NOT {t.Grupo} = 2" << true;
        // AND binds tighter than OR: (false AND true) OR true gives true.
        QTest::newRow("and before or") << "{t.Grupo} = 2 AND {t.AV} = 0 OR {t.Nom} = 'Ana'" << true;
        // Parentheses change the grouping: false AND (true OR true) gives false.
        QTest::newRow("parentheses") << "{t.Grupo} = 2 AND ({t.AV} = 0 OR {t.Nom} = 'Ana')" << false;
        // Keywords and field names match in any case; the lookup in formula() compares names
        // ignoring case.
        QTest::newRow("keywords any case") << "{t.grupo} = 1 and not {t.av} = true" << true;
        // A number against numeric text compares as numbers: '7' = 7.
        QTest::newRow("number against numeric text") << "{t.Texto7} = 7" << true;
        // A null field is not equal to 0, though it does equal False.
        QTest::newRow("empty field against number") << "{t.MailAlu} = 0" << false;
        // A leading minus makes a negative number literal.
        QTest::newRow("negative number") << "{t.Nota} > -1" << true;
    }
    void formula()
    {
        QFETCH(QString, formula);
        QFETCH(bool, expected);
        // Keys are written as table.field, as formulas name them inside braces.
        const QVariantMap row{
            {QStringLiteral("t.Ape"), QStringLiteral("García López")},
            {QStringLiteral("t.Nom"), QStringLiteral("Ana")},
            {QStringLiteral("t.MailAlu"), QVariant()},
            {QStringLiteral("t.Grupo"), 1},
            {QStringLiteral("t.Tit"), 1},
            {QStringLiteral("t.AV"), 0},
            {QStringLiteral("t.Dos"), 2},
            {QStringLiteral("t.Nota"), 7.5},
            {QStringLiteral("t.Des"), QStringLiteral("O'Neill")},
            {QStringLiteral("t.Texto7"), QStringLiteral("7")},
        };
        FormulaContext ctx;
        // A linear search ignoring case; an unknown name throws, so a misspelt field fails the row
        // with its message instead of reading as null.
        ctx.field = [&row](const QString &name) {
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                    return it.value();
            throw FormulaError(QStringLiteral("unknown ") + name);
        };
        // A FormulaError from parsing or matching turns into a failure carrying its message.
        try {
            QCOMPARE(Formula::parse(formula).matches(ctx), expected);
        } catch (const FormulaError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // The position is the 1-based column of the fault: in "{t.Ape} LIKE '*ana" the opening quote
    // is character 14, and in "{t.Grupo} = " the missing value is reported at 13, one past the
    // end.
    void formulaSyntaxErrors_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("position");
        QTest::newRow("unclosed text") << "{t.Ape} LIKE '*ana" << 14;
        QTest::newRow("missing value") << "{t.Grupo} = " << 13;
        QTest::newRow("unclosed brace") << "{t.Grupo = 1" << 1;
        QTest::newRow("field without table") << "{Grupo} = 1" << 1;
        // For the unclosed parenthesis the text is 14 characters long, so the fault is reported at
        // 15, past the end.
        QTest::newRow("unclosed parenthesis") << "({t.Grupo} = 1" << 15;
        // A stray word after a full formula is reported where it starts: Sin begins at character
        // 15.
        QTest::newRow("trailing word") << "{t.Grupo} = 1 Sin" << 15;
        QTest::newRow("Sin Filtro") << "Sin Filtro" << 1;
        QTest::newRow("stray character") << "{t.Grupo} = 1 ;" << 15;
    }
    // parse must throw; reaching QFAIL means the formula was accepted, and the error must also
    // carry a message.
    void formulaSyntaxErrors()
    {
        QFETCH(QString, formula);
        QFETCH(int, position);
        try {
            Formula::parse(formula);
            QFAIL("parsed");
        } catch (const FormulaError &e) {
            QCOMPARE(e.position(), position);
            QVERIFY(!e.message().isEmpty());
        }
    }

    // Every shipped template renders from a small year: the page count, a
    // known name and the title in the PDF's text, and the rows the callers'
    // formulas leave out.
    void shippedTemplates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<bool>("landscape");
        // Matches the group label built as course, level and group, for example 1º ESO A; a
        // student without a group has no label to match.
        const QString label = QStringLiteral(" OR {tblCursos.Des} & ' ' & {tblNiveles.Des} & ' ' & {tblGrupos.Des} LIKE ");
        // Builds one OR over surname, name, e-mail and group label with the same pattern; quotes
        // in the search text are doubled, so o'n becomes '*o''n*'.
        auto studentFilter = [&](const QString &f) {
            const QString lit = QLatin1Char('\'') + QStringLiteral("*") + QString(f).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("*'");
            return QStringLiteral("{tblAlumnos.Ape} LIKE ") + lit + QStringLiteral(" OR {tblAlumnos.Nom} LIKE ") + lit
                   + QStringLiteral(" OR {tblAlumnos.MailAlu} LIKE ") + lit + label + lit;
        };
        // An empty formula lists all four students, including Sean with no group.
        QTest::newRow("Alumnos") << "Informes/Alumnos.rpt" << "" << "" << 1
            << QStringList{"LISTADO DE ALUMNOS", "García López, Ana", "O'Neill, Sean", "1º ESO A", "600111222 / 600333444"} << QStringList{} << false;
        QTest::newRow("Alumnos by name") << "Informes/Alumnos.rpt" << studentFilter("ana") << "" << 1
            << QStringList{"García López, Ana"} << QStringList{"Zapata", "Brais"} << false;
        // ESO B matches only Carla's label 1º ESO B.
        QTest::newRow("Alumnos by group label") << "Informes/Alumnos.rpt" << studentFilter("ESO B") << "" << 1
            << QStringList{"Zapata Ruiz, Carla"} << QStringList{"García", "O'Neill"} << false;
        QTest::newRow("Alumnos by quote") << "Informes/Alumnos.rpt" << studentFilter("o'n") << "" << 1
            << QStringList{"O'Neill, Sean"} << QStringList{"García", "Zapata"} << false;
        // Upper-case CARLA@ still finds the lower-case address, as LIKE ignores case.
        QTest::newRow("Alumnos by e-mail") << "Informes/Alumnos.rpt" << studentFilter("CARLA@") << "" << 1
            << QStringList{"Zapata Ruiz, Carla"} << QStringList{"García"} << false;
        QTest::newRow("AlumnosGrupo") << "Informes/AlumnosGrupo.rpt" << "" << "" << 1
            << QStringList{"ALUMNOS POR GRUPOS", "GRUPO: 1º ESO A", "Álvarez Pérez, Brais", "SIN GRUPO"} << QStringList{} << false;
        // The four student cards fill two pages, and the birth date 2012-03-04 prints as
        // 04/03/2012.
        QTest::newRow("FichaAlumnos") << "Informes/FichaAlumnos.rpt" << "" << "" << 2
            << QStringList{"FICHAS DE ALUMNOS", "García López, Ana", "Rúa Nova 1", "04/03/2012", "15001 Santiago (A Coruña)"} << QStringList{} << false;
        // The title comes in through pTitulo; 6,50 is Ana's Lingua galega final and 5,00 Brais's
        // NotaE, while Carla has no final marks.
        QTest::newRow("NotasFinais") << "Informes/NotasFinais.rpt" << "" << "INFORME DE NOTAS FINAIS" << 1
            << QStringList{"García López, Ana", "Lingua galega", "6,50", "5,00"} << QStringList{"Zapata"} << false;
        // Task 1 holds Ana's 7.125 and Brais's 4.5; 1 (50%) is the pnotaIN parameter printed back.
        QTest::newRow("NotasTarea") << "Informes/NotasTarea.rpt" << "{tblNotas.IdTarea} = 1" << "Exame tema 1 - 1º ESO A" << 1
            << QStringList{"NOTAS DA TAREFA", "García López, Ana", "7,12", "4,50", "Moi ben", "1 (50%)"} << QStringList{"Zapata"} << false;
        // Neither 6 of the fixture may show: Ana's second subject is filtered out by IdMat, and
        // Brais's recovery mark has no place in this template.
        QTest::newRow("NotasAval") << "Informes/NotasAval.rpt"
            << "{tblAlumnos.Grupo}= 1 AND {tblNotasEval.IdEval} =1 AND {tblNotasEval.IdMat} = 1"
            << "NOTAS DE Matemáticas. AVALIACIÓN 1ª" << 1
            << QStringList{"García López, Ana", "7,50", "3,00", "IN: 1 | SF: 0"} << QStringList{"Zapata", "6,00"} << false;
        // Only Brais has Recuperar set, so he is the one row; the title's second line is also
        // looked for on its own.
        QTest::newRow("NotasRec") << "Informes/NotasRec.rpt"
            << "{tblAlumnos.Grupo}= 1 AND {tblNotasEval.IdEval} =1 AND {tblNotasEval.IdMat} = 1 AND {tblNotasEval.Recuperar} = True"
            << "NOTAS DE RECUPERACIÓN. 1º ESO A\nMatemáticas. AVALIACIÓN 1ª" << 1
            << QStringList{"Álvarez Pérez, Brais", "6,00", "SÍ", "Recuperou", "Matemáticas. AVALIACIÓN 1ª"} << QStringList{"García"} << false;
        // The cross table is landscape; Carla's group has Tit 0, and Ana's 9 belongs to the second
        // evaluation, so both stay out.
        QTest::newRow("TutoriaCuadro") << "Informes/TutoriaCuadro.rpt" << "{tblTutoriaNotas.IdEval} = 1 AND {tblGrupos.Tit} = True"
            << "NOTAS DE TITORÍA. 1ª AVALIACIÓN" << 1
            << QStringList{"García López, Ana", "MAT", "ING", "PENDENTES", "MEDIA", "7,00"} << QStringList{"Zapata", "9,00"} << true;
        // One student across evaluations: the 9,00 is from the second evaluation and the 4,00 from
        // Lingua galega in the first.
        QTest::newRow("TutoriaBoletin") << "Informes/TutoriaBoletin.rpt" << "{tblTutoriaNotas.IdAlu} = 1 AND {tblGrupos.Tit} = True"
            << " GARCÍA LÓPEZ, ANA. CADRO DE NOTAS" << 1
            << QStringList{"GARCÍA LÓPEZ, ANA. CADRO DE NOTAS", "Matemáticas", "1ª", "2ª", "9,00", "4,00"} << QStringList{"Brais"} << true;
        // This template reads the print database that FillPrintDatabase fills, not the year's
        // database.
        QTest::newRow("FichaAlumno") << "Impresion/FichaAlumno.rpt" << "" << "" << 1
            << QStringList{"García López, Ana", "1º ESO A", "Exame", "Exame tema 1", "7,12", "NOTAS FINAIS", "6,75", "Lingua galega"}
            << QStringList{"Traballo"} << false;
    }
    void shippedTemplates()
    {
        QFETCH(QString, file);
        QFETCH(QString, formula);
        QFETCH(QString, title);
        QFETCH(int, pages);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(bool, landscape);
        // Each row gets its own new year, so rows do not see each other's data.
        TestYear year;
        QVERIFY2(year.ok(), qPrintable(year.error()));
        FillReportYear(year);
        const bool ficha = file.startsWith(QLatin1String("Impresion/"));
        // Other templates are opened from gRuta and read the year's database at gRutaBD.
        QString path = QDir(gRuta).filePath(file);
        QString database = gRutaBD;
        if (ficha) {
            // Print templates come from the year's program folder, with their print database
            // filled beside them.
            path = QDir(year.programFolder()).filePath(file);
            database.clear(); // the template reads its own print database
            FillPrintDatabase(QDir(year.programFolder()).filePath(QStringLiteral("Impresion/Impresion.mdb")));
        }
        const QString pdf = QDir(year.root()).filePath(QStringLiteral("out.pdf"));
        QString error;
        int count = 0;
        const QMap<QString, QString> params{{QStringLiteral("pEmpresa"), QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2026-27")},
                                            {QStringLiteral("pTitulo"), title},
                                            {QStringLiteral("pInfo"), QStringLiteral("IN: 1 | SF: 0 | BE: 0 | NT: 1 | SB: 0")},
                                            {QStringLiteral("pnotaIN"), QStringLiteral("1 (50%)")}};
        // count receives the number of pages rendered.
        QVERIFY2(RenderReportToPdf(path, params, database, formula, pdf, &error, &count), qPrintable(error));
        QCOMPARE(count, pages);
        const QString text = pdfText(pdf);
        // The print card does not show pEmpresa, so the heading is checked only for the other
        // templates.
        if (!ficha)
            QVERIFY2(text.contains(QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2026-27")), qPrintable(text));
        for (const QString &p : present)
            QVERIFY2(text.contains(p), qPrintable(p + QStringLiteral(" missing in:\n") + text));
        for (const QString &a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" present in:\n") + text));
        if (ficha) {
            // Two subjects of one evaluation: each prints its own task type once.
            QCOMPARE(text.count(QStringLiteral("Exame tema 1")), 1);
            QCOMPARE(text.count(QStringLiteral("Caderno outubro")), 1);
        }
        const QString info = pdfInfo(pdf);
        // The newline after the count keeps, for example, 1 from matching 12.
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
        // A4 is 842 × 595 points lying down, 595 × 842 standing.
        QVERIFY2(info.contains(landscape ? QStringLiteral("842 x 595") : QStringLiteral("595 x 842")), qPrintable(info));
        // pdfinfo must also name the paper as A4, not only the size in points.
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        // With REPORT_KEEP set, a copy named after the data tag, with blanks turned into
        // underscores, is kept in the temporary folder.
        if (qEnvironmentVariableIsSet("REPORT_KEEP"))
            QFile::copy(pdf, QStringLiteral("/tmp/rep_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + QStringLiteral(".pdf"));
    }

    // Parameters are filled by their exact name only; the template's own
    // selection stays until another formula replaces it.
    void parametersAndOwnSelection()
    {
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        // The template sets its own selection in [report]; pTitulo has a default and pInfo none,
        // and the query aliases columns to table.field names so formulas can refer to them.
        const QString path = writeTemplate(year, QStringLiteral("Propio.rpt"),
                "[report]\nname = Propio\nselection = {tblAlumnos.Grupo} = 1\n"
                "[parameters]\npTitulo = Por defecto\npInfo\n"
                "[query]\nSELECT Id AS \"tblAlumnos.Id\", Grupo AS \"tblAlumnos.Grupo\" FROM tblAlumnos\n"
                "[detail]\nheight = 5\nfield : tblAlumnos.Id\nparam x=20 : pTitulo\n");
        Report r(path);
        // Names come back in the order the template declares them.
        QCOMPARE(r.parameterNames(), (QStringList{"pTitulo", "pInfo"}));
        // setParameter returns false for a name in the wrong case and for one the template does
        // not declare, leaving the values unchanged.
        QVERIFY(!r.setParameter(QStringLiteral("ptitulo"), QStringLiteral("x")));
        QVERIFY(!r.setParameter(QStringLiteral("pEmpresa"), QStringLiteral("x")));
        QCOMPARE(r.parameter(QStringLiteral("pTitulo")), QStringLiteral("Por defecto"));
        QVERIFY(r.setParameter(QStringLiteral("pInfo"), QStringLiteral("IN: 2")));
        QCOMPARE(r.parameter(QStringLiteral("pInfo")), QStringLiteral("IN: 2"));
        r.setDatabaseLocation(gRutaBD);
        r.run();
        // The template's own selection keeps group 1: Ana and Brais.
        QCOMPARE(r.rowCount(), 2);
        r.setSelectionFormula(QStringLiteral("{tblAlumnos.Grupo} = 2"));
        r.run();
        // Group 2 holds only Carla; Sean's NULL group matches neither selection.
        QCOMPARE(r.rowCount(), 1);
        // A syntax error is thrown when the formula is set, not later at run time.
        QVERIFY_THROWS_EXCEPTION(ReportError, r.setSelectionFormula(QStringLiteral("{tblAlumnos.Grupo} = = 2")));
        // An unknown field is accepted here and only fails when run evaluates it, after which the
        // report is not ready.
        r.setSelectionFormula(QStringLiteral("{tblAlumnos.Nada} = 2"));
        QVERIFY_THROWS_EXCEPTION(ReportError, r.run());
        QVERIFY(!r.isReady());
    }

    // The student card shows the photo when its file exists and only the
    // frame when it does not.
    void cardPhoto()
    {
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        // The file name has a blank in it, which the card must still find.
        const QString photo = QDir(year.root()).filePath(QStringLiteral("foto ana.png"));
        QImage image(60, 80, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(photo));
        year.exec(QStringLiteral("UPDATE tblAlumnos SET Foto = ? WHERE Id = 1"), {photo});
        // Brais's photo path names a file that does not exist, so his card should show only the
        // frame.
        year.exec(QStringLiteral("UPDATE tblAlumnos SET Foto = ? WHERE Id = 2"), {photo + QStringLiteral(".borrada")});
        const QString pdf = QDir(year.root()).filePath(QStringLiteral("fichas.pdf"));
        QString error;
        QVERIFY2(RenderReportToPdf(QDir(gRuta).filePath(QStringLiteral("Informes/FichaAlumnos.rpt")), {}, gRutaBD,
                                   QStringLiteral("{tblAlumnos.Id} <= 2"), pdf, &error),
                 qPrintable(error));
        QProcess p;
        // pdfimages -list prints two heading lines and then one line per embedded image.
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        p.waitForFinished(30000);
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One picture means Ana's photo was embedded and Brais's missing file neither failed the
        // render nor added an image.
        QCOMPARE(lines.size(), 2 + 1); // two heading lines, one picture
    }

    // A portrait A4 report printed on landscape paper keeps its proportions:
    // a 50 mm square stays square, and the page sits in the middle.
    void printedPageKeepsItsProportions()
    {
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        // A4 with no margins and one 50 mm black square at the top left of the page header.
        const QString path = writeTemplate(year, QStringLiteral("Cadrado.rpt"),
                "[report]\nname = Cadrado\npaper = A4\nmargins = 0 0 0 0\n"
                "[query]\nSELECT Id AS \"t.Id\" FROM tblAlumnos WHERE Id = 1\n"
                "[pageheader]\nheight = 60\nbox x=0 y=0 w=50 h=50 fill=#000000 : \n");
        Report r(path);
        r.setDatabaseLocation(gRutaBD);
        r.run();
        const QString pdf = QDir(year.root()).filePath(QStringLiteral("cadrado.pdf"));
        {
            // The block ends the writer's life, which finishes the file before pdftoppm reads it.
            QPdfWriter writer(pdf);
            // 254 dots per inch is 10 dots per millimetre.
            writer.setResolution(254);
            QVERIFY(writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF())));
            QVERIFY(r.print(&writer));
        }
        // One pixel per millimetre.
        QProcess p;
        // 25.4 dots per inch gives one pixel per millimetre; with -singlefile the image is written
        // as the PDF's path plus .png.
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, pdf});
        QVERIFY(p.waitForFinished(30000));
        QImage page(pdf + QStringLiteral(".png"));
        QVERIFY(!page.isNull());
        // About 297 pixels wide confirms the landscape sheet.
        QVERIFY(qAbs(page.width() - 297) <= 1);
        QRect dark;
        // dark grows to the bounding box of every pixel darker than mid-grey.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    dark |= QRect(x, y, 1, 1);
        // 50 mm of a 297 mm page drawn 210 mm high: 35 mm each way, from
        // the left edge of the centred page.
        const double side = 50.0 * 210 / 297;
        QVERIFY2(qAbs(dark.width() - side) <= 1.5 && qAbs(dark.height() - side) <= 1.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(dark.width()).arg(dark.height())));
        // The scaled page is 210 × 210 / 297 ≈ 148.5 mm wide, centred on 297 mm, so its left edge
        // sits near (297 − 148.5) / 2 ≈ 74.2 mm.
        QVERIFY2(qAbs(dark.left() - (297 - 210 * 210.0 / 297) / 2) <= 1.5, qPrintable(QString::number(dark.left())));
        // The scaled page fills the full height, so the square starts at the top.
        QCOMPARE(dark.top(), 0);
    }

    void missingTemplate()
    {
        try {
            // Opening a missing template throws with TemplateNotFound.
            Report r(QStringLiteral("/nonexistent/Informes/Alumnos.rpt"));
            QFAIL("opened");
        } catch (const ReportError &e) {
            QCOMPARE(e.code(), ReportError::TemplateNotFound);
        }
        QString error;
        // RenderReportToPdf reports the same failure by returning false with a message instead of
        // throwing.
        QVERIFY(!RenderReportToPdf(QStringLiteral("/nonexistent/x.rpt"), {}, {}, {}, QStringLiteral("/tmp/x.pdf"), &error));
        QVERIFY(!error.isEmpty());
    }

    // A long list goes on over pages with the column headings and the page
    // numbers on each.
    void longListRepeatsHeadings()
    {
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        // Sixty students, Ids 10 to 69, joined with the fixture's four make the 64 that the total
        // must show.
        for (int i = 10; i < 70; ++i)
            year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (?, ?, 'X', 1)"),
                      {i, QStringLiteral("Apelido %1").arg(i)});
        const QString pdf = QDir(year.root()).filePath(QStringLiteral("long.pdf"));
        QString error;
        int pages = 0;
        QVERIFY2(RenderReportToPdf(QDir(gRuta).filePath(QStringLiteral("Informes/Alumnos.rpt")), {}, gRutaBD, {}, pdf,
                                   &error, &pages),
                 qPrintable(error));
        QCOMPARE(pages, 2);
        // pdftotext separates pages with form feeds, so each list entry is one page's text.
        const QStringList text = pdfText(pdf).split(QLatin1Char('\f'));
        QVERIFY(text.size() >= 2);
        for (int p = 0; p < 2; ++p) {
            QVERIFY(text.at(p).contains(QStringLiteral("APELLIDOS Y NOMBRE")));
            QVERIFY(text.at(p).contains(QStringLiteral("Página %1 de 2").arg(p + 1)));
        }
        // The total appears after the last line, on the second page.
        QVERIFY(text.at(1).contains(QStringLiteral("Total de alumnos:")));
        QVERIFY(text.at(1).contains(QStringLiteral("64")));
    }

    // A name too long for its column is printed whole in smaller letters
    // rather than cut short.
    void longNamesShrinkBeforeTheyAreCut()
    {
        TestYear year;
        QVERIFY(year.ok());
        FillReportYear(year);
        // The long surname with a comma and the name is wider than the list's name column.
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (9, ?, ?, 1)"),
                  {QStringLiteral("Fernández de la Concepción Rodríguez"), QStringLiteral("María")});
        const QString pdf = QDir(year.root()).filePath(QStringLiteral("names.pdf"));
        QString error;
        QVERIFY2(RenderReportToPdf(QDir(gRuta).filePath(QStringLiteral("Informes/Alumnos.rpt")), {}, gRutaBD, {}, pdf,
                                   &error),
                 qPrintable(error));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Fernández de la Concepción Rodríguez, María")), qPrintable(text));
    }

    // Group headers stay with the first line under them (both levels of a
    // new group move to the next page together), and a group that goes on
    // over a page break prints its repeating headers again at the top.
    void groupHeadersKeptAndRepeated()
    {
        // No FillReportYear here: only the students inserted below are in tblAlumnos.
        TestYear year;
        QVERIFY(year.ok());
        // Group 1: eight lines, which leave 12 mm at the foot of page 1:
        // room for the next outer header (5) but not for both headers and
        // a line (15). Group 2 runs over two more pages.
        for (int i = 1; i <= 8; ++i)
            year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Grupo, AV) VALUES (?, ?, 1, 0)"),
                      {i, QStringLiteral("Uno %1").arg(i)});
        // Twenty students, Ids 11 to 30, all with AV 1, so group 2 has one inner value, 1.
        for (int i = 11; i <= 30; ++i)
            year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Grupo, AV) VALUES (?, ?, 2, 1)"),
                      {i, QStringLiteral("Dos %1").arg(i)});
        // The 80 mm paper less 5 mm margins leaves 70 mm: after the 8 mm page header and both 5 mm
        // group headers, eight 5 mm lines leave 70 − 8 − 5 − 5 − 40 = 12 mm.
        const QString path = writeTemplate(year, QStringLiteral("Grupos.rpt"),
                "[report]\nname = Grupos\npaper = 100x80\nmargins = 5 5 5 5\n"
                "[query]\nSELECT Grupo AS \"t.G\", AV AS \"t.S\", Ape AS \"t.N\" FROM tblAlumnos ORDER BY Grupo, Id\n"
                "[pageheader]\nheight = 8\ntext h=6 : CABECERA\n"
                "[groupheader 1]\nby = {t.G}\nrepeat = yes\nheight = 5\nformula h=5 : \"EXTERIOR \" & {t.G}\n"
                "[groupheader 2]\nby = {t.S}\nrepeat = yes\nheight = 5\nformula h=5 : \"INTERIOR \" & {t.S}\n"
                "[detail]\nheight = 5\nfield h=5 : t.N\n");
        const QString pdf = QDir(year.root()).filePath(QStringLiteral("grupos.pdf"));
        QString error;
        int pages = 0;
        QVERIFY2(RenderReportToPdf(path, {}, gRutaBD, {}, pdf, &error, &pages), qPrintable(error));
        // Group 2 needs two more pages: each has 70 − 8 − 5 − 5 = 52 mm, room for ten 5 mm lines.
        QCOMPARE(pages, 3);
        const QStringList text = pdfText(pdf).split(QLatin1Char('\f'));
        // The 12 mm left on page 1 cannot hold both headers and a line (15 mm), so the outer
        // header is not left alone at the foot.
        QVERIFY(!text.at(0).contains(QStringLiteral("EXTERIOR 2")));
        QVERIFY(text.at(0).contains(QStringLiteral("Uno 8")));
        // Page 2 opens the new group and page 3 repeats both headers.
        for (int p = 1; p < 3; ++p) {
            QVERIFY2(text.at(p).contains(QStringLiteral("EXTERIOR 2")), qPrintable(text.at(p)));
            QVERIFY2(text.at(p).contains(QStringLiteral("INTERIOR 1")), qPrintable(text.at(p)));
        }
        QVERIFY(text.at(2).contains(QStringLiteral("Dos 30")));
        // Dos 11 to Dos 20 fill page 2, so the last page holds Dos 21 to Dos 30.
        QVERIFY(!text.at(2).contains(QStringLiteral("Dos 11")));
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class lives in this
// source file.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
