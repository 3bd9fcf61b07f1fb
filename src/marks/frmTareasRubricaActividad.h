#pragma once
// One activity of a task's rubric: number, weight in percent, maximum value,
// description and assessment criteria.
#include "ui/CatalogRecord.h"

class LeaveCheck;
class MemoBox;

class frmTareasRubricaActividad : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmTareasRubricaActividad(QWidget *parent = nullptr);

    // The task a new activity belongs to, set by the opener.
    qint32 IdTarea = 0;

    // Run alone by "&Aceptar": the checks on leaving the boxes do not run
    // again there, so a maximum of 0 left untouched can be saved.
    bool ComprobaDatos() override;

    QLineEdit *txtNum;
    QLineEdit *txtPor;
    QLineEdit *txtMax;
    MemoBox *txtDes;
    MemoBox *txtCri;

protected:
    void activate() override;
    void GuardarNova() override;
    void GuardarCambios() override;

private:
    void CargarDatos();
    bool checkPor();
    bool checkMax();
    // Gives `box` the focus without the checks on leaving the other boxes.
    void focusQuietly(QWidget *box);

    bool m_quiet = false;
    LeaveCheck *m_leavePor;
    LeaveCheck *m_leaveMax;
};
