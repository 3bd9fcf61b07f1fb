#pragma once
// The record of one meeting with a student's family: date, student (the
// tutoring student search), description, matter, resolution, and the two
// flags of its state. A new meeting takes its key when it is saved.
#include "ui/Form.h"

class LeaveCheck;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class PictureButton;

class frmTutoriaCitasDetalle : public RecordForm
{
    Q_OBJECT
public:
    explicit frmTutoriaCitasDetalle(QWidget *parent = nullptr);

    // The meeting's student (0: none); set by the opener, changed by "A&lumno".
    qint32 IdAlu = 0;

    QGroupBox *fraDatos = nullptr;
    QLineEdit *mskFec = nullptr;
    PictureButton *cmdBuscarAlumno = nullptr;
    QLabel *lblAlumno = nullptr;
    QLabel *lblPais = nullptr;
    QCheckBox *chkListo = nullptr;
    QCheckBox *chkPro = nullptr;
    QLineEdit *txtDes = nullptr;
    QPlainTextEdit *txtAsu = nullptr;
    QPlainTextEdit *txtRes = nullptr;
    PictureButton *cmdAceptar = nullptr;
    PictureButton *cmdCancelar = nullptr;

    bool ComprobaDatos() override;
    void BuscarAlumno();
    void Aceptar();

protected:
    void activate() override;

private:
    void CargarDatos();
    void CargarAlumno(qint32 idAlu);
    void GuardarNova() override;
    void GuardarCambios() override;
    bool fechaCorrecta();

    LeaveCheck *m_leaveFec = nullptr;
};
