/*
 * Edits the rows of one timetable axis table (days or slots) in a grid. A row-number column comes
 * first, then the value columns registered with addValueColumn, then Orden, then a hidden Id
 * column. reload reads the rows ordered by Orden then Id and rebuilds the grid. nuevo and editar
 * open line-edit boxes over cells through the CellEditor, and aceptar validates, writes and
 * reloads. m_mode allows one edit at a time: nuevo, editar and borrar do nothing unless it is
 * None, and endEdit resets it.
 */
#include "diary/TimetableListForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <limits>

#include "base/Globals.h"
#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Numbers.h"
#include "ui/CellEditor.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/OnEnter.h"
#include "ui/PictureButton.h"

TimetableListForm::TimetableListForm(const QString &objectName, const QString &caption, const TimetableAxis &axis,
                                     QWidget *parent)
    : Form(parent), m_axis(axis)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    cmdNovo = new PictureButton(QStringLiteral("cmdNovo"), QStringLiteral("&Nuevo"), QStringLiteral("nuevo"), this);
    cmdEditar = new PictureButton(QStringLiteral("cmdEditar"), QStringLiteral("&Editar"), QStringLiteral("editar"), this);
    cmdBorrar = new PictureButton(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar"), QStringLiteral("borrar"), this);
    cmdAceptar =
        new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar =
        new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    // This one box serves the Orden column both for a new row and for a single-cell edit.
    txtOrden = new QLineEdit(QStringLiteral("0"), this);
    txtOrden->setObjectName(QStringLiteral("txtOrden"));
    txtOrden->setAlignment(Qt::AlignCenter);
    SetFieldRole(txtOrden, FieldRole::Numeric);
    txtOrden->hide();
    editor = new CellEditor(mshDatos);

    auto *buttons = new QHBoxLayout;
    for (PictureButton *b : {cmdNovo, cmdEditar, cmdBorrar, cmdAceptar, cmdCancelar}) {
        b->setFixedSize(Twips(1000), Twips(1000));
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(Twips(120), Twips(120), Twips(280), Twips(120));
    v->addLayout(buttons);
    v->addWidget(mshDatos, 1);
    resize(Twips(7200), Twips(6000));
    setCancelButton(cmdCancelar);
    // Starts with Nuevo, Editar and Borrar enabled and Aceptar and Cancelar disabled.
    setEditing(false);

    connect(cmdNovo, &QAbstractButton::clicked, this, [this] { nuevo(); });
    connect(cmdEditar, &QAbstractButton::clicked, this, [this] { editar(); });
    connect(cmdBorrar, &QAbstractButton::clicked, this, [this] { borrar(); });
    connect(cmdAceptar, &QAbstractButton::clicked, this, [this] { aceptar(); });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { editor->cancel(); });
    // Double click and Enter on the grid both edit the current cell.
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this] { editar(); });
    OnEnter(mshDatos, [this] { editar(); });
    connect(editor, &CellEditor::enterPressed, this, &TimetableListForm::onEnter);
    connect(editor, &CellEditor::cancelled, this, &TimetableListForm::onCancelled);
    // The filter sees the grid's resizes, so the column widths follow its width.
    mshDatos->installEventFilter(this);
}

void TimetableListForm::addValueColumn(const ValueColumn &column)
{
    // The box stays hidden until the editor opens it. The column itself only appears at the next
    // buildColumns, so a column added after activate shows from the next reload.
    column.box->hide();
    m_values.append(column);
}

void TimetableListForm::activate()
{
    mshDatos->InitMouseWheel();
    Redimensionar();
    reload();
}

bool TimetableListForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mshDatos && event->type() == QEvent::Resize)
        Redimensionar();
    return Form::eventFilter(watched, event);
}

void TimetableListForm::Redimensionar()
{
    // Widths are set only once the grid has its full set of columns; an empty grid with no columns
    // is skipped.
    if (mshDatos->columnCount() != idColumn() + 1)
        return;
    mshDatos->setColumnWidthTwips(0, 500);
    const int width = mshDatos->width();
    for (int i = 0; i < m_values.size(); ++i)
        mshDatos->setColumnWidth(i + 1, qMax(1, width * m_values.at(i).percent / 100));
    mshDatos->setColumnWidth(ordenColumn(), qMax(1, width * 20 / 100));
    // A width of 0 keeps the key in the grid but out of sight.
    mshDatos->setColumnWidthTwips(idColumn(), 0);
}

void TimetableListForm::buildColumns()
{
    mshDatos->setColumns(idColumn() + 1);
    QStringList headers{QString()};
    for (const ValueColumn &c : m_values)
        headers << c.header;
    // The headers are: blank for the row number, one per value column, "Orden", then blank for the
    // Id.
    headers << QStringLiteral("Orden") << QString();
    mshDatos->setHeaders(headers);
    // Value headers align left and the Orden header is centred; column 0 and the Id column keep
    // the default.
    for (int c = 1; c <= ordenColumn(); ++c)
        if (QTableWidgetItem *h = mshDatos->horizontalHeaderItem(c))
            h->setTextAlignment(c == ordenColumn() ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    Redimensionar();
}

void TimetableListForm::FormatearGrid()
{
    mshDatos->setUpdatesEnabled(false);
    buildColumns();
    mshDatos->setDataRows(int(m_rows.size()));
    mshDatos->applyZebra(1);
    QFont small = mshDatos->font();
    small.setPointSize(9);
    // Columns 1 through Id get a 9-point font, while the row-number column keeps the grid's font.
    for (int r = 0; r < mshDatos->rowCount(); ++r)
        for (int c = 1; c <= idColumn(); ++c)
            mshDatos->setCellFont(r, c, small);
    if (mshDatos->rowCount() > 0)
        mshDatos->setCurrentCellQuietly(0, 1);
    mshDatos->setUpdatesEnabled(true);
}

void TimetableListForm::CargarGrid()
{
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantList &row = m_rows.at(r);
        // Column 0 shows the 1-based position in the list, not Orden: Orden values 2, 5 and 9 read
        // 1, 2 and 3.
        mshDatos->setText(r, 0, QString::number(r + 1));
        for (int i = 0; i < m_values.size(); ++i) {
            // The index follows the SELECT order: Id first, then the value fields, then Orden
            // last.
            mshDatos->setText(r, i + 1, row.at(i + 1).toString());
            mshDatos->setCellAlignment(r, i + 1, Qt::AlignLeft | Qt::AlignVCenter);
        }
        mshDatos->setText(r, ordenColumn(), row.last().toString());
        mshDatos->setCellAlignment(r, ordenColumn(), Qt::AlignCenter);
        mshDatos->setText(r, idColumn(), row.first().toString());
    }
}

void TimetableListForm::reload()
{
    const QString table = QString::fromLatin1(m_axis.table);
    QStringList fields{QStringLiteral("Id")};
    for (const ValueColumn &c : m_values)
        fields << c.field;
    fields << QStringLiteral("Orden");
    RunDb(this, [&] {
        // ORDER BY Orden, Id is the same ranking that sessions use for their positions.
        m_rows = Select(QStringLiteral("SELECT %1 FROM %2 ORDER BY Orden, Id").arg(fields.join(QStringLiteral(", ")), table)).rows;
    });
    if (m_rows.isEmpty()) {
        // No row: an empty grid without columns; "&Nuevo" builds them.
        mshDatos->setRowCount(0);
        mshDatos->setColumnCount(0);
        return;
    }
    FormatearGrid();
    CargarGrid();
}

void TimetableListForm::setEditing(bool editing)
{
    cmdNovo->setEnabled(!editing);
    cmdEditar->setEnabled(!editing);
    cmdBorrar->setEnabled(!editing);
    cmdAceptar->setEnabled(editing);
    cmdCancelar->setEnabled(editing);
}

void TimetableListForm::nuevo()
{
    if (m_mode != Mode::None)
        return;
    // An empty grid has no columns, since reload clears them, so they are built before the new row
    // is added.
    if (mshDatos->rowCount() == 0)
        buildColumns();
    const int row = mshDatos->rowCount();
    mshDatos->insertRow(row); // no number, no colour
    m_mode = Mode::NewRow;
    setEditing(true);
    for (int i = 0; i < m_values.size(); ++i)
        editor->open(m_values.at(i).box, row, i + 1, false);
    editor->open(txtOrden, row, ordenColumn(), false);
    // Focus goes to the first value box, so at least one value column must be registered before
    // nuevo runs.
    m_values.first().box->setFocus(Qt::OtherFocusReason);
}

void TimetableListForm::editar()
{
    if (m_mode != Mode::None)
        return;
    const int row = mshDatos->currentRow();
    const int column = mshDatos->currentColumn();
    // A current row outside the loaded rows, or no current row (-1), does nothing.
    if (row < 0 || row >= m_rows.size())
        return;
    QLineEdit *box = nullptr;
    if (column >= 1 && column <= m_values.size()) {
        box = m_values.at(column - 1).box;
    } else if (column == ordenColumn()) {
        box = txtOrden;
        // The old position is kept so aceptar can move the sessions away from it; unreadable text
        // counts as 0.
        m_oldOrden = ParseWhole(mshDatos->text(row, column)).value_or(0);
    } else {
        // Column 0 and the Id column cannot be edited.
        return;
    }
    box->setText(mshDatos->text(row, column));
    m_mode = Mode::OneCell;
    setEditing(true);
    editor->open(box, row, column);
}

bool TimetableListForm::checkValue(int index)
{
    const ValueColumn &c = m_values.at(index);
    // The check and the write both read displayText, which is what the box shows.
    if (c.valid(c.box->displayText()))
        return true;
    ShowNotice(this, c.message);
    c.box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool TimetableListForm::readOrden(qint64 *orden)
{
    // A position outside 32 bits is no number the table can hold.
    const std::optional<qint64> n = ParseWhole(txtOrden->text());
    // "2,5" reads as 2 and "3.5" as 4; "5000000000" is refused.
    if (n && *n >= std::numeric_limits<qint32>::min() && *n <= std::numeric_limits<qint32>::max()) {
        *orden = *n;
        return true;
    }
    ShowNotice(this, QStringLiteral("Ponga un número"));
    txtOrden->setFocus(Qt::OtherFocusReason);
    return false;
}

void TimetableListForm::aceptar()
{
    const QString table = QString::fromLatin1(m_axis.table);
    if (m_mode == Mode::NewRow) {
        // Values are checked in column order, and the first one that fails stops here, with its
        // notice shown and focus on its box.
        for (int i = 0; i < m_values.size(); ++i)
            if (!checkValue(i))
                return;
        qint64 orden = 0;
        if (!readOrden(&orden))
            return;
        QStringList fields{QStringLiteral("Id")};
        QVariantList values;
        for (const ValueColumn &c : m_values) {
            fields << c.field;
            values << c.box->displayText();
        }
        fields << QStringLiteral("Orden");
        values << orden;
        const bool ok = RunDb(this, [&] {
            // The key is taken inside RunDb, so a failure there is reported the same way as a
            // failed insert. It is prepended to match "Id" at the head of fields.
            values.prepend(fNuevoCodigo(table, QStringLiteral("Id")));
            // With two value columns a and b this is INSERT INTO table (Id, a, b, Orden) VALUES
            // (?, ?, ?, ?).
            Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table, fields.join(QStringLiteral(", ")),
                             QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                    values);
        });
        if (!ok)
            return;
        endEdit();
        reload();
        // After an insert the cursor goes back to the first row, not to the new one.
        if (mshDatos->rowCount() > 0)
            mshDatos->setCurrentCellQuietly(0, 1);
        return;
    }
    // Does nothing unless a single-cell edit is open; its one box is the editor's first.
    if (m_mode != Mode::OneCell || !editor->isOpen())
        return;
    QLineEdit *box = editor->boxes().first();
    const int row = editor->row(box);
    const int column = editor->column(box);
    // The key is read from the hidden Id column of the edited row.
    const int id = mshDatos->text(row, idColumn()).toInt();
    bool ok = false;
    if (box == txtOrden) {
        qint64 orden = 0;
        if (!readOrden(&orden))
            return;
        // A changed Orden moves this row and the sessions at its old position; the other rows keep
        // theirs.
        ok = RunDb(this, [&] { MoveTimetablePosition(m_axis, id, m_oldOrden, orden); });
    } else {
        const int index = column - 1;
        if (!checkValue(index))
            return;
        ok = RunDb(this, [&] {
            Execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Id = ?").arg(table, m_values.at(index).field),
                    {box->displayText(), id});
        });
    }
    if (!ok)
        return;
    // gFila holds the row across the reload and is reset to 0 afterwards.
    gFila = row;
    endEdit();
    reload();
    // The rows come back in their new order: another row may now be here.
    if (gFila < mshDatos->rowCount())
        mshDatos->setCurrentCellQuietly(gFila, column);
    gFila = 0;
    mshDatos->setFocus(Qt::OtherFocusReason);
}

void TimetableListForm::onEnter(QLineEdit *box)
{
    // Enter accepts in a single-cell edit or in a new row's Orden box. In a new row's value box it
    // moves on to the next box, and the last value leads to Orden.
    if (box == txtOrden || m_mode == Mode::OneCell) {
        aceptar();
        return;
    }
    for (int i = 0; i < m_values.size(); ++i)
        if (m_values.at(i).box == box) {
            QLineEdit *next = i + 1 < m_values.size() ? m_values.at(i + 1).box : txtOrden;
            next->setFocus(Qt::TabFocusReason);
            return;
        }
}

void TimetableListForm::onCancelled()
{
    // The mode is read before endEdit resets it.
    const bool newRow = m_mode == Mode::NewRow;
    endEdit();
    // Only a cancelled new row is removed, as the last row where nuevo appended it. Removing the
    // only row also drops the columns, matching the empty grid reload leaves.
    if (newRow && mshDatos->rowCount() > 0) {
        mshDatos->removeRow(mshDatos->rowCount() - 1);
        if (mshDatos->rowCount() == 0)
            mshDatos->setColumnCount(0);
    }
}

void TimetableListForm::endEdit()
{
    m_mode = Mode::None;
    editor->close();
    for (QLineEdit *box : QList<QLineEdit *>{txtOrden}) {
        // Masks are cleared along with the text, so a mask set on a box does not carry over to the
        // next edit.
        box->setInputMask(QString());
        box->clear();
    }
    for (const ValueColumn &c : m_values) {
        const QSignalBlocker block(c.box);
        c.box->setInputMask(QString());
        c.box->clear();
    }
    setEditing(false);
}

void TimetableListForm::borrar()
{
    if (m_mode != Mode::None)
        return;
    const int row = mshDatos->currentRow();
    if (m_rows.isEmpty() || row < 0 || row >= m_rows.size())
        return;
    // Nothing is deleted without a loaded current row and a yes to deleteQuestion.
    if (!AskYesNo(this, deleteQuestion(row)))
        return;
    // k is the row's shown Orden, the position its sessions carry.
    const qint64 k = ParseWhole(mshDatos->text(row, ordenColumn())).value_or(0);
    const int id = mshDatos->text(row, idColumn()).toInt();
    if (!RunDb(this, [&] { DeleteTimetablePosition(m_axis, id, k); }))
        return;
    reload();
    if (mshDatos->rowCount() > 0)
        mshDatos->setCurrentCellQuietly(qMax(row - 1, 0), 1);
    gFila = 0;
}
