#pragma once
// The rubric of one task: its activities, created, edited and deleted here;
// the rubric of another task copied in, and the chart of the class's
// averages per activity.
#include <QString>

#include "ui/Form.h"

class QLabel;
class Grid;
class PictureButton;

class frmTareasRubrica : public Form
{
    Q_OBJECT
public:
    explicit frmTareasRubrica(QWidget *parent = nullptr);

    // Set by the task list before the window is shown.
    qint32 IdTarea = 0;
    // The task header (type, evaluation, subject, group), shown in lblCabecera.
    void setCabecera(const QString &text);
    QString cabecera() const;
    // The name of the task's type as the task list shows it: the rubric copy
    // lists the tasks of the type of that name.
    QString TipoTarea;

    QLabel *lblCabecera;
    Grid *mshDatos;
    PictureButton *cmdNovo;
    PictureButton *cmdEditar;
    PictureButton *cmdBorrar;
    PictureButton *cmdPlantilla;
    PictureButton *cmdGrafico;

protected:
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Redimensionar();
    void CargarDatos();
    void nuevo();
    void editar();
    void borrar();
    void plantilla();
    void grafico();
};
