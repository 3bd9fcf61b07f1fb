#pragma once
// The days and time-slot editors share this window: five buttons at the top
// and a grid edited in place by boxes laid over its cells. Column 0 holds
// the row number, then one column per value (a description, or a start and
// an end time), the position ("Orden") and the hidden key. Every change of a
// position keeps the timetable's sessions in step.
#include <QList>
#include <functional>

#include "diary/Timetable.h"
#include "ui/Form.h"

class CellEditor;
class Grid;
class PictureButton;
class QLineEdit;

class TimetableListForm : public Form
{
    Q_OBJECT
public:
    PictureButton *cmdNovo;
    PictureButton *cmdEditar;
    PictureButton *cmdBorrar;
    PictureButton *cmdAceptar;
    PictureButton *cmdCancelar;
    QLineEdit *txtOrden;
    Grid *mshDatos;
    CellEditor *editor;

protected:
    TimetableListForm(const QString &objectName, const QString &caption, const TimetableAxis &axis, QWidget *parent);

    // One value column: its field, header, width in percent of the grid,
    // box, the message when the box holds no acceptable value, and the check.
    struct ValueColumn
    {
        QString field;
        QString header;
        int percent;
        QLineEdit *box;
        QString message;
        std::function<bool(const QString &)> valid;
    };
    void addValueColumn(const ValueColumn &column);
    // The deletion question of a data row (a table row).
    virtual QString deleteQuestion(int row) const = 0;

    void activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Mode { None, NewRow, OneCell };

    int ordenColumn() const { return int(m_values.size()) + 1; }
    int idColumn() const { return int(m_values.size()) + 2; }
    void Redimensionar();
    void buildColumns();
    void FormatearGrid();
    void CargarGrid();
    void reload();
    void setEditing(bool editing);
    void nuevo();
    void editar();
    void aceptar();
    void borrar();
    void onEnter(QLineEdit *box);
    void onCancelled();
    void endEdit();
    bool checkValue(int index);
    bool readOrden(qint64 *orden);

    TimetableAxis m_axis;
    QList<ValueColumn> m_values;
    QList<QVariantList> m_rows;
    Mode m_mode = Mode::None;
    qint64 m_oldOrden = 0;
};
