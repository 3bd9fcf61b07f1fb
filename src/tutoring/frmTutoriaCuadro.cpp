/*
 * Fills the summary grid of one evaluation and tells the shared tutor-mark window which cells are
 * editable and which mark each one stands for. Rellenar reads the table for IdEval and lays out a
 * blank column, the student label, one column per subject code, and the PEN and MED totals, then
 * adds two total rows. m_students and m_codes record the sizes of that fill, so editable keeps
 * edits inside the marks. The grid is filled only at the first activation. markAt resolves a cell
 * to its student, evaluation and subject keys by looking up the row label and the column code.
 */
#include "tutoring/frmTutoriaCuadro.h"

#include <QLabel>
#include <QVBoxLayout>

#include "data/Funciones.h"
#include "data/Numbers.h"
#include "ui/CellEditor.h"
#include "ui/Colors.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

namespace {
// Column 0 stays blank, column 1 holds the student label, and subject codes start at column 2.
constexpr int kColAlumno = 1;
constexpr int kFirstCode = 2;

// The totals' look: black, bold white text of size 9.
void TotalLook(Grid *g, int row, int column)
{
    g->setCellBackground(row, column, QColor(0, 0, 0));
    g->setCellForeground(row, column, White());
    QFont f = g->font();
    f.setBold(true);
    f.setPointSize(9);
    g->setCellFont(row, column, f);
}

// The average is optional, so a row or column with nothing to average shows an empty cell.
QString Average(const MarkTotals &t)
{
    // Nothing to count: no average.
    return t.average ? FormatMark(*t.average) : QString();
}
} // namespace

frmTutoriaCuadro::frmTutoriaCuadro(QWidget *parent) : TutorMarkWindow(QStringLiteral("frmTutoriaCuadro"), parent)
{
    setWindowTitle(QStringLiteral("Cuadro Resumen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Twips(200), Twips(120), Twips(200), Twips(120));
    layout->setSpacing(0);
    layout->addWidget(lblTitulo);
    layout->addWidget(mshDatos, 1);
    resize(Twips(15000), Twips(8400));
}

void frmTutoriaCuadro::activate()
{
    // Only the first activation fills the grid; later ones leave it as it is.
    if (m_opened)
        return;
    m_opened = true;
    Rellenar();
}

void frmTutoriaCuadro::Rellenar()
{
    Grid *g = mshDatos;
    // Any open cell edit is cancelled before the columns are dropped, so no edit survives the
    // rebuild.
    editor()->cancel();
    g->setColumns(0);
    // The counts are reset first, so a failed read or an empty table leaves editable refusing
    // every cell.
    m_students = m_codes = 0;
    SummaryTable t;
    if (!RunDb(this, [&] { t = LeerCuadro(IdEval); }) || t.labels.isEmpty())
        return;
    lblTitulo->setText(QStringLiteral(" NOTAS DA ") + Eval + QStringLiteral(" AVALIACIÓN."));

    // With 20 labels and 6 codes: codes go in columns 2–7, PEN in 8 and MED in 9, which gives n +
    // 4 = 10 columns; there are 22 data rows, with PENDENTES at row 20 and MEDIA at row 21.
    const int m = int(t.labels.size());
    const int n = int(t.codes.size());
    const int pen = kFirstCode + n;
    const int med = pen + 1;
    g->setUpdatesEnabled(false);
    g->setColumns(n + 4);
    g->setFixedColumns(1);
    QStringList headers{QString(), QStringLiteral("Alumno")};
    headers << t.codes << QStringLiteral("PEN") << QStringLiteral("MED");
    g->setHeaders(headers);
    for (int c = kFirstCode; c < g->columnCount(); ++c)
        if (QTableWidgetItem *h = g->horizontalHeaderItem(c))
            h->setTextAlignment(Qt::AlignCenter);
    if (QTableWidgetItem *h = g->horizontalHeaderItem(kColAlumno))
        h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    g->setDataRows(m + 2);
    m_students = m;
    m_codes = n;

    for (int r = 0; r < m; ++r) {
        // Even rows (0, 2, …) are white and odd rows take the focus colour.
        const QColor zebra = (r + 1) % 2 == 0 ? FocusColor() : White();
        g->setText(r, kColAlumno, t.labels[r]);
        g->setCellBackground(r, kColAlumno, zebra);
        QStringList texts;
        for (int c = 0; c < n; ++c) {
            // The shown text, not the raw mark, decides the band and feeds the totals, so colours
            // and totals match what is on screen. A band colour replaces the zebra; cells without
            // a band keep it.
            const QString text = FormatShort(t.marks[r][c]);
            texts << text;
            g->setText(r, kFirstCode + c, text);
            const std::optional<Band> band = SummaryBand(text);
            g->setCellBackground(r, kFirstCode + c, band ? BandColour(*band) : zebra);
        }
        const MarkTotals totals = TotalsOf(texts);
        g->setText(r, pen, QString::number(totals.pending));
        g->setText(r, med, Average(totals));
        TotalLook(g, r, pen);
        TotalLook(g, r, med);
    }
    g->setText(m, kColAlumno, QStringLiteral("PENDENTES"));
    g->setText(m + 1, kColAlumno, QStringLiteral("MEDIA"));
    // Column totals read back the texts of the student rows only (r < m), so the two total rows
    // never count themselves.
    for (int c = 0; c < n; ++c) {
        QStringList texts;
        for (int r = 0; r < m; ++r)
            texts << g->text(r, kFirstCode + c);
        const MarkTotals totals = TotalsOf(texts);
        g->setText(m, kFirstCode + c, QString::number(totals.pending));
        g->setText(m + 1, kFirstCode + c, Average(totals));
    }
    // The total rows are darkened from the student column to MED, leaving column 0 untouched.
    for (int r = m; r < m + 2; ++r)
        for (int c = kColAlumno; c < g->columnCount(); ++c)
            TotalLook(g, r, c);
    for (int c = kFirstCode; c < g->columnCount(); ++c)
        g->setColumnAlignment(c, Qt::AlignCenter);
    layoutColumns();
    g->setCurrentCellQuietly(0, kFirstCode);
    g->setUpdatesEnabled(true);
}

void frmTutoriaCuadro::layoutColumns()
{
    Grid *g = mshDatos;
    // A cleared grid has no columns and is skipped; any fill has at least four columns.
    if (g->columnCount() < kFirstCode + 2)
        return;
    // The blank column is 500 twips wide, the student column a quarter of the window, each code
    // and PEN 4% and MED 5%. A 1000-pixel window gives 250, 40 and 50 pixels.
    g->setColumnWidthTwips(0, 500);
    g->setColumnWidth(kColAlumno, int(width() * 0.25));
    for (int c = kFirstCode; c < g->columnCount() - 1; ++c)
        g->setColumnWidth(c, int(width() * 0.04));
    g->setColumnWidth(g->columnCount() - 1, int(width() * 0.05));
}

bool frmTutoriaCuadro::editable(int row, int column) const
{
    // Only student rows and code columns can be edited; PEN, MED and the two total rows cannot.
    return row >= 0 && row < m_students && column >= kFirstCode && column < kFirstCode + m_codes;
}

MarkKey frmTutoriaCuadro::markAt(int row, int column) const
{
    // The first student with the row's label, the first subject with the column's code.
    const QString code = mshDatos->horizontalHeaderItem(column)->text();
    return {fCodigo(QStringLiteral("tblAlumnos"), QLatin1String(kApeComaNom), QStringLiteral("Id"),
                    mshDatos->text(row, kColAlumno)),
            IdEval, fCodigo(QStringLiteral("tblTutoriaMaterias"), QStringLiteral("Cod"), QStringLiteral("Id"), code)};
}

QString frmTutoriaCuadro::deleteQuestion(int row, int column) const
{
    // The question names the student label and the column's subject code.
    return QStringLiteral("Eliminar a nota de ") + mshDatos->text(row, kColAlumno) + QStringLiteral(" na materia de ") +
           mshDatos->horizontalHeaderItem(column)->text() + QStringLiteral("?");
}
