// The grade statistics of a group: what the window offers at opening, the
// counts per subject for every group, kind and evaluation, the band edges,
// and the listing printed from the last computation.
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QProcess>
#include <QtTest>

#include "TestKit.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "marks/GradeStats.h"
#include "marks/frmEstatisticas.h"
#include "reports/Report.h"
#include "reports/frmInformeListado.h"
#include "ui/Colors.h"
#include "ui/Form.h"
#include "ui/Grid.h"
#include "ui/PictureButton.h"

namespace {
// Groups A and B are offered; C's course has no level, so C is not. The
// second evaluation is named "Ordinaria", like the ordinary final marks.
// Subject 4 has marks but no row in tblMaterias. A student of C has marks
// in A's subjects, and student 7 has no group.
void FillStatsYear(const TestYear &y)
{
    y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')");
    y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1), (2, '2º', 9)");
    y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (1, 'A', 1, 0), (2, 'B', 1, 0), (3, 'C', 2, 0)");
    y.exec("INSERT INTO tblEvaluaciones (Id, Des) VALUES (1, '1ª'), (2, 'Ordinaria')");
    y.exec("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Matemáticas'), (2, 'Lingua'), (3, 'Inglés')");
    y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (1, 'Abalo', 'Uxía', 1), (2, 'Barreiro', 'Brais', 1),"
           " (3, 'Castro', 'Carme', 1), (4, 'Dacosta', 'Xoán', 2), (5, 'Estévez', 'Lúa', 2), (6, 'Fariña', 'Iago', 3),"
           " (7, 'Gómez', 'Noa', NULL)");
    y.exec("INSERT INTO tblNotasEval (Id, IdAlu, IdEval, IdMat, Nota, Recuperar, NotaRec) VALUES"
           " (1, 1, 1, 1, 7.5, 0, NULL), (2, 2, 1, 1, 3, 1, 6), (3, 3, 1, 1, 9, 0, NULL),"
           " (4, 1, 1, 2, 4, 1, 5), (5, 2, 1, 2, 5.5, 0, NULL), (6, 1, 1, 4, 6, 0, NULL),"
           " (7, 4, 1, 1, 2, 1, NULL), (8, 5, 1, 3, 10, 0, NULL),"
           " (9, 6, 1, 1, 8, 1, 8), (10, 7, 1, 1, 8, 1, 8),"
           " (11, 1, 2, 3, 6.5, 0, NULL), (12, 2, 2, 3, 1, 0, NULL)");
    y.exec("INSERT INTO tblNotasFinal (Id, IdAlu, IdMat, NotaO, NotaE) VALUES"
           " (1, 1, 1, 7, NULL), (2, 2, 1, 4, 5), (3, 3, 1, 9.5, NULL), (4, 1, 2, 5, NULL),"
           " (5, 4, 2, 3, 6), (6, 6, 1, 2, 2)");
}

// Every cell of every row, the hidden key included: "n|IdMat|Materia|IN|SF|BE|NT|SB".
QStringList GridRows(const Grid *g)
{
    QStringList rows;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->columnCount(); ++c)
            cells << g->text(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Chooses an entry as the user does: the combo's current entry changes and
// `activated` follows.
void Choose(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

QStringList Items(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What the listing window was given, and the text of its preview as a PDF.
struct Printed
{
    QString empresa, tipo, titulo, info, filtro, pdf;
    bool opened = false;
};
} // namespace

class TestEstatisticas : public QObject
{
    Q_OBJECT

    // Opens the window on the fixture's year.
    struct Fixture
    {
        TestYear year;
        MessageLog log;
        std::unique_ptr<frmEstatisticas> w;
        bool open()
        {
            if (!year.ok())
                return false;
            FillStatsYear(year);
            gColor = QStringLiteral("12632256"); // a light grey for the even rows
            w = std::make_unique<frmEstatisticas>();
            w->show();
            return QTest::qWaitForWindowExposed(w.get());
        }
        void compute(const QString &grupo, const QString &notas, const QString &avaliacion)
        {
            Choose(w->cmbGrupo, grupo);
            Choose(w->cmbNotas, notas);
            Choose(w->cmbAvaliacion, avaliacion);
            w->cmdCalcular->click();
        }
        // Presses cmdInforme and records what the listing window received.
        Printed print(const QString &pdfPath)
        {
            Printed p;
            OnModal<frmInformeListado> script([&](frmInformeListado *r) {
                p.opened = true;
                p.empresa = r->Empresa;
                p.tipo = r->Tipo;
                p.titulo = r->Titulo;
                p.info = r->Info;
                p.filtro = r->Filtro;
                if (r->shownReport() && WriteReportPdf(*r->shownReport(), pdfPath))
                    p.pdf = PdfText(pdfPath);
            });
            w->cmdInforme->click();
            return p;
        }
    };

private Q_SLOTS:
    void opening()
    {
        Fixture f;
        QVERIFY2(f.open(), qPrintable(f.year.error()));
        frmEstatisticas &w = *f.w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Estatísticas"));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // The group C of a course without level is not offered.
        QCOMPARE(Items(w.cmbGrupo), (QStringList{"1º ESO - A", "1º ESO - B"}));
        QCOMPARE(w.cmbGrupo->currentText(), QStringLiteral("1º ESO - A"));
        for (QComboBox *c : {w.cmbGrupo, w.cmbNotas, w.cmbAvaliacion})
            QVERIFY2(!c->isEditable(), qPrintable(c->objectName()));
        QCOMPARE(Items(w.cmbNotas), (QStringList{"Finais", "Avaliación", "Recuperación"}));
        QCOMPARE(w.cmbNotas->currentText(), QStringLiteral("Finais"));
        QCOMPARE(Items(w.cmbAvaliacion), (QStringList{"Ordinaria", "Extraordinaria"}));
        QCOMPARE(w.cmbAvaliacion->currentText(), QStringLiteral("Ordinaria"));
        QVERIFY(w.cmdCalcular->text().isEmpty() && w.cmdInforme->text().isEmpty());
        QVERIFY(!w.cmdInforme->isEnabled());
        QVERIFY(w.mshDatos->wheelEnabled());

        // As designed: the eight headers and no row.
        Grid *g = w.mshDatos;
        QCOMPARE(g->columnCount(), 8);
        QCOMPARE(g->rowCount(), 0);
        QStringList headers;
        for (int c = 0; c < 8; ++c)
            headers << g->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"", "", "Materia", "IN", "SF", "BE", "NT", "SB"}));
        QCOMPARE(g->columnWidth(0), Twips(500));
        QVERIFY(g->isColumnHidden(1));
        QVERIFY(qAbs(g->columnWidth(2) - g->width() / 2) <= 1);
        for (int c = 3; c <= 7; ++c) {
            QVERIFY(qAbs(g->columnWidth(c) - g->width() * 6 / 100) <= 1);
            QCOMPARE(Qt::Alignment(g->horizontalHeaderItem(c)->textAlignment()) & Qt::AlignHorizontal_Mask,
                     Qt::AlignRight);
        }

        // A kind refills the evaluations; choosing it again starts them over
        // at the first; changing the combos never touches the grid.
        Choose(w.cmbNotas, QStringLiteral("Avaliación"));
        QCOMPARE(Items(w.cmbAvaliacion), (QStringList{"1ª", "Ordinaria"}));
        QCOMPARE(w.cmbAvaliacion->currentText(), QStringLiteral("1ª"));
        Choose(w.cmbAvaliacion, QStringLiteral("Ordinaria"));
        Choose(w.cmbNotas, QStringLiteral("Avaliación"));
        QCOMPARE(w.cmbAvaliacion->currentText(), QStringLiteral("1ª"));
        Choose(w.cmbNotas, QStringLiteral("Finais"));
        QCOMPARE(Items(w.cmbAvaliacion), (QStringList{"Ordinaria", "Extraordinaria"}));
        QCOMPARE(g->columnCount(), 8);
        QCOMPARE(g->rowCount(), 0);
        QVERIFY(f.log.messages.isEmpty());
    }

    void counts_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("notas");
        QTest::addColumn<QString>("avaliacion");
        QTest::addColumn<QStringList>("rows");
        const QString a = QStringLiteral("1º ESO - A"), b = QStringLiteral("1º ESO - B");
        // Group C's student and the student without group never count.
        QTest::newRow("A ordinary finals") << a << "Finais" << "Ordinaria"
                                           << QStringList{"1|1|Matemáticas|1|0|0|1|1", "2|2|Lingua|0|1|0|0|0"};
        // Every subject with a final row; missing extraordinary marks in no band.
        QTest::newRow("A extraordinary finals") << a << "Finais" << "Extraordinaria"
                                                << QStringList{"1|1|Matemáticas|0|1|0|0|0", "2|2|Lingua|0|0|0|0|0"};
        // Subject 4 has no tblMaterias row: an empty name.
        QTest::newRow("A evaluation 1ª") << a << "Avaliación" << "1ª"
                                         << QStringList{"1|1|Matemáticas|1|0|0|1|1", "2|2|Lingua|1|1|0|0|0",
                                                        "3|4||0|0|1|0|0"};
        // Only rows marked for recovery count their recovery mark.
        QTest::newRow("A recovery 1ª") << a << "Recuperación" << "1ª"
                                       << QStringList{"1|1|Matemáticas|0|0|1|0|0", "2|2|Lingua|0|1|0|0|0",
                                                      "3|4||0|0|0|0|0"};
        // An evaluation named "Ordinaria" counts its evaluation marks, not
        // the ordinary final marks.
        QTest::newRow("A evaluation named Ordinaria") << a << "Avaliación" << "Ordinaria"
                                                      << QStringList{"1|3|Inglés|1|0|1|0|0"};
        QTest::newRow("A recovery, nobody to recover") << a << "Recuperación" << "Ordinaria"
                                                       << QStringList{"1|3|Inglés|0|0|0|0|0"};
        QTest::newRow("B ordinary finals") << b << "Finais" << "Ordinaria" << QStringList{"1|2|Lingua|1|0|0|0|0"};
        QTest::newRow("B extraordinary finals") << b << "Finais" << "Extraordinaria"
                                                << QStringList{"1|2|Lingua|0|0|1|0|0"};
        QTest::newRow("B evaluation 1ª") << b << "Avaliación" << "1ª"
                                         << QStringList{"1|1|Matemáticas|1|0|0|0|0", "2|3|Inglés|0|0|0|0|1"};
        // Marked for recovery without a recovery mark: in no band.
        QTest::newRow("B recovery 1ª") << b << "Recuperación" << "1ª"
                                       << QStringList{"1|1|Matemáticas|0|0|0|0|0", "2|3|Inglés|0|0|0|0|0"};
        QTest::newRow("B evaluation without marks") << b << "Avaliación" << "Ordinaria" << QStringList{};
    }
    void counts()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, notas);
        QFETCH(QString, avaliacion);
        QFETCH(QStringList, rows);
        Fixture f;
        QVERIFY2(f.open(), qPrintable(f.year.error()));
        f.compute(grupo, notas, avaliacion);
        Grid *g = f.w->mshDatos;
        QCOMPARE(GridRows(g), rows);
        QVERIFY(f.log.messages.isEmpty());
        if (rows.isEmpty()) {
            QCOMPARE(g->columnCount(), 0); // no rows and no columns
            return;
        }
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->item(0, 3)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
        // Zebra on columns 1-7: the second row takes gColor.
        if (rows.size() > 1)
            QCOMPARE(g->item(1, 7)->background().color(), QColor(192, 192, 192));
        QCOMPARE(g->item(0, 7)->background().color(), White());
    }

    // After an empty result the grid has no columns; the next computation
    // shapes it again with the widths of the opening.
    void shapedAgainAfterEmpty()
    {
        Fixture f;
        QVERIFY2(f.open(), qPrintable(f.year.error()));
        Grid *g = f.w->mshDatos;
        QList<int> widths;
        for (int c = 0; c < 8; ++c)
            widths << g->columnWidth(c);
        f.compute(QStringLiteral("1º ESO - B"), QStringLiteral("Avaliación"), QStringLiteral("Ordinaria"));
        QCOMPARE(g->columnCount(), 0);
        QVERIFY(!f.w->cmdInforme->isEnabled());
        f.compute(QStringLiteral("1º ESO - A"), QStringLiteral("Avaliación"), QStringLiteral("1ª"));
        QCOMPARE(g->columnCount(), 8);
        QVERIFY(g->isColumnHidden(1));
        for (int c : {0, 2, 3, 7})
            QCOMPARE(g->columnWidth(c), widths.at(c));
        QVERIFY(f.w->cmdInforme->isEnabled());
        // Final marks have no listing to print.
        f.compute(QStringLiteral("1º ESO - A"), QStringLiteral("Finais"), QStringLiteral("Ordinaria"));
        QCOMPARE(g->rowCount(), 2);
        QVERIFY(!f.w->cmdInforme->isEnabled());
    }

    // Each mark is the only one of its subject, the same in every kind's
    // column: each kind puts it in the same band (or in none).
    void bandEdges()
    {
        const QVariant empty(QMetaType(QMetaType::Double));
        const struct
        {
            QVariant mark;
            int band; // 0 IN ... 4 SB, -1 none
        } cases[] = {{0.0, 0},    {4.99, 0},  {4.995, -1}, {4.999, 1}, {5.0, 1},   {5.995, -1},
                     {6.0, 2},    {6.99, 2},  {6.995, -1}, {7.0, 3},   {8.99, 3},  {8.995, -1},
                     {8.999, 4} /* 8.99899959 as a float */, {9.0, 4}, {10.0, 4},  {10.5, -1},
                     {-1.0, -1},  {empty, -1}};
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (1, 'Abalo', 'Uxía', 1)");
        int subject = 0;
        for (const auto &c : cases) {
            ++subject;
            y.exec("INSERT INTO tblNotasEval (Id, IdAlu, IdEval, IdMat, Nota, Recuperar, NotaRec) VALUES (?, 1, 1, ?, ?, 1, ?)",
                   {subject, subject, c.mark, c.mark});
            y.exec("INSERT INTO tblNotasFinal (Id, IdAlu, IdMat, NotaO, NotaE) VALUES (?, 1, ?, ?, ?)",
                   {subject, subject, c.mark, c.mark});
        }
        for (StatsKind kind : {StatsKind::FinalO, StatsKind::FinalE, StatsKind::Eval, StatsKind::Rec}) {
            const ResultSet rs = CountBands(kind, 1, 1);
            QCOMPARE(rs.size(), int(std::size(cases)));
            for (int r = 0; r < rs.size(); ++r) {
                QList<int> counts, expected(5, 0);
                for (int col = 2; col < 7; ++col)
                    counts << rs.value(r, col).toInt();
                if (cases[r].band >= 0)
                    expected[cases[r].band] = 1;
                QVERIFY2(counts == expected, qPrintable(QStringLiteral("kind %1, mark %2")
                                                            .arg(int(kind))
                                                            .arg(cases[r].mark.toString())));
            }
        }
    }

    void printing_data()
    {
        QTest::addColumn<QString>("notas");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("notListed");
        // Row 2, Lingua, of group A in the first evaluation.
        QTest::newRow("evaluation") << "Avaliación" << "NotasAval" << "NOTAS DE Lingua. AVALIACIÓN 1ª"
                                    << "IN: 1 | SF: 1 | BE: 0 | NT: 0 | SB: 0"
                                    << "{tblAlumnos.Grupo}= 1 AND {tblNotasEval.IdEval} =1 AND {tblNotasEval.IdMat} = 2"
                                    << QStringList{"Abalo, Uxía", "Barreiro, Brais"}
                                    << QStringList{"Castro", "Dacosta", "Estévez", "Fariña", "Gómez"};
        QTest::newRow("recovery") << "Recuperación" << "NotasRec"
                                  << "NOTAS DE RECUPERACIÓN. 1º ESO - A\nLingua. AVALIACIÓN 1ª"
                                  << "IN: 0 | SF: 1 | BE: 0 | NT: 0 | SB: 0"
                                  << "{tblAlumnos.Grupo}= 1 AND {tblNotasEval.IdEval} =1 AND {tblNotasEval.IdMat} = 2"
                                     " AND {tblNotasEval.Recuperar} = True"
                                  << QStringList{"Abalo, Uxía"}
                                  << QStringList{"Barreiro", "Castro", "Dacosta", "Estévez", "Fariña", "Gómez"};
    }
    void printing()
    {
        QFETCH(QString, notas);
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        QFETCH(QString, info);
        QFETCH(QString, filtro);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, notListed);
        Fixture f;
        QVERIFY2(f.open(), qPrintable(f.year.error()));
        f.compute(QStringLiteral("1º ESO - A"), notas, QStringLiteral("1ª"));
        QVERIFY(f.w->cmdInforme->isEnabled());
        ClickCell(f.w->mshDatos, 1, 2);
        QCOMPARE(f.w->mshDatos->currentRow(), 1);

        const QString pdf = QDir(f.year.root()).filePath(QStringLiteral("listado.pdf"));
        const Printed p = f.print(pdf);
        QVERIFY(p.opened);
        QCOMPARE(p.empresa, QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2026-27"));
        QCOMPARE(p.tipo, tipo);
        QCOMPARE(p.titulo, titulo);
        QCOMPARE(p.info, info);
        QCOMPARE(p.filtro, filtro);
        QVERIFY(f.log.messages.isEmpty());
        // The preview lists exactly the group's students for that subject and
        // evaluation, and shows the distribution.
        for (const QString &name : listed)
            QVERIFY2(p.pdf.contains(name), qPrintable(name + QStringLiteral("\n") + p.pdf));
        for (const QString &name : notListed)
            QVERIFY2(!p.pdf.contains(name), qPrintable(name + QStringLiteral("\n") + p.pdf));
        QVERIFY2(p.pdf.contains(info), qPrintable(p.pdf));

        // Both combos changed without computing: the listing is still the
        // last computation's, under its own names.
        Choose(f.w->cmbGrupo, QStringLiteral("1º ESO - B"));
        Choose(f.w->cmbNotas, notas == QLatin1String("Avaliación") ? QStringLiteral("Recuperación")
                                                                   : QStringLiteral("Avaliación"));
        Choose(f.w->cmbAvaliacion, QStringLiteral("Ordinaria"));
        const Printed again = f.print(pdf);
        QCOMPARE(again.tipo, tipo);
        QCOMPARE(again.titulo, titulo);
        QCOMPARE(again.info, info);
        QCOMPARE(again.filtro, filtro);
        Choose(f.w->cmbNotas, QStringLiteral("Finais"));
        QCOMPARE(f.print(pdf).filtro, filtro);
    }

    // With no group, or for the evaluation kinds no evaluation, computing
    // does nothing.
    void nothingToCompute()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        MessageLog log;
        {
            frmEstatisticas w; // an empty year
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.cmbGrupo->count(), 0);
            w.cmdCalcular->click();
            Choose(w.cmbNotas, QStringLiteral("Avaliación"));
            QCOMPARE(Items(w.cmbAvaliacion), (QStringList{"Ordinaria", "Extraordinaria"}));
            w.cmdCalcular->click();
            QCOMPARE(w.mshDatos->columnCount(), 8);
            QCOMPARE(w.mshDatos->rowCount(), 0);
            QVERIFY(!w.cmdInforme->isEnabled());
        }
        // A group with marks but no evaluation: the finals count, the
        // evaluation kinds leave the grid as it was.
        y.exec("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')");
        y.exec("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1)");
        y.exec("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (1, 'A', 1, 0)");
        y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (1, 'Abalo', 'Uxía', 1)");
        y.exec("INSERT INTO tblNotasEval (Id, IdAlu, IdEval, IdMat, Nota) VALUES (1, 1, 1, 1, 5)");
        y.exec("INSERT INTO tblNotasFinal (Id, IdAlu, IdMat, NotaO) VALUES (1, 1, 1, 7)");
        frmEstatisticas w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.cmdCalcular->click();
        QCOMPARE(GridRows(w.mshDatos), QStringList{"1|1||0|0|0|1|0"});
        Choose(w.cmbNotas, QStringLiteral("Recuperación"));
        w.cmdCalcular->click();
        QCOMPARE(GridRows(w.mshDatos), QStringList{"1|1||0|0|0|1|0"});
        QVERIFY(log.messages.isEmpty());
    }
};

QTEST_MAIN(TestEstatisticas)
#include "tst_estatisticas.moc"
