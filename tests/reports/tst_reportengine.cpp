// The report engine without windows: the selection formula language, the
// template reader, parameters, and every shipped template rendered to PDF.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ReportFixture.h"
#include "TestYear.h"
#include "app/Globals.h"
#include "reports/Formula.h"
#include "reports/Report.h"

namespace {
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
QString pdfInfo(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formula_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("expected");
        // The row: Ape "García López", Nom "Ana", MailAlu empty, Grupo 1,
        // Tit 1, AV 0, Nota 7.5, Des "O'Neill".
        QTest::newRow("equal number") << "{t.Grupo} = 1" << true;
        QTest::newRow("equal number, no blank") << "{t.Grupo}= 1" << true;
        QTest::newRow("not equal") << "{t.Grupo} <> 1" << false;
        QTest::newRow("less") << "{t.Nota} < 7.5" << false;
        QTest::newRow("less or equal") << "{t.Nota} <= 7.5" << true;
        QTest::newRow("greater") << "{t.Nota} > 7" << true;
        QTest::newRow("greater or equal") << "{t.Nota} >= 8" << false;
        QTest::newRow("text equal ignores case") << "{t.Nom} = 'ANA'" << true;
        QTest::newRow("like middle") << "{t.Ape} LIKE '*lóp*'" << true;
        QTest::newRow("like upper accented") << "{t.Ape} LIKE '*GARCÍA*'" << true;
        QTest::newRow("like accent differs") << "{t.Ape} LIKE '*garcia*'" << false;
        QTest::newRow("like question mark") << "{t.Nom} LIKE 'A?a'" << true;
        QTest::newRow("like whole text only") << "{t.Nom} LIKE 'An'" << false;
        QTest::newRow("not like") << "{t.Nom} NOT LIKE '*x*'" << true;
        QTest::newRow("empty field like pattern") << "{t.MailAlu} LIKE '*ana*'" << false;
        QTest::newRow("empty field like star") << "{t.MailAlu} LIKE '**'" << true;
        QTest::newRow("or with empty field") << "{t.MailAlu} LIKE '*ana*' OR {t.Nom} LIKE '*ana*'" << true;
        QTest::newRow("concat with empty field") << "{t.Nom} & {t.MailAlu} & '!' = 'Ana!'" << true;
        QTest::newRow("concat label") << "{t.Ape} & ', ' & {t.Nom} LIKE '*López, Ana'" << true;
        QTest::newRow("doubled single quote") << "{t.Des} = 'O''Neill'" << true;
        QTest::newRow("doubled double quote") << "'a\"b' = \"a\"\"b\"" << true;
        QTest::newRow("true against 1") << "{t.Tit} = True" << true;
        QTest::newRow("true against 0") << "{t.AV} = True" << false;
        QTest::newRow("false against 0") << "{t.AV} = False" << true;
        QTest::newRow("true against 2") << "{t.Dos} = True" << true;
        QTest::newRow("empty flag is false") << "{t.MailAlu} = False" << true;
        QTest::newRow("flag alone") << "{t.Tit}" << true;
        QTest::newRow("and") << "{t.Grupo} = 1 AND {t.AV} = True" << false;
        QTest::newRow("or") << "{t.Grupo} = 2 OR {t.Tit} = True" << true;
        QTest::newRow("not") << "NOT {t.Grupo} = 2" << true;
        QTest::newRow("and before or") << "{t.Grupo} = 2 AND {t.AV} = 0 OR {t.Nom} = 'Ana'" << true;
        QTest::newRow("parentheses") << "{t.Grupo} = 2 AND ({t.AV} = 0 OR {t.Nom} = 'Ana')" << false;
        QTest::newRow("keywords any case") << "{t.grupo} = 1 and not {t.av} = true" << true;
        QTest::newRow("number against numeric text") << "{t.Texto7} = 7" << true;
        QTest::newRow("empty field against number") << "{t.MailAlu} = 0" << false;
        QTest::newRow("negative number") << "{t.Nota} > -1" << true;
    }
    void formula()
    {
        QFETCH(QString, formula);
        QFETCH(bool, expected);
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
        ctx.field = [&row](const QString &name) {
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                    return it.value();
            throw FormulaError(QStringLiteral("unknown ") + name);
        };
        try {
            QCOMPARE(Formula::parse(formula).matches(ctx), expected);
        } catch (const FormulaError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void formulaSyntaxErrors_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("position");
        QTest::newRow("unclosed text") << "{t.Ape} LIKE '*ana" << 14;
        QTest::newRow("missing value") << "{t.Grupo} = " << 13;
        QTest::newRow("unclosed brace") << "{t.Grupo = 1" << 1;
        QTest::newRow("field without table") << "{Grupo} = 1" << 1;
        QTest::newRow("unclosed parenthesis") << "({t.Grupo} = 1" << 15;
        QTest::newRow("trailing word") << "{t.Grupo} = 1 Sin" << 15;
        QTest::newRow("Sin Filtro") << "Sin Filtro" << 1;
        QTest::newRow("stray character") << "{t.Grupo} = 1 ;" << 15;
    }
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
    // known name and the title in the PDF's text.
    void shippedTemplates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("size");
        QTest::newRow("Alumnos") << "Alumnos.rpt" << "" << "" << QStringList{"LISTADO DE ALUMNOS", "García López, Ana", "O'Neill, Sean", "1º ESO A", "600111222 / 600333444"} << QStringList{} << "A4";
        QTest::newRow("Alumnos filtered") << "Alumnos.rpt" << "{tblAlumnos.Ape} LIKE '*ana*' OR {tblAlumnos.Nom} LIKE '*ana*' OR {tblAlumnos.MailAlu} LIKE '*ana*' OR {tblCursos.Des} & ' ' & {tblNiveles.Des} & ' ' & {tblGrupos.Des} LIKE '*ana*'" << "" << QStringList{"García López, Ana"} << QStringList{"Zapata", "Brais"} << "A4";
        QTest::newRow("Alumnos by group label") << "Alumnos.rpt" << "{tblAlumnos.Ape} LIKE '*eso b*' OR {tblAlumnos.Nom} LIKE '*eso b*' OR {tblAlumnos.MailAlu} LIKE '*eso b*' OR {tblCursos.Des} & ' ' & {tblNiveles.Des} & ' ' & {tblGrupos.Des} LIKE '*eso b*'" << "" << QStringList{"Zapata Ruiz, Carla"} << QStringList{"García", "O'Neill"} << "A4";
        QTest::newRow("AlumnosGrupo") << "AlumnosGrupo.rpt" << "" << "" << QStringList{"ALUMNOS POR GRUPOS", "GRUPO: 1º ESO A", "Álvarez Pérez, Brais", "SIN GRUPO"} << QStringList{} << "A4";
    }
    void shippedTemplates()
    {
        QFETCH(QString, file);
        QFETCH(QString, formula);
        QFETCH(QString, title);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QString, size);
        TestYear year;
        QVERIFY2(year.ok(), qPrintable(year.error()));
        FillReportYear(year);
        const QString pdf = QDir(year.root()).filePath(QStringLiteral("out.pdf"));
        QString error;
        int pages = 0;
        const QString path = QDir(gRuta).filePath(QStringLiteral("Informes/") + file);
        QVERIFY2(RenderReportToPdf(path, {{QStringLiteral("pEmpresa"), QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2026-27")}, {QStringLiteral("pTitulo"), title}}, gRutaBD, formula, pdf, &error, &pages), qPrintable(error));
        QCOMPARE(pages, 1);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2026-27")), qPrintable(text));
        for (const QString &p : present)
            QVERIFY2(text.contains(p), qPrintable(p + QStringLiteral(" missing in:\n") + text));
        for (const QString &a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a + QStringLiteral(" present in:\n") + text));
        QVERIFY2(pdfInfo(pdf).contains(QStringLiteral("(") + size), qPrintable(pdfInfo(pdf)));
        if (qEnvironmentVariableIsSet("REPORT_KEEP"))
            QFile::copy(pdf, QStringLiteral("/tmp/rep_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + QStringLiteral(".pdf"));
    }
};

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
