/*
 * Lists tutoring meetings between two dates in a grid coloured by state, narrowed by a student
 * text and optionally to pending ones. CargarDatos runs ListaCitas with the filter controls, keeps
 * the result in m_rs and refills the grid through FormatearGrid, CargarGrid and Redimensionar.
 * Nuevo picks a student through the search window and opens a new detail record. Editar opens the
 * current row's record and then selects the same row number again, and Borrar deletes after
 * confirmation. Each action first checks both date boxes with fechasCorrectas and reloads the list
 * itself afterwards.
 */
#include "tutoring/frmTutoriaCitas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "base/Globals.h"
#include "data/Clock.h"
#include "data/Numbers.h"
#include "students/frmAtopar.h"
#include "tutoring/Meetings.h"
#include "tutoring/frmTutoriaCitasDetalle.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/LeaveCheck.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
// Shown both when a range box is left holding a bad date and when an action finds one.
const QString kFechaMal = QStringLiteral("Poña unha data correcta");

// Builds a range box: fixed width, the date role and a mask kept at all times.
QLineEdit *dateBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(Twips(1300));
    SetFieldRole(box, FieldRole::Date);
    SetKeepMask(box, KeepMask::Always);
    return box;
}
} // namespace

frmTutoriaCitas::frmTutoriaCitas(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTutoriaCitas"));
    setWindowTitle(QStringLiteral("TUTORÍA. CITAS"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // Unlike the record dialog, this list can be maximised and resized by its grip.
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    resize(Twips(14000), Twips(8000));

    cmdNovo = new PictureButton(QStringLiteral("cmdNovo"), QStringLiteral("&Nuevo"), QStringLiteral("nuevo"), this);
    cmdEditar = new PictureButton(QStringLiteral("cmdEditar"), QStringLiteral("&Editar"), QStringLiteral("editar"), this);
    cmdBorrar = new PictureButton(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"), QStringLiteral("borrar"), this);
    cmdFiltrar = new PictureButton(QStringLiteral("cmdFiltrar"), QStringLiteral("&Filtrar"), QStringLiteral("filtrar"), this);
    for (PictureButton *b : {cmdNovo, cmdEditar, cmdBorrar, cmdFiltrar})
        b->setFixedSize(Twips(1000), Twips(1000));

    mskDesde = dateBox("mskDesde", this);
    mskHasta = dateBox("mskHasta", this);
    txtFiltro = new QLineEdit(this);
    txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    SetEnterKeepsKey(txtFiltro);
    chkPen = new QCheckBox(QStringLiteral("Pendientes"), this);
    chkPen->setObjectName(QStringLiteral("chkPen"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));

    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));

    auto *filter = new QGridLayout;
    filter->setHorizontalSpacing(Twips(120));
    filter->setVerticalSpacing(0);
    filter->addWidget(new QLabel(QStringLiteral("Desde"), this), 0, 0);
    filter->addWidget(new QLabel(QStringLiteral("Hasta"), this), 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("Alumno"), this), 0, 2);
    filter->addWidget(mskDesde, 1, 0);
    filter->addWidget(mskHasta, 1, 1);
    filter->addWidget(txtFiltro, 1, 2);
    auto *info = new QHBoxLayout;
    info->setSpacing(Twips(50));
    info->addWidget(lblInfo, 1);
    info->addWidget(chkPen);
    filter->addLayout(info, 2, 0, 1, 3);
    filter->setColumnStretch(2, 1);

    auto *top = new QHBoxLayout;
    top->setSpacing(Twips(80));
    for (PictureButton *b : {cmdNovo, cmdEditar, cmdBorrar})
        top->addWidget(b, 0, Qt::AlignTop);
    top->addSpacing(Twips(200));
    top->addLayout(filter, 1);
    top->addWidget(cmdFiltrar, 0, Qt::AlignTop);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(150), Twips(120), Twips(150), Twips(120));
    v->setSpacing(Twips(120));
    v->addLayout(top);
    v->addWidget(mshDatos, 1);

    setTabOrder(mskDesde, mskHasta);
    setTabOrder(mskHasta, txtFiltro);
    setTabOrder(txtFiltro, chkPen);
    setTabOrder(chkPen, cmdFiltrar);
    setTabOrder(cmdFiltrar, mshDatos);
    setTabOrder(mshDatos, cmdNovo);
    setTabOrder(cmdNovo, cmdEditar);
    setTabOrder(cmdEditar, cmdBorrar);

    // A range box cannot be left while it does not hold a date.
    m_leaveDesde = new LeaveCheck(mskDesde, {});
    m_leaveHasta = new LeaveCheck(mskHasta, {});
    m_leaveDesde->setCheck([this] { return fechaCorrecta(mskDesde, m_leaveDesde); });
    m_leaveHasta->setCheck([this] { return fechaCorrecta(mskHasta, m_leaveHasta); });

    connect(cmdFiltrar, &QAbstractButton::clicked, this, [this] { Filtrar(); });
    // Enter in the student filter runs the same reload as the Filtrar button.
    connect(txtFiltro, &QLineEdit::returnPressed, this, [this] { Filtrar(); });
    connect(cmdNovo, &QAbstractButton::clicked, this, [this] { Nuevo(); });
    connect(cmdEditar, &QAbstractButton::clicked, this, [this] { Editar(); });
    connect(cmdBorrar, &QAbstractButton::clicked, this, [this] { Borrar(); });
    // Double-clicking any cell edits the current row.
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this] { Editar(); });
    // Esc closes the list from any of its controls, a range box holding a
    // wrong date included (no check runs while the window closes).
    setEscapeAction([this] { closeForm(QDialog::Rejected); });

    // The default range runs from a fixed start to the last day of the current year.
    mskDesde->setText(QStringLiteral("01/01/2001"));
    mskHasta->setText(QStringLiteral("31/12/") + QString::number(Today().year()));
}

void frmTutoriaCitas::activate()
{
    // Loaded once per opening; each action reloads the list itself.
    if (m_loaded)
        return;
    // The flag is set before loading, so later activations do nothing.
    m_loaded = true;
    mshDatos->InitMouseWheel();
    CargarDatos();
    Redimensionar();
}

bool frmTutoriaCitas::fechaCorrecta(QLineEdit *box, LeaveCheck *leave)
{
    // On failure the notice is shown and the focus is taken back, so the box keeps it.
    if (ParseDate(DateBoxText(box)).isValid())
        return true;
    ShowNotice(this, kFechaMal);
    leave->takeFocusBack();
    return false;
}

bool frmTutoriaCitas::fechasCorrectas()
{
    for (QLineEdit *box : {mskDesde, mskHasta})
        if (!ParseDate(DateBoxText(box)).isValid()) {
            // The box that has the focus was not left: check it here.
            ShowNotice(this, kFechaMal);
            // mskDesde is checked first, so with both wrong the focus lands there.
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

void frmTutoriaCitas::CargarDatos()
{
    ResultSet rs;
    // These are parsed without a check. Filtrar, Nuevo, Editar and Borrar call fechasCorrectas
    // before reaching here, and the first load uses the default range.
    const QDate desde = ParseDate(DateBoxText(mskDesde));
    const QDate hasta = ParseDate(DateBoxText(mskHasta));
    if (!RunDb(this, [&] { rs = ListaCitas(desde, hasta, txtFiltro->text(), chkPen->isChecked()); }))
        return; // the list stays as it was
    // m_rs is replaced only after a successful query, so it stays in step with the rows on screen.
    m_rs = std::move(rs);
    // Painting is held off while the grid is cleared and refilled, then resumed.
    mshDatos->setUpdatesEnabled(false);
    mshDatos->setDataRows(0);
    if (m_rs.isEmpty()) {
        // An empty result drops every column, so no headers are shown and the label reads 0 citas.
        mshDatos->setColumns(0);
    } else {
        FormatearGrid();
        CargarGrid();
        Redimensionar();
        // The first row is made current, quietly, with the Alumno and Pai columns passed as the
        // selection bounds.
        mshDatos->selectRowQuietly(0, cAlumno, cPai);
    }
    mshDatos->setUpdatesEnabled(true);
    lblInfo->setText(QString::number(m_rs.size()) + QStringLiteral(" citas"));
}

void frmTutoriaCitas::FormatearGrid()
{
    mshDatos->setColumns(cCount);
    // The first three columns stay fixed while scrolling, and their header captions are blank.
    mshDatos->setFixedColumns(3);
    mshDatos->setHeaders({QString(), QString(), QString(), QStringLiteral("Alumno"), QStringLiteral("Fecha"),
                          QStringLiteral("Descripción"), QStringLiteral("Nai"), QStringLiteral("Pai"),
                          QStringLiteral("Estado")});
    mshDatos->setDataRows(m_rs.size());
    for (int c = cAlumno; c < cCount; ++c) {
        // Only the state column is centred; the others are left-aligned and vertically centred.
        const Qt::Alignment a = c == cEstado ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
        mshDatos->horizontalHeaderItem(c)->setTextAlignment(a);
        mshDatos->setColumnAlignment(c, a);
    }
    mshDatos->applyZebra(cAlumno);
}

void frmTutoriaCitas::CargarGrid()
{
    // Green for done, light blue for in progress, light red for pending.
    static const QColor listo(0, 128, 64), proceso(109, 190, 250), pendiente(255, 140, 140);
    for (int r = 0; r < m_rs.size(); ++r) {
        const QVariantList &d = m_rs.rows.at(r);
        mshDatos->setText(r, cId, d.at(0).toString());
        mshDatos->setText(r, cIdAlu, d.at(1).toString());
        // The row number shown is 1-based.
        mshDatos->setText(r, cNum, QString::number(r + 1));
        mshDatos->setText(r, cAlumno, d.at(2).toString());
        mshDatos->setText(r, cFecha, DateToText(d.at(3)));
        mshDatos->setText(r, cDes, d.at(4).toString());
        mshDatos->setText(r, cNai, d.at(5).toString());
        mshDatos->setText(r, cPai, d.at(6).toString());
        // Field 7 wins over field 8. A row with 0 and 1 is painted in progress, a row with 1 and
        // anything is done, and 0 and 0 is pending.
        const QColor state = d.at(7).toInt() != 0 ? listo : d.at(8).toInt() != 0 ? proceso : pendiente;
        mshDatos->setCellBackground(r, cEstado, state);
    }
}

void frmTutoriaCitas::Redimensionar()
{
    // With no rows the grid has no columns, so there is nothing to size.
    if (mshDatos->columnCount() < cCount)
        return;
    // The pixel width is converted at 15 twips per pixel. An 800-pixel grid gives 12000 twips, so
    // Alumno gets 2400 and Estado 360.
    const double width = mshDatos->width() * 15.0;
    // The key columns are kept at zero width: hidden, but still read by Editar and Borrar.
    mshDatos->setColumnWidthTwips(cId, 0);
    mshDatos->setColumnWidthTwips(cIdAlu, 0);
    mshDatos->setColumnWidthTwips(cNum, 500);
    const struct { int col; double share; } shares[] = {
        {cAlumno, 0.2}, {cFecha, 0.1}, {cDes, 0.2}, {cNai, 0.2}, {cPai, 0.2}, {cEstado, 0.03}};
    for (const auto &s : shares)
        mshDatos->setColumnWidthTwips(s.col, std::max(15, int(std::lround(width * s.share))));
}

void frmTutoriaCitas::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // Column widths follow every resize.
    Redimensionar();
}

void frmTutoriaCitas::Filtrar()
{
    if (fechasCorrectas())
        CargarDatos();
}

void frmTutoriaCitas::Nuevo()
{
    if (!fechasCorrectas())
        return;
    setCursor(Qt::WaitCursor);
    {
        frmAtopar search(this);
        search.Estado = QStringLiteral("AlumnoTutoria");
        OpenModal(this, &search);
    }
    // Without a choice the record still opens, without a student.
    const qint32 idAlu = gCodigo.isEmpty() ? 0 : gCodigo.toInt();
    // Cleared so a later search does not inherit this choice.
    gCodigo.clear();
    {
        frmTutoriaCitasDetalle record(this);
        record.IdAlu = idAlu;
        // Estado 0 opens the record as new; Editar uses 1.
        record.Estado = 0;
        record.setWindowTitle(QStringLiteral("Nueva Cita de Tutoría"));
        OpenModal(this, &record);
    }
    // The list is reloaded even when the record was cancelled.
    CargarDatos();
    unsetCursor();
}

void frmTutoriaCitas::Editar()
{
    const int row = mshDatos->currentRow();
    // Nothing happens without a current row inside the loaded list.
    if (m_rs.isEmpty() || row < 0 || row >= m_rs.size())
        return;
    if (!fechasCorrectas())
        return;
    setCursor(Qt::WaitCursor);
    // gFila keeps the 1-based row number across the modal record.
    gFila = row + 1;
    {
        frmTutoriaCitasDetalle record(this);
        record.Estado = 1;
        record.Id = mshDatos->text(row, cId).toInt();
        record.IdAlu = mshDatos->text(row, cIdAlu).toInt();
        record.setWindowTitle(QStringLiteral("Modificando detalle "));
        OpenModal(this, &record);
    }
    CargarDatos();
    // The same row number again, whichever meeting now sits there; a shorter
    // list keeps its last row.
    if (!m_rs.isEmpty()) {
        // Editing row 5 of 5 when the reload returns 3 rows gives clamp(4, 0, 2) = 2, the last
        // row.
        const int again = std::clamp(gFila - 1, 0, m_rs.size() - 1);
        mshDatos->selectRowQuietly(again, cAlumno, cPai);
        // The row is also scrolled to the top of the view.
        mshDatos->scrollToItem(mshDatos->item(again, cAlumno), QAbstractItemView::PositionAtTop);
    }
    unsetCursor();
}

void frmTutoriaCitas::Borrar()
{
    const int row = mshDatos->currentRow();
    if (m_rs.isEmpty() || row < 0 || row >= m_rs.size())
        return;
    if (!fechasCorrectas())
        return;
    // The key is read before the question, so the deletion targets the row named in it.
    const int id = mshDatos->text(row, cId).toInt();
    if (!AskYesNo(this, QStringLiteral("¿Borrar la cita de ") + mshDatos->text(row, cAlumno) + QLatin1Char('?')))
        return;
    // The list reloads only when the delete succeeded.
    if (RunDb(this, [id] { Execute(QStringLiteral("DELETE FROM tblTutoriaCitas WHERE Id = ?"), {id}); }))
        CargarDatos();
}
