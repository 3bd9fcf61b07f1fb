#pragma once
// One class diary entry: its day, group, subject, note and progress. A new
// entry starts on today with the group and subject of the list's current
// row; "&Horario" (and Esc) shows the timetable without losing what was typed.
#include "ui/Form.h"

class MemoBox;
class PictureButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSlider;

class frmDiarioClaseFicha : public RecordForm
{
    Q_OBJECT
public:
    explicit frmDiarioClaseFicha(QWidget *parent = nullptr);

    // What the list hands a new entry: its current row's group label and
    // subject name (empty when it had no row).
    QString grupoLista, materiaLista;

    QGroupBox *fraDatos = nullptr;
    QLineEdit *mskDia = nullptr;
    QComboBox *cmbGrupo = nullptr, *cmbMateria = nullptr;
    MemoBox *txtDes = nullptr;
    QSlider *sldListo = nullptr;
    PictureButton *cmdAceptar = nullptr, *cmdCancelar = nullptr, *cmdHorario = nullptr;

    bool ComprobaDatos() override;

protected:
    void activate() override;

private:
    void CargarDatos();
    void GuardarNova() override;
    void GuardarCambios() override;
    void Horario();
    QVariantList values() const;
};
