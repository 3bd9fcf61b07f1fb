/*
 * Shows the task types in the left grid. On the right it shows the weights stored for the current
 * type under the subject and group picked in the two combo boxes. claves reads those three keys
 * together for filtering, loading and adding weights. Types and weights are edited in modal record
 * windows. editar keeps the row in gFila to show it again after the reload, and sets tag so that
 * the next activation only refilters the weights. Resizing the window sets the layout's column
 * stretches, and each grid's own resize sets its column widths.
 */
#include "masterdata/frmTareasTipos.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <cmath>

#include "base/Globals.h"
#include "data/Database.h"
#include "ui/CatalogRecord.h"
#include "masterdata/frmTareasTiposFicha.h"
#include "masterdata/frmTareasTiposValores.h"
#include "ui/Colors.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
void alignColumn(Grid *grid, int column, Qt::Alignment alignment)
{
    grid->setColumnAlignment(column, alignment);
    // A grid with no header item there aligns only its cells.
    if (QTableWidgetItem *header = grid->horizontalHeaderItem(column))
        header->setTextAlignment(alignment);
}

// The key in that column of the grid's current row; nothing when the grid
// has no data row (no columns either, once emptied) or the cell holds none.
std::optional<int> KeyOfCurrentRow(const Grid *grid, int column)
{
    // The column check matters once a grid has been emptied to no columns. Cell text that is not
    // an integer, such as an empty cell, gives nothing.
    const int row = grid->currentRow();
    if (row < 0 || column >= grid->columnCount())
        return std::nullopt;
    bool ok = false;
    const int key = grid->text(row, column).toInt(&ok);
    return ok ? std::optional<int>(key) : std::nullopt;
}

int proportion(double share, int width)
{
    // Rounds to the nearest pixel, with halves going away from zero: 0.25 of 1002 is 250.5, which
    // gives 251.
    return int(std::lround(share * width));
}

// Makes `row` current from code, puts it at the top of the grid and selects
// it from `column`.
void showRowAtTop(Grid *grid, int row, int column)
{
    // Rows outside the grid are ignored, as when the reloaded grid has fewer rows than before.
    if (row < 0 || row >= grid->rowCount())
        return;
    grid->setCurrentCellQuietly(row, column);
    if (QTableWidgetItem *it = grid->item(row, column))
        grid->scrollToItem(it, QAbstractItemView::PositionAtTop);
}
} // namespace

frmTareasTipos::frmTareasTipos(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTareasTipos"));
    setWindowTitle(QStringLiteral("Tipos de Tareas"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setSizeGripEnabled(true);

    cmdNovo = new PictureButton(QStringLiteral("cmdNovo"), QStringLiteral("&Nuevo"), QStringLiteral("nuevo"), this);
    cmdEditar = new PictureButton(QStringLiteral("cmdEditar"), QStringLiteral("&Editar"), QStringLiteral("editar"), this);
    cmdBorrar = new PictureButton(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"), QStringLiteral("borrar"), this);
    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    mshDatos->InitMouseWheel();
    mshValor = new Grid(this);
    mshValor->setObjectName(QStringLiteral("mshValor"));
    lblValoracion = new QLabel(QStringLiteral("% VALORACIÓN"), this);
    lblValoracion->setObjectName(QStringLiteral("lblValoracion"));
    lblValoracion->setAlignment(Qt::AlignCenter);
    lblValoracion->setFixedHeight(Twips(375));
    {
        QFont f = lblValoracion->font();
        f.setBold(true);
        lblValoracion->setFont(f);
    }
    cmdBorrarValor = new PictureButton(QStringLiteral("cmdBorrarValor"), QStringLiteral("&Borrar"), QStringLiteral("borrar"), this);
    cmdEditarValor = new PictureButton(QStringLiteral("cmdEditarValor"), QStringLiteral("&Editar"), QStringLiteral("editar"), this);
    cmdNovoValor = new PictureButton(QStringLiteral("cmdNovoValor"), QStringLiteral("&Nuevo"), QStringLiteral("nuevo"), this);
    cmbGrupo = new QComboBox(this);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    cmbMateria = new QComboBox(this);
    cmbMateria->setObjectName(QStringLiteral("cmbMateria"));
    lblMateria = new QLabel(QStringLiteral("Materia"), this);
    lblMateria->setObjectName(QStringLiteral("lblMateria"));
    lblGrupo = new QLabel(QStringLiteral("Grupo"), this);
    lblGrupo->setObjectName(QStringLiteral("lblGrupo"));
    cmdFiltrarValor = new PictureButton(QStringLiteral("cmdFiltrarValor"), QStringLiteral("&Filtrar"), QStringLiteral("filtrar"), this);

    // Left: the types and their buttons; right: the weights side. The two
    // grids share the width about 70 to 28 and end at the same height.
    auto *left = new QHBoxLayout;
    left->setSpacing(0);
    left->addWidget(cmdNovo);
    left->addWidget(cmdEditar);
    left->addWidget(cmdBorrar);
    left->addStretch();
    auto *right = new QHBoxLayout;
    right->setSpacing(0);
    right->addWidget(cmdNovoValor);
    right->addWidget(cmdEditarValor);
    right->addWidget(cmdBorrarValor);
    right->addWidget(cmdFiltrarValor);
    right->addStretch();

    // Rows at the designed heights: the buttons, then on the right the
    // subject, the group and the heading above the weights grid.
    auto *layout = new QGridLayout(this);
    m_layout = layout;
    layout->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    layout->setHorizontalSpacing(Twips(50) + 1);
    layout->setVerticalSpacing(0);
    layout->addLayout(left, 0, 0, Qt::AlignTop);
    layout->addWidget(mshDatos, 1, 0, 6, 1);
    layout->addLayout(right, 0, 1, Qt::AlignTop);
    layout->addWidget(lblMateria, 1, 1, Qt::AlignTop);
    layout->addWidget(cmbMateria, 2, 1, Qt::AlignTop);
    layout->addWidget(lblGrupo, 3, 1, Qt::AlignTop);
    layout->addWidget(cmbGrupo, 4, 1, Qt::AlignTop);
    layout->addWidget(lblValoracion, 5, 1, Qt::AlignTop);
    layout->addWidget(mshValor, 6, 1);
    // What the grids leave of the width stays empty at the right edge.
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    // The minimum heights are the gaps between the designed row tops: 1080, 240, 480, 240, 480 and
    // 360 twips for rows 0 to 5.
    const int rowTops[] = {120, 1200, 1440, 1920, 2160, 2640, 3000};
    for (int r = 0; r < 6; ++r)
        layout->setRowMinimumHeight(r, Twips(rowTops[r + 1] - rowTops[r]));
    // Only row 6 stretches. The types grid spans rows 1 to 6 and the weights grid sits in row 6,
    // so both grids take the extra height.
    layout->setRowStretch(6, 1);

    setTabOrder(cmdNovo, cmdEditar);
    setTabOrder(cmdEditar, cmdBorrar);
    setTabOrder(cmdBorrar, mshDatos);
    setTabOrder(mshDatos, mshValor);
    setTabOrder(mshValor, cmdBorrarValor);
    setTabOrder(cmdBorrarValor, cmdEditarValor);
    setTabOrder(cmdEditarValor, cmdNovoValor);
    setTabOrder(cmdNovoValor, cmbGrupo);
    setTabOrder(cmbGrupo, cmbMateria);
    setTabOrder(cmbMateria, cmdFiltrarValor);
    // The window opens with the focus on the first control of that order.
    cmdNovo->setFocus();

    // The filters let each grid's own resize set its column widths.
    mshDatos->installEventFilter(this);
    mshValor->installEventFilter(this);

    // The weights follow the user's moves in the types grid only; the rows
    // the code makes current while it loads leave them alone.
    connect(mshDatos, &Grid::userMoved, this, [this] { CargarValores(); });
    connect(cmdFiltrarValor, &QAbstractButton::clicked, this, &frmTareasTipos::filtrar);
    connect(cmdNovo, &QAbstractButton::clicked, this, &frmTareasTipos::nuevoTipo);
    connect(cmdEditar, &QAbstractButton::clicked, this, &frmTareasTipos::editarTipo);
    connect(cmdBorrar, &QAbstractButton::clicked, this, &frmTareasTipos::borrarTipo);
    connect(cmdNovoValor, &QAbstractButton::clicked, this, &frmTareasTipos::nuevoValor);
    connect(cmdEditarValor, &QAbstractButton::clicked, this, &frmTareasTipos::editarValor);
    connect(cmdBorrarValor, &QAbstractButton::clicked, this, &frmTareasTipos::borrarValor);

    resize(Twips(14376), Twips(7920));
    CentreOnScreen(this);
}

bool frmTareasTipos::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the two grids are handled here. Every event still goes on to Form.
    if (event->type() == QEvent::Resize && watched == mshDatos)
        anchosTipos();
    else if (event->type() == QEvent::Resize && watched == mshValor)
        anchosValores();
    return Form::eventFilter(watched, event);
}

void frmTareasTipos::resizeEvent(QResizeEvent *event)
{
    Redimensionar();
    Form::resizeEvent(event);
}

// The grids share the window's outer width W: the types 0.7 W, the weights
// 0.28 W less 300 twips, 50 twips further right; what is left stays at the
// right edge. Their columns follow when the grids take their new widths.
void frmTareasTipos::Redimensionar()
{
    const int outer = frameGeometry().width();
    // Example: an outer width of 1000 px gives the types 700 and the weights 280 px less
    // Twips(300). qMax keeps each stretch at 1 or more.
    const int tipos = qMax(1, proportion(0.7, outer));
    const int valores = qMax(1, proportion(0.28, outer) - Twips(300));
    // The stretches act as proportions, so the space is shared in the ratio tipos : valores :
    // rest.
    m_layout->setColumnStretch(0, tipos);
    m_layout->setColumnStretch(1, valores);
    const QMargins m = m_layout->contentsMargins();
    // An empty column takes no spacing before it.
    const int rest = width() - m.left() - m.right() - m_layout->horizontalSpacing() - tipos - valores;
    m_layout->setColumnStretch(2, qMax(1, rest));
}

// Column widths follow each grid's width (widths below in pixels).
void frmTareasTipos::anchosTipos()
{
    // A grid emptied to fewer than six columns is left alone.
    if (mshDatos->columnCount() < 6)
        return;
    const int w = mshDatos->width();
    mshDatos->setColumnWidthTwips(0, 500);
    // Column 0, the row number, stays at 500 twips; the others take these shares of the grid
    // width. Example: a width of 1000 px gives 100, 250, 70, 70 and 400.
    const double shares[] = {0.1, 0.25, 0.07, 0.07, 0.4};
    for (int c = 1; c <= 5; ++c)
        mshDatos->setColumnWidth(c, qMax(1, proportion(shares[c - 1], w)));
}

void frmTareasTipos::anchosValores()
{
    if (mshValor->columnCount() < 4)
        return;
    const int w = mshValor->width();
    // Column 0 holds the key and gets no width; column 1 holds the running number. At a width of
    // 400 px the evaluation column takes 260 and the value column 60.
    mshValor->setColumnWidthTwips(0, 0);
    mshValor->setColumnWidthTwips(1, 500);
    mshValor->setColumnWidth(2, qMax(1, proportion(0.65, w)));
    mshValor->setColumnWidth(3, qMax(1, proportion(0.15, w)));
}

void frmTareasTipos::activate()
{
    // Tag "A" is set by editar and nuevoValor. The next activation clears it and only refilters.
    // Otherwise the subjects, the groups and the types are all loaded again.
    if (tag == QLatin1String("A")) {
        tag.clear();
        filtrar();
        return;
    }
    CargarMaterias();
    CargarGrupos();
    CargarTipos();
}

void frmTareasTipos::CargarMaterias()
{
    // The combo is emptied before the read, so a failed read leaves it empty. claves takes each
    // entry's key back through currentData.
    cmbMateria->clear();
    RunDb(this, [this] {
        FillKeyedCombo(cmbMateria, QStringLiteral("SELECT Id, Des FROM tblMaterias ORDER BY Des COLLATE ES, Id"));
    });
}

void frmTareasTipos::CargarGrupos()
{
    cmbGrupo->clear();
    RunDb(this, [this] {
        // A group whose course or level is gone is still listed, with those
        // names left empty.
        FillKeyedCombo(cmbGrupo,
                       QStringLiteral("SELECT tblGrupos.Id AS IdGrupo, "
                                      "IFNULL(tblCursos.Des, '') || ' ' || IFNULL(tblNiveles.Des, '') || ' ' || "
                                      "IFNULL(tblGrupos.Des, '') AS Grupo "
                                      "FROM (tblGrupos LEFT JOIN tblCursos ON tblGrupos.IdCurso = tblCursos.Id) "
                                      "LEFT JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id ORDER BY tblGrupos.Id"));
    });
}

void frmTareasTipos::CargarTipos()
{
    // While the flag is set CargarValores returns at once. Repaints stay off until the grid is
    // filled.
    m_cargandoTipos = true;
    mshDatos->setUpdatesEnabled(false);
    // Starting from no columns means that an empty table leaves tipoSeleccionado with nothing to
    // read.
    mshDatos->setColumns(0);
    RunDb(this, [this] {
        const ResultSet rs = Select(QStringLiteral("SELECT Id, Des, Min, Max, Obs FROM tblTareasTipos ORDER BY Id"));
        if (rs.isEmpty())
            return; // no rows, no columns, no headers
        mshDatos->setColumns(6);
        mshDatos->setHeaders({QString(), QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Min."),
                              QStringLiteral("Máx."), QStringLiteral("Observacións")});
        mshDatos->setDataRows(rs.size());
        // numberRows fills column 0. The five query columns go to columns 1 to 5, so the key sits
        // in column 1.
        for (int r = 0; r < rs.size(); ++r)
            for (int c = 0; c < 5; ++c)
                mshDatos->setText(r, c + 1, PlainText(rs.value(r, c)));
        mshDatos->numberRows();
        for (int c : {1, 2, 5})
            alignColumn(mshDatos, c, Qt::AlignLeft | Qt::AlignVCenter);
        for (int c : {3, 4})
            alignColumn(mshDatos, c, Qt::AlignHCenter | Qt::AlignTop);
        mshDatos->applyZebra();
        anchosTipos();
        mshDatos->setCurrentCellQuietly(0, 1);
    });
    mshDatos->setUpdatesEnabled(true);
    m_cargandoTipos = false;
}

std::optional<int> frmTareasTipos::tipoSeleccionado() const
{
    return KeyOfCurrentRow(mshDatos, 1);
}

bool frmTareasTipos::claves(int *tipo, int *materia, int *grupo) const
{
    const auto t = tipoSeleccionado();
    // Returns false when the types grid has no current row or either combo has no selection. The
    // outputs are then left untouched.
    if (!t || cmbMateria->currentIndex() < 0 || cmbGrupo->currentIndex() < 0)
        return false;
    *tipo = *t;
    *materia = cmbMateria->currentData().toInt();
    *grupo = cmbGrupo->currentData().toInt();
    return true;
}

void frmTareasTipos::CargarValores()
{
    if (m_cargandoTipos)
        return;
    mshValor->setUpdatesEnabled(false);
    // The grid is emptied first, so missing keys or no stored weights leave it without cells.
    mshValor->setColumns(0);
    int tipo = 0, materia = 0, grupo = 0;
    if (claves(&tipo, &materia, &grupo)) {
        RunDb(this, [&] {
            // Only weights whose evaluation still exists are listed, ordered by evaluation and
            // then by key.
            const ResultSet rs = Select(
                QStringLiteral("SELECT tblTareasTiposValor.Id, tblEvaluaciones.Des AS Aval, tblTareasTiposValor.Valor "
                               "FROM tblTareasTiposValor INNER JOIN tblEvaluaciones "
                               "ON tblTareasTiposValor.IdEval = tblEvaluaciones.Id "
                               "WHERE tblTareasTiposValor.IdTareaTip = ? AND tblTareasTiposValor.IdMat = ? "
                               "AND tblTareasTiposValor.IdGrupo = ? "
                               "ORDER BY tblTareasTiposValor.IdEval, tblTareasTiposValor.Id"),
                {tipo, materia, grupo});
            if (rs.isEmpty())
                return;
            mshValor->setColumns(4);
            // Column 0 holds the key (hidden), column 1 the running number.
            mshValor->setFixedColumns(2);
            mshValor->setHeaders({QString(), QString(), QStringLiteral("Avaliación"), QStringLiteral("Valor")});
            mshValor->setDataRows(rs.size());
            const QColor even = FocusColor();
            for (int r = 0; r < rs.size(); ++r) {
                mshValor->setText(r, 0, PlainText(rs.value(r, 0)));
                mshValor->setText(r, 1, QString::number(r + 1));
                mshValor->setText(r, 2, PlainText(rs.value(r, 1)));
                mshValor->setText(r, 3, PlainText(rs.value(r, 2)));
                // Rows are counted from 1: odd ones are white and even ones get the focus colour,
                // only in the two visible data columns. The row with r = 1 is the first coloured
                // one.
                const QColor c = (r + 1) % 2 == 0 ? even : White();
                mshValor->setCellBackground(r, 2, c);
                mshValor->setCellBackground(r, 3, c);
            }
            alignColumn(mshValor, 2, Qt::AlignLeft | Qt::AlignVCenter);
            alignColumn(mshValor, 3, Qt::AlignCenter);
            anchosValores();
            mshValor->setCurrentCellQuietly(0, 2);
        });
    }
    mshValor->setUpdatesEnabled(true);
}

void frmTareasTipos::filtrar()
{
    int tipo = 0, materia = 0, grupo = 0;
    // Without this check CargarValores would empty the weights grid. Here a missing key leaves the
    // grid as it is.
    if (!claves(&tipo, &materia, &grupo))
        return;
    CargarValores();
}

void frmTareasTipos::nuevoTipo()
{
    // No tag: the return reloads the whole window.
    frmTareasTiposFicha ficha(this);
    ficha.Estado = 0;
    ficha.setWindowTitle(QStringLiteral("Nuevo tipo de tarea"));
    OpenModal(this, &ficha);
}

void frmTareasTipos::editarTipo()
{
    if (const auto key = tipoSeleccionado())
        editar<frmTareasTiposFicha>(mshDatos, 1, *key, &frmTareasTipos::CargarTipos);
}

// An edit of either side: the record window opens on the row's key with the
// fixed caption; afterwards, saved or not, the grid is reloaded and the
// edited row is current again at the top of the grid.
template <class Record>
void frmTareasTipos::editar(Grid *grid, int column, int key, void (frmTareasTipos::*reload)())
{
    // gFila keeps the 1-based row: a current row 4 stores 5, and row 4 is shown at the top again
    // after the reload.
    gFila = grid->currentRow() + 1;
    tag = QStringLiteral("A");
    {
        // The record lives in this block, so it is destroyed before the grid reloads.
        Record record(this);
        record.Estado = RecordForm::Modificar;
        record.Id = key;
        record.setWindowTitle(QStringLiteral("Modificando Valor "));
        OpenModal(this, &record);
    }
    (this->*reload)();
    // A reload that leaves no current row skips the repositioning.
    if (grid->currentRow() >= 0)
        showRowAtTop(grid, gFila - 1, column);
}

void frmTareasTipos::borrarTipo()
{
    const auto key = tipoSeleccionado();
    if (!key)
        return;
    // The question names the description in column 2 of the current row.
    const QString des = mshDatos->text(mshDatos->currentRow(), 2);
    if (!AskYesNo(this, QStringLiteral("¿Borrar a Tarea ") + des + QStringLiteral("?")))
        return;
    // The type's weights for every evaluation, subject and group go with it.
    const bool done = RunDb(this, [&] {
        // The commit is reached only after both deletes have run, with the weights deleted first.
        Transaction t;
        Execute(QStringLiteral("DELETE FROM tblTareasTiposValor WHERE IdTareaTip = ?"), {*key});
        Execute(QStringLiteral("DELETE FROM tblTareasTipos WHERE Id = ?"), {*key});
        t.commit();
    });
    if (!done)
        return;
    // The types reload first and clear m_cargandoTipos, so CargarValores then shows the weights of
    // the new current type.
    CargarTipos();
    CargarValores();
    ShowNotice(this, QStringLiteral("PROCESO FINALIZADO"));
}

void frmTareasTipos::nuevoValor()
{
    int tipo = 0, materia = 0, grupo = 0;
    // A new weight needs a type, a subject and a group; without any one of them nothing opens.
    if (!claves(&tipo, &materia, &grupo))
        return;
    tag = QStringLiteral("A");
    frmTareasTiposValores valor(this);
    valor.Estado = 0;
    valor.IdTareaTipo = tipo;
    valor.IdMat = materia;
    valor.IdGrupo = grupo;
    valor.setWindowTitle(QStringLiteral("Valor Nuevo"));
    OpenModal(this, &valor);
}

std::optional<int> frmTareasTipos::valorSeleccionado() const
{
    // The weight's key sits in column 0, which has no width.
    return KeyOfCurrentRow(mshValor, 0);
}

void frmTareasTipos::editarValor()
{
    // Column 2 is the one made current after the edit, and only the weights reload.
    if (const auto key = valorSeleccionado())
        editar<frmTareasTiposValores>(mshValor, 2, *key, &frmTareasTipos::CargarValores);
}

void frmTareasTipos::borrarValor()
{
    const auto key = valorSeleccionado();
    if (!key)
        return;
    // The question names the value in column 3. Only that one weight row is deleted.
    const QString valor = mshValor->text(mshValor->currentRow(), 3);
    if (!AskYesNo(this, QStringLiteral("¿Borrar a valoración do ") + valor + QStringLiteral("?")))
        return;
    if (!RunDb(this, [&] { Execute(QStringLiteral("DELETE FROM tblTareasTiposValor WHERE Id = ?"), {*key}); }))
        return;
    // The notice comes only after a successful delete and reload.
    CargarValores();
    ShowNotice(this, QStringLiteral("PROCESO FINALIZADO"));
}
