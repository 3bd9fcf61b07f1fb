#pragma once
// "ALUMNOS": the students of the year, filtered by a text, with their count.
// New, edit (the student record, which steps through this list), delete
// (with everything that belongs to the student), the AV flag switched by a
// double-click on its column, and the student reports.
#include "data/Database.h"
#include "students/StudentCursor.h"
#include "ui/Form.h"

class Grid;
class QLabel;
class QLineEdit;
class PictureButton;

class frmAlumnos : public Form
{
    Q_OBJECT
public:
    explicit frmAlumnos(QWidget *parent = nullptr);

    QLineEdit *txtFiltro = nullptr;
    Grid *mshDatos = nullptr;
    PictureButton *cmdNovo = nullptr, *cmdEditar = nullptr, *cmdBorrar = nullptr, *cmdInformes = nullptr;
    QLabel *lblInfo = nullptr;

    // Reloads the list with the filter box's text.
    void AbrirDatos();
    void Nuevo();
    void Editar();
    void Borrar();
    // Switches AV of the selected row between "SÍ" and "NO".
    void CambiarAV();
    void Informes();

    // The list as the record sees it: keys in list order, current row.
    const StudentCursor &cursor() const { return m_cursor; }
    int rowCountLoaded() const { return m_rs.size(); }

protected:
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormatearGrid();
    void Redimensionar();
    // The grid's current row when it shows a student; -1 on an empty list.
    int listRow() const;
    // Makes table row `row` current (clamped to the list), selected over columns 1..5.
    void selectRow(int row);

    ResultSet m_rs;
    StudentCursor m_cursor;
};
