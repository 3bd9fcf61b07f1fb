/*
 * Marking window for one task. One grid has a row per student of the group with the mark, remarks
 * and hidden mark key; below it, a one-row strip shows the band counts and how many marks were
 * corrected. CargarTodo loads the students and marks and builds and fills both grids. The mark
 * dialog and the student record refresh through RefrescarNotas, and deleting a mark rebuilds the
 * whole grid. Marks are matched to rows by the student key in the Código column, not by position,
 * so sorting from a header does not break the filling. CambiarNota and Ficha set tag before
 * opening their modal and gFila for the row to reselect, and activate skips the full reload when
 * consumeEditTag reports such a tag.
 */
#include "marks/frmEvaluar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "base/Globals.h"
#include "data/Numbers.h"
#include "marks/Tasks.h"
#include "marks/frmEvaluarNota.h"
#include "reports/frmInforme.h"
#include "students/frmAlumnosFicha.h"
#include "ui/CatalogRecord.h"
#include "ui/Colors.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/OnEnter.h"
#include "ui/PictureButton.h"

namespace {
// Columns of the marking grid (0 is the row number, coloured by the band).
enum Col { cCodigo = 1, cAlumno, cNota, cObs, cIdNota, cCount };
// Fields of the marks query.
enum NotaField { nId = 0, nNota, nObs, nIdAlu, nMax };
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// A key written in a grid cell; 0 when the cell holds none.
int CellKey(const QString &text)
{
    // Spaces are trimmed first: " 12 " gives 12, while "" or "x" gives 0.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// A header whose sections with a colour of their own are painted flat in
// that colour: styles ignore a header's background or shade it.
class FlatHeader : public QHeaderView
{
public:
    using QHeaderView::QHeaderView;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override
    {
        // Sections without a BackgroundRole are left to the style. FormatoEstatistica colours only
        // the band headers, so the Correción header is drawn the usual way.
        const QVariant back = model()->headerData(logical, orientation(), Qt::BackgroundRole);
        if (!back.isValid()) {
            QHeaderView::paintSection(painter, rect, logical);
            return;
        }
        painter->save();
        painter->fillRect(rect, back.value<QBrush>());
        painter->setPen(palette().color(QPalette::Mid));
        // The border is inset by one pixel, so its right and bottom edges fall inside the section.
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->setPen(palette().color(QPalette::ButtonText));
        // The text is always centred, whatever alignment the header item carries.
        painter->drawText(rect, Qt::AlignCenter, model()->headerData(logical, orientation()).toString());
        painter->restore();
    }
};
} // namespace

frmEvaluar::frmEvaluar(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmEvaluar"));
    setWindowTitle(QStringLiteral("Evaluar"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The window can be resized and maximised, which is why the column widths follow resize
    // events.
    setSizeGripEnabled(true);
    resize(Twips(14400), Twips(8400));

    lblCabecera = new QLabel(this);
    lblCabecera->setObjectName(QStringLiteral("lblCabecera"));
    lblCabecera->setAutoFillBackground(true);
    QPalette pal = lblCabecera->palette();
    pal.setColor(QPalette::Window, SecondColor());
    lblCabecera->setPalette(pal);
    lblCabecera->setFixedHeight(Twips(400));
    QFont bold = lblCabecera->font();
    bold.setBold(true);
    lblCabecera->setFont(bold);

    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    // Enter, a double-click and Cambiar Nota all open the same mark dialog.
    OnEnter(mshDatos, [this] { CambiarNota(); });

    mshEstatistica = new Grid(this);
    mshEstatistica->setObjectName(QStringLiteral("mshEstatistica"));
    // No fixed column: column 0 is the IN count, painted as any cell.
    mshEstatistica->setFixedColumns(0);
    // The FlatHeader replaces the default header so that the band colours set in
    // FormatoEstatistica show.
    auto *header = new FlatHeader(Qt::Horizontal, mshEstatistica);
    mshEstatistica->setHorizontalHeader(header);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionsClickable(false);
    mshEstatistica->setFixedHeight(Twips(700));
    mshEstatistica->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mshEstatistica->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip is for display only: it takes no focus and no selection.
    mshEstatistica->setFocusPolicy(Qt::NoFocus);
    mshEstatistica->setSelectionMode(QAbstractItemView::NoSelection);

    cmdEvaluarNota = new PictureButton(QStringLiteral("cmdEvaluarNota"), QStringLiteral("Cambiar N&ota"),
                                       QStringLiteral("editar"), this);
    cmdBorrar = new PictureButton(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"), QStringLiteral("borrar"), this);
    cmdFichaAlumno = new PictureButton(QStringLiteral("cmdFichaAlumno"), QStringLiteral("&Ficha"),
                                       QStringLiteral("alumnos"), this);
    cmdInformes = new PictureButton(QStringLiteral("cmdInformes"), QStringLiteral("&Informes"),
                                    QStringLiteral("imprimir"), this);
    for (PictureButton *b : {cmdEvaluarNota, cmdBorrar, cmdFichaAlumno, cmdInformes})
        b->setFixedSize(Twips(1300), Twips(1000));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(330), Twips(120));
    v->setSpacing(Twips(80));
    v->addWidget(lblCabecera);
    v->addWidget(mshDatos, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(Twips(60));
    for (PictureButton *b : {cmdEvaluarNota, cmdBorrar, cmdFichaAlumno, cmdInformes})
        bottom->addWidget(b);
    bottom->addSpacing(Twips(120));
    bottom->addWidget(mshEstatistica, 1, Qt::AlignVCenter);
    v->addLayout(bottom);

    setTabOrder(mshDatos, cmdEvaluarNota);
    setTabOrder(cmdEvaluarNota, cmdBorrar);
    setTabOrder(cmdBorrar, cmdFichaAlumno);
    setTabOrder(cmdFichaAlumno, cmdInformes);

    // The column widths follow each grid's own size, known only once the
    // layout has placed it.
    mshDatos->installEventFilter(this);
    mshEstatistica->installEventFilter(this);

    connect(cmdEvaluarNota, &QAbstractButton::clicked, this, [this] { CambiarNota(); });
    connect(cmdBorrar, &QAbstractButton::clicked, this, [this] { Borrar(); });
    connect(cmdFichaAlumno, &QAbstractButton::clicked, this, [this] { Ficha(); });
    connect(cmdInformes, &QAbstractButton::clicked, this, [this] { Informes(); });
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this] { CambiarNota(); });
    connect(mshDatos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // With no students the grid holds one blank row, so there is nothing to sort.
        if (m_alumnos.isEmpty())
            return;
        OrdenarGrid(mshDatos, column);
        // Zebra stripes and row numbers belong to positions, so they are redone after the rows
        // move; the current cell goes back to the top.
        PintarFilas();
    });
}

void frmEvaluar::setHeader(const QString &text)
{
    lblCabecera->setText(text);
}

void frmEvaluar::activate()
{
    // Back from the mark dialog or the student record the window refreshes
    // the marks itself; back from the report it loads everything again.
    if (consumeEditTag())
        return;
    CargarTodo();
}

void frmEvaluar::CargarTodo()
{
    gColOrden = -1;
    // Redimensionar acts only on grids that already have their columns. A first load is sized by
    // the call at the end; this call covers grids built by an earlier load.
    Redimensionar();
    CargarAlumnos();
    CargarNotas();
    FormatearGrid();
    LlenarAlumnos();
    LlenarNotas();
    FormatoEstatistica();
    CalcularEstatistica();
    Redimensionar();
    if (!m_alumnos.isEmpty())
        mshDatos->setCurrentCellQuietly(0, cCodigo);
    mshDatos->InitMouseWheel();
}

void frmEvaluar::CargarAlumnos()
{
    ResultSet rs;
    // If the query fails, the result is an empty set, and the grid shows a single blank row.
    if (!RunDb(this, [&] { rs = Select(QString::fromLatin1(kAlumnosGrupoSql), {IdGrupo}); }))
        rs = ResultSet();
    m_alumnos = std::move(rs);
    // The keys are listed in load order, the order in which Ficha's student record moves through
    // them.
    m_cursor.keys.clear();
    for (const QVariantList &r : m_alumnos.rows)
        m_cursor.keys << r.at(0).toInt();
    m_cursor.moveFirst();
}

void frmEvaluar::CargarNotas()
{
    ResultSet rs;
    if (!RunDb(this, [&] { rs = Select(QString::fromLatin1(kNotasTareaSql), {IdTarea}); }))
        rs = ResultSet();
    m_notas = std::move(rs);
    m_notaDe.clear();
    // Example: if rows 2 and 5 both belong to student 7, row 5 is inserted first and row 2
    // replaces it.
    for (int i = m_notas.size() - 1; i >= 0; --i) // the first mark of a student wins
        m_notaDe.insert(m_notas.value(i, nIdAlu).toInt(), i);
}

void frmEvaluar::FormatearGrid()
{
    Grid *g = mshDatos;
    g->setUpdatesEnabled(false);
    g->setColumns(cCount);
    if (m_alumnos.isEmpty()) {
        // A blank header row and one empty row.
        g->setHeaders(QStringList(cCount, QString()));
        g->setDataRows(1);
        g->setUpdatesEnabled(true);
        return;
    }
    g->setHeaders({QString(), QStringLiteral("Código"), QStringLiteral("Alumno"), QStringLiteral("NOTA"),
                   QStringLiteral("Observaciones"), QString()});
    g->setDataRows(m_alumnos.size());
    // Width 0 hides the mark key; the widths of Alumno and Observaciones are replaced by
    // Redimensionar.
    const int widths[] = {500, 800, 4500, 1200, 5000, 0};
    const Qt::Alignment aligns[] = {Qt::AlignCenter, kRight, kLeft, Qt::AlignCenter, kLeft, kLeft};
    for (int c = 0; c < cCount; ++c) {
        g->setColumnWidthTwips(c, widths[c]);
        // Column 0 gets no alignment here.
        if (c > 0) {
            g->horizontalHeaderItem(c)->setTextAlignment(aligns[c]);
            for (int r = 0; r < g->rowCount(); ++r)
                g->setCellAlignment(r, c, aligns[c]);
        }
    }
    PintarFilas();
    g->setUpdatesEnabled(true);
}

void frmEvaluar::PintarFilas()
{
    Grid *g = mshDatos;
    g->setUpdatesEnabled(false);
    g->applyZebra();
    g->numberRows();
    QFont large = g->font();
    // The NOTA column is shown in 12-point type.
    large.setPointSize(12);
    for (int r = 0; r < g->rowCount(); ++r)
        g->setCellFont(r, cNota, large);
    g->setCurrentCellQuietly(0, cCodigo);
    g->setUpdatesEnabled(true);
}

void frmEvaluar::LlenarAlumnos()
{
    for (int r = 0; r < m_alumnos.size(); ++r) {
        mshDatos->setText(r, cCodigo, m_alumnos.value(r, 0).toString());
        // Names are shown in capitals.
        mshDatos->setText(r, cAlumno, m_alumnos.value(r, 1).toString().toUpper());
    }
}

void frmEvaluar::LlenarNotas()
{
    // m_numNotas counts the listed students that have a mark and is BandText's denominator; marks
    // of students who have left the group are not included.
    m_numNotas = 0;
    if (m_alumnos.isEmpty())
        return;
    Grid *g = mshDatos;
    g->setUpdatesEnabled(false);
    for (int r = 0; r < g->rowCount(); ++r) {
        // The grid's own key, so a sorted grid is filled right.
        const auto found = m_notaDe.constFind(CellKey(g->text(r, cCodigo)));
        QTableWidgetItem *number = g->item(r, 0);
        if (found == m_notaDe.constEnd()) {
            // No mark (any more): empty cells and the fixed-column colour.
            for (int c : {cNota, cObs, cIdNota})
                g->setText(r, c, QString());
            if (number)
                number->setData(Qt::BackgroundRole, QVariant());
            continue;
        }
        const int i = *found;
        const QVariant nota = m_notas.value(i, nNota);
        g->setText(r, cNota, FormatShort(nota));
        g->setText(r, cObs, PlainText(m_notas.value(i, nObs)));
        g->setText(r, cIdNota, m_notas.value(i, nId).toString());
        // Every refresh recolours the cell from its mark.
        const std::optional<Band> band = nota.isNull() ? std::nullopt : ColourBand(nota.toDouble(), ValorMaximo);
        if (band)
            g->setCellBackground(r, 0, BandColour(*band));
        else if (number)
            number->setData(Qt::BackgroundRole, QVariant());
        // Counts a row that has a mark even when it is empty or has no band.
        ++m_numNotas;
    }
    g->setUpdatesEnabled(true);
}

void frmEvaluar::FormatoEstatistica()
{
    Grid *s = mshEstatistica;
    s->setColumns(6);
    s->setColumnWidthTwips(0, 1000);
    s->setHeaders(BandNames() << QStringLiteral("Correción"));
    for (int c = 0; c < 6; ++c) {
        QTableWidgetItem *h = s->horizontalHeaderItem(c);
        h->setTextAlignment(Qt::AlignCenter);
        // Only the band columns get a colour; Correción keeps the default header.
        if (c < kBands)
            h->setBackground(BandColour(Band(c)));
    }
    s->setDataRows(1);
    for (int c = 0; c < 6; ++c)
        s->setCellAlignment(0, c, Qt::AlignCenter);
}

void frmEvaluar::CalcularEstatistica()
{
    std::array<int, kBands> counts{};
    for (const QVariantList &r : m_notas.rows) {
        // A mark without a value, or whose task type has no Max, is skipped.
        if (r.at(nNota).isNull() || r.at(nMax).isNull())
            continue;
        // Marks that fall in a gap, or scale to 0, are left out of every count.
        if (const std::optional<Band> b = CountBand(r.at(nNota).toDouble(), r.at(nMax).toDouble()))
            ++counts[int(*b)];
    }
    const int students = m_alumnos.size();
    for (int c = 0; c < kBands; ++c)
        mshEstatistica->setText(0, c, BandText(counts[c], m_numNotas, students));
    // Correción is every mark of the task, including those of students who have left, over the
    // number of listed students, for example "23/25".
    mshEstatistica->setText(0, 5, QStringLiteral("%1/%2").arg(m_notas.size()).arg(students));
}

void frmEvaluar::Redimensionar()
{
    const double width = mshDatos->viewport()->width() * 15.0;
    if (mshDatos->columnCount() == cCount && !m_alumnos.isEmpty()) {
        // Alumno takes 35% and Observaciones 40% of the viewport, at least 15. Example: 800 pixels
        // is 12000 twips, so Alumno gets 4200 and Observaciones 4800.
        mshDatos->setColumnWidthTwips(cAlumno, std::max(15, int(std::lround(width * 0.35))));
        mshDatos->setColumnWidthTwips(cObs, std::max(15, int(std::lround(width * 0.40))));
    }
    if (mshEstatistica->columnCount() == 6) {
        // Example: a 600-pixel viewport gives 9000 / 6 - 25 = 1475; each band gets 1575 and
        // Correción 975, which together come to 8850.
        const int c = mshEstatistica->viewport()->width() * 15 / 6 - 25;
        for (int i = 0; i < kBands; ++i)
            mshEstatistica->setColumnWidthTwips(i, std::max(15, c + 100));
        mshEstatistica->setColumnWidthTwips(5, std::max(15, c - 500));
    }
}

void frmEvaluar::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Redimensionar();
}

bool frmEvaluar::eventFilter(QObject *watched, QEvent *event)
{
    // Catches resizes of either grid that the layout makes without the window itself changing
    // size.
    if (event->type() == QEvent::Resize && (watched == mshDatos || watched == mshEstatistica))
        Redimensionar();
    return Form::eventFilter(watched, event);
}

int frmEvaluar::selectedRow() const
{
    if (m_alumnos.isEmpty())
        return -1;
    const int row = mshDatos->currentRow();
    // With no current row, the first row is used.
    return row >= 0 && row < mshDatos->rowCount() ? row : 0;
}

void frmEvaluar::RefrescarNotas()
{
    CargarNotas();
    LlenarNotas();
    CalcularEstatistica();
    // Clamped into the grid's rows; with an empty grid it is row 0.
    const int row = std::clamp(gFila, 0, std::max(0, mshDatos->rowCount() - 1));
    mshDatos->setCurrentCellQuietly(row, cCodigo);
    if (QTableWidgetItem *it = mshDatos->item(row, cCodigo))
        mshDatos->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

void frmEvaluar::CambiarNota()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The tag is set before the modal, so the activation that follows refreshes through
    // RefrescarNotas instead of loading everything again.
    tag = QStringLiteral("A");
    setCursor(Qt::WaitCursor);
    gFila = row;
    {
        frmEvaluarNota dlg(this);
        dlg.DesTarea = lblCabecera->text();
        dlg.IdTarea = IdTarea;
        dlg.IdAlu = CellKey(mshDatos->text(row, cCodigo));
        // A number in the cell means a stored mark, so its key and value are passed on; otherwise
        // IdNota is -1.
        if (const std::optional<double> nota = ParseDecimal(mshDatos->text(row, cNota))) {
            dlg.IdNota = CellKey(mshDatos->text(row, cIdNota));
            dlg.Nota = float(*nota);
        } else {
            dlg.IdNota = -1;
        }
        dlg.Obs = mshDatos->text(row, cObs);
        dlg.setWindowTitle(mshDatos->text(row, cAlumno));
        OpenModal(this, &dlg);
    }
    RefrescarNotas();
    gFila = 0;
    unsetCursor();
}

void frmEvaluar::Borrar()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // A student without a mark has nothing to delete: no question either.
    const int idNota = CellKey(mshDatos->text(row, cIdNota));
    // Tests the cell's text rather than idNota, which would also be 0 for text that is not a
    // number.
    if (mshDatos->text(row, cIdNota).trimmed().isEmpty())
        return;
    if (!AskYesNo(this, QStringLiteral("Esta seguro de eliminar la nota de \r\n") + mshDatos->text(row, cAlumno)))
        return;
    gFila = row;
    // On success the grid is rebuilt in surname order, so any header sort is lost; on failure the
    // grid stays as it was.
    if (RunDb(this, [idNota] { BorrarNota(idNota); })) {
        // Rebuilt in surname order with fresh counts.
        CargarAlumnos();
        CargarNotas();
        FormatearGrid();
        LlenarAlumnos();
        LlenarNotas();
        CalcularEstatistica();
        Redimensionar();
        if (!m_alumnos.isEmpty())
            mshDatos->setCurrentCellQuietly(std::clamp(gFila, 0, mshDatos->rowCount() - 1), cCodigo);
    }
    gFila = 0;
}

void frmEvaluar::Ficha()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    gFila = row;
    setCursor(Qt::WaitCursor);
    tag = QStringLiteral("A");
    {
        frmAlumnosFicha record(this);
        record.Estado = 2;
        record.Id = CellKey(mshDatos->text(row, cCodigo));
        // The cursor is moved to the first key before the record receives a pointer to it;
        // m_cursor outlives the modal.
        m_cursor.moveFirst();
        record.rcAlumnos = &m_cursor;
        record.setWindowTitle(QStringLiteral("Consultando ") + mshDatos->text(row, cAlumno).toUpper());
        OpenModal(this, &record);
    }
    // The record can change this task's marks.
    RefrescarNotas();
    gFila = 0;
    unsetCursor();
}

void frmEvaluar::Informes()
{
    frmInforme report(this);
    report.Titulo = lblCabecera->text();
    report.Tipo = QStringLiteral("NotasTarea");
    report.Filtro = QStringLiteral("{tblNotas.IdTarea} = ") + QString::number(IdTarea);
    // The strip's texts are copied as shown, including "-" for empty bands and the percentages.
    report.notaIN = mshEstatistica->text(0, 0);
    report.notaSF = mshEstatistica->text(0, 1);
    report.notaBE = mshEstatistica->text(0, 2);
    report.notaNT = mshEstatistica->text(0, 3);
    report.notaSB = mshEstatistica->text(0, 4);
    // No tag: the activation afterwards loads everything again.
    OpenModal(this, &report);
}
