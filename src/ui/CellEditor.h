#pragma once
// The overlay cell editor: a grid cell edited in place by an input box laid
// over it. One editor serves one grid; its owner (the window) makes the boxes
// (plain or masked QLineEdits with their objectNames, field roles and options)
// and decides what they start with and what is saved.
//
//   CellEditor *ed = new CellEditor(mshDatos);      // owned by the grid
//   ed->open(txtDes, row, 1);                       // box over the cell, focused
//   ed->open(txtOrden, row, 2, false);              // a second box, no focus
//   connect(ed, &CellEditor::enterPressed, ...);    // the owner accepts or moves on
//   connect(ed, &CellEditor::cancelled, ...);       // the edit ended unsaved
//   ... on a good save: ed->close(); then refill the grid.
//
// Behaviour, the same for every user:
// - open() makes the cell current (a code move: no userMoved), scrolls it
//   into view and lays the box over it in the window's coordinates (the cell's
//   viewport rectangle mapped to the window, so the header row and the frame
//   are counted); the box has no frame, the cell's font, is raised, shown and
//   (unless told) focused. Its text is left as the owner set it.
// - The box becomes a child of the grid's window, never of the grid: the
//   grid is disabled while any box is open, and a disabled grid would disable
//   the box. The disabled grid keeps its active colours (no greyed sheet).
// - Several boxes may be open at once, each over its own cell.
// - Focus colour and selection come from the field behaviour (ui/Fields): a
//   box takes gColor unless its owner calls SetNoFocusColour(box).
// - Enter (either key) in a box is consumed and raises enterPressed(box); the
//   editor neither accepts nor moves (a key filter: Qt withholds returnPressed
//   while a masked box's text does not fill its mask). The box is marked with
//   SetEnterKeepsKey, so the field behaviour does not turn Enter into Tab.
// - Esc in a box is consumed (the window never sees it, so never closes on
//   it) and cancels: every box hidden, grid enabled, cancelled() raised.
// - A click elsewhere leaves the boxes open and the grid disabled; the other
//   controls work.
// - Rows or columns removed from the grid, a model reset (a refill), or the
//   window being hidden (closed) while a box is open cancel the edit first.
//   So an owner that saves calls close() BEFORE it refills the grid. A
//   refill's cancelled() comes before the rows go (its handler must not
//   change the grid's rows); a closing window's comes from the event loop
//   after the window hid (never to a window being destroyed).
// - The window or grid resized, a column or row resized, or the grid
//   scrolled: every open box is laid again over its cell.
#include <QList>
#include <QObject>
#include <QPointer>

class Grid;
class QLineEdit;

class CellEditor : public QObject
{
    Q_OBJECT
public:
    // The editor is a child of the grid and lives as long as it does.
    explicit CellEditor(Grid *grid);

    Grid *grid() const { return m_grid; }

    // Lays `box` over the cell (table row, column), shows it and disables the
    // grid; with `focus` the box takes the focus. Opening a box that is open
    // already moves it to the new cell.
    void open(QLineEdit *box, int row, int column, bool focus = true);
    // Ends the edit without any signal (the owner has saved, or drops it
    // itself): every box hidden, the grid enabled. Texts are left as they are.
    void close();
    // Ends the edit unsaved: close(), then cancelled() when a box was open.
    void cancel();

    bool isOpen() const { return !m_open.isEmpty(); }
    bool isOpen(const QLineEdit *box) const;
    // The open boxes in the order they were opened.
    QList<QLineEdit *> boxes() const;
    // The cell a box is open over (table row and column); -1, -1 when it is not open.
    int row(const QLineEdit *box) const;
    int column(const QLineEdit *box) const;

    // Lays every open box again over its cell (done by itself on resizes and scrolls).
    void relay();

Q_SIGNALS:
    void enterPressed(QLineEdit *box);
    // The edit was ended unsaved: Esc, a refill of the grid, the window closed, or cancel().
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Open
    {
        QPointer<QLineEdit> box;
        int row;
        int column;
    };
    void lay(const Open &o);
    void watchWindow();
    int indexOf(const QLineEdit *box) const;
    void rowsGoing(int first, int last);
    void columnsGoing(int first, int last);

    Grid *m_grid;
    QList<Open> m_open;
    QPointer<QWidget> m_window;
};
