// The tutoring marks: the tutor's subject list, the mark sheet, the report
// card and the summary of an evaluation, and the marks they share.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "TestKit.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "reports/frmInformeListado.h"
#include "tutoring/TutorMarkWindow.h"
#include "tutoring/TutorMarks.h"
#include "tutoring/frmTutoriaCuadro.h"
#include "tutoring/frmTutoriaMaterias.h"
#include "tutoring/frmTutoriaMateriasFicha.h"
#include "tutoring/frmTutoriaNotas.h"
#include "tutoring/frmTutoriaNotasBoletin.h"
#include "ui/CellEditor.h"
#include "ui/Colors.h"
#include "ui/MemoBox.h"
#include "ui/PictureButton.h"

namespace {
const QString kZebra = QStringLiteral("8454143"); // a pale yellow

// Three evaluations; a tutored group and one that is not; students whose
// Spanish order differs from their key order.
void Fixture(const TestYear &y)
{
    // Spanish order puts the lowercase 'álvarez' (key 2) before 'Zapata' (key 1). Student 3 is in
    // group 2, which has Tit 0.
    y.exec(QStringLiteral("INSERT INTO tblEvaluaciones (Id, Des) VALUES (1, '1ª'), (2, '2ª'), (3, '3ª')"));
    y.exec(QStringLiteral("INSERT INTO tblGrupos (Id, Des, Tit) VALUES (1, 'A', 1), (2, 'B', 0)"));
    y.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (1, 'Zapata', 'Ana', 1),"
                          " (2, 'álvarez', 'Berta', 1), (3, 'Núñez', 'Carlos', 2)"));
    // Two subjects share a code in other letter case.
    y.exec(QStringLiteral("INSERT INTO tblTutoriaMaterias (Id, Cod, Des) VALUES (1, 'LIN', 'Lingua'),"
                          " (2, 'MAT', 'Matemáticas'), (3, 'lin', 'Lingua B')"));
}

// Inserts one mark with bound parameters, so the double reaches the table without going through
// text.
void Mark(const TestYear &y, int id, int alu, int eval, int mat, double nota)
{
    y.exec(QStringLiteral("INSERT INTO tblTutoriaNotas (Id, IdAlu, IdEval, IdMat, Nota) VALUES (?, ?, ?, ?, ?)"),
           {id, alu, eval, mat, nota});
}

// Gives every mark as "student|evaluation|subject|mark" in a fixed order, so the database's state
// can be compared as one list.
QStringList Marks()
{
    return Rows(QStringLiteral("SELECT IdAlu, IdEval, IdMat, Nota FROM tblTutoriaNotas ORDER BY IdAlu, IdEval, IdMat"));
}

// Returns an invalid colour for a cell with no item, so empty cells can be compared without a null
// dereference.
QColor Background(const Grid *g, int r, int c)
{
    return g->item(r, c) ? g->item(r, c)->background().color() : QColor();
}

// Makes the window active, since key clicks go to the active window. Returns false if it never
// becomes active.
template <class W>
bool ShowActive(W &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

void PressIn(QWidget *w, int key)
{
    QTest::keyClick(w, Qt::Key(key));
}

// The single click makes the cell current before the double click, which is what the grid acts on.
void DoubleClickCell(Grid *g, int row, int column)
{
    const QPoint p = g->visualRect(g->model()->index(row, column)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

// Types a mark into a cell of a tutoring window and presses Enter.
void TypeMark(TutorMarkWindow &w, int row, int column, const QString &text)
{
    w.mshDatos->setFocus();
    w.mshDatos->setCurrentCell(row, column);
    PressIn(w.mshDatos, Qt::Key_Return);
    QVERIFY(w.editor()->isOpen());
    w.txtNota->setText(text);
    PressIn(w.txtNota, Qt::Key_Return);
}

// The three tutoring windows on the fixture, shown; `which` is "sheet"
// (Lingua filtered), "card" (Zapata, Ana) or "summary" (the 1st evaluation).
std::unique_ptr<TutorMarkWindow> OpenMarkWindow(const QString &which)
{
    // Ownership passes to the caller. An empty pointer means the window never became active. The
    // sheet is filtered on its default subject and evaluation.
    std::unique_ptr<TutorMarkWindow> w;
    if (which == QLatin1String("sheet")) {
        auto *s = new frmTutoriaNotas;
        w.reset(s);
        if (!ShowActive(*s))
            return {};
        QTest::mouseClick(s->cmdFiltrar, Qt::LeftButton);
    } else if (which == QLatin1String("card")) {
        auto *b = new frmTutoriaNotasBoletin;
        w.reset(b);
        b->IdAlu = 1;
        b->Alumno = QStringLiteral("Zapata, Ana");
        b->TotEval = 3;
        b->Evaluaciones = {QStringLiteral("1ª"), QStringLiteral("2ª"), QStringLiteral("3ª")};
        if (!ShowActive(*b))
            return {};
    } else {
        auto *c = new frmTutoriaCuadro;
        w.reset(c);
        c->Eval = QStringLiteral("1ª");
        c->IdEval = 1;
        if (!ShowActive(*c))
            return {};
    }
    return w;
}
} // namespace

class TestTutorMarks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so each one starts from the same zebra value in gColor.
    void init() { gColor = kZebra; }

    // ---- bands ------------------------------------------------------------

    void bandEdges_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("sheet");   // sheet and card, on the stored value
        QTest::addColumn<int>("summary"); // the summary, on the cell's text
        const int none = -1, in = int(Band::IN), sf = int(Band::SF), be = int(Band::BE),
                  nt = int(Band::NT), sb = int(Band::SB);
        QTest::newRow("0") << "0" << in << none;
        QTest::newRow("0.01") << "0.01" << in << in;
        QTest::newRow("4.99") << "4.99" << in << in;
        QTest::newRow("4.995") << "4.995" << none << none;
        QTest::newRow("5") << "5" << sf << sf;
        QTest::newRow("5.99") << "5.99" << sf << sf;
        QTest::newRow("6.99") << "6.99" << be << be;
        QTest::newRow("8.99") << "8.99" << nt << nt;
        QTest::newRow("9") << "9" << sb << sb;
        QTest::newRow("10") << "10" << sb << sb;
        QTest::newRow("10.5") << "10.5" << none << none;
        QTest::newRow("-1") << "-1" << none << none;
        QTest::newRow("empty") << "" << none << none;
    }
    void bandEdges()
    {
        QFETCH(QString, mark);
        QFETCH(int, sheet);
        QFETCH(int, summary);
        // The stored value is the number typed in single precision; the summary reads the cell's text.
        const QString cell = mark.isEmpty() ? QString() : FormatShort(float(mark.toDouble()));
        // Maps no band to -1, the data's "none".
        auto code = [](std::optional<Band> band) { return band ? int(*band) : -1; };
        QCOMPARE(code(mark.isEmpty() ? std::nullopt : SheetBand(float(mark.toDouble()))), sheet);
        QCOMPARE(code(SummaryBand(cell)), summary);
    }

    // ---- the summary --------------------------------------------------------

    void summaryWorkedCase()
    {
        TestYear y;
        QVERIFY2(y.ok(), qPrintable(y.error()));
        Fixture(y);
        Mark(y, 1, 1, 1, 1, 4);    // Ana LIN
        Mark(y, 2, 1, 1, 2, 6.5);  // Ana MAT
        Mark(y, 3, 1, 1, 3, 9);    // Ana lin: same cell, a higher subject key
        Mark(y, 4, 2, 1, 1, 6.25); // Berta LIN
        Mark(y, 5, 2, 1, 2, 7);    // Berta MAT: average 6.625
        Mark(y, 6, 3, 1, 3, 3);    // Carlos (untutored) lin
        Mark(y, 7, 2, 2, 2, 1);    // another evaluation
        MessageLog log;
        frmTutoriaCuadro w;
        w.Eval = QStringLiteral("1ª");
        w.IdEval = 1;
        QVERIFY(ShowActive(w));
        Grid *g = w.mshDatos;

        QCOMPARE(w.windowTitle(), QStringLiteral("Cuadro Resumen"));
        QCOMPARE(w.lblTitulo->text(), QStringLiteral(" NOTAS DA 1ª AVALIACIÓN."));
        QCOMPARE(g->columnCount(), 6);
        QStringList headers;
        for (int c = 0; c < g->columnCount(); ++c)
            headers << g->horizontalHeaderItem(c)->text();
        QCOMPARE(headers, (QStringList{"", "Alumno", "LIN", "MAT", "PEN", "MED"}));
        QCOMPARE(ColumnTexts(g, 1), (QStringList{"álvarez, Berta", "Núñez, Carlos", "Zapata, Ana", "PENDENTES", "MEDIA"}));
        // The last two rows count and average each column. LIN: 3 and 4 are below 5, so PENDENTES
        // is 2; (6.25 + 3 + 4) / 3 = 4.4166…, shown as 4,42. MAT: (7 + 6.5) / 2 = 6.75.
        QCOMPARE(ColumnTexts(g, 2), (QStringList{"6,25", "3", "4", "2", "4,42"}));
        QCOMPARE(ColumnTexts(g, 3), (QStringList{"7", "", "6,5", "0", "6,75"}));
        QCOMPARE(ColumnTexts(g, 4), (QStringList{"0", "1", "1", "", ""}));
        // Per student, MED averages only the shown cells. Student 2: (6.25 + 7) / 2 = 6.625, shown
        // as 6,62. Student 1: (4 + 6.5) / 2 = 5.25, with the hidden 9 left out. A single mark
        // still shows two decimals (3,00).
        QCOMPARE(ColumnTexts(g, 5), (QStringList{"6,62", "3,00", "5,25", "", ""}));

        // Bands, zebra where there is none, the totals black with bold white text.
        QCOMPARE(Background(g, 0, 2), BandColour(Band::BE));
        QCOMPARE(Background(g, 2, 2), BandColour(Band::IN));
        QCOMPARE(Background(g, 1, 3), FocusColor());
        QCOMPARE(Background(g, 0, 1), White());
        // Cells of the PEN and MED columns and of the two total rows are checked for the black
        // background with bold white 9-point text.
        for (auto [r, c] : {std::pair{0, 4}, {2, 5}, {3, 1}, {4, 3}, {4, 5}}) {
            QCOMPARE(Background(g, r, c), QColor(Qt::black));
            QCOMPARE(g->item(r, c)->foreground().color(), White());
            QVERIFY(g->item(r, c)->font().bold());
            QCOMPARE(g->item(r, c)->font().pointSize(), 9);
        }

        // Typed into an empty cell: the untutored student's MAT.
        g->setFocus();
        g->setCurrentCell(1, 3);
        PressIn(g, Qt::Key_Return);
        QVERIFY(w.editor()->isOpen());
        QTest::keyClicks(w.txtNota, QStringLiteral("8.5"));
        PressIn(w.txtNota, Qt::Key_Return);
        QVERIFY(!w.editor()->isOpen());
        QVERIFY(Marks().contains(QStringLiteral("3|1|2|8.5")));
        // The new mark takes key 8, one past the fixture's highest. Student 3's MED becomes (3 +
        // 8.5) / 2 = 5.75, and the MAT average becomes (7 + 8.5 + 6.5) / 3 = 7.33. The current
        // cell stays where the mark was typed.
        QCOMPARE(SelectValue(QStringLiteral("SELECT Id FROM tblTutoriaNotas WHERE IdAlu = 3 AND IdMat = 2")).toInt(), 8);
        QCOMPARE(g->text(1, 3), QStringLiteral("8,5"));
        QCOMPARE(g->text(1, 5), QStringLiteral("5,75"));
        QCOMPARE(g->text(4, 3), QStringLiteral("7,33"));
        QCOMPARE(g->currentRow(), 1);
        QCOMPARE(g->currentColumn(), 3);

        // Deleting Ana's LIN takes the mark the cell showed; her other LIN mark shows then.
        g->setCurrentCell(2, 2);
        PressIn(g, Qt::Key_Delete);
        QCOMPARE(log.texts().last(), QStringLiteral("Eliminar a nota de Zapata, Ana na materia de LIN?"));
        QCOMPARE(log.messages.last().icon, QMessageBox::Information);
        QVERIFY(!Marks().contains(QStringLiteral("1|1|1|4")));
        QVERIFY(Marks().contains(QStringLiteral("1|1|3|9")));
        QCOMPARE(g->text(2, 2), QStringLiteral("9"));
        QCOMPARE(g->text(2, 4), QStringLiteral("0"));
        QCOMPARE(g->text(3, 2), QStringLiteral("1"));
    }

    // Evaluation 0 exists nowhere, and evaluation 1 has no marks here, since the only mark is in
    // evaluation 2. Both leave the grid without rows, columns or title.
    void summaryWithoutMarksIsEmpty()
    {
        TestYear y;
        QVERIFY(y.ok());
        Fixture(y);
        Mark(y, 1, 1, 2, 1, 5);
        for (int eval : {0, 1}) {
            frmTutoriaCuadro w;
            w.Eval = QStringLiteral("1ª");
            w.IdEval = eval;
            QVERIFY(ShowActive(w));
            QCOMPARE(w.mshDatos->rowCount(), 0);
            QCOMPARE(w.mshDatos->columnCount(), 0);
            QCOMPARE(w.lblTitulo->text(), QString());
        }
    }

    // ---- the sheet and its editor ---------------------------------------------

    void sheetFillsOnFilterAndEditsInPlace()
    {
        TestYear y;
        QVERIFY(y.ok());
        Fixture(y);
        Mark(y, 1, 1, 2, 1, 4.99);
        MessageLog log;
        frmTutoriaNotas w;
        QVERIFY(ShowActive(w));
        Grid *g = w.mshDatos;
        QCOMPARE(w.windowTitle(), QStringLiteral("NOTAS DE TUTORÍA"));
        QCOMPARE(w.cmbMat->currentText(), QStringLiteral("Lingua"));
        QCOMPARE(w.cmbAval->currentText(), QStringLiteral("1ª"));
        QCOMPARE(w.IdMat, 1);
        QCOMPARE(w.IdEval, 1);
        QCOMPARE(g->columnCount(), 0);

        w.cmbAval->setCurrentIndex(1);
        QTest::mouseClick(w.cmdFiltrar, Qt::LeftButton);
        QCOMPARE(w.lblTitulo->text(), QStringLiteral("NOTAS DE LINGUA. 2ª AVALIACIÓN"));
        // Eight fixed columns plus one per evaluation. Column 5 holds the name, columns 6 to 8 the
        // evaluations, column 4 the row number, and column 10 the picture that opens the card.
        QCOMPARE(g->columnCount(), 3 + 8);
        QCOMPARE(g->horizontalHeaderItem(5)->text(), QStringLiteral("Alumno"));
        QCOMPARE(g->horizontalHeaderItem(7)->text(), QStringLiteral("2ª"));
        // Tutored students only, in Spanish order.
        QCOMPARE(ColumnTexts(g, 5), (QStringList{"álvarez, Berta", "Zapata, Ana"}));
        QCOMPARE(ColumnTexts(g, 4), (QStringList{"1", "2"}));
        QCOMPARE(g->text(1, 7), QStringLiteral("4,99"));
        QCOMPARE(Background(g, 1, 7), BandColour(Band::IN));
        QCOMPARE(Background(g, 1, 6), FocusColor());
        // Hidden column 0 shows 1, the key of the mark of the filtered evaluation in that row; it
        // is cleared when that mark is deleted.
        QCOMPARE(g->text(1, 0), QStringLiteral("1"));
        QVERIFY(g->item(0, 10)->icon().isNull() == false);
        QVERIFY(g->isColumnHidden(0) && g->isColumnHidden(3) && !g->isColumnHidden(4));

        // The box covers the cell, below the header; "." becomes ",".
        g->setFocus();
        g->setCurrentCell(0, 6);
        PressIn(g, Qt::Key_Return);
        QVERIFY(w.txtNota->isVisible());
        // While the box is open the grid is disabled. The box is placed over the cell's rectangle,
        // mapped into the window, and never rises above the header.
        QVERIFY(!g->isEnabled());
        const QRect cell = g->visualRect(g->model()->index(0, 6));
        const QPoint topLeft = g->viewport()->mapTo(&w, cell.topLeft());
        QCOMPARE(w.txtNota->geometry(), QRect(topLeft, cell.size()));
        QVERIFY(w.txtNota->y() >= g->mapTo(&w, QPoint(0, g->horizontalHeader()->height())).y());
        QTest::keyClicks(w.txtNota, QStringLiteral("abc"));
        PressIn(w.txtNota, Qt::Key_Return);
        // A refused number keeps the box open with its text, so it can be corrected.
        QCOMPARE(log.texts().last(), QStringLiteral("Ponga un número correcto"));
        QVERIFY(w.txtNota->isVisible());
        // A click elsewhere leaves it open.
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(w.txtNota->isVisible());
        w.txtNota->selectAll();
        QTest::keyClicks(w.txtNota, QStringLiteral("7.5"));
        // The typed dot shows as a comma. The mark is stored for student 2 (row 0) in evaluation
        // 1, and 7.5 falls in band NT.
        QCOMPARE(w.txtNota->text(), QStringLiteral("7,5"));
        PressIn(w.txtNota, Qt::Key_Return);
        QVERIFY(!w.txtNota->isVisible());
        QVERIFY(g->isEnabled());
        QVERIFY(Marks().contains(QStringLiteral("2|1|1|7.5")));
        QCOMPARE(g->text(0, 6), QStringLiteral("7,5"));
        QCOMPARE(Background(g, 0, 6), BandColour(Band::NT));
        QCOMPARE(g->currentRow(), 0);
        QCOMPARE(g->currentColumn(), 6);

        // Esc, and "&Filtrar", end an edit with nothing saved.
        const QStringList before = Marks();
        // Esc closes the box. "&Filtrar" also ends an open edit; both leave the marks as they
        // were.
        PressIn(g, Qt::Key_Return);
        QTest::keyClicks(w.txtNota, QStringLiteral("3"));
        PressIn(w.txtNota, Qt::Key_Escape);
        QVERIFY(!w.txtNota->isVisible());
        QVERIFY(w.isVisible());
        g->setCurrentCell(1, 8);
        PressIn(g, Qt::Key_Return);
        QTest::keyClicks(w.txtNota, QStringLiteral("3"));
        QTest::mouseClick(w.cmdFiltrar, Qt::LeftButton);
        QVERIFY(!w.editor()->isOpen());
        QCOMPARE(Marks(), before);

        // Delete asks about the mark it removes; No keeps it.
        g->setCurrentCell(1, 7);
        // One No is queued: the first Delete keeps the mark. The second removes it, clearing the
        // cell and hidden column 0.
        log.answers << QMessageBox::No;
        PressIn(g, Qt::Key_Delete);
        QCOMPARE(log.texts().last(), QStringLiteral("Eliminar a nota de 4,99 de Zapata, Ana?"));
        QCOMPARE(Marks(), before);
        PressIn(g, Qt::Key_Delete);
        QVERIFY(!Marks().contains(QStringLiteral("1|2|1|4.99")));
        QCOMPARE(g->text(1, 7), QString());
        QCOMPARE(g->text(1, 0), QString());
        // Delete on an empty cell asks nothing.
        const int asked = int(log.messages.size());
        PressIn(g, Qt::Key_Delete);
        QCOMPARE(int(log.messages.size()), asked);
    }

    // Changing the combos updates IdMat at once, but the grid, its title and the mark typed in it
    // keep to the last filter: subject 1, evaluation 1.
    void sheetKeepsToItsLastFilter()
    {
        TestYear y;
        QVERIFY(y.ok());
        Fixture(y);
        MessageLog log;
        frmTutoriaNotas w;
        QVERIFY(ShowActive(w));
        Grid *g = w.mshDatos;
        QTest::mouseClick(w.cmdFiltrar, Qt::LeftButton);
        // Another subject and evaluation chosen, no "&Filtrar".
        w.cmbMat->setCurrentIndex(1);
        w.cmbAval->setCurrentIndex(2);
        QCOMPARE(w.IdMat, 2);
        g->setFocus();
        g->setCurrentCell(0, 6);
        PressIn(g, Qt::Key_Return);
        QTest::keyClicks(w.txtNota, QStringLiteral("6"));
        PressIn(w.txtNota, Qt::Key_Return);
        QCOMPARE(Marks(), QStringList{QStringLiteral("2|1|1|6")});
        QCOMPARE(w.lblTitulo->text(), QStringLiteral("NOTAS DE LINGUA. 1ª AVALIACIÓN"));
        QCOMPARE(g->text(0, 6), QStringLiteral("6"));
    }

    // With no subjects or evaluations only the eight fixed columns appear and the title has empty
    // pieces. Return opens no editor, so no mark with key 0 can be written.
    void sheetWithoutSubjectOrEvaluationEditsNothing()
    {
        TestYear y;
        QVERIFY(y.ok());
        y.exec(QStringLiteral("INSERT INTO tblGrupos (Id, Des, Tit) VALUES (1, 'A', 1)"));
        y.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (1, 'Zapata', 'Ana', 1)"));
        MessageLog log;
        frmTutoriaNotas w;
        QVERIFY(ShowActive(w));
        QTest::mouseClick(w.cmdFiltrar, Qt::LeftButton);
        // Only the fixed, name and picture columns; no key 0 is ever stored.
        QCOMPARE(w.mshDatos->columnCount(), 8);
        QCOMPARE(w.lblTitulo->text(), QStringLiteral("NOTAS DE .  AVALIACIÓN"));
        w.mshDatos->setFocus();
        w.mshDatos->setCurrentCell(0, 6);
        PressIn(w.mshDatos, Qt::Key_Return);
        QVERIFY(!w.editor()->isOpen());
    }

    void cardOpensOnlyWithAMark()
    {
        TestYear y;
        QVERIFY(y.ok());
        Fixture(y);
        Mark(y, 1, 1, 1, 2, 5);   // Ana MAT 1ª
        Mark(y, 2, 1, 3, 1, 8.99); // Ana LIN 3ª
        Mark(y, 3, 1, 2, 1, 10);   // Ana LIN 2ª
        MessageLog log;
        frmTutoriaNotas w;
        QVERIFY(ShowActive(w));
        Grid *g = w.mshDatos;
        QTest::mouseClick(w.cmdFiltrar, Qt::LeftButton);
        // The card picture sits after the 6 leading columns, the 3 evaluation columns and the
        // first picture. Neither a student without a Lingua mark nor the first picture opens the
        // card.
        const int card = 6 + 3 + 1;
        {
            OnModal<frmTutoriaNotasBoletin> none([](frmTutoriaNotasBoletin *) {});
            DoubleClickCell(g, 0, card); // Berta: no mark of Lingua
            DoubleClickCell(g, 1, card - 1); // the first picture
            QTest::qWait(30);
            QVERIFY(!none.ran());
        }

        QString title, printTitle, filter, tipo;
        QStringList rows, headers;
        int rowsAfterDelete = -1;
        int cardPreviewed = -1;
        OnModal<frmTutoriaNotasBoletin> opened([&](frmTutoriaNotasBoletin *b) {
            title = b->lblTitulo->text();
            rows = ColumnTexts(b->mshDatos, 2);
            for (int c = 0; c < b->mshDatos->columnCount(); ++c)
                headers << b->mshDatos->horizontalHeaderItem(c)->text();
            QCOMPARE(b->mshDatos->text(0, 4), QStringLiteral("10"));
            QCOMPARE(Background(b->mshDatos, 0, 4), BandColour(Band::SB));
            QCOMPARE(Background(b->mshDatos, 0, 5), BandColour(Band::NT));
            // In the card, subjects are rows and evaluations are columns 3 to 5. Lingua holds 10
            // (2ª, SB) and 8.99 (3ª, NT); Matemáticas holds 5 (1ª, SF).
            QCOMPARE(Background(b->mshDatos, 1, 3), BandColour(Band::SF));
            {
                OnModal<frmInformeListado> report([&](frmInformeListado *r) {
                    printTitle = r->Titulo;
                    cardPreviewed = r->reportCount();
                    filter = r->Filtro;
                    tipo = r->Tipo;
                });
                QTest::mouseClick(b->cmdInforme, Qt::LeftButton);
            }
            // The last mark of a subject deleted here takes its row away.
            b->mshDatos->setFocus();
            b->mshDatos->setCurrentCell(1, 3);
            // Deleting Matemáticas' only mark removes its row, leaving one row.
            PressIn(b->mshDatos, Qt::Key_Delete);
            rowsAfterDelete = b->mshDatos->rowCount();
            // A correction in the card.
            b->mshDatos->setCurrentCell(0, 3);
            PressIn(b->mshDatos, Qt::Key_Return);
            QTest::keyClicks(b->txtNota, QStringLiteral("2"));
            PressIn(b->txtNota, Qt::Key_Return);
            b->close();
        });
        DoubleClickCell(g, 1, card);
        QTRY_VERIFY(opened.ran());
        QCOMPARE(title, QStringLiteral(" ZAPATA, ANA"));
        QCOMPARE(rows, (QStringList{"Lingua", "Matemáticas"}));
        QCOMPARE(headers, (QStringList{"", "", "Materia", "1ª", "2ª", "3ª"}));
        QCOMPARE(tipo, QStringLiteral("TutoriaBoletin"));
        QCOMPARE(printTitle, QStringLiteral(" ZAPATA, ANA. CADRO DE NOTAS"));
        QCOMPARE(cardPreviewed, 1);
        QCOMPARE(filter, QStringLiteral("{tblTutoriaNotas.IdAlu} = 1 AND {tblGrupos.Tit} = True"));
        QCOMPARE(log.texts().contains(QStringLiteral("Eliminar a nota de Matemáticas?")), true);
        QCOMPARE(rowsAfterDelete, 1);
        // The sheet fills again after the card: the mark typed there shows.
        QCOMPARE(Marks(), (QStringList{"1|1|1|2", "1|2|1|10", "1|3|1|8.99"}));
        QCOMPARE(g->text(1, 6), QStringLiteral("2"));
    }

    // With no marks the grid gets no columns, but the title is still built from Alumno in
    // capitals.
    void cardWithoutMarksKeepsItsTitle()
    {
        TestYear y;
        QVERIFY(y.ok());
        Fixture(y);
        frmTutoriaNotasBoletin b;
        b.IdAlu = 2;
        b.Alumno = QStringLiteral("álvarez, Berta");
        b.TotEval = 3;
        b.Evaluaciones = {QStringLiteral("1ª"), QStringLiteral("2ª"), QStringLiteral("3ª")};
        QVERIFY(ShowActive(b));
        QCOMPARE(b.windowTitle(), QStringLiteral("BOLETÍN"));
        QCOMPARE(b.lblTitulo->text(), QStringLiteral("NOTAS DE ÁLVAREZ, BERTA"));
        QCOMPARE(b.mshDatos->columnCount(), 0);
    }

    // What the box takes as a number: the stored value, or refused (empty).
    void cardEditorNumberForms()
    {
        TestYear y;
        QVERIFY(y.ok());
        Fixture(y);
        Mark(y, 1, 1, 1, 1, 5);
        MessageLog log;
        frmTutoriaNotasBoletin b;
        b.IdAlu = 1;
        b.Alumno = QStringLiteral("Zapata, Ana");
        b.TotEval = 3;
        b.Evaluaciones = {QStringLiteral("1ª"), QStringLiteral("2ª"), QStringLiteral("3ª")};
        QVERIFY(ShowActive(b));
        // Accepted forms include surrounding blanks, a comma decimal, a sign, an exponent and
        // out-of-band values such as -1 or 11. A grouping separator, a second comma or an empty
        // text is refused.
        const QList<std::pair<QString, QString>> cases{
            {" 7,25 ", "7.25"}, {"-1", "-1"}, {"+2", "2"}, {"11", "11"}, {"1e1", "10"}, {"7.500", "7.5"},
            {"", ""},           {"abc", ""},  {"1.234,5", ""}, {"7,5,1", ""}};
        for (const auto &[typed, stored] : cases) {
            b.mshDatos->setFocus();
            // Column 5 is evaluation 3, which has no mark at first: the first accepted value
            // inserts a row, and later ones update it.
            b.mshDatos->setCurrentCell(0, 5);
            PressIn(b.mshDatos, Qt::Key_Return);
            QVERIFY(b.editor()->isOpen());
            b.txtNota->setText(typed);
            log.messages.clear();
            PressIn(b.txtNota, Qt::Key_Return);
            const QString now = SelectValue(QStringLiteral("SELECT Nota FROM tblTutoriaNotas WHERE IdEval = 3")).toString();
            if (stored.isEmpty()) {
                QCOMPARE(log.texts(), QStringList{QStringLiteral("Ponga un número correcto")});
                QVERIFY2(b.editor()->isOpen(), qPrintable(typed));
                // A refused value leaves the box open, so Esc closes it before the next case.
                PressIn(b.txtNota, Qt::Key_Escape);
            } else {
                QVERIFY2(log.messages.isEmpty(), qPrintable(typed));
                QCOMPARE(now, stored);
                QCOMPARE(b.mshDatos->text(0, 5), FormatShort(float(stored.toDouble())));
                QCOMPARE(b.mshDatos->currentColumn(), 5);
            }
        }
        // The fixture's mark plus the one evaluation-3 row that every accepted case rewrote.
        QCOMPARE(SelectValue(QStringLiteral("SELECT count(*) FROM tblTutoriaNotas")).toInt(), 2);
    }

    void sheetPrintsAndOpensTheSummaryOfTheChosenEvaluation()
    {
        TestYear y;
        QVERIFY(y.ok());
        Fixture(y);
        MessageLog log;
        frmTutoriaNotas w;
        QVERIFY(ShowActive(w));
        // The summary and the print take the evaluation now chosen in the combo, with no
        // "&Filtrar" clicked.
        w.cmbAval->setCurrentIndex(1);
        QString eval;
        int idEval = -1;
        {
            OnModal<frmTutoriaCuadro> summary([&](frmTutoriaCuadro *c) {
                eval = c->Eval;
                idEval = c->IdEval;
            });
            QTest::mouseClick(w.cmdCuadro, Qt::LeftButton);
            QTRY_VERIFY(summary.ran());
        }
        QCOMPARE(eval, QStringLiteral("2ª"));
        QCOMPARE(idEval, 2);
        QString titulo, filtro, tipo, empresa;
        int previewed = -1;
        {
            OnModal<frmInformeListado> report([&](frmInformeListado *r) {
                titulo = r->Titulo;
                filtro = r->Filtro;
                tipo = r->Tipo;
                empresa = r->Empresa;
                previewed = r->reportCount();
            });
            QTest::mouseClick(w.cmdInforme, Qt::LeftButton);
        }
        QCOMPARE(tipo, QStringLiteral("TutoriaCuadro"));
        QCOMPARE(titulo, QStringLiteral("NOTAS DE TITORÍA. 2ª AVALIACIÓN"));
        QCOMPARE(filtro, QStringLiteral("{tblTutoriaNotas.IdEval} = 2 AND {tblGrupos.Tit} = True"));
        QCOMPARE(empresa, ReportWindow::MainCaption());
        QCOMPARE(previewed, 1);
        QVERIFY(log.messages.isEmpty());
    }

    void subjectsClosedRefillTheComboAndDropAGoneSubject()
    {
        TestYear y;
        QVERIFY(y.ok());
        Fixture(y);
        Mark(y, 1, 1, 1, 1, 5);
        MessageLog log;
        frmTutoriaNotas w;
        QVERIFY(ShowActive(w));
        // Matemáticas is filtered, then the combo is moved back without filtering. Deleting the
        // filtered subject inside the list clears the grid and title. The combo is refilled with
        // the three remaining subjects and selects its first.
        w.cmbMat->setCurrentIndex(1);
        QTest::mouseClick(w.cmdFiltrar, Qt::LeftButton);
        w.cmbMat->setCurrentIndex(0);
        // The list adds a subject, then deletes the one shown (Matemáticas).
        y.exec(QStringLiteral("INSERT INTO tblTutoriaMaterias (Id, Cod, Des) VALUES (4, 'HIS', 'Historia')"));
        {
            OnModal<frmTutoriaMaterias> list([](frmTutoriaMaterias *l) {
                Execute(QStringLiteral("DELETE FROM tblTutoriaMaterias WHERE Id = 2"));
                l->close();
            });
            QTest::mouseClick(w.cmdMaterias, Qt::LeftButton);
        }
        QCOMPARE(w.cmbMat->count(), 3);
        QCOMPARE(w.cmbMat->currentText(), QStringLiteral("Lingua"));
        QCOMPARE(w.IdMat, 1);
        QCOMPARE(w.mshDatos->columnCount(), 0);
        QCOMPARE(w.lblTitulo->text(), QString());
    }

    // A subject deleted in the list and its key given to a new one in the same
    // visit is gone from the sheet all the same.
    void subjectDeletedAndItsKeyGivenAgainLeavesTheSheet()
    {
        TestYear y;
        QVERIFY(y.ok());
        Fixture(y);
        // The mark is on subject 3, the highest key, so deleting it and then adding a new subject
        // gives key 3 again.
        Mark(y, 1, 1, 1, 3, 7); // Ana, Lingua B (the highest key)
        MessageLog log;
        frmTutoriaNotas w;
        QVERIFY(ShowActive(w));
        w.cmbMat->setCurrentIndex(2);
        QCOMPARE(w.IdMat, 3);
        QTest::mouseClick(w.cmdFiltrar, Qt::LeftButton);
        QCOMPARE(w.mshDatos->text(1, 6), QStringLiteral("7"));
        bool recorded = false;
        {
            OnModal<frmTutoriaMaterias> list([&](frmTutoriaMaterias *l) {
                const int row = int(ColumnTexts(l->mshDatos, 0).indexOf(QStringLiteral("3")));
                QVERIFY(row >= 0);
                l->mshDatos->setCurrentCell(row, 2);
                QTest::mouseClick(l->cmdBorrar, Qt::LeftButton);
                OnModal<frmTutoriaMateriasFicha> record([](frmTutoriaMateriasFicha *f) {
                    f->txtCod->setText(QStringLiteral("HIS"));
                    f->txtDes->setText(QStringLiteral("Historia"));
                    f->cmdAceptar->click();
                });
                QTest::mouseClick(l->cmdNovo, Qt::LeftButton);
                recorded = record.ran();
                l->close();
            });
            QTest::mouseClick(w.cmdMaterias, Qt::LeftButton);
            QVERIFY(list.ran());
        }
        QVERIFY(recorded);
        QCOMPARE(Rows(QStringLiteral("SELECT Id, Des FROM tblTutoriaMaterias WHERE Id = 3")),
                 QStringList{QStringLiteral("3|Historia")});
        // The old subject's marks are gone with it, and the reused key 3 does not bring it back to
        // the grid.
        QCOMPARE(Marks(), QStringList());
        // Nothing of the old subject left to show, type into or delete.
        QCOMPARE(w.mshDatos->columnCount(), 0);
        QCOMPARE(w.lblTitulo->text(), QString());
        // Its place in the combo is not passed to the newcomer.
        QCOMPARE(w.cmbMat->currentText(), QStringLiteral("Lingua"));
        QCOMPARE(w.IdMat, 1);
    }

    // A save the database refuses leaves on screen what is stored, with the
    // same cell current, in the three windows.
    void failedSaveShowsWhatIsStored_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("row");    // Ana's mark of Lingua in the 1st evaluation
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("emptyRow"); // a cell without a mark (-1: none)
        QTest::addColumn<int>("emptyColumn");
        QTest::newRow("sheet") << "sheet" << 1 << 6 << 0 << 6;
        QTest::newRow("card") << "card" << 0 << 3 << -1 << -1;
        QTest::newRow("summary") << "summary" << 1 << 2 << 0 << 2;
    }
    void failedSaveShowsWhatIsStored()
    {
        QFETCH(QString, window);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, emptyRow);
        QFETCH(int, emptyColumn);
        TestYear y;
        QVERIFY(y.ok());
        Fixture(y);
        Mark(y, 1, 1, 1, 1, 4); // Ana LIN 1ª
        Mark(y, 2, 2, 1, 2, 6); // Berta MAT 1ª
        MessageLog log;
        std::unique_ptr<TutorMarkWindow> w = OpenMarkWindow(window);
        QVERIFY(w);
        Grid *g = w->mshDatos;
        QCOMPARE(g->text(row, column), QStringLiteral("4"));
        const QStringList before = Marks();
        const auto texts = [g] {
            QStringList all;
            for (int c = 0; c < g->columnCount(); ++c)
                all << ColumnTexts(g, c);
            return all;
        };
        const QStringList shown = texts();
        const QColor zebra = emptyRow >= 0 ? Background(g, emptyRow, emptyColumn) : QColor();
        // Temporary triggers make the database abort any insert or update of a mark, so both kinds
        // of save fail.
        y.exec(QStringLiteral("CREATE TEMP TRIGGER tNoUpdate BEFORE UPDATE ON tblTutoriaNotas"
                              " BEGIN SELECT RAISE(ABORT, 'marks locked'); END"));
        y.exec(QStringLiteral("CREATE TEMP TRIGGER tNoInsert BEFORE INSERT ON tblTutoriaNotas"
                              " BEGIN SELECT RAISE(ABORT, 'marks locked'); END"));

        TypeMark(*w, row, column, QStringLiteral("9"));
        QCOMPARE(log.messages.size(), 1);
        // The refusal is reported once, as a critical message carrying the database's text. The
        // box closes, and the cell, its colour, every other text and the current cell stay as
        // stored.
        QCOMPARE(log.messages.last().icon, QMessageBox::Critical);
        QVERIFY(log.texts().last().contains(QStringLiteral("marks locked")));
        QVERIFY(!w->editor()->isOpen());
        QCOMPARE(Marks(), before);
        QCOMPARE(g->text(row, column), QStringLiteral("4"));
        QCOMPARE(Background(g, row, column), BandColour(Band::IN));
        QCOMPARE(texts(), shown); // the summary's totals too
        QCOMPARE(g->currentRow(), row);
        QCOMPARE(g->currentColumn(), column);

        if (emptyRow < 0)
            return;
        TypeMark(*w, emptyRow, emptyColumn, QStringLiteral("8"));
        QCOMPARE(log.messages.size(), 2);
        QCOMPARE(Marks(), before);
        QCOMPARE(g->text(emptyRow, emptyColumn), QString());
        QCOMPARE(Background(g, emptyRow, emptyColumn), zebra);
        QCOMPARE(texts(), shown);
        QCOMPARE(g->currentRow(), emptyRow);
        QCOMPARE(g->currentColumn(), emptyColumn);
    }

    // A typed mark is kept in single precision: what is stored, its text, its
    // colour and the summary's totals all come from the same value.
    void typedMarkIsStoredInSinglePrecision_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sheetBand"); // -1: the row's zebra colour
        QTest::addColumn<int>("summaryBand");
        QTest::addColumn<QString>("pending"); // the summary's PEN of the row
        const int none = -1, in = int(Band::IN), sf = int(Band::SF), nt = int(Band::NT);
        QTest::newRow("4,9999999") << "4,9999999" << "5" << sf << sf << "0";
        QTest::newRow("5,0000001") << "5,0000001" << "5" << sf << sf << "0";
        QTest::newRow("4,999999") << "4,999999" << "4,999999" << none << none << "1";
        QTest::newRow("4,99") << "4,99" << "4,99" << in << in << "1";
        QTest::newRow("8,9900001") << "8,9900001" << "8,99" << nt << nt << "0";
    }
    void typedMarkIsStoredInSinglePrecision()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, sheetBand);
        QFETCH(int, summaryBand);
        QFETCH(QString, pending);
        // The expected stored value goes through the same float step as the window.
        const double single = double(float(ParseDecimal(typed).value()));
        for (const QString window : {QStringLiteral("sheet"), QStringLiteral("summary")}) {
            TestYear y;
            QVERIFY(y.ok());
            Fixture(y);
            Mark(y, 1, 1, 1, 1, 1); // Ana LIN 1ª, overwritten
            MessageLog log;
            std::unique_ptr<TutorMarkWindow> w = OpenMarkWindow(window);
            QVERIFY(w);
            Grid *g = w->mshDatos;
            const bool sheet = window == QLatin1String("sheet");
            // In the summary, student 1 is the only one with a mark, so it is row 0, and the
            // single subject column puts PEN at 3 and MED at 4.
            const int row = sheet ? 1 : 0, column = sheet ? 6 : 2;
            const QColor zebra = sheet ? FocusColor() : White();
            TypeMark(*w, row, column, typed);
            QVERIFY(log.messages.isEmpty());
            QCOMPARE(SelectValue(QStringLiteral("SELECT Nota FROM tblTutoriaNotas WHERE Id = 1")).toDouble(), single);
            QCOMPARE(g->text(row, column), text);
            const int band = sheet ? sheetBand : summaryBand;
            QCOMPARE(Background(g, row, column), band < 0 ? zebra : BandColour(Band(band)));
            if (!sheet) {
                QCOMPARE(g->text(row, 3), pending);
                QCOMPARE(g->text(row, 4), FormatMark(float(single)));
            }
        }
    }

    // ---- the subject list -----------------------------------------------------

    void subjectListOrderChecksAndRecord()
    {
        ListOnYear<frmTutoriaMaterias> list;
        QVERIFY(list.year.ok());
        QVERIFY(list.open());
        Grid *g = list.w.mshDatos;
        QCOMPARE(list.w.windowTitle(), QStringLiteral("Materias"));
        QCOMPARE(g->rowCount(), 0);
        QCOMPARE(g->columnCount(), 0);
        {
            OnModal<frmTutoriaMateriasFicha> never([](frmTutoriaMateriasFicha *) {});
            QTest::mouseClick(list.w.cmdEditar, Qt::LeftButton);
            QTest::mouseClick(list.w.cmdBorrar, Qt::LeftButton);
            QTest::qWait(30);
            QVERIFY(!never.ran());
        }

        // A new subject: key 1, both checks in order, texts as typed.
        QStringList messages;
        QString caption, key, focus, keyLabel;
        OnModal<frmTutoriaMateriasFicha> record([&](frmTutoriaMateriasFicha *f) {
            caption = f->windowTitle();
            key = f->txtId->text();
            focus = QApplication::focusWidget()->objectName();
            QVERIFY(f->txtId->isReadOnly());
            // The first save is refused for the description and the second for the code, in that
            // order. Texts are stored as typed, blanks included.
            f->cmdAceptar->click();
            f->txtDes->setText(QStringLiteral(" Matemáticas "));
            f->cmdAceptar->click();
            messages = list.log.texts();
            f->txtCod->setText(QStringLiteral("9"));
            f->txtProf->setText(QStringLiteral("Pena"));
            f->txtObs->setText(QStringLiteral("obs"));
            f->cmdAceptar->click();
        });
        QTest::mouseClick(list.w.cmdNovo, Qt::LeftButton);
        QVERIFY(record.ran());
        QCOMPARE(caption, QStringLiteral("Nueva materia"));
        QCOMPARE(key, QStringLiteral("1"));
        QCOMPARE(focus, QStringLiteral("txtCod"));
        QCOMPARE(messages, (QStringList{"Ponga una descripción", "Ponga un código"}));
        QCOMPARE(Rows(QStringLiteral("SELECT * FROM tblTutoriaMaterias")),
                 QStringList{QStringLiteral("1|9| Matemáticas |Pena|obs")});
        QCOMPARE(g->rowCount(), 1);
        // After saving, the list shows the new row with column 2 current.
        QCOMPARE(g->currentColumn(), 2);
    }

    void subjectListAfterEditAndDeletion()
    {
        ListOnYear<frmTutoriaMaterias> list;
        QVERIFY(list.year.ok());
        list.year.exec(QStringLiteral("INSERT INTO tblMaterias (Id, Des) VALUES (3, 'Catálogo')"));
        list.year.exec(QStringLiteral("INSERT INTO tblTutoriaMaterias (Id, Cod, Des, Prof) VALUES (1, '9', 'Lingua', 'X'),"
                                      " (2, 'b', 'Bio', NULL), (3, '10', 'Álxebra', 'Y')"));
        Mark(list.year, 1, 1, 1, 3, 7);
        Mark(list.year, 2, 1, 1, 1, 6);
        QVERIFY(list.open());
        Grid *g = list.w.mshDatos;
        // Codes sort as text: "10" before "9".
        QCOMPARE(ColumnTexts(g, 2), (QStringList{"10", "9", "b"}));
        QCOMPARE(ColumnTexts(g, 1), (QStringList{"1", "2", "3"}));
        QCOMPARE(ColumnTexts(g, 4), (QStringList{"Y", "X", ""}));
        QCOMPARE(g->horizontalHeaderItem(3)->text(), QStringLiteral("Descripción"));
        QVERIFY(g->isColumnHidden(0));
        QCOMPARE(Background(g, 1, 2), FocusColor());

        // The edit caption in capitals; the first row selected after the reload.
        QString caption, loaded;
        OnModal<frmTutoriaMateriasFicha> edit([&](frmTutoriaMateriasFicha *f) {
            caption = f->windowTitle();
            loaded = f->txtCod->text() + "|" + f->txtDes->text() + "|" + f->txtProf->text();
            f->txtProf->setText(QStringLiteral("Z"));
            f->cmdAceptar->click();
        });
        g->setCurrentCell(1, 2);
        QTest::mouseClick(list.w.cmdEditar, Qt::LeftButton);
        // The edit caption has the description in capitals. The reload after saving selects row 0.
        QCOMPARE(caption, QStringLiteral("Modificando LINGUA"));
        QCOMPARE(loaded, QStringLiteral("9|Lingua|X"));
        QCOMPARE(g->text(1, 4), QStringLiteral("Z"));
        QCOMPARE(g->currentRow(), 0);

        // The subject with the highest key goes with its marks; the catalog stays.
        g->setCurrentCell(0, 2);
        QTest::mouseClick(list.w.cmdBorrar, Qt::LeftButton);
        QCOMPARE(list.log.texts().last(), QStringLiteral("Está seguro de elimiar la materia\r\nÁlxebra?"));
        // Deleting subject 3 takes mark 1 (subject 3) with it but leaves tblMaterias' row with the
        // same key. The question's text contains a CR-LF pair.
        QCOMPARE(Marks(), QStringList{QStringLiteral("1|1|1|6")});
        QCOMPARE(Rows(QStringLiteral("SELECT Id FROM tblTutoriaMaterias ORDER BY Id")), (QStringList{"1", "2"}));
        QCOMPARE(Rows(QStringLiteral("SELECT Des FROM tblMaterias")), QStringList{QStringLiteral("Catálogo")});
        QCOMPARE(ColumnTexts(g, 2), (QStringList{"9", "b"}));
        // Its key is given out again, with no marks.
        QCOMPARE(fNuevoCodigo(QStringLiteral("tblTutoriaMaterias"), QStringLiteral("Id")), 3);
    }
};

QTEST_MAIN(TestTutorMarks)
#include "tst_tutormarks.moc"
