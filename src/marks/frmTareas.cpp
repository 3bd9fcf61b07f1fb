/*
 * Lists the tasks in a grid, reloaded from the group, subject, text and pending filters, and opens
 * the record, marking grid and rubric windows on the selected row. CargarTareas builds a
 * TaskFilter from the controls, keeps the result in m_rs, and FormatearGrid paints it. Every later
 * lookup of a row's key, group or maximum reads m_rs by row index, so grid rows and m_rs rows must
 * stay in step. Windows on an existing task go through onSelectedTask, which sets tag and gCodigo
 * so the activation after the child closes is skipped and reloadAndFind reselects the task
 * instead. Redimensionar runs on every resize and after each format.
 */
#include "marks/frmTareas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "base/Globals.h"
#include "data/Groups.h"
#include "data/Numbers.h"
#include "marks/Tasks.h"
#include "marks/frmEvaluar.h"
#include "marks/frmTareasFicha.h"
#include "marks/frmTareasRubrica.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/OnEnter.h"
#include "ui/PictureButton.h"

namespace {
// Columns of the list (0 is the row number); 10 to 14 are hidden.
enum Col {
    // Grid column c shows result column c - 1, so ListaTareas must return its fields in this
    // order: type, evaluation, group, subject, description, the two dates, the two flags, then the
    // hidden columns cId to cMax.
    cTipo = 1, cEval, cGrupo, cMateria, cDes, cFecIni, cFecFin, cNota, cFin,
    cId, cIdTip, cIdEva, cIdGru, cMax, cCount
};
const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// Any nonzero integer reads as SÍ; null or non-numeric values convert to 0 and read as NO.
QString YesNo(const QVariant &v)
{
    return v.toInt() != 0 ? QStringLiteral("SÍ") : QStringLiteral("NO");
}
} // namespace

frmTareas::frmTareas(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTareas"));
    setWindowTitle(QStringLiteral("TAREAS"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    resize(Twips(15000), Twips(8400));

    auto button = [this](const char *name, const char *caption, const char *icon) {
        auto *b = new PictureButton(QString::fromLatin1(name), QString::fromUtf8(caption), QString::fromLatin1(icon), this);
        b->setFixedSize(Twips(1250), Twips(1000));
        return b;
    };
    cmdNovo = button("cmdNovo", "&Nuevo", "nuevo");
    cmdEditar = button("cmdEditar", "&Editar", "editar");
    cmdBorrar = button("cmdBorrar", "&Borrar", "borrar");
    cmdEvaluacion = button("cmdEvaluacion", "E&valuación", "tareas");
    cmdRubrica = button("cmdRubrica", "&Rúbrica", "editar");
    cmdFiltrar = button("cmdFiltrar", "&Filtrar", "filtrar");

    cmbGrupo = new QComboBox(this);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    cmbGrupo->setEditable(false);
    cmbGrupo->setMinimumWidth(Twips(2000));
    cmbMateria = new QComboBox(this);
    cmbMateria->setObjectName(QStringLiteral("cmbMateria"));
    cmbMateria->setEditable(false);
    cmbMateria->setMinimumWidth(Twips(2400));
    txtFiltro = new QLineEdit(this);
    txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    SetEnterKeepsKey(txtFiltro);
    // The box has no signal of its own: ticking it takes effect at the next reload, from Filtrar,
    // Enter in the text box or a combo pick.
    chpPendientes = new QCheckBox(QStringLiteral("Pendientes"), this);
    chpPendientes->setObjectName(QStringLiteral("chpPendientes"));
    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));

    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    mshDatos->InitMouseWheel();
    // Enter on the grid does nothing.
    OnEnter(mshDatos, [] {});

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(280), Twips(120));
    v->setSpacing(Twips(80));
    auto *top = new QHBoxLayout;
    top->setSpacing(Twips(60));
    for (PictureButton *b : {cmdNovo, cmdEditar, cmdBorrar, cmdEvaluacion, cmdRubrica, cmdFiltrar})
        top->addWidget(b, 0, Qt::AlignTop);
    top->addSpacing(Twips(120));
    auto *filters = new QGridLayout;
    filters->setHorizontalSpacing(Twips(120));
    filters->setVerticalSpacing(0);
    filters->addWidget(new QLabel(QStringLiteral("Grupo"), this), 0, 0);
    filters->addWidget(new QLabel(QStringLiteral("Materia"), this), 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Filtrar"), this), 0, 2);
    filters->addWidget(cmbGrupo, 1, 0);
    filters->addWidget(cmbMateria, 1, 1);
    filters->addWidget(txtFiltro, 1, 2);
    auto *info = new QHBoxLayout;
    info->addWidget(lblInfo, 1);
    info->addWidget(chpPendientes);
    // The result count and the Pendientes box share the third row, spanning all three filter
    // columns.
    filters->addLayout(info, 2, 0, 1, 3);
    filters->setColumnStretch(2, 1);
    top->addLayout(filters, 1);
    v->addLayout(top);
    v->addWidget(mshDatos, 1);

    // Tab runs across the toolbar, through the filters left to right, then into the grid.
    setTabOrder(cmdNovo, cmdEditar);
    setTabOrder(cmdEditar, cmdBorrar);
    setTabOrder(cmdBorrar, cmdEvaluacion);
    setTabOrder(cmdEvaluacion, cmdRubrica);
    setTabOrder(cmdRubrica, cmdFiltrar);
    setTabOrder(cmdFiltrar, cmbGrupo);
    setTabOrder(cmbGrupo, cmbMateria);
    setTabOrder(cmbMateria, txtFiltro);
    setTabOrder(txtFiltro, chpPendientes);
    setTabOrder(chpPendientes, mshDatos);

    connect(cmdNovo, &QAbstractButton::clicked, this, [this] { Nuevo(); });
    connect(cmdEditar, &QAbstractButton::clicked, this, [this] { Editar(); });
    connect(cmdBorrar, &QAbstractButton::clicked, this, [this] { Borrar(); });
    connect(cmdEvaluacion, &QAbstractButton::clicked, this, [this] { Evaluacion(); });
    connect(cmdRubrica, &QAbstractButton::clicked, this, [this] { Rubrica(); });
    connect(cmdFiltrar, &QAbstractButton::clicked, this, [this] { CargarTareas(); });
    connect(txtFiltro, &QLineEdit::returnPressed, this, [this] { CargarTareas(); });
    // A pick reloads at once; filling the combos in code does not.
    connect(cmbGrupo, &QComboBox::activated, this, [this] { CargarTareas(); });
    connect(cmbMateria, &QComboBox::activated, this, [this] { CargarTareas(); });
    // Double-clicking a row opens its marking grid, the same as the Evaluación button.
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this] { Evaluacion(); });
    // No cancel button: Esc does nothing here.
}

void frmTareas::activate()
{
    // Back from an edit or the marking grid, the list reloads and finds the
    // task itself.
    if (consumeEditTag())
        return;
    // Redimensionar runs before the grid is formatted; its column-count guard makes it do nothing
    // while the grid has fewer than cCount columns.
    Redimensionar();
    CargarGrupos();
    CargarMaterias();
    CargarTareas();
    txtFiltro->setFocus();
}

void frmTareas::CargarGrupos()
{
    cmbGrupo->clear();
    cmbGrupo->addItem(QStringLiteral("TODOS"));
    if (!RunDb(this, [this] { m_grupos = ListaGrupos(); }))
        m_grupos = ResultSet();
    for (const QVariantList &r : m_grupos.rows)
        cmbGrupo->addItem(r.at(1).toString());
    cmbGrupo->setCurrentIndex(0);
}

void frmTareas::CargarMaterias()
{
    cmbMateria->clear();
    cmbMateria->addItem(QStringLiteral("TODAS"));
    ResultSet rs;
    // A failed query leaves rs empty and the combo with only TODAS; subjects are filtered by their
    // label text, so no keys are kept.
    RunDb(this, [&] { rs = Select(QStringLiteral("SELECT Id, Des FROM tblMaterias ORDER BY Id")); });
    for (const QVariantList &r : rs.rows)
        cmbMateria->addItem(r.at(1).toString());
    cmbMateria->setCurrentIndex(0);
}

void frmTareas::CargarTareas()
{
    TaskFilter filter;
    if (cmbGrupo->currentIndex() > 0) {
        // The first group in key order with the chosen label; 0 matches no task.
        const QString label = cmbGrupo->currentText();
        int key = 0;
        // Example: if two groups are both labelled 1A, with keys 4 and 9 in that order, the filter
        // uses 4, and tasks of group 9 can't be picked by group.
        for (const QVariantList &r : m_grupos.rows)
            if (r.at(1).toString() == label) {
                key = r.at(0).toInt();
                break;
            }
        filter.group = key;
    }
    if (cmbMateria->currentIndex() > 0)
        filter.subject = cmbMateria->currentText();
    filter.text = txtFiltro->text();
    filter.pending = chpPendientes->isChecked();

    ResultSet rs;
    if (!RunDb(this, [&] { rs = ListaTareas(filter); }))
        return; // the list stays as it was
    // m_rs is replaced only after a successful query, so after a failure the grid, lblInfo and
    // m_rs still describe the same list.
    m_rs = std::move(rs);
    lblInfo->setText(QStringLiteral("Se han encontrado %1 tareas").arg(m_rs.size()));
    FormatearGrid();
}

void frmTareas::FormatearGrid()
{
    Grid *g = mshDatos;
    // Painting is held until all cells are set; both exits below turn it back on.
    g->setUpdatesEnabled(false);
    g->setColumns(cCount);
    // cId to cMax are filled like the others but get zero width, so code can read them while the
    // user doesn't see them.
    for (int c = cId; c < cCount; ++c)
        g->setColumnWidthTwips(c, 0);
    if (m_rs.isEmpty()) {
        // A blank header and one blank row that no button acts on.
        g->setHeaders(QStringList(cCount, QString()));
        // The blank row stays inert because selectedRow tests m_rs, which is empty, not the grid's
        // row count.
        g->setDataRows(1);
        Redimensionar();
        g->setUpdatesEnabled(true);
        return;
    }
    g->setHeaders({QString(), QStringLiteral("TIPO"), QStringLiteral("EVAL."), QStringLiteral("GRUPO"),
                   QStringLiteral("MATERIA"), QStringLiteral("TAREA"), QStringLiteral("INICIO"), QStringLiteral("FIN"),
                   QStringLiteral("NOTA"), QStringLiteral("FIN"), QString(), QString(), QString(), QString(), QString()});
    // c >= cNota picks the two flag columns, cNota and cFin, whose headers are centred like their
    // cells.
    for (int c = cTipo; c <= cFin; ++c)
        g->horizontalHeaderItem(c)->setTextAlignment(c >= cNota ? Qt::AlignCenter : kLeft);

    const int rows = m_rs.size();
    g->setDataRows(rows);
    QFont small = g->font();
    small.setPointSize(9);
    const QColor even = FocusColor();
    const QColor white = White();
    for (int r = 0; r < rows; ++r) {
        const QVariantList &d = m_rs.rows.at(r);
        // r + 1 is the shown row number, so the 2nd, 4th and later even rows get FocusColor and
        // the odd ones white; e.g. r = 1 shows 2 and is coloured.
        const QColor back = (r + 1) % 2 == 0 ? even : white;
        g->setText(r, 0, QString::number(r + 1));
        for (int c = cTipo; c < cCount; ++c) {
            const QVariant &v = d.at(c - 1);
            QString text;
            if (c == cFecIni || c == cFecFin)
                text = DateToText(v);
            else if (c == cNota || c == cFin)
                text = YesNo(v);
            else
                text = v.isNull() ? QString() : v.toString();
            g->setText(r, c, text);
            g->setCellBackground(r, c, back);
            g->setCellFont(r, c, small);
            g->setCellAlignment(r, c, c == cNota || c == cFin ? Qt::AlignCenter : kLeft);
        }
    }
    Redimensionar();
    // The first task becomes current, so Editar, Borrar and the others act on row 0 until the user
    // moves.
    g->setCurrentCellQuietly(0, cTipo);
    g->setUpdatesEnabled(true);
}

void frmTareas::Redimensionar()
{
    // Widths are shares of the grid's width, in whole twips.
    const double width = mshDatos->viewport()->width() * 15.0;
    // Before the first FormatearGrid the grid may have fewer columns; the guard keeps widths from
    // being set on columns that don't exist.
    if (mshDatos->columnCount() < cCount)
        return;
    mshDatos->setColumnWidthTwips(0, 500);
    // The shares add up to 0.92 of the width; e.g. a 1000-pixel viewport gives 15000 twips, so
    // cTipo gets 1500, cMateria and cDes 2700 each and cNota 750, beside the fixed 500 of the
    // row-number column.
    const struct { int col; double share; } shares[] = {
        {cTipo, 0.10}, {cEval, 0.10}, {cGrupo, 0.10}, {cMateria, 0.18}, {cDes, 0.18},
        {cFecIni, 0.08}, {cFecFin, 0.08}, {cNota, 0.05}, {cFin, 0.05}};
    for (const auto &s : shares)
        mshDatos->setColumnWidthTwips(s.col, std::max(15, int(std::lround(width * s.share))));
    for (int c = cId; c < cCount; ++c)
        mshDatos->setColumnWidthTwips(c, 0);
}

void frmTareas::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Redimensionar();
}

int frmTareas::selectedRow() const
{
    if (m_rs.isEmpty())
        return -1;
    const int row = mshDatos->currentRow();
    // A current row outside m_rs, or none (-1), falls back to 0, so a non-empty list always yields
    // a valid index.
    return row >= 0 && row < m_rs.size() ? row : 0;
}

QString frmTareas::TaskHeader(int row) const
{
    const QVariantList &d = m_rs.rows.at(row);
    // Values come from m_rs as cX - 1; the header starts with a space and reads type, evaluation,
    // subject and group, each after its label.
    return QLatin1Char(' ') + d.at(cTipo - 1).toString() + QStringLiteral(" | Evaluación: ")
           + d.at(cEval - 1).toString() + QStringLiteral(" | Materia: ") + d.at(cMateria - 1).toString()
           + QStringLiteral(" | Grupo: ") + d.at(cGrupo - 1).toString();
}

void frmTareas::reloadAndFind()
{
    // If the reload fails, m_rs keeps the previous list and the search runs over that.
    CargarTareas();
    if (!m_rs.isEmpty()) {
        // found stays 0 when no row has the key, e.g. a task that no longer matches the filters,
        // so the first row becomes current.
        int found = 0;
        for (int r = 0; r < m_rs.size(); ++r)
            if (m_rs.value(r, cId - 1).toString() == gCodigo) {
                found = r;
                break;
            }
        mshDatos->setCurrentCellQuietly(found, cTipo);
        mshDatos->scrollToItem(mshDatos->item(found, cTipo));
    }
    // gCodigo is cleared on every path, even an empty list, so no later call here matches a stale
    // key.
    gCodigo.clear();
}

void frmTareas::Nuevo()
{
    // The wait cursor stays over the modal record; the inner block destroys the record before
    // unsetCursor.
    setCursor(Qt::WaitCursor);
    {
        frmTareasFicha record(this);
        record.Estado = RecordForm::Nuevo;
        record.setWindowTitle(QStringLiteral("Nueva Tarea"));
        // The tag is left alone: the activation afterwards reloads everything.
        OpenModal(this, &record);
    }
    unsetCursor();
}

void frmTareas::onSelectedTask(const std::function<void(int row, qint32 key)> &open)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    setCursor(Qt::WaitCursor);
    // Tag A makes the activation that follows the child's close return early through
    // consumeEditTag, so the full reload there, which would reset the combos, gives way to
    // reloadAndFind.
    tag = QStringLiteral("A");
    const qint64 key = m_rs.value(row, cId - 1).toLongLong();
    gCodigo = QString::number(key);
    // open shows the child modally, so reloadAndFind runs only after it has closed.
    open(row, qint32(key));
    reloadAndFind();
    unsetCursor();
}

void frmTareas::Editar()
{
    onSelectedTask([this](int row, qint32 key) {
        frmTareasFicha record(this);
        record.Estado = RecordForm::Modificar;
        record.Id = key;
        // The caption comes from the description column of m_rs, not from the grid text.
        record.setWindowTitle(EditCaption(m_rs.value(row, cDes - 1).toString()));
        OpenModal(this, &record);
    });
}

void frmTareas::Evaluacion()
{
    onSelectedTask([this](int row, qint32 key) {
        frmEvaluar grid(this);
        grid.IdTarea = key;
        // Group key and maximum come from the hidden result columns cIdGru and cMax; the maximum
        // is passed as qint16.
        grid.IdGrupo = m_rs.value(row, cIdGru - 1).toInt();
        grid.ValorMaximo = qint16(m_rs.value(row, cMax - 1).toInt());
        grid.setHeader(TaskHeader(row));
        OpenModal(this, &grid);
    });
}

void frmTareas::Rubrica()
{
    onSelectedTask([this](int row, qint32 key) {
        frmTareasRubrica rubric(this);
        rubric.IdTarea = key;
        rubric.setCabecera(TaskHeader(row));
        // The copy offers the rubrics of tasks of the same type.
        rubric.TipoTarea = mshDatos->text(row, cTipo);
        OpenModal(this, &rubric);
    });
}

void frmTareas::Borrar()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QString question = QStringLiteral("Está seguro de elimiar la tarea\r\n") + m_rs.value(row, cDes - 1).toString()
                             + QLatin1Char('?');
    if (!AskYesNo(this, question))
        return;
    // The warning shows after confirmation and before the delete runs; it cannot stop the delete.
    ShowNotice(this, QStringLiteral("¡IMPORTANTE!\r\nREVISE LAS NOTAS DE EVALUACIÓN\r\npues los cálculos sufrirán cambios"));
    const int key = m_rs.value(row, cId - 1).toInt();
    // Only a successful delete reloads; this is a plain CargarTareas, so the first row becomes
    // current and gCodigo plays no part.
    if (RunDb(this, [key] { BorrarTarea(key); }))
        CargarTareas();
}
