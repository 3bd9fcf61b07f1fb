#pragma once
// "TAREAS": the tasks of the year with their type, evaluation, group and
// subject, filtered by group, subject, a text and to unfinished tasks, the
// newest first. New and edit (the task record), delete with the marks and
// rubric, and the marking grid of a task.
#include <functional>

#include "data/Database.h"
#include "ui/Form.h"

class Grid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class PictureButton;

class frmTareas : public Form
{
    Q_OBJECT
public:
    explicit frmTareas(QWidget *parent = nullptr);

    PictureButton *cmdNovo, *cmdEditar, *cmdBorrar, *cmdEvaluacion, *cmdRubrica, *cmdFiltrar;
    QComboBox *cmbGrupo, *cmbMateria;
    QLineEdit *txtFiltro;
    QCheckBox *chpPendientes;
    QLabel *lblInfo;
    Grid *mshDatos;

    // Reloads the list with the filters as they stand.
    void CargarTareas();
    void Nuevo();
    void Editar();
    void Evaluacion();
    void Rubrica();
    void Borrar();

    const ResultSet &rows() const { return m_rs; }
    // The header the marking grid shows for the task of list row `row`.
    QString TaskHeader(int row) const;

protected:
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Redimensionar();
    void CargarGrupos();
    void CargarMaterias();
    void FormatearGrid();
    // The list row of the selected task; -1 on an empty list.
    int selectedRow() const;
    // After a child window: reload and make the task gCodigo current, else the first.
    void reloadAndFind();
    // A child window on the selected task (none selected: nothing): the tag
    // set, gCodigo made the task's key, `open` shows the child modally, and
    // the list is then reloaded on the task.
    void onSelectedTask(const std::function<void(int row, qint32 key)> &open);

    ResultSet m_rs;
    ResultSet m_grupos;
};
