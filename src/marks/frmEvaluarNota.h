#pragma once
// One student's mark in one task, kept within the range of the task's type,
// and its remark; stored in tblNotas (the student's row for the task updated,
// or a new one inserted).
#include <QString>

#include "ui/Form.h"

class QLabel;
class QFrame;
class QToolButton;
class MarkBox;
class RemarksBox;

class frmEvaluarNota : public Form
{
    Q_OBJECT
public:
    explicit frmEvaluarNota(QWidget *parent = nullptr);

    // Set by the opener before the dialog is shown.
    quint8 Estado = 0;
    int IdNota = -1; // the mark's key, -1 when the student has none yet
    int IdTarea = 0;
    QString DesTarea;
    int IdAlu = 0;
    float Nota = 0;
    QString Obs;

    // The rubric marking writes its mark here; it is stored as written.
    void setMarkFromRubric(const QString &text);

    int minimo() const { return m_min; }
    int maximo() const { return m_max; }

    QFrame *fraDatos;
    QLabel *lblNota;
    MarkBox *txtNota;
    QLabel *lblObs;
    RemarksBox *txtObs;
    QLabel *lblInfo;
    QToolButton *cmdAceptar;
    QToolButton *cmdCancelar;
    QToolButton *cmdRubricar;

protected:
    void activate() override;

private:
    void CargarLimites();
    // The range check; false when it showed a message.
    bool checkMark();
    bool GuardarNota();
    void aceptar();

    int m_min = 0;
    int m_max = 10;
    bool m_fromRubric = false;
};
