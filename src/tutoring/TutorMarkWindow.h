#pragma once
// What the three tutoring mark windows share: the title over the grid, the
// mark typed in place (Enter or a double-click on an editable cell opens the
// box, Enter with a number saves it, Esc drops it), Delete on a mark asking
// the window's question, and the refill after every change with the same
// cell current again. Each window says which cells it lets the user edit,
// which mark a cell stands for and how it fills itself.
#include <QString>

#include "tutoring/TutorMarks.h"
#include "ui/Form.h"

class CellEditor;
class Grid;
class QLabel;
class QLineEdit;

class TutorMarkWindow : public Form
{
    Q_OBJECT
public:
    QLabel *lblTitulo;
    Grid *mshDatos;
    QLineEdit *txtNota; // the box laid over the cell being edited
    CellEditor *editor() const { return m_editor; }

protected:
    TutorMarkWindow(const QString &objectName, QWidget *parent);

    // The cells the user edits (table rows and columns).
    virtual bool editable(int row, int column) const = 0;
    // The student, evaluation and subject of an editable cell; a key of 0
    // stands for "none" and no mark is typed or deleted there.
    virtual MarkKey markAt(int row, int column) const = 0;
    virtual QString deleteQuestion(int row, int column) const = 0;
    // The window's fill (it cancels any open edit, as every refill does).
    virtual void Rellenar() = 0;
    // A double-click on a cell: edits an editable one by default.
    virtual void doubleClicked(int row, int column);
    // The column widths, as shares of the window: run on every resize and
    // by the window after each fill.
    virtual void layoutColumns() {}

    // The fill, then the cell current again, brought inside the editable
    // cells when its row or column is gone.
    void refillAt(int row, int column);
    // Opens the box over the current cell when it is editable.
    void startEdit();
    // A stored mark in its cell (the sheet and the card): its short text, on
    // its band's colour when it falls in one.
    void showMark(int row, int column, const QVariant &mark);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void enterInBox();
    void deleteMark();

    CellEditor *m_editor;
    MarkKey m_target; // fixed when the box opens
    int m_row = -1;
    int m_column = -1;
};

// The title label's look: as wide as the grid, on gColor.
void StyleTitle(QLabel *title);
