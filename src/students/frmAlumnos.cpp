/*
 * Window listing the students that match the filter box, with buttons to add, edit, delete and
 * print. AbrirDatos fetches the list into m_rs and rebuilds the key list of m_cursor that the
 * record window steps through. FormatearGrid then copies m_rs into the grid, whose columns follow
 * the Col enum one place to the right of the result set's. Editing and the AV switch reload the
 * list and select again by row position, kept 1-based in gFila across the reload. The tag "A"
 * makes the next activation skip its reload, because Editar has already reloaded.
 */
#include "students/frmAlumnos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/Globals.h"
#include "reports/frmInforme.h"
#include "ui/OnEnter.h"
#include "students/Students.h"
#include "students/frmAlumnosFicha.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// Columns of the list (0 is the row number).
enum Col { cApe = 1, cNom = 2, cMail = 3, cGrupo = 4, cId = 5, cFoto = 6, cAV = 7, cCount = 8 };
} // namespace

frmAlumnos::frmAlumnos(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAlumnos"));
    setWindowTitle(QStringLiteral("ALUMNOS"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    resize(Twips(13944), Twips(7764));

    cmdNovo = new PictureButton(QStringLiteral("cmdNovo"), QStringLiteral("&Nuevo"), QStringLiteral("nuevo"), this);
    cmdEditar = new PictureButton(QStringLiteral("cmdEditar"), QStringLiteral("&Editar"), QStringLiteral("editar"), this);
    cmdBorrar = new PictureButton(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"), QStringLiteral("borrar"), this);
    cmdInformes = new PictureButton(QStringLiteral("cmdInformes"), QStringLiteral("&Informes"),
                                    QStringLiteral("imprimir"), this);
    for (PictureButton *b : {cmdNovo, cmdEditar, cmdBorrar, cmdInformes})
        b->setFixedSize(Twips(1000), Twips(1000));

    auto *label = new QLabel(QStringLiteral("Filtrar por nombre de alumno"), this);
    txtFiltro = new QLineEdit(this);
    txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    txtFiltro->setFixedHeight(Twips(372));
    SetKeepCaret(txtFiltro);
    SetEnterKeepsKey(txtFiltro);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFixedHeight(Twips(372));

    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    // Enter on the grid opens the selected student, like the Editar button.
    OnEnter(mshDatos, [this] { Editar(); });

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    v->setSpacing(Twips(80));
    auto *top = new QHBoxLayout;
    top->setSpacing(Twips(80));
    for (PictureButton *b : {cmdNovo, cmdEditar, cmdBorrar, cmdInformes})
        top->addWidget(b, 0, Qt::AlignTop);
    top->addSpacing(Twips(120));
    auto *filter = new QVBoxLayout;
    filter->setSpacing(0);
    filter->addWidget(label);
    filter->addWidget(txtFiltro);
    filter->addWidget(lblInfo);
    filter->addStretch();
    top->addLayout(filter, 1);
    v->addLayout(top);
    v->addWidget(mshDatos, 1);

    setTabOrder(txtFiltro, mshDatos);
    setTabOrder(mshDatos, cmdNovo);
    setTabOrder(cmdNovo, cmdEditar);
    setTabOrder(cmdEditar, cmdBorrar);
    setTabOrder(cmdBorrar, cmdInformes);

    connect(cmdNovo, &QAbstractButton::clicked, this, [this] { Nuevo(); });
    connect(cmdEditar, &QAbstractButton::clicked, this, [this] { Editar(); });
    connect(cmdBorrar, &QAbstractButton::clicked, this, [this] { Borrar(); });
    connect(cmdInformes, &QAbstractButton::clicked, this, [this] { Informes(); });
    // Only Enter in the filter box reloads the list with its new text; typing alone does not.
    connect(txtFiltro, &QLineEdit::returnPressed, this, [this] { AbrirDatos(); });
    // A double-click on the AV column switches the flag; on any other column it opens the record.
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == cAV)
            CambiarAV();
        else
            Editar();
    });
    // Esc closes the list from any of its controls.
    setEscapeAction([this] { closeForm(QDialog::Rejected); });
}

void frmAlumnos::activate()
{
    mshDatos->InitMouseWheel();
    // Editar sets the tag before opening the record and reloads the list itself afterwards, so
    // this one activation is skipped and the tag cleared. Any other activation reloads, sizes the
    // columns and puts the focus in the filter box.
    if (tag == QLatin1String("A")) {
        tag.clear();
        return;
    }
    AbrirDatos();
    Redimensionar();
    txtFiltro->setFocus();
}

void frmAlumnos::AbrirDatos()
{
    ResultSet rs;
    // RunDb returns false on failure; m_rs and the cursor are replaced only after a success.
    if (!RunDb(this, [&] { rs = ListaAlumnos(txtFiltro->text()); }))
        return; // the list stays as it was
    m_rs = std::move(rs);
    m_cursor.keys.clear();
    m_cursor.keys.reserve(m_rs.size());
    const int id = m_rs.column(QStringLiteral("Id"));
    // The cursor's keys follow the order shown, so the record steps through the students in the
    // list's order.
    for (const QVariantList &r : m_rs.rows)
        m_cursor.keys << r.at(id).toInt();
    m_cursor.moveFirst();
    lblInfo->setText(QStringLiteral("Se han encontrado %1 alumnos").arg(m_rs.size()));
    FormatearGrid();
}

void frmAlumnos::FormatearGrid()
{
    mshDatos->setUpdatesEnabled(false);
    mshDatos->setColumns(cCount);
    if (m_rs.isEmpty()) {
        // One blank row under a blank header row.
        mshDatos->setHeaders(QStringList(cCount, QString()));
        mshDatos->setDataRows(1);
        mshDatos->setUpdatesEnabled(true);
        return;
    }
    mshDatos->setHeaders({QString(), QStringLiteral("APELLIDOS"), QStringLiteral("NOMBRE"),
                          QStringLiteral("CORREO ELECTRÓNICO"), QStringLiteral("GRUPO"), QString(), QString(),
                          QStringLiteral("AV")});
    const int rows = m_rs.size();
    QFont small = mshDatos->font();
    small.setPointSize(9);
    QFont large = mshDatos->font();
    large.setPointSize(12);
    const QColor even = FocusColor();
    // Grid column c shows result column c - 1: for c = cGrupo (4) that is DesGrupo, index 3, and
    // Ape, index 0, lands in cApe (1). Column 0 holds the 1-based row number and keeps the default
    // look.
    mshDatos->fillCells(rows, cCount, [&](int r, int c, QTableWidgetItem *cell) {
        if (c == 0) {
            cell->setText(QString::number(r + 1));
            return;
        }
        cell->setText(m_rs.rows.at(r).at(c - 1).toString());
        // Every second row takes the focus colour: r = 1 (row 2) is coloured, while r = 0 and r =
        // 2 stay white.
        cell->setBackground((r + 1) % 2 == 0 ? even : QColor(255, 255, 255));
        // Surnames and name are shown in 12 points, the other columns in 9.
        cell->setFont(c <= cNom ? large : small);
        cell->setTextAlignment(c == cAV ? Qt::Alignment(Qt::AlignCenter) : Qt::AlignLeft | Qt::AlignVCenter);
    });
    for (int c = cApe; c <= cGrupo; ++c)
        mshDatos->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mshDatos->horizontalHeaderItem(cAV)->setTextAlignment(Qt::AlignCenter);
    // Id and Foto stay in the grid at zero width, so CambiarAV can read the key from the cells.
    mshDatos->setColumnWidthTwips(cId, 0);
    mshDatos->setColumnWidthTwips(cFoto, 0);
    mshDatos->selectRowQuietly(0, cApe, cId);
    mshDatos->setUpdatesEnabled(true);
}

void frmAlumnos::Redimensionar()
{
    // Widths are shares of the grid's width, in whole twips.
    const double width = mshDatos->width() * 15.0;
    mshDatos->setColumnWidthTwips(0, 500);
    const struct { int col; double share; } shares[] = {{cApe, 0.3}, {cNom, 0.2}, {cMail, 0.2}, {cGrupo, 0.1}, {cAV, 0.05}};
    // The column checks matter when the grid has fewer than cCount columns, as on a resize before
    // the first load.
    for (const auto &s : shares)
        if (s.col < mshDatos->columnCount())
            mshDatos->setColumnWidthTwips(s.col, int(std::lround(width * s.share)));
    for (int c : {cId, cFoto})
        if (c < mshDatos->columnCount())
            mshDatos->setColumnWidthTwips(c, 0);
}

void frmAlumnos::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // The shares are recomputed on each resize, so the columns follow the grid's width.
    Redimensionar();
}

void frmAlumnos::selectRow(int row)
{
    if (m_rs.isEmpty())
        return;
    // A shorter list (the edited student left the filter) keeps its last row.
    row = std::clamp(row, 0, m_rs.size() - 1);
    mshDatos->selectRowQuietly(row, cApe, cId);
}

int frmAlumnos::listRow() const
{
    const int row = mshDatos->currentRow();
    // An empty list still shows one blank row, so a current row 0 alone does not mean a student is
    // selected.
    return m_rs.isEmpty() || row < 0 || row >= m_rs.size() ? -1 : row;
}

void frmAlumnos::Nuevo()
{
    setCursor(Qt::WaitCursor);
    // The record is modal and lives on the stack; Estado 0 makes it take a new key when it
    // activates.
    frmAlumnosFicha record(this);
    record.Estado = 0;
    record.setWindowTitle(QStringLiteral("Nuevo alumno"));
    // The list's tag is left alone: its activation afterwards reloads it.
    OpenModal(this, &record);
    unsetCursor();
}

void frmAlumnos::Editar()
{
    const int row = listRow();
    if (row < 0)
        return;
    setCursor(Qt::WaitCursor);
    // The cursor's position and gFila (1-based) both mark the row the record starts from.
    m_cursor.pos = row;
    tag = QStringLiteral("A");
    {
        frmAlumnosFicha record(this);
        record.Estado = 1;
        record.Id = m_rs.value(row, QStringLiteral("Id")).toInt();
        record.rcAlumnos = &m_cursor;
        gFila = row + 1;
        // "Modificando " and the surnames and name in capitals.
        record.setWindowTitle(EditCaption(m_rs.value(row, QStringLiteral("Ape")).toString() + QLatin1Char(' ')
                                          + m_rs.value(row, QStringLiteral("Nom")).toString()));
        OpenModal(this, &record);
    }
    // Found again by position, not by key.
    AbrirDatos();
    // gFila - 1 turns the 1-based row back into a table row; selectRow clamps it if the list got
    // shorter.
    selectRow(gFila - 1);
    gFila = 0;
    unsetCursor();
}

void frmAlumnos::Borrar()
{
    const int row = listRow();
    if (row < 0)
        return;
    m_cursor.pos = row;
    const QString question = QStringLiteral("Está seguro de elimiar el alumno\r\n")
                             + m_rs.value(row, QStringLiteral("Nom")).toString() + QLatin1Char(' ')
                             + m_rs.value(row, QStringLiteral("Ape")).toString() + QLatin1Char('?');
    if (!AskYesNo(this, question))
        return;
    const int id = m_rs.value(row, QStringLiteral("Id")).toInt();
    // The list reloads only after the delete has run without error; a "no" answer or a failed
    // delete leaves it as it was.
    if (RunDb(this, [id] { BorrarAlumno(id); }))
        AbrirDatos();
}

void frmAlumnos::CambiarAV()
{
    const int row = listRow();
    if (row < 0)
        return;
    gFila = row + 1;
    // The key and the current flag are read from the grid's cells, including the zero-width Id
    // column.
    const int id = mshDatos->text(row, cId).toInt();
    // A row showing "NO" is stored as 1 and any other text as 0; after the reload the query shows
    // 1 as "SÍ".
    const int value = mshDatos->text(row, cAV) == QLatin1String("NO") ? 1 : 0;
    if (!RunDb(this, [&] { Execute(QStringLiteral("UPDATE tblAlumnos SET AV = ? WHERE Id = ?"), {value, id}); }))
        return;
    AbrirDatos();
    Redimensionar();
    selectRow(gFila - 1);
    // The clamp keeps the index inside the reloaded grid, and the row is then scrolled to the top
    // of the view.
    if (QTableWidgetItem *it = mshDatos->item(std::clamp(gFila - 1, 0, mshDatos->rowCount() - 1), cApe))
        mshDatos->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

void frmAlumnos::Informes()
{
    // The filter goes to the report as a formula, never as SQL. The list's
    // tag is left alone, so the list reloads when it is active again.
    frmInforme report(this);
    report.Tipo = QStringLiteral("Alumnos");
    report.Filtro = FiltroInformeAlumnos(txtFiltro->text());
    OpenModal(this, &report);
}
