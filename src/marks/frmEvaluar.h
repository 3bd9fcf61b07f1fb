#pragma once
// "Evaluar": the marking grid of one task. Every student of the task's group
// in surname order with the mark and remark, the row number coloured with
// the mark's grade band; below, the marks counted per band with their share
// of the marked students, and the marks against the students. From here a
// mark is changed (the mark dialog) or deleted, the student record consulted
// and the task's marks printed.
#include <QHash>

#include "data/Database.h"
#include "students/StudentCursor.h"
#include "ui/Form.h"

class Grid;
class QLabel;
class PictureButton;

class frmEvaluar : public Form
{
    Q_OBJECT
public:
    explicit frmEvaluar(QWidget *parent = nullptr);

    // Set by the task list before the window is shown.
    qint32 IdTarea = 0;
    qint32 IdGrupo = 0;
    qint16 ValorMaximo = 0; // the task type's Max, for the row colours
    // The task header, shown on top and handed to the mark dialog and the report.
    void setHeader(const QString &text);

    QLabel *lblCabecera;
    Grid *mshDatos;
    Grid *mshEstatistica;
    PictureButton *cmdEvaluarNota, *cmdBorrar, *cmdFichaAlumno, *cmdInformes;

    void CambiarNota();
    void Borrar();
    void Ficha();
    void Informes();

    // Marks and counts read again, as after the mark dialog: the rows keep
    // their order and row gFila becomes current at the top of the grid.
    void RefrescarNotas();

    int NumNotas() const { return m_numNotas; }
    const StudentCursor &cursor() const { return m_cursor; }

protected:
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CargarTodo();
    void Redimensionar();
    void CargarAlumnos();
    void CargarNotas();
    void FormatearGrid();
    void PintarFilas();
    void LlenarAlumnos();
    void LlenarNotas();
    void FormatoEstatistica();
    void CalcularEstatistica();
    // The grid row of the selected student; -1 for a group without students.
    int selectedRow() const;

    ResultSet m_alumnos;
    ResultSet m_notas;
    QHash<int, int> m_notaDe; // student key -> first row of m_notas
    StudentCursor m_cursor;
    int m_numNotas = 0;
};
