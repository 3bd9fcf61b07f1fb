#include "ui/Grid.h"

#include <QCollator>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <algorithm>

#include "base/Globals.h"
#include "data/Numbers.h"
#include "ui/Colors.h"
#include "ui/Form.h"

namespace {
// A fixed column looks like the header (button face) unless a cell has a
// colour of its own (a grade band, say), and is never shown selected.
class FixedColumnDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!index.data(Qt::BackgroundRole).isValid())
            option->backgroundBrush = option->palette.brush(QPalette::Button);
        option->state &= ~QStyle::State_Selected;
    }
};
} // namespace

Grid::Grid(QWidget *parent) : QTableWidget(parent), m_fixedLook(new FixedColumnDelegate(this))
{
    setItemDelegateForColumn(0, m_fixedLook);
    // Tab leaves the grid for the next control, as in the other controls.
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(Twips(240) + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(this, &QTableWidget::currentCellChanged, this, &Grid::onCurrentChanged);
    // The scroll bars would otherwise scroll several lines per notch, and
    // even on a grid that has no wheel.
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
}

void Grid::setColumns(int count)
{
    clearContents();
    setRowCount(0);
    setColumnCount(count);
    if (count > 0)
        setColumnWidthTwips(0, 500);
}

void Grid::setHeaders(const QStringList &headers)
{
    setHorizontalHeaderLabels(headers);
}

void Grid::setColumnWidthTwips(int column, int twips)
{
    if (twips <= 0) {
        setColumnHidden(column, true);
        return;
    }
    setColumnHidden(column, false);
    setColumnWidth(column, Twips(twips));
}

void Grid::setDataRows(int rows)
{
    const QSignalBlocker block(this);
    setRowCount(rows);
}

QTableWidgetItem *Grid::cell(int row, int column)
{
    QTableWidgetItem *it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        const QSignalBlocker block(this);
        setItem(row, column, it);
    }
    return it;
}

QString Grid::text(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void Grid::setText(int row, int column, const QString &text)
{
    cell(row, column)->setText(text);
}

void Grid::setCellBackground(int row, int column, const QColor &color)
{
    cell(row, column)->setBackground(color);
}

void Grid::setCellForeground(int row, int column, const QColor &color)
{
    cell(row, column)->setForeground(color);
}

void Grid::setCellFont(int row, int column, const QFont &font)
{
    cell(row, column)->setFont(font);
}

void Grid::setCellAlignment(int row, int column, Qt::Alignment alignment)
{
    cell(row, column)->setTextAlignment(alignment);
}

void Grid::setColumnAlignment(int column, Qt::Alignment alignment)
{
    for (int r = 0; r < rowCount(); ++r)
        setCellAlignment(r, column, alignment);
}

void Grid::fillCells(int rows, int columns,
                     const std::function<void(int row, int column, QTableWidgetItem *cell)> &make)
{
    setDataRows(rows);
    if (rows <= 0 || columns <= 0)
        return;
    QAbstractItemModel *m = model();
    {
        const QSignalBlocker holdModel(m);
        const QSignalBlocker holdGrid(this);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                auto *it = new QTableWidgetItem;
                make(r, c, it);
                setItem(r, c, it);
            }
    }
    Q_EMIT m->dataChanged(m->index(0, 0), m->index(rows - 1, columns - 1));
    viewport()->update();
}

QModelIndex Grid::indexAt(const QPoint &pos) const
{
    const int r = rowAt(pos.y());
    const int c = columnAt(pos.x());
    if (r < 0 || c < 0)
        return {};
    if (m_pointing > 0 && c < m_fixed) {
        // The view's own handling of the mouse takes a fixed cell for the
        // first open cell of its row: the press, a drag, the release and a
        // double-click all see the cell that becomes current.
        const int open = firstOpenColumn(r);
        return open < 0 ? QModelIndex() : model()->index(r, open, rootIndex());
    }
    return model()->index(r, c, rootIndex());
}

bool Grid::isOpen(int row, int column) const
{
    return !isRowHidden(row) && !isColumnHidden(column) && (model()->index(row, column).flags() & Qt::ItemIsEnabled);
}

int Grid::firstOpenColumn(int row) const
{
    for (int c = m_fixed; c < columnCount(); ++c)
        if (isOpen(row, c))
            return c;
    return -1;
}

void Grid::numberRows(int column)
{
    for (int r = 0; r < rowCount(); ++r)
        setText(r, column, QString::number(r + 1));
}

void Grid::setFixedColumns(int count)
{
    count = std::max(count, 0);
    for (int c = 0; c < std::max(count, m_fixed); ++c)
        setItemDelegateForColumn(c, c < count ? m_fixedLook : nullptr);
    m_fixed = count;
}

void Grid::applyZebra(int firstColumn)
{
    const QColor even = FocusColor();
    for (int r = 0; r < rowCount(); ++r) {
        const QColor c = (r + 1) % 2 == 0 ? even : White();
        for (int col = firstColumn; col < columnCount(); ++col)
            setCellBackground(r, col, c);
    }
}

void Grid::setCurrentCellQuietly(int row, int column)
{
    const int saved = m_userInput;
    m_userInput = 0;
    setCurrentCell(row, column);
    m_userInput = saved;
}

void Grid::selectRowQuietly(int row, int first, int last)
{
    if (row < 0 || row >= rowCount())
        return;
    if (last < 0)
        last = columnCount() - 1;
    const int saved = m_userInput;
    m_userInput = 0;
    setCurrentCell(row, first);
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(row, first, row, last), true);
    m_userInput = saved;
}

void Grid::onCurrentChanged(int row, int column, int, int)
{
    if (m_userInput <= 0 || row < 0)
        return;
    // Whatever the reaction itself does to the grid is the code's own move.
    const int saved = m_userInput;
    m_userInput = 0;
    Q_EMIT userMoved(row, column);
    m_userInput = saved;
}

void Grid::mousePressEvent(QMouseEvent *event)
{
    ++m_userInput;
    ++m_pointing;
    QTableWidget::mousePressEvent(event);
    --m_pointing;
    --m_userInput;
}

void Grid::mouseMoveEvent(QMouseEvent *event)
{
    ++m_userInput;
    ++m_pointing;
    QTableWidget::mouseMoveEvent(event);
    --m_pointing;
    --m_userInput;
}

void Grid::mouseReleaseEvent(QMouseEvent *event)
{
    ++m_pointing;
    QTableWidget::mouseReleaseEvent(event);
    --m_pointing;
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double-click that is no double-click of the pressed cell is taken
    // as a press, through mousePressEvent, which counts it as the user's.
    ++m_pointing;
    QTableWidget::mouseDoubleClickEvent(event);
    --m_pointing;
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    // Enter is not a move: the view answers it with activated(), and what a
    // window does then (open the row, reload) moves the cell by code.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter)
        ++m_userInput;
    QTableWidget::keyPressEvent(event);
    if (!enter)
        --m_userInput;
}

QModelIndex Grid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        // No current cell yet: the view's own first cell, moved off the fixed columns.
        const QModelIndex first = QTableWidget::moveCursor(cursorAction, modifiers);
        if (!first.isValid() || first.column() >= m_fixed)
            return first;
        const int open = firstOpenColumn(first.row());
        return open < 0 ? QModelIndex() : model()->index(first.row(), open);
    }
    if (isRightToLeft()) {
        if (cursorAction == MoveLeft)
            cursorAction = MoveRight;
        else if (cursorAction == MoveRight)
            cursorAction = MoveLeft;
    }
    const int rows = rowCount();
    const int columns = columnCount();
    // The first open cell from (r, c) on, stepping by (dr, dc); the current
    // cell when the edge comes first. Across a row the fixed columns are the
    // edge; up and down keep the column, fixed or not, that code chose.
    auto firstOpen = [&](int r, int c, int dr, int dc) {
        const int firstColumn = dc != 0 ? m_fixed : 0;
        for (; r >= 0 && r < rows && c >= firstColumn && c < columns; r += dr, c += dc)
            if (isOpen(r, c))
                return model()->index(r, c);
        return current;
    };
    // The first row (from the top or the bottom) that is not hidden.
    auto edgeRow = [&](bool top) {
        for (int r = top ? 0 : rows - 1; r >= 0 && r < rows; r += top ? 1 : -1)
            if (!isRowHidden(r))
                return r;
        return current.row();
    };
    const int row = current.row();
    const int column = current.column();
    switch (cursorAction) {
    case MoveLeft: return firstOpen(row, column - 1, 0, -1);
    case MoveRight: return firstOpen(row, std::max(column + 1, m_fixed), 0, 1);
    case MoveUp: return firstOpen(row - 1, column, -1, 0);
    case MoveDown: return firstOpen(row + 1, column, 1, 0);
    case MoveHome: {
        const int r = modifiers & Qt::ControlModifier ? edgeRow(true) : row;
        return firstOpen(r, m_fixed, 0, 1);
    }
    case MoveEnd: {
        const int r = modifiers & Qt::ControlModifier ? edgeRow(false) : row;
        return firstOpen(r, columns - 1, 0, -1);
    }
    default: return QTableWidget::moveCursor(cursorAction, modifiers);
    }
}

void Grid::wheelEvent(QWheelEvent *event)
{
    turnWheel(event);
}

bool Grid::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && (watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        turnWheel(static_cast<QWheelEvent *>(event));
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void Grid::turnWheel(QWheelEvent *event)
{
    event->accept();
    const int delta = event->angleDelta().y();
    // No vertical movement (a sideways wheel, the start or end of a touchpad
    // gesture) is not a turn of the wheel.
    if (!m_wheel || delta == 0)
        return;
    QScrollBar *bar = verticalScrollBar();
    // One line per wheel event by the sign of the movement; away from the user scrolls up.
    bar->setValue(bar->value() + (delta >= 0 ? -1 : 1));
}

namespace {
struct RowData
{
    QList<QTableWidgetItem *> items;
    QString key;
};
} // namespace

void OrdenarGrid(Grid *grid, int column)
{
    if (!grid || column < 0 || column >= grid->columnCount())
        return;
    grid->setUpdatesEnabled(false);
    gTipoOrden = (gColOrden == column && gTipoOrden == 1) ? 2 : 1;
    const bool descending = gTipoOrden == 2;

    const int rows = grid->rowCount();
    QList<RowData> data;
    data.reserve(rows);
    bool allNumbers = true;
    for (int r = 0; r < rows; ++r) {
        RowData d;
        for (int c = 0; c < grid->columnCount(); ++c)
            d.items << grid->takeItem(r, c);
        d.key = d.items.at(column) ? d.items.at(column)->text() : QString();
        if (!d.key.trimmed().isEmpty() && !ParseDecimal(d.key))
            allNumbers = false;
        data << d;
    }
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto less = [&](const RowData &a, const RowData &b) {
        if (allNumbers) {
            const double x = ParseDecimal(a.key).value_or(-1e300);
            const double y = ParseDecimal(b.key).value_or(-1e300);
            return x < y;
        }
        return collator.compare(a.key, b.key) < 0;
    };
    std::stable_sort(data.begin(), data.end(), [&](const RowData &a, const RowData &b) {
        return descending ? less(b, a) : less(a, b);
    });
    {
        const QSignalBlocker block(grid);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                grid->setItem(r, c, data[r].items[c]);
    }
    gColOrden = qint16(column);
    grid->setUpdatesEnabled(true);
}
