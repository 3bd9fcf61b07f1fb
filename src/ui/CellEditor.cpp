/*
 * Edits grid cells in place by laying QLineEdit boxes over them, and keeps a list of the open
 * boxes with their cells. open() moves a box into the grid's window, records it, makes its cell
 * current, lays it over the cell and disables the grid. close() and cancel() hide every box and
 * enable the grid again. The editor filters the grid, its viewport, the window and each open box:
 * moves and resizes lay the boxes again, Enter and Esc in a box become enterPressed or a cancel,
 * and the window hiding ends the edit. A model reset or removed rows or columns cancel the edit
 * before the cells go.
 */
#include "ui/CellEditor.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include "ui/Fields.h"
#include "ui/Grid.h"

namespace {
// A disabled grid would grey its whole sheet: it keeps its active colours.
void keepColoursWhenDisabled(QWidget *w)
{
    // Copies each colour role's Active brush into the Disabled group, so the disabled grid draws
    // exactly as the active one.
    QPalette p = w->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        p.setBrush(QPalette::Disabled, r, p.brush(QPalette::Active, r));
    }
    w->setPalette(p);
}
} // namespace

CellEditor::CellEditor(Grid *grid) : QObject(grid), m_grid(grid)
{
    // Done once, before open() ever disables the grid.
    keepColoursWhenDisabled(grid);
    // Both are watched, since a resize or move of either shifts where the cells sit.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);

    // A refill under an open box ends the edit unsaved, before the cells go.
    QAbstractItemModel *model = grid->model();
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { cancel(); });
    // Removal cancels only when an open cell is affected; see rowsGoing.
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { rowsGoing(first, last); });
    connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { columnsGoing(first, last); });
    // Anything that moves the cells moves the boxes with them.
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { relay(); });
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this, [this] { relay(); });
    // A change in the header's geometry can shift the viewport, and every cell with it.
    connect(grid->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { relay(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { relay(); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { relay(); });
}

void CellEditor::watchWindow()
{
    // Only one window is watched at a time: when the grid's window differs from the last one, the
    // filter moves to the new window; for the same window nothing changes. m_window is a QPointer,
    // so a destroyed old window reads as null and is skipped.
    QWidget *window = m_grid->window();
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    window->installEventFilter(this);
}

int CellEditor::indexOf(const QLineEdit *box) const
{
    // A linear search by pointer; -1 when the box is not open.
    for (int i = 0; i < m_open.size(); ++i)
        if (m_open[i].box == box)
            return i;
    return -1;
}

bool CellEditor::isOpen(const QLineEdit *box) const { return indexOf(box) >= 0; }

QList<QLineEdit *> CellEditor::boxes() const
{
    QList<QLineEdit *> list;
    // Entries whose box was destroyed (the QPointer reads null) are left out, so the list can be
    // shorter than m_open.
    for (const Open &o : m_open)
        if (o.box)
            list << o.box;
    return list;
}

int CellEditor::row(const QLineEdit *box) const
{
    const int i = indexOf(box);
    return i < 0 ? -1 : m_open[i].row;
}

int CellEditor::column(const QLineEdit *box) const
{
    const int i = indexOf(box);
    return i < 0 ? -1 : m_open[i].column;
}

void CellEditor::open(QLineEdit *box, int row, int column, bool focus)
{
    watchWindow();
    QWidget *window = m_grid->window();
    // Reparenting hides a widget, so its hidden state is read first and set back.
    if (box->parentWidget() != window) {
        const bool hidden = box->isHidden();
        box->setParent(window);
        box->setHidden(hidden);
    }
    // A new box gets the filter, Enter kept as a key, no frame and a list entry; a box that is
    // open already only moves to the new cell, so it is never listed twice.
    if (indexOf(box) < 0) {
        box->installEventFilter(this);
        SetEnterKeepsKey(box);
        box->setFrame(false);
        m_open.append({box, row, column});
    } else {
        m_open[indexOf(box)].row = row;
        m_open[indexOf(box)].column = column;
    }

    m_grid->setCurrentCellQuietly(row, column);
    // Scrolled first, so the rectangle laid below is where the cell is after the scroll.
    m_grid->scrollTo(m_grid->model()->index(row, column));
    const QTableWidgetItem *item = m_grid->item(row, column);
    box->setFont(item ? item->font() : m_grid->font());
    lay(m_open[indexOf(box)]);
    // Disabling the grid takes the focus from it; the box has it next.
    m_grid->setEnabled(false);
    box->show();
    box->raise();
    if (focus)
        box->setFocus(Qt::OtherFocusReason);
}

void CellEditor::lay(const Open &o)
{
    if (!o.box)
        return;
    // The cell's rectangle is in viewport coordinates and is mapped to the box's parent: e.g. a
    // cell at viewport (10, 40) in a viewport whose origin sits at window (20, 60) puts the box at
    // (30, 100), with the cell's size.
    const QRect cell = m_grid->visualRect(m_grid->model()->index(o.row, o.column));
    const QPoint topLeft = m_grid->viewport()->mapTo(o.box->parentWidget(), cell.topLeft());
    o.box->setGeometry(QRect(topLeft, cell.size()));
}

void CellEditor::relay()
{
    for (const Open &o : m_open)
        lay(o);
}

void CellEditor::close()
{
    // The list is copied and emptied before any box is hidden, so events raised by the hiding find
    // no open edit in the filter and pass untouched.
    const QList<Open> open = m_open;
    m_open.clear();
    for (const Open &o : open) {
        if (!o.box)
            continue;
        o.box->removeEventFilter(this);
        o.box->hide();
    }
    // Enabled even when nothing was open.
    m_grid->setEnabled(true);
}

void CellEditor::cancel()
{
    // Read before close() empties the list: a cancel with nothing open raises no signal.
    const bool wasOpen = isOpen();
    close();
    if (wasOpen)
        Q_EMIT cancelled();
}

void CellEditor::rowsGoing(int first, int last)
{
    for (const Open &o : m_open)
        if (o.row >= first) {
            cancel();
            return;
        }
    Q_UNUSED(last);
}

void CellEditor::columnsGoing(int first, int last)
{
    for (const Open &o : m_open)
        if (o.column >= first) {
            cancel();
            return;
        }
    Q_UNUSED(last);
}

bool CellEditor::eventFilter(QObject *watched, QEvent *event)
{
    // With nothing open every event passes; only Enter and Esc in an open box are ever consumed.
    if (!isOpen())
        return QObject::eventFilter(watched, event);
    if (watched == m_window) {
        // Only a hide the program makes counts; a spontaneous one from the window system leaves
        // the edit open.
        if (event->type() == QEvent::Hide && !event->spontaneous()) {
            // The window closes, or is being destroyed (a dialog hides
            // itself in its destructor, when its own members are gone): the
            // boxes go now, the owner hears of it once control returns to
            // the event loop, which a destroyed window never sees.
            close();
            QMetaObject::invokeMethod(this, &CellEditor::cancelled, Qt::QueuedConnection);
        }
        else if (event->type() == QEvent::Resize)
            relay();
        return QObject::eventFilter(watched, event);
    }
    if (watched == m_grid || watched == m_grid->viewport()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            relay();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        // A box no longer in the list passes its keys on.
        if (!box || indexOf(box) < 0)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Q_EMIT enterPressed(box);
            return true;
        case Qt::Key_Escape:
            cancel();
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
