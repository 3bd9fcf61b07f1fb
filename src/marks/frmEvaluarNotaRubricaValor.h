#pragma once
// The value of one rubric activity for one mark, chosen with a slider from 0
// to the activity's maximum and stored at once in tblNotasRubrica.
#include <QString>

#include "ui/Form.h"

class QLabel;
class QSlider;
class QToolButton;

class frmEvaluarNotaRubricaValor : public Form
{
    Q_OBJECT
public:
    explicit frmEvaluarNotaRubricaValor(QWidget *parent = nullptr);

    // Set by the rubric marking before the dialog is shown.
    qint32 IdNota = 0;
    qint32 IdActi = 0;
    QString Num;
    QString Des;
    QString Cri;
    // Whole numbers, not bytes: an activity copied from an older year may
    // carry a maximum above 255, and it is never wrapped.
    int Max = 0;
    int Valor = 0; // a value above Max starts the slider at its top

    // After "&Aceptar" (the dialog's result Accepted): the value stored.
    int valorGuardado() const { return m_stored; }

    QLabel *lblNum;
    QLabel *lblDes;
    QLabel *lblCri;
    QSlider *sldValor;
    QLabel *lblValor;
    QToolButton *cmdAceptar;
    QToolButton *cmdCancelar;

protected:
    void activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PonValores();
    void mostrarValor();
    bool GuardarValor();
    void aceptar();

    int m_stored = -1;
};
