/*
 * Builds and drives the class-diary list window: filter combos and a text box above a grid of
 * entries. On first activation it fills the group and subject combos, then Filtrar runs
 * AbrirDiario, which puts the query's rows in m_rs, and FormatearGrid, which writes every cell
 * from m_rs, bands rows by day and merges equal runs, before IrAHoy scrolls to today. The edit,
 * delete and progress handlers store their 1-based row in m_fila, do their dialog or database
 * work, reload and reformat, then make a row near it current again. onCurrentCell keeps one
 * description or progress cell white on black and gives it back its own brushes when the current
 * cell leaves it.
 */
#include "diary/frmDiarioClase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "data/Clock.h"
#include "data/Groups.h"
#include "data/Numbers.h"
#include "diary/Diary.h"
#include "diary/frmDiarioClaseFicha.h"
#include "diary/frmDiarioCreaSemana.h"
#include "diary/frmHorarios.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/OnEnter.h"
#include "ui/PictureButton.h"

namespace {
// Index 0 of each filter combo; AbrirDiario treats index 0 as no filter and never compares these
// texts.
const QString kTodos = QStringLiteral("TODOS");
const QString kTodas = QStringLiteral("TODAS");

// A colour number less 1500 (the whole number, not per channel), wrapped
// into 24 bits when it goes below 0.
qint64 TodayBand(qint64 color)
{
    const qint64 n = color - 1500;
    // Example: a colour number of 1000 gives -500, which wraps to 16776716.
    return n < 0 ? n + 16777216 : n;
}

// "0%" .. "100%" back to 0..4; -1 for any other text.
int LevelOf(const QString &text)
{
    // The position in this list is the stored progress level, so "50%" gives 2; FormatearGrid
    // writes these texts as the level times 25.
    static const QStringList levels = {QStringLiteral("0%"), QStringLiteral("25%"), QStringLiteral("50%"),
                                       QStringLiteral("75%"), QStringLiteral("100%")};
    return int(levels.indexOf(text));
}
} // namespace

frmDiarioClase::frmDiarioClase(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmDiarioClase"));
    setWindowTitle(QStringLiteral("Diario de Clase"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    resize(Twips(15000), Twips(8400));

    // Every toolbar button is made square at 1000 by 1000 twips; the week button is widened
    // afterwards.
    auto button = [this](const char *name, const char *caption, const char *icon) {
        auto *b = new PictureButton(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(icon), this);
        b->setFixedSize(Twips(1000), Twips(1000));
        return b;
    };
    cmdNovo = button("cmdNovo", "&Nuevo", "nuevo");
    cmdEditar = button("cmdEditar", "&Editar", "editar");
    cmdBorrar = button("cmdBorrar", "&Borrar", "borrar");
    cmdHorario = button("cmdHorario", "&Horario", "horario");
    cmdNovaSemana = button("cmdNovaSemana", "Crea &Semana", "diario");
    cmdFiltrar = button("cmdFiltrar", "&Filtrar", "filtrar");
    cmdNovaSemana->setFixedWidth(Twips(1400)); // room for its longer caption

    cmbGrupo = new QComboBox(this);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    cmbGrupo->setMinimumWidth(Twips(2400));
    cmbMateria = new QComboBox(this);
    cmbMateria->setObjectName(QStringLiteral("cmbMateria"));
    cmbMateria->setMinimumWidth(Twips(2400));
    txtFiltro = new QLineEdit(this);
    txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    SetEnterKeepsKey(txtFiltro);
    chkPen = new QCheckBox(QStringLiteral("Pendiente"), this);
    chkPen->setObjectName(QStringLiteral("chkPen"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));

    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    // The bands and the white-on-black cell are the only marks: Qt's
    // selection would cover the bands and mark the merged columns.
    mshDatos->setSelectionMode(QAbstractItemView::NoSelection);
    // Two lines in every row: the day and its weekday.
    mshDatos->verticalHeader()->setDefaultSectionSize(2 * mshDatos->fontMetrics().lineSpacing() + 8);
    // Base is the grid's background, so the area below the last row shows SecondColor, the colour
    // the subject and group cells get too.
    QPalette pal = mshDatos->palette();
    pal.setColor(QPalette::Base, SecondColor());
    mshDatos->setPalette(pal);
    // The filter sees the grid's key presses so "+" and "-" can step the progress column; see
    // eventFilter.
    mshDatos->installEventFilter(this);

    auto labelled = [this](const char *caption, QWidget *field) {
        auto *box = new QVBoxLayout;
        box->setSpacing(0);
        box->addWidget(new QLabel(QString::fromUtf8(caption), this));
        box->addWidget(field);
        return box;
    };
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    v->setSpacing(Twips(80));
    auto *top = new QHBoxLayout;
    top->setSpacing(Twips(80));
    for (PictureButton *b : {cmdNovo, cmdEditar, cmdBorrar, cmdHorario, cmdNovaSemana})
        top->addWidget(b, 0, Qt::AlignTop);
    top->addSpacing(Twips(200));
    auto *filters = new QVBoxLayout;
    auto *row = new QHBoxLayout;
    row->addLayout(labelled("Grupo", cmbGrupo));
    row->addLayout(labelled("Materia", cmbMateria));
    row->addLayout(labelled("Filtrar texto", txtFiltro), 1);
    row->addWidget(chkPen, 0, Qt::AlignBottom);
    filters->addLayout(row);
    filters->addWidget(lblInfo);
    top->addLayout(filters, 1);
    top->addWidget(cmdFiltrar, 0, Qt::AlignTop);
    v->addLayout(top);
    v->addWidget(mshDatos, 1);

    setTabOrder(cmbGrupo, cmbMateria);
    setTabOrder(cmbMateria, txtFiltro);
    setTabOrder(txtFiltro, chkPen);
    setTabOrder(chkPen, cmdFiltrar);
    setTabOrder(cmdFiltrar, mshDatos);
    setTabOrder(mshDatos, cmdNovo);
    setTabOrder(cmdNovo, cmdEditar);
    setTabOrder(cmdEditar, cmdBorrar);
    setTabOrder(cmdBorrar, cmdHorario);
    setTabOrder(cmdHorario, cmdNovaSemana);

    // Enter in the group combo acts as Tab, moving on to the subject combo in the tab order above.
    OnEnter(cmbGrupo, [] { PulsarTecla(Qt::Key_Tab); });
    connect(txtFiltro, &QLineEdit::returnPressed, this, [this] { Filtrar(); });
    connect(chkPen, &QCheckBox::clicked, this, [this] { Filtrar(); });
    connect(cmdFiltrar, &QAbstractButton::clicked, this, [this] { Filtrar(); });
    connect(cmdNovo, &QAbstractButton::clicked, this, [this] { Nuevo(); });
    connect(cmdEditar, &QAbstractButton::clicked, this, [this] { Editar(); });
    connect(cmdBorrar, &QAbstractButton::clicked, this, [this] { Borrar(); });
    connect(cmdHorario, &QAbstractButton::clicked, this, [this] { Horario(); });
    connect(cmdNovaSemana, &QAbstractButton::clicked, this, [this] { CreaSemana(); });
    // Double-click opens the edit only from the description column onwards; the day, subject and
    // group cells, which may be merged, do nothing.
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column >= cDes)
            Editar();
    });
    connect(mshDatos, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { onCurrentCell(row, column); });
    // Esc opens the timetable.
    setCancelButton(cmdHorario);
}

void frmDiarioClase::activate()
{
    // First activation only: sets up the wheel, sizes the columns, fills both combos in one
    // database run and loads the list. Filtrar runs whatever that RunDb call returns.
    if (!m_loaded) {
        m_loaded = true;
        mshDatos->InitMouseWheel();
        Redimensionar();
        RunDb(this, [this] {
            CargarGrupos();
            CargarMaterias();
        });
        Filtrar();
    }
    // Coming back from a child only moves the focus.
    if (m_rs.isEmpty())
        cmbGrupo->setFocus();
    else
        mshDatos->setFocus();
}

void frmDiarioClase::CargarGrupos()
{
    // m_grupos is loaded from the same query as the combo, so AbrirDiario can turn the shown label
    // back into the group key it filters by.
    m_grupos.load(ListaGruposSql());
    cmbGrupo->clear();
    cmbGrupo->addItem(kTodos);
    const ResultSet rs = Select(ListaGruposSql());
    for (const QVariantList &r : rs.rows)
        cmbGrupo->addItem(PlainText(r.at(1)));
    cmbGrupo->setCurrentIndex(0);
}

void frmDiarioClase::CargarMaterias()
{
    cmbMateria->clear();
    cmbMateria->addItem(kTodas);
    // Ordered by Id here; only the chosen subject's text goes to the filter, not its key.
    const ResultSet rs = Select(QStringLiteral("SELECT Id, Des FROM tblMaterias ORDER BY Id"));
    for (const QVariantList &r : rs.rows)
        cmbMateria->addItem(PlainText(r.at(1)));
    cmbMateria->setCurrentIndex(0);
}

bool frmDiarioClase::AbrirDiario()
{
    DiaryFilter f;
    f.text = txtFiltro->text();
    if (cmbGrupo->currentIndex() > 0)
        f.group = m_grupos.keyOf(cmbGrupo->currentText());
    if (cmbMateria->currentIndex() > 0)
        f.subject = cmbMateria->currentText();
    f.pending = chkPen->isChecked();
    ResultSet rs;
    // The query fills a local result, so m_rs and the grid built from it stay as they were when
    // RunDb reports a failure.
    if (!RunDb(this, [&] { rs = ListaDiario(f); }))
        return false;
    m_rs = std::move(rs);
    lblInfo->setText(QStringLiteral("Se han encontrado %1 apuntes").arg(m_rs.size()));
    return true;
}

void frmDiarioClase::VaciarGrid()
{
    // The stored highlight is forgotten with the grid, so onCurrentCell never writes the saved
    // brushes into a later grid.
    m_hlRow = -1;
    mshDatos->clearSpans();
    mshDatos->setColumns(0);
}

void frmDiarioClase::FormatearGrid()
{
    // Updates stay off while every cell, span and width is rebuilt, and come back on at the end.
    mshDatos->setUpdatesEnabled(false);
    // Nothing of the old grid is given back its colours.
    m_hlRow = -1;
    mshDatos->clearSpans();
    mshDatos->setColumns(cCount);
    mshDatos->setHeaders({QString(), QStringLiteral("Fecha"), QStringLiteral("Materia"), QStringLiteral("Grupo"),
                          QStringLiteral("Descripción"), QStringLiteral("Listo"), QString(), QString(), QString()});
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    for (int c = cFecha; c <= cDes; ++c)
        mshDatos->horizontalHeaderItem(c)->setTextAlignment(left);
    mshDatos->horizontalHeaderItem(cListo)->setTextAlignment(Qt::AlignCenter);

    const int rows = m_rs.size();
    // Column 1's text of every row, and the band each row is painted with:
    // a row whose day text differs from the row above starts a new band.
    QStringList fechas;
    fechas.reserve(rows);
    for (const QVariantList &r : m_rs.rows) {
        const QDate d = QDate::fromString(r.at(dDia).toString(), Qt::ISODate);
        // An invalid or empty day still gets the "\n" text, so all such rows count as one day for
        // the banding and merging below.
        fechas << (d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('\n') + WeekdayName(d)
                               : QStringLiteral("\n"));
    }
    const qint64 color = NumberFromColor(FocusColor());
    const qint64 todayColor = TodayBand(color);
    const QString today = Today().toString(QStringLiteral("dd/MM/yyyy"));
    QList<QColor> bands;
    bands.reserve(rows);
    // The first row is always white; each change of day text flips between white and the focus
    // colour, or between white and the today colour when the new day is today. Example: days A, A,
    // B, today give white, white, focus colour, today colour.
    qint64 band = 0xFFFFFF;
    for (int r = 0; r < rows; ++r) {
        if (r > 0 && fechas.at(r) != fechas.at(r - 1)) {
            if (fechas.at(r).left(10) == today)
                band = band == todayColor ? 0xFFFFFF : todayColor;
            else
                band = band == color ? 0xFFFFFF : color;
        }
        bands << ColorFromNumber(band);
    }

    QFont small = mshDatos->font();
    small.setPointSize(9);
    const QColor second = SecondColor();
    // Column 0 returns before alignment and colours are set, so the row number keeps the grid's
    // defaults; subject and group take SecondColor instead of the band, and the description,
    // progress and key cells use the 9-point font.
    mshDatos->fillCells(rows, cCount, [&](int r, int c, QTableWidgetItem *cell) {
        const QVariantList &data = m_rs.rows.at(r);
        switch (c) {
        case 0:
            cell->setText(QString::number(r + 1));
            return;
        case cFecha: cell->setText(fechas.at(r)); break;
        case cMateria: cell->setText(PlainText(data.at(dMateria))); break;
        case cGrupo: cell->setText(PlainText(data.at(dGrupo))); break;
        case cDes: cell->setText(PlainText(data.at(dDes))); break;
        // The stored level times 25: level 3 shows "75%", the text LevelOf reads back.
        case cListo: cell->setText(QString::number(data.at(dListo).toInt() * 25) + QLatin1Char('%')); break;
        case cId: cell->setText(PlainText(data.at(dId))); break;
        case cIdGrupo: cell->setText(PlainText(data.at(dIdGrupo))); break;
        case cIdMat: cell->setText(PlainText(data.at(dIdMat))); break;
        }
        cell->setTextAlignment(c == cListo ? Qt::Alignment(Qt::AlignCenter) : left);
        if (c == cMateria || c == cGrupo) {
            cell->setBackground(second);
        } else {
            cell->setBackground(bands.at(r));
            if (c >= cDes)
                cell->setFont(small);
        }
    });

    // Runs of equal texts in the day, subject and group columns, each column
    // on its own, show as one tall cell.
    for (int c : {cFecha, cMateria, cGrupo}) {
        int start = 0;
        // r runs one past the last row so the final run is closed too. Example: X, X, Y gives a
        // two-row span from row 0 and no span for Y.
        for (int r = 1; r <= rows; ++r) {
            if (r < rows && mshDatos->text(r, c) == mshDatos->text(start, c))
                continue;
            if (r - start > 1)
                mshDatos->setSpan(start, c, r - start, 1);
            start = r;
        }
    }
    // The key columns are zero wide but still filled: the handlers read the entry Id from cId.
    for (int c : {cId, cIdGrupo, cIdMat})
        mshDatos->setColumnWidthTwips(c, 0);
    // Column 0 and the shown columns get their widths from the grid's current width; the hidden
    // keys keep the zero set above.
    Redimensionar();
    // When this changes the current cell, onCurrentCell runs, but cFecha lies before cDes, so
    // nothing is highlighted.
    if (rows > 0)
        mshDatos->setCurrentCell(0, cFecha);
    mshDatos->setUpdatesEnabled(true);
}

void frmDiarioClase::IrAHoy()
{
    const QDate today = Today();
    for (int r = 0; r < mshDatos->rowCount(); ++r) {
        // The day cell is "dd/MM/yyyy", a newline and the weekday, so its first 10 characters are
        // the date.
        const QDate d = ParseDate(mshDatos->text(r, cFecha).left(10));
        if (d.isValid() && d == today) {
            // The items are laid out before the scroll bar is set to the row index; nothing
            // scrolls when no row has today's date.
            mshDatos->doItemsLayout();
            mshDatos->verticalScrollBar()->setValue(r);
            return;
        }
    }
}

void frmDiarioClase::Filtrar()
{
    // A failed query leaves the grid as it is; an empty result clears it to no columns, which also
    // makes Redimensionar do nothing.
    if (!AbrirDiario())
        return;
    if (m_rs.isEmpty()) {
        VaciarGrid();
        return;
    }
    FormatearGrid();
    IrAHoy();
}

void frmDiarioClase::Redimensionar()
{
    // Without all cCount columns, before the first load or after VaciarGrid, there is nothing to
    // size.
    if (mshDatos->columnCount() < cCount)
        return;
    // The shares add up to 0.90 of the scaled width, with column 0 fixed at 500. Example: a
    // 1000-pixel grid scales to 15000, giving cDes 7500 and cListo 750.
    const double width = mshDatos->width() * 15.0;
    mshDatos->setColumnWidthTwips(0, 500);
    const struct { int col; double share; } shares[] = {
        {cFecha, 0.10}, {cMateria, 0.15}, {cGrupo, 0.10}, {cDes, 0.50}, {cListo, 0.05}};
    for (const auto &s : shares)
        mshDatos->setColumnWidthTwips(s.col, int(std::lround(width * s.share)));
}

void frmDiarioClase::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Redimensionar();
}

void frmDiarioClase::onCurrentCell(int row, int column)
{
    // The previous highlight gets its own brushes back first, whatever the new cell is.
    if (m_hlRow >= 0) {
        if (QTableWidgetItem *it = mshDatos->item(m_hlRow, m_hlCol)) {
            it->setBackground(m_hlBack);
            it->setForeground(m_hlFore);
        }
        m_hlRow = -1;
    }
    // Only the description, progress and hidden columns are highlighted; a move to the day,
    // subject or group columns, or to no row, leaves nothing marked.
    if (row < 0 || column < cDes)
        return;
    QTableWidgetItem *it = mshDatos->item(row, column);
    if (!it)
        return;
    m_hlRow = row;
    m_hlCol = column;
    // The brushes are saved before painting, so the restore above puts back the cell's band colour
    // and foreground.
    m_hlBack = it->background();
    m_hlFore = it->foreground();
    it->setBackground(QColor(0, 0, 0));
    it->setForeground(White());
}

int frmDiarioClase::listRow() const
{
    const int row = mshDatos->currentRow();
    // The current row counts only while m_rs holds entries and the row lies inside the grid.
    return m_rs.isEmpty() || row < 0 || row >= mshDatos->rowCount() ? -1 : row;
}

bool frmDiarioClase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mshDatos && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The keys are consumed only on the progress column; elsewhere they go on to the base
        // filter.
        if ((key == Qt::Key_Plus || key == Qt::Key_Minus) && mshDatos->currentColumn() == cListo) {
            CambiarListo(key == Qt::Key_Plus);
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void frmDiarioClase::CambiarListo(bool up)
{
    const int row = listRow();
    if (row < 0)
        return;
    // m_fila keeps the 1-based row so the same row can be made current after the reload.
    m_fila = row + 1;
    const int level = LevelOf(mshDatos->text(row, cListo));
    if (level < 0)
        return;
    // Clamped to 0..4: "100%" with "+" stays at level 4 and is still written.
    const int next = std::clamp(level + (up ? 1 : -1), 0, 4);
    const int id = mshDatos->text(row, cId).toInt();
    if (!RunDb(this, [&] { CambiarListoDiario(id, next); }))
        return;
    // After the reload the same row index is made current in cListo, clamped to the last row, so
    // repeated key presses keep stepping the same row.
    if (AbrirDiario())
        FormatearGrid();
    const int rows = mshDatos->rowCount();
    if (rows > 0)
        mshDatos->setCurrentCell(std::min(m_fila - 1, rows - 1), cListo);
    m_fila = 0;
}

void frmDiarioClase::Nuevo()
{
    setCursor(Qt::WaitCursor);
    {
        // The record lives in its own block, so it is destroyed before the list is reloaded.
        frmDiarioClaseFicha record(this);
        record.Estado = RecordForm::Nuevo;
        const int row = listRow();
        // The current row's group and subject texts become the new record's defaults; its activate
        // looks them up in its own combos.
        if (row >= 0) {
            record.grupoLista = mshDatos->text(row, cGrupo);
            record.materiaLista = mshDatos->text(row, cMateria);
        }
        record.setWindowTitle(QStringLiteral("Nuevo apunte de diario"));
        OpenModal(this, &record);
    }
    // The new entry's row is not looked for: FormatearGrid leaves row 0 current and the list is
    // not scrolled to today.
    if (AbrirDiario()) {
        if (m_rs.isEmpty())
            VaciarGrid();
        else
            FormatearGrid();
    }
    unsetCursor();
}

void frmDiarioClase::Editar()
{
    const int row = listRow();
    if (row < 0)
        return;
    bool number = false;
    const int id = mshDatos->text(row, cId).toInt(&number);
    // A key that does not parse as a number opens nothing.
    if (!number)
        return;
    setCursor(Qt::WaitCursor);
    m_fila = row + 1;
    {
        frmDiarioClaseFicha record(this);
        record.Estado = RecordForm::Modificar;
        record.Id = id;
        // As typed, not in capitals: the start of the description.
        record.setWindowTitle(QStringLiteral("Modificando ") + m_rs.value(row, dDes).toString().left(15)
                              + QStringLiteral(" ..."));
        OpenModal(this, &record);
    }
    if (AbrirDiario()) {
        if (m_rs.isEmpty()) {
            VaciarGrid();
        } else {
            FormatearGrid();
            // Row 1 when the edited row is gone.
            const int back = m_fila >= 1 && m_fila <= mshDatos->rowCount() ? m_fila - 1 : 0;
            mshDatos->setCurrentCell(back, cDes);
        }
    }
    m_fila = 0;
    unsetCursor();
}

void frmDiarioClase::Borrar()
{
    const int row = listRow();
    if (row < 0)
        return;
    m_fila = row + 1;
    // The day cell puts its weekday on a second line of the question.
    const QString question = QStringLiteral("Eliminar el apunte del ") + mshDatos->text(row, cFecha)
                             + QStringLiteral("\nde ") + mshDatos->text(row, cMateria);
    if (!AskYesNo(this, question)) {
        m_fila = 0;
        return;
    }
    const int id = mshDatos->text(row, cId).toInt();
    // The list is reloaded only when the delete succeeded.
    if (RunDb(this, [id] { Execute(QStringLiteral("DELETE FROM tblDiarioClase WHERE Id = ?"), {id}); })
        && AbrirDiario()) {
        if (m_rs.isEmpty()) {
            VaciarGrid();
        } else {
            FormatearGrid();
            // The row above the deleted one becomes current, clamped to the grid: deleting row
            // index 3 (m_fila 4) selects row 2, and deleting row 0 selects row 0.
            mshDatos->setCurrentCell(std::min(std::max(m_fila - 2, 0), mshDatos->rowCount() - 1), cFecha);
        }
    }
    m_fila = 0;
}

void frmDiarioClase::Horario()
{
    // The list is kept as it is: nothing is reloaded afterwards.
    frmHorarios horario(this);
    OpenModal(this, &horario);
}

void frmDiarioClase::CreaSemana()
{
    // A new week shows at the next "&Filtrar".
    frmDiarioCreaSemana semana(this);
    OpenModal(this, &semana);
}
