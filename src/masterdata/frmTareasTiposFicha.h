#pragma once
// Creates or edits one task type: its description, the lowest and highest
// mark its tasks accept, and remarks.
#include <optional>

#include "ui/Form.h"

class PictureButton;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

class frmTareasTiposFicha : public Form
{
    Q_OBJECT
public:
    explicit frmTareasTiposFicha(QWidget *parent = nullptr);

    quint8 Estado = 0; // 0 new record, 1 edit
    qint32 Id = 0;     // the type to edit

    void ConfiguraForm() {}
    bool ComprobaDatos();

protected:
    void activate() override;

private:
    void CargarDatos();
    void GuardarNova();
    void GuardarCambios();
    void aceptar();
    // A limit box read as a 16-bit whole number (half to even); nothing when
    // it does not read as a number or does not fit.
    static std::optional<qint16> limit(const QLineEdit *box);

    QGroupBox *fraDatos;
    QLineEdit *txtId;
    QLineEdit *txtDes;
    QLineEdit *txtMin;
    QLineEdit *txtMax;
    QPlainTextEdit *txtObs;
    PictureButton *cmdAceptar;
    PictureButton *cmdCancelar;
};
