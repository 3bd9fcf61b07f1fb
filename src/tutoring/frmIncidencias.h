#pragma once
// "Incidencias": the incidents of the year, newest first (undated last),
// filtered by a text in the subject, the student label or the group label.
// New, edit and delete through the incident record.
#include "data/Database.h"
#include "ui/Form.h"

class Grid;
class QLabel;
class QLineEdit;
class PictureButton;

class frmIncidencias : public Form
{
    Q_OBJECT
public:
    explicit frmIncidencias(QWidget *parent = nullptr);

    PictureButton *cmdNovo = nullptr, *cmdEditar = nullptr, *cmdBorrar = nullptr, *cmdInformes = nullptr;
    QLineEdit *txtFiltro = nullptr;
    PictureButton *cmdFiltrar = nullptr;
    QLabel *lblInfo = nullptr;
    Grid *mshDatos = nullptr;

    // The grid's columns (0 the row number, 6 and 7 hidden keys).
    enum Col { cNum = 0, cFecha = 1, cAlumno = 2, cCurso = 3, cAsunto = 4, cListo = 5, cId = 6, cIdAlu = 7, cCount = 8 };

    // Reloads the list under the filter box's text.
    void Filtrar();
    void Nuevo();
    void Editar();
    void Borrar();

    int rowCountLoaded() const { return m_rs.size(); }

protected:
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void AbrirIncidencias();
    void FormatearGrid();
    void CargarGrid();
    // The query, then the grid filled, or emptied to no rows and no columns.
    void Recargar();
    void Redimensionar();
    // Makes table row `row` current, clamped to the list.
    void selectRow(int row);

    ResultSet m_rs;
};
