// The numbers of the student record: evaluation points, task types, task
// marks, final averages, recoveries and chart values, from a worked fixture.
#include <QtTest>

#include "RecordFixture.h"
#include "TestYear.h"
#include "data/Numbers.h"
#include "students/StudentMarks.h"

class TestRecordMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void evaluationGrid()
    {
        // TestYear gives each test its own database; the test stops at once with its error text if
        // it is not ok, and FillRecordFixture then writes the worked rows into it.
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        StudentMarks m;
        m.load(1);
        const QList<EvalRow> &rows = m.evalRows();
        QCOMPARE(rows.size(), 3);
        // Columns are evaluation, subject, points, mark, evaluation id and subject id, with the
        // higher evaluation first. The 1ª Matemáticas points 7,50 are the sum of that row's type
        // points in taskTypesAndDetail: 4,50 + 3,00.
        const QStringList expected[] = {{"2ª", "Matemáticas", "4,50", "4,50", "2", "1"},
                                        {"1ª", "Lengua", "3,50", "7,00", "1", "2"},
                                        {"1ª", "Matemáticas", "7,50", "6,50", "1", "1"}};
        for (int i = 0; i < 3; ++i) {
            const EvalRow &r = rows.at(i);
            QCOMPARE((QStringList{r.eval, r.mat, r.ptos, r.nota, QString::number(r.idEva), QString::number(r.idMat)}),
                     expected[i]);
        }
        // BelowPass works on the shown text. 4,50 and 3,50 are below the pass; 7,00 and 7,50 are
        // not.
        QVERIFY(BelowPass(rows.at(0).ptos));
        QVERIFY(BelowPass(rows.at(0).nota));
        QVERIFY(BelowPass(rows.at(1).ptos));
        QVERIFY(!BelowPass(rows.at(1).nota));
        QVERIFY(!BelowPass(rows.at(2).ptos));

        // Chart lists: each evaluation once, highest first; each subject once.
        QCOMPARE(m.evaluationList(), (QList<QPair<QString, int>>{{"2ª", 2}, {"1ª", 1}}));
        // Both lists follow first appearance in the rows. Matemáticas comes first in row 0 and
        // Lengua in row 1; 2ª comes first in row 0 and 1ª in row 1.
        QCOMPARE(m.subjectList(), (QList<QPair<QString, int>>{{"Matemáticas", 1}, {"Lengua", 2}}));
    }

    void taskTypesAndDetail()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        StudentMarks m;
        m.load(1);
        // Flattens each TypeRow as des, media, valor, ptos and idTip, so a whole grid compares in
        // one QCOMPARE.
        auto cells = [](const QList<TypeRow> &rows) {
            QList<QStringList> out;
            for (const TypeRow &r : rows)
                out << QStringList{r.des, r.media, r.valor, r.ptos, QString::number(r.idTip)};
            return out;
        };
        // The non-counting task's 0 is left out, the former group's task is in,
        // the repeated and the other group's weights are not used.
        QCOMPARE(cells(m.types(1, 1)), (QList<QStringList>{{"Examen", "7,50", "60", "4,50", "1"},
                                                          {"Trabajo", "75,00", "40", "3,00", "2"}}));
        // Max 0 adds no points and shows 0,00.
        QCOMPARE(cells(m.types(1, 2)), (QList<QStringList>{{"Examen", "7,00", "50", "3,50", "1"},
                                                          {"Oral", "8,00", "20", "0,00", "3"}}));
        // The expected points fit average / max × weight / 10. Examen gives 7,50 / 10 × 60 / 10 =
        // 4,50, Trabajo gives 75 / 100 × 40 / 10 = 3,00, and Examen in Lengua gives 7 / 10 × 50 /
        // 10 = 3,50. Evaluation 3 has no row for student 1, so it has no types.
        QCOMPARE(cells(m.types(3, 1)), QList<QStringList>());

        // Flattens each DetailRow as tarea, nota, obs, idTarea and idNota.
        auto detail = [](const QList<DetailRow> &rows) {
            QList<QStringList> out;
            for (const DetailRow &r : rows)
                out << QStringList{r.tarea, r.nota, r.obs, QString::number(r.idTarea), QString::number(r.idNota)};
            return out;
        };
        // details takes evaluation, subject and type. The two Examen marks 6 and 9 average to the
        // 7,50 shown for the type, and Trabajo's 60 and 90 average to 75,00.
        QCOMPARE(detail(m.details(1, 1, 1)),
                 (QList<QStringList>{{"Examen 1", "6,00", "bien", "1", "1"}, {"Examen 2", "9,00", "", "2", "2"}}));
        QCOMPARE(detail(m.details(1, 1, 2)),
                 (QList<QStringList>{{"Trabajo 1", "60,00", "", "3", "3"}, {"Trabajo 2", "90,00", "tarde", "4", "4"}}));
        // Type 0 matches no task type, so the detail is empty.
        QCOMPARE(detail(m.details(1, 1, 0)), QList<QStringList>());
    }

    void studentWithoutGroupHasNoWeights()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        StudentMarks m;
        // Student 2 still gets his evaluation row. With weight "0" his points are 0,00 and his
        // mark cell is empty.
        m.load(2);
        QCOMPARE(m.evalRows().size(), 1);
        QCOMPARE(m.evalRows().at(0).ptos, QStringLiteral("0,00"));
        QCOMPARE(m.evalRows().at(0).nota, QString());
        QCOMPARE(m.types(1, 1).at(0).valor, QStringLiteral("0"));

        // No mark in a counting task: no rows at all.
        m.load(3);
        // Calling load(3) on the same object replaces student 2's rows, so both lists end up empty
        // rather than keeping old data.
        QVERIFY(m.evalRows().isEmpty());
        QVERIFY(m.subjectList().isEmpty());
    }

    // The weights are those of the student's own group: the other group's
    // weight has the lower key, so a lookup without the group would take it.
    void weightsOfTheStudentsOwnGroup()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        // This test builds its own minimal rows instead of using the fixture, so that only the
        // group decides which weight is used.
        y.exec("INSERT INTO tblEvaluaciones (Id, Des) VALUES (1, '1ª')");
        y.exec("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Matemáticas')");
        y.exec("INSERT INTO tblGrupos (Id, Des) VALUES (1, '1A'), (2, '1B')");
        y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (1, 'Gil', 'Ana', 1), (2, 'Rey', 'Luis', 2)");
        y.exec("INSERT INTO tblTareasTipos (Id, Des, Min, Max) VALUES (1, 'Examen', 0, 10)");
        // Weight 1 belongs to group 2 and weight 2 to group 1, which is the lower-key trap the
        // comment above describes.
        y.exec("INSERT INTO tblTareasTiposValor (Id, IdTareaTip, IdEval, IdMat, IdGrupo, Valor) VALUES "
               "(1, 1, 1, 1, 2, 30), (2, 1, 1, 1, 1, 70)");
        y.exec("INSERT INTO tblTareas (Id, Des, IdTip, IdEva, IdGru, IdMat, Nota) VALUES "
               "(1, 'Examen A', 1, 1, 1, 1, 1), (2, 'Examen B', 1, 1, 2, 1, 1)");
        // Each student scores 10 in the task of his own group. Points are 10 / 10 × valor / 10: 70
        // gives 7,00 and 30 gives 3,00.
        y.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES (1, 1, 1, 10), (2, 2, 2, 10)");
        const struct
        {
            int student;
            QString valor, ptos;
        } cases[] = {{1, "70", "7,00"}, {2, "30", "3,00"}};
        // A fresh StudentMarks per case keeps one student's rows from leaking into the next.
        for (const auto &c : cases) {
            StudentMarks m;
            m.load(c.student);
            QCOMPARE(m.types(1, 1).size(), 1);
            QCOMPARE(m.types(1, 1).at(0).valor, c.valor);
            QCOMPARE(m.evalRows().at(0).ptos, c.ptos);
        }
    }

    void finalGrid()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        StudentMarks m;
        m.load(1);
        // LoadFinals averages the evaluation cells per subject. Matemáticas gets points (7,50 +
        // 4,50) / 2 = 6 and mark (6,50 + 4,50) / 2 = 5,5. Lengua has one row, so 3,5 and 7. The
        // 6,5 ordinary final is a stored mark, and all of these are shown in short form.
        const QList<FinalRow> rows = LoadFinals(1, EvalCellsOf(m.evalRows()));
        QCOMPARE(rows.size(), 2);
        auto cells = [](const FinalRow &f) {
            return QStringList{f.mat, f.ptos, f.nota, f.nfo, f.nfe, QString::number(f.idMat)};
        };
        QCOMPARE(cells(rows.at(0)), (QStringList{"Matemáticas", "6", "5,5", "6,5", "", "1"}));
        QCOMPARE(cells(rows.at(1)), (QStringList{"Lengua", "3,5", "7", "", "", "2"}));
    }

    void finalAverages_data()
    {
        QTest::addColumn<QStringList>("ptos");
        QTest::addColumn<QStringList>("notas");
        QTest::addColumn<QString>("avgPtos");
        QTest::addColumn<QString>("avgNota");
        // (6,00 + 6,25) / 2 = 6,125 is shown as 6,12, with the tie going to the even digit. Only
        // empty marks give an average of "0".
        QTest::newRow("half to even") << QStringList{"6,00", "6,25"} << QStringList{"", ""} << "6,12" << "0";
        QTest::newRow("two evaluations") << QStringList{"7,50", "6,00"} << QStringList{"5,00", "6,00"} << "6,75" << "5,5";
        // An empty mark still counts in the divisor: (6 + 8 + 0) / 3 = 4,666… → 4,67, while the
        // points give (7 × 3) / 3 = 7.
        QTest::newRow("missing mark counts as 0") << QStringList{"7,00", "7,00", "7,00"}
                                                  << QStringList{"6,00", "8,00", ""} << "7" << "4,67";
        // (4,99 + 5,00) / 2 = 4,995 rounds up to 5,00, shown as "5"; the marks give (5 + 6) / 2 =
        // 5,5.
        QTest::newRow("from shown texts") << QStringList{"4,99", "5,00"} << QStringList{"5,00", "6,00"} << "5" << "5,5";
        // Halfway in the shown decimals although not in binary.
        QTest::newRow("decimal halfway down") << QStringList{"6,13", "6,24"} << QStringList{"8,07", "8,34"} << "6,18"
                                              << "8,2";
        // The ties go to the even digit. 6,195 gives 6,2, 0,015 gives 0,02, and in the case above
        // 6,185 gives 6,18 and 8,205 gives 8,2.
        QTest::newRow("decimal halfway up") << QStringList{"6,15", "6,24"} << QStringList{"0,01", "0,02"} << "6,2"
                                            << "0,02";
        // A negative tie also goes to even: (−1,25 + 0) / 2 = −0,625 → −0,62.
        QTest::newRow("negative points") << QStringList{"-1,25", "0,00"} << QStringList{"", ""} << "-0,62" << "0";
    }
    void finalAverages()
    {
        QFETCH(QStringList, ptos);
        QFETCH(QStringList, notas);
        QFETCH(QString, avgPtos);
        QFETCH(QString, avgNota);
        QList<EvalCells> grid;
        for (int i = 0; i < ptos.size(); ++i)
            grid.append({QString::number(i + 1), "7", ptos.at(i), notas.at(i)});
        // Its 9,00 must not enter the average of subject 7.
        grid.append({"1", "8", "9,00", "9,00"}); // another subject
        QList<FinalRow> rows(2);
        rows[0].idMat = 7;
        rows[1].idMat = 9; // no evaluation row: nothing to average
        // CalculaMediasFinales fills ptos and nota of each FinalRow in place, from the grid cells
        // whose subject matches the row's idMat.
        CalculaMediasFinales(rows, grid);
        QCOMPARE(rows.at(0).ptos, avgPtos);
        QCOMPARE(rows.at(0).nota, avgNota);
        QCOMPARE(rows.at(1).ptos, QString());
        QCOMPARE(rows.at(1).nota, QString());
    }

    void formatting_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("red");
        // BelowPass reads the formatted text, so 4.996, shown as 5,00, counts as a pass.
        QTest::newRow("4.996 rounds up to a pass") << 4.996 << "5,00" << false;
        QTest::newRow("4.994 stays below") << 4.994 << "4,99" << true;
        // Ties at the third decimal go to the even digit: 7.125 gives 7,12 and 7.375 gives 7,38.
        QTest::newRow("half to even down") << 7.125 << "7,12" << false;
        QTest::newRow("half to even up") << 7.375 << "7,38" << false;
        // 4.5 is exact in float, so widening it to double changes nothing.
        QTest::newRow("single-precision points") << double(4.5f) << "4,50" << true;
        QTest::newRow("zero") << 0.0 << "0,00" << true;
    }
    void formatting()
    {
        QFETCH(double, value);
        QFETCH(QString, mark);
        QFETCH(bool, red);
        // The colour is checked on FormatMark's output, the same text the grids show.
        QCOMPARE(FormatMark(value), mark);
        QCOMPARE(BelowPass(FormatMark(value)), red);
    }

    void shortForms()
    {
        // FormatShort drops trailing zeros: 6.5 gives "6,5" and 7.0 gives "7".
        QCOMPARE(FormatShort(6.5f), QStringLiteral("6,5"));
        QCOMPARE(FormatShort(7.0f), QStringLiteral("7"));
        // ParseDecimal and FormatShort round-trip the comma form.
        QCOMPARE(FormatShort(QVariant(ParseDecimal("6,7").value())), QStringLiteral("6,7"));
        // An invalid QVariant, such as an empty cell, gives an empty text rather than "0".
        QCOMPARE(FormatShort(QVariant()), QString());
    }

    void typePointsFromShownAverage()
    {
        // Marks 7, 8, 8 with weight 65: the average shows 7,67 and the points
        // use 7.67 (4,99), not 7.666... (4,98).
        QCOMPARE(FormatMark(fPuntosTipo(7.67f, 10, 65)), QStringLiteral("4,99"));
        // 75 / 100 × 40 / 10 = 3.
        QCOMPARE(fPuntosTipo(75.0f, 100, 40), 3.0f);
        // A type with max 0 adds no points, whatever its mark.
        QCOMPARE(fPuntosTipo(8.0f, 0, 20), 0.0f);
    }

    void recoveriesAndChart()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        FillRecordFixture(y);
        // Recovery rows come in the same order as the evaluation rows, each carrying its recovery
        // fields and the tblNotasEval id as its last value.
        const QList<RecoveryRow> rec = LoadRecoveries(1);
        QCOMPARE(rec.size(), 3);
        auto cells = [](const RecoveryRow &r) {
            return QStringList{r.eval, r.mat, r.nota, r.recuperarText(), r.notaRec, r.recuperadoText(), r.obsRec,
                               QString::number(r.id)};
        };
        QCOMPARE(cells(rec.at(0)), (QStringList{"2ª", "Matemáticas", "4,50", "NO", "", "NO", "", "2"}));
        QCOMPARE(cells(rec.at(1)), (QStringList{"1ª", "Matemáticas", "6,50", "NO", "", "NO", "", "1"}));
        QCOMPARE(cells(rec.at(2)), (QStringList{"1ª", "Lengua", "7,00", "SÍ", "6,5", "SÍ", "repite", "3"}));
        // notaRecBox shows "0" where no recovery mark is stored.
        QCOMPARE(rec.at(0).notaRecBox(), QStringLiteral("0"));

        StudentMarks m;
        m.load(1);
        const QList<EvalCells> grid = EvalCellsOf(m.evalRows());
        QList<double> maths, lengua;
        // YearEvaluations lists every evaluation of the year in key order. ChartValue gives the
        // points of that evaluation and subject, or 0 without a row: Matemáticas 7,5 in 1ª, 4,5 in
        // 2ª and 0 in 3ª.
        for (const auto &e : YearEvaluations()) {
            maths << ChartValue(grid, e.second, 1);
            lengua << ChartValue(grid, e.second, 2);
        }
        QCOMPARE(maths, (QList<double>{7.5, 4.5, 0.0}));
        QCOMPARE(lengua, (QList<double>{3.5, 0.0, 0.0}));
    }
};

QTEST_MAIN(TestRecordMarks)
#include "tst_record_marks.moc"
