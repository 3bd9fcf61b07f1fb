#pragma once
// The record of one incident: the student (by key, or from the student
// search), subject, date, facts, resolution, and whether it is resolved (a
// picture button). A new incident takes its key when the window opens.
#include "ui/Form.h"

class LeaveCheck;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class PictureButton;

class frmIncidenciasFicha : public RecordForm
{
    Q_OBJECT
public:
    explicit frmIncidenciasFicha(QWidget *parent = nullptr);

    QGroupBox *fraDatos = nullptr;
    QLineEdit *txtIdAlu = nullptr;
    QLineEdit *txtAsunto = nullptr;
    QLineEdit *mskFecha = nullptr;
    QPlainTextEdit *txtHechos = nullptr;
    QPlainTextEdit *txtResolucion = nullptr;
    QToolButton *chkListo = nullptr;
    QLabel *lblAlumno = nullptr;
    PictureButton *cmdBuscar = nullptr;
    PictureButton *cmdAceptar = nullptr;
    PictureButton *cmdCancelar = nullptr;

    bool ComprobaDatos() override;
    void Buscar();
    void Aceptar();
    // Ticks or unticks the resolved box with its caption and picture.
    void PonerListo(bool listo);

protected:
    void activate() override;

private:
    void CargarDatos();
    // The label of the key typed in txtIdAlu, in capitals, or "NO ENCONTRADO".
    void BuscarAlumno();
    void GuardarNova() override;
    void GuardarCambios() override;

    LeaveCheck *m_leaveAsunto = nullptr;
};
