/*
 * The incidents list window: a filter box, a grid filled from ListaIncidencias, and buttons that
 * add, edit and delete through the frmIncidenciasFicha record. Recargar runs the query into m_rs,
 * then formats, fills, sizes the grid and selects its first row; every change of data ends in it.
 * Editar and Borrar keep the current row in gFila, one-based with 0 for none, to select it again
 * after the reload. Editar sets tag before opening the record, and activate skips its own reload
 * when consumeEditTag consumes it.
 */
#include "tutoring/frmIncidencias.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/Globals.h"
#include "data/Numbers.h"
#include "tutoring/Meetings.h"
#include "tutoring/frmIncidenciasFicha.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmIncidencias::frmIncidencias(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmIncidencias"));
    setWindowTitle(QStringLiteral("Incidencias"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    resize(Twips(13500), Twips(7800));

    cmdNovo = new PictureButton(QStringLiteral("cmdNovo"), QStringLiteral("&Nuevo"), QStringLiteral("nuevo"), this);
    cmdEditar = new PictureButton(QStringLiteral("cmdEditar"), QStringLiteral("&Editar"), QStringLiteral("editar"), this);
    cmdBorrar = new PictureButton(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"), QStringLiteral("borrar"), this);
    cmdInformes = new PictureButton(QStringLiteral("cmdInformes"), QStringLiteral("&Informes"),
                                    QStringLiteral("imprimir"), this);
    for (PictureButton *b : {cmdNovo, cmdEditar, cmdBorrar, cmdInformes})
        b->setFixedSize(Twips(1000), Twips(1000));
    cmdFiltrar = new PictureButton(QStringLiteral("cmdFiltrar"), QStringLiteral("&Filtrar"), QStringLiteral("filtrar"), this);
    cmdFiltrar->setFixedSize(Twips(1000), Twips(1000));

    auto *label = new QLabel(QStringLiteral("Filtrar"), this);
    txtFiltro = new QLineEdit(this);
    txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    SetEnterKeepsKey(txtFiltro);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));

    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));

    auto *filter = new QVBoxLayout;
    filter->setSpacing(0);
    filter->addWidget(label);
    auto *line = new QHBoxLayout;
    line->setSpacing(Twips(80));
    line->addWidget(txtFiltro, 1);
    line->addWidget(cmdFiltrar);
    filter->addLayout(line);
    filter->addWidget(lblInfo);
    filter->addStretch();

    auto *top = new QHBoxLayout;
    top->setSpacing(Twips(80));
    for (PictureButton *b : {cmdNovo, cmdEditar, cmdBorrar, cmdInformes})
        top->addWidget(b, 0, Qt::AlignTop);
    top->addSpacing(Twips(200));
    top->addLayout(filter, 1);
    top->addSpacing(Twips(230));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(100), Twips(280), Twips(120));
    v->setSpacing(Twips(100));
    v->addLayout(top);
    v->addWidget(mshDatos, 1);

    // Tab runs from the filter to the grid, then through the buttons.
    setTabOrder(txtFiltro, cmdFiltrar);
    setTabOrder(cmdFiltrar, mshDatos);
    setTabOrder(mshDatos, cmdNovo);
    setTabOrder(cmdNovo, cmdEditar);
    setTabOrder(cmdEditar, cmdBorrar);
    setTabOrder(cmdBorrar, cmdInformes);

    connect(cmdNovo, &QAbstractButton::clicked, this, [this] { Nuevo(); });
    connect(cmdEditar, &QAbstractButton::clicked, this, [this] { Editar(); });
    connect(cmdBorrar, &QAbstractButton::clicked, this, [this] { Borrar(); });
    // "&Informes" has no action.
    connect(cmdFiltrar, &QAbstractButton::clicked, this, [this] { Filtrar(); });
    // Enter in the filter box and the Filtrar button both run the same reload.
    connect(txtFiltro, &QLineEdit::returnPressed, this, [this] { Filtrar(); });
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this] { Editar(); });
}

void frmIncidencias::activate()
{
    // Back from an edit: Editar reloads and reselects itself.
    if (consumeEditTag())
        return;
    mshDatos->InitMouseWheel();
    // Redimensionar runs again here because Recargar sizes the columns only when rows were found.
    Recargar();
    Redimensionar();
    txtFiltro->setFocus();
}

void frmIncidencias::AbrirIncidencias()
{
    ResultSet rs;
    // On failure m_rs and lblInfo keep their old contents, and Recargar redraws those old rows.
    if (!RunDb(this, [&] { rs = ListaIncidencias(txtFiltro->text()); }))
        return; // the list stays as it was
    m_rs = std::move(rs);
    lblInfo->setText(QStringLiteral("Se han encontrado ") + QString::number(m_rs.size()) + QStringLiteral(" incidencias"));
}

void frmIncidencias::Recargar()
{
    AbrirIncidencias();
    // Painting is held off while every cell is rewritten and turned back on at the end.
    mshDatos->setUpdatesEnabled(false);
    if (m_rs.isEmpty()) {
        // Zero columns also make Redimensionar return at once, and selectRow returns on the empty
        // m_rs.
        mshDatos->setColumns(0);
    } else {
        FormatearGrid();
        CargarGrid();
        Redimensionar();
        selectRow(0);
    }
    mshDatos->setUpdatesEnabled(true);
}

void frmIncidencias::FormatearGrid()
{
    mshDatos->setColumns(cCount);
    mshDatos->setHeaders({QString(), QStringLiteral("Fecha"), QStringLiteral("Alumno"), QStringLiteral("Curso"),
                          QStringLiteral("Asunto"), QStringLiteral("Listo"), QString(), QString()});
    mshDatos->setDataRows(m_rs.size());
    QFont small = mshDatos->font();
    small.setPointSize(9);
    // Columns from cFecha up get the small font and their alignment, Listo centred and the rest
    // left.
    for (int c = cFecha; c < cCount; ++c) {
        const Qt::Alignment a = c == cListo ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        mshDatos->horizontalHeaderItem(c)->setTextAlignment(a);
        for (int r = 0; r < m_rs.size(); ++r) {
            mshDatos->setCellAlignment(r, c, a);
            mshDatos->setCellFont(r, c, small);
        }
    }
    mshDatos->applyZebra(cFecha);
}

void frmIncidencias::CargarGrid()
{
    for (int r = 0; r < m_rs.size(); ++r) {
        // Columns of the result: 0 Id, 1 IdAlu, 2 Asunto, 3 Fec, 4 Listo, 5 Alumno, 6 Curso.
        const QVariantList &d = m_rs.rows.at(r);
        mshDatos->setText(r, cNum, QString::number(r + 1));
        mshDatos->setText(r, cFecha, DateToText(d.at(3)));
        // Capitals by the program, not by SQLite's upper() (ASCII only).
        mshDatos->setText(r, cAlumno, d.at(5).toString().toUpper());
        mshDatos->setText(r, cCurso, d.at(6).toString().toUpper());
        mshDatos->setText(r, cAsunto, d.at(2).toString());
        // A null Listo reads as 0 and shows "NO".
        mshDatos->setText(r, cListo, d.at(4).toInt() != 0 ? QStringLiteral("SÍ") : QStringLiteral("NO"));
        // The keys go into hidden columns; Editar and Borrar read them back from there.
        mshDatos->setText(r, cId, d.at(0).toString());
        mshDatos->setText(r, cIdAlu, d.at(1).toString());
    }
}

void frmIncidencias::Redimensionar()
{
    if (mshDatos->columnCount() < cCount)
        return;
    // Pixels times 15 give twips, the unit setColumnWidthTwips takes. Example: an 800-pixel grid
    // is 12000 twips, so Alumno gets 0.25 × 12000 = 3000 twips; each share column is at least 15
    // twips.
    const double width = mshDatos->width() * 15.0;
    mshDatos->setColumnWidthTwips(cNum, 500);
    const struct { int col; double share; } shares[] = {
        {cFecha, 0.1}, {cAlumno, 0.25}, {cCurso, 0.2}, {cAsunto, 0.25}, {cListo, 0.05}};
    for (const auto &s : shares)
        mshDatos->setColumnWidthTwips(s.col, std::max(15, int(std::lround(width * s.share))));
    // Zero width hides the key columns while their text stays readable.
    mshDatos->setColumnWidthTwips(cId, 0);
    mshDatos->setColumnWidthTwips(cIdAlu, 0);
}

void frmIncidencias::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Redimensionar();
}

void frmIncidencias::selectRow(int row)
{
    if (m_rs.isEmpty())
        return;
    // A stale row number lands on the nearest existing row, the last one after a deletion at the
    // end.
    row = std::clamp(row, 0, m_rs.size() - 1);
    mshDatos->selectRowQuietly(row, cFecha, cListo);
}

void frmIncidencias::Filtrar()
{
    Recargar();
}

void frmIncidencias::Nuevo()
{
    setCursor(Qt::WaitCursor);
    // The record lives only for this call, and the cursor is restored once OpenModal returns.
    frmIncidenciasFicha record(this);
    record.Estado = 0;
    record.setWindowTitle(QStringLiteral("Nueva incidencia"));
    // The tag is left alone: the list's activation afterwards reloads it.
    OpenModal(this, &record);
    unsetCursor();
}

void frmIncidencias::Editar()
{
    const int row = mshDatos->currentRow();
    if (m_rs.isEmpty() || row < 0 || row >= mshDatos->rowCount())
        return;
    bool numeric = false;
    // The key comes from the hidden Id column; a non-numeric text stops the edit.
    const int id = mshDatos->text(row, cId).toInt(&numeric);
    if (!numeric)
        return;
    setCursor(Qt::WaitCursor);
    // Set before the record opens, so that activate skips its reload when the list comes back.
    tag = QStringLiteral("A");
    gFila = row + 1;
    {
        frmIncidenciasFicha record(this);
        record.Estado = 1;
        record.Id = id;
        record.setWindowTitle(EditCaption(mshDatos->text(row, cAsunto)));
        OpenModal(this, &record);
    }
    // The same row number again, whichever incident now sits there.
    Recargar();
    // gFila is one-based, hence the minus one; it is set back to 0 when done.
    selectRow(gFila - 1);
    gFila = 0;
    unsetCursor();
}

void frmIncidencias::Borrar()
{
    const int row = mshDatos->currentRow();
    if (m_rs.isEmpty() || row < 0 || row >= mshDatos->rowCount())
        return;
    gFila = row + 1;
    // The question is built from the grid's texts, not from m_rs.
    const QString question = QStringLiteral("Eliminar la incidencia del ") + mshDatos->text(row, cFecha)
                             + QStringLiteral("\r\nde ") + mshDatos->text(row, cAlumno).toUpper();
    if (!AskYesNo(this, question)) {
        // A "no" clears the remembered row, as every exit here does.
        gFila = 0;
        return;
    }
    const int id = mshDatos->text(row, cId).toInt();
    // A failed deletion leaves the list and selection as they were.
    if (RunDb(this, [id] { Execute(QStringLiteral("DELETE FROM tblIncidencias WHERE Id = ?"), {id}); })) {
        Recargar();
        // The row above the deleted one; the first row when it was the first.
        selectRow(std::max(gFila - 2, 0));
    }
    gFila = 0;
}
