#pragma once
// "TUTORÍA. CITAS": the meetings with the families of a date range, newest
// first, narrowed by a text in the student label and to the pending ones,
// with each row's state as a coloured cell. New (after the tutoring student
// search), edit and delete; every action reloads the list.
#include "data/Database.h"
#include "ui/Form.h"

class Grid;
class LeaveCheck;
class QCheckBox;
class QLabel;
class QLineEdit;
class PictureButton;

class frmTutoriaCitas : public Form
{
    Q_OBJECT
public:
    explicit frmTutoriaCitas(QWidget *parent = nullptr);

    QLineEdit *mskDesde = nullptr;
    QLineEdit *mskHasta = nullptr;
    QLineEdit *txtFiltro = nullptr;
    QCheckBox *chkPen = nullptr;
    PictureButton *cmdFiltrar = nullptr, *cmdNovo = nullptr, *cmdEditar = nullptr, *cmdBorrar = nullptr;
    Grid *mshDatos = nullptr;
    QLabel *lblInfo = nullptr;

    // The grid's columns (0 and 1 hidden keys, 2 the row number).
    enum Col { cId = 0, cIdAlu = 1, cNum = 2, cAlumno = 3, cFecha = 4, cDes = 5, cNai = 6, cPai = 7, cEstado = 8, cCount = 9 };

    // Reloads the list with the filter controls as they are.
    void CargarDatos();
    void Filtrar();
    void Nuevo();
    void Editar();
    void Borrar();

    int rowCountLoaded() const { return m_rs.size(); }

protected:
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormatearGrid();
    void CargarGrid();
    void Redimensionar();
    // Both range boxes hold dates; the first that does not gets the message
    // and the focus (a button pressed by its access key leaves the focus
    // where it was, so the check on leaving has not run).
    bool fechasCorrectas();
    bool fechaCorrecta(QLineEdit *box, LeaveCheck *leave);

    ResultSet m_rs;
    LeaveCheck *m_leaveDesde = nullptr;
    LeaveCheck *m_leaveHasta = nullptr;
    bool m_loaded = false;
};
