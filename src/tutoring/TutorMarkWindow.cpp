/*
 * Base window for the tutoring mark grids: a styled title, a Grid, and a hidden line edit that the
 * CellEditor lays over a cell. Enter or a double-click calls startEdit, which asks the subclass
 * through editable and markAt and fixes the mark's key in m_target; the editor's enterPressed
 * leads to enterInBox, which parses, saves through GuardarNotaTutoria and calls refillAt. Delete
 * on the grid reaches deleteMark through the event filter. m_target, m_row and m_column carry one
 * edit from opening to saving.
 */
#include "tutoring/TutorMarkWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "data/Numbers.h"
#include "ui/CellEditor.h"
#include "ui/Colors.h"
#include "ui/Fields.h"
#include "ui/Grid.h"
#include "ui/Messages.h"
#include "ui/OnEnter.h"

void StyleTitle(QLabel *title)
{
    // A QLabel paints no background of its own; without autofill the Window colour set below would
    // not show.
    title->setAutoFillBackground(true);
    QPalette p = title->palette();
    p.setColor(QPalette::Window, FocusColor());
    title->setPalette(p);
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    title->setMinimumHeight(Twips(400));
}

TutorMarkWindow::TutorMarkWindow(const QString &objectName, QWidget *parent) : Form(parent)
{
    setObjectName(objectName);
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    StyleTitle(lblTitulo);
    mshDatos = new Grid(this);
    mshDatos->setObjectName(QStringLiteral("mshDatos"));
    mshDatos->InitMouseWheel();

    txtNota = new QLineEdit(this);
    txtNota->setObjectName(QStringLiteral("txtNota"));
    txtNota->hide();
    // The box selects its text but keeps its own colour; "." becomes ",".
    SetFieldRole(txtNota, FieldRole::Numeric);
    SetNoFocusColour(txtNota);
    m_editor = new CellEditor(mshDatos);
    connect(m_editor, &CellEditor::enterPressed, this, [this] { enterInBox(); });
    // Esc clears the fixed key, so no key is left over from an edit that was dropped.
    connect(m_editor, &CellEditor::cancelled, this, [this] {
        m_target = {};
        mshDatos->setFocus();
    });

    OnEnter(mshDatos, [this] { startEdit(); });
    // Lets eventFilter see the grid's key presses before the grid handles them.
    mshDatos->installEventFilter(this);
    connect(mshDatos, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) { doubleClicked(r, c); });
}

void TutorMarkWindow::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    layoutColumns();
}

void TutorMarkWindow::doubleClicked(int, int)
{
    startEdit();
}

void TutorMarkWindow::startEdit()
{
    const int row = mshDatos->currentRow();
    const int column = mshDatos->currentColumn();
    // An edit already open is not restarted, and only cells the subclass calls editable open the
    // box.
    if (m_editor->isOpen() || row < 0 || column < 0 || !editable(row, column))
        return;
    MarkKey key;
    // markAt runs inside RunDb and the edit stops when RunDb returns false; a key with any part at
    // 0 also stops it.
    if (!RunDb(this, [&] { key = markAt(row, column); }) || !key.complete())
        return;
    m_target = key;
    m_row = row;
    m_column = column;
    // The box starts with the cell's current text, selected below so that typing replaces it.
    txtNota->setText(mshDatos->text(row, column));
    m_editor->open(txtNota, row, column);
    txtNota->selectAll();
}

void TutorMarkWindow::enterInBox()
{
    const std::optional<float> nota = ReadTutorMark(txtNota->text());
    // A text that is no number keeps the box open and focused for another try.
    if (!nota) {
        ShowNotice(this, QStringLiteral("Ponga un número correcto"));
        txtNota->setFocus();
        return;
    }
    // Copied first, because m_target is cleared before the editor closes.
    const MarkKey key = m_target;
    m_target = {};
    m_editor->close();
    // The typed text shows at once; refillAt below replaces it with what the table holds.
    mshDatos->setText(m_row, m_column, txtNota->text());
    mshDatos->setFocus();
    // Saved or refused, the cell then shows what is stored: a refused mark
    // must not stay on screen as if it had been kept.
    RunDb(this, [&] { GuardarNotaTutoria(key, *nota); });
    refillAt(m_row, m_column);
}

void TutorMarkWindow::deleteMark()
{
    const int row = mshDatos->currentRow();
    const int column = mshDatos->currentColumn();
    // Delete acts only on an editable cell whose text is a number; an empty cell has no mark to
    // delete.
    if (row < 0 || column < 0 || !editable(row, column) || !ParseDecimal(mshDatos->text(row, column)))
        return;
    MarkKey key;
    if (!RunDb(this, [&] { key = markAt(row, column); }) || !key.complete())
        return;
    if (!AskYesNo(this, deleteQuestion(row, column)))
        return;
    if (RunDb(this, [&] { BorrarNotaTutoria(key); }))
        refillAt(row, column);
}

void TutorMarkWindow::refillAt(int row, int column)
{
    Rellenar();
    Grid *g = mshDatos;
    if (g->rowCount() == 0 || g->columnCount() == 0)
        return;
    // The editable cells form one block: find its last row and column.
    int lastRow = -1, lastColumn = -1, firstColumn = -1;
    // Rows are scanned from the bottom; the inner break ends the columns of a row, and lastRow >=
    // 0 ends the outer loop.
    for (int r = g->rowCount() - 1; r >= 0 && lastRow < 0; --r)
        for (int c = 0; c < g->columnCount(); ++c)
            if (editable(r, c)) {
                lastRow = r;
                break;
            }
    // Columns are taken from row 0 only; if row 0 has no editable cell, lastColumn stays -1 and
    // the fallback below runs. Example: editable rows 0-7 and columns 1-4, old cell (9,5), gives
    // (7,4).
    for (int c = 0; c < g->columnCount(); ++c)
        if (editable(0, c)) {
            if (firstColumn < 0)
                firstColumn = c;
            lastColumn = c;
        }
    if (lastRow < 0 || lastColumn < 0) {
        // No editable cells: the old cell is only kept inside the grid.
        g->setCurrentCellQuietly(std::min(row, g->rowCount() - 1), std::min(column, g->columnCount() - 1));
        return;
    }
    g->setCurrentCellQuietly(std::min(row, lastRow), std::clamp(column, firstColumn, lastColumn));
}

bool TutorMarkWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mshDatos && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        deleteMark();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void TutorMarkWindow::showMark(int row, int column, const QVariant &mark)
{
    mshDatos->setText(row, column, FormatShort(mark));
    // Coloured on the single-precision value its text shows.
    const std::optional<Band> band = mark.isNull() ? std::nullopt : SheetBand(float(mark.toDouble()));
    if (band)
        mshDatos->setCellBackground(row, column, BandColour(*band));
}
