#pragma once
// The grid of every list and sheet. Column numbers are the design's: column
// 0 is the narrow fixed column, hidden key columns keep their numbers. The
// header row is the horizontal header, so design row r (r >= 1) is table
// row r - 1; the methods below take table rows.
#include <QTableWidget>
#include <functional>

class QAbstractItemDelegate;

class Grid : public QTableWidget
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);

    // Column count including column 0; clears the rows.
    void setColumns(int count);
    void setHeaders(const QStringList &headers);
    // Width in twips; 0 hides the column.
    void setColumnWidthTwips(int column, int twips);
    void setDataRows(int rows);
    int dataRows() const { return rowCount(); }

    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    void setCellBackground(int row, int column, const QColor &color);
    void setCellForeground(int row, int column, const QColor &color);
    void setCellFont(int row, int column, const QFont &font);
    void setCellAlignment(int row, int column, Qt::Alignment alignment);
    void setColumnAlignment(int column, Qt::Alignment alignment);
    // Fills `rows` data rows of `columns` cells at once (the grid's rows are
    // replaced): `make` gives each new cell its text, colours and font before
    // it enters the grid. The model's signals are held meanwhile and the view
    // told once at the end; a cell-by-cell fill of thousands of rows would
    // repaint and notify for every cell.
    void fillCells(int rows, int columns, const std::function<void(int row, int column, QTableWidgetItem *cell)> &make);
    // The running row number 1..n in a column (the fixed column 0 by default).
    void numberRows(int column = 0);

    // Columns 0 .. count-1 are fixed: they take the fixed look (button face,
    // never shown selected) and the user's keys and clicks never make one of
    // them current. Column 0 alone is fixed by default; 0 leaves no fixed
    // column. Hidden fixed columns keep their numbers.
    void setFixedColumns(int count);
    int fixedColumns() const { return m_fixed; }

    // Even data rows (design rows 2, 4 ...) take gColor, odd rows white,
    // from `firstColumn` to the last; the fixed columns keep their colour.
    void applyZebra(int firstColumn = 1);

    // The wheel scrolls one line per wheel event (InitMouseWheel); off by default.
    void InitMouseWheel() { m_wheel = true; }
    bool wheelEnabled() const { return m_wheel; }

    // Moves the current cell without raising userMoved (code's own moves).
    // Code may put the current cell on a fixed column.
    void setCurrentCellQuietly(int row, int column);
    // Selects a row from column `first` to `last` quietly.
    void selectRowQuietly(int row, int first = 1, int last = -1);
    int currentDataRow() const { return currentRow(); }

    // The cell under a point is the cell of that row and column even inside a
    // merged cell (setSpan): a click there makes the row under the pointer
    // current, not the first row of the merged run. To the view's own mouse
    // handling a fixed cell is the first open cell after the fixed columns
    // in its row, so a click (or a drag) on a row number makes that row
    // current there, and a double-click there reports that cell.
    QModelIndex indexAt(const QPoint &pos) const override;

    // Typed letters never move the current cell: no grid searches by them.
    void keyboardSearch(const QString &) override {}

Q_SIGNALS:
    // The current cell changed by the user's mouse or keys; never by code.
    void userMoved(int row, int column);

protected:
    void wheelEvent(QWheelEvent *event) override;
    // A wheel turned over a scroll bar is a wheel turned over the grid.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The arrow keys, Home and End move one cell at a time as if no cell
    // were merged: the row (or column) the user was on is kept, never the
    // first row of a merged run, hidden rows and columns are stepped over.
    // Left, Right, Home and End never go onto a fixed column: Home and Left
    // stop at the first open column after them. Up and Down keep the column.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    void onCurrentChanged(int row, int column, int prevRow, int prevColumn);
    QTableWidgetItem *cell(int row, int column);
    void turnWheel(QWheelEvent *event);
    // A cell the user may stand on: row and column shown, the cell enabled.
    bool isOpen(int row, int column) const;
    // The first open column after the fixed ones in a row; -1 when none.
    int firstOpenColumn(int row) const;

    QAbstractItemDelegate *m_fixedLook;
    bool m_wheel = false;
    int m_fixed = 1;
    int m_userInput = 0;
    int m_pointing = 0; // inside the view's own handling of a mouse event
};

// Sorts the grid by a column (numbers as numbers, decimal comma; text as
// text): ascending, then descending when the same column is sorted again
// (gColOrden, gTipoOrden). Whole rows move with their colours.
void OrdenarGrid(Grid *grid, int column);
