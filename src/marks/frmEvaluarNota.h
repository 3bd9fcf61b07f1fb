#pragma once
// One student's mark in one task, kept within the range of the task's type,
// and its remark; stored in tblNotas (the student's row for the task updated,
// or a new one inserted).
#include <QString>

#include "marks/MarkDialog.h"

class frmEvaluarNota : public MarkDialog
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

    QLabel *lblInfo;
    QToolButton *cmdRubricar;

protected:
    void activate() override;
    // The range check; false when it showed a message.
    bool checkMark() override;

private:
    void CargarLimites();
    bool GuardarNota();
    void aceptar();
    // Stores the mark, then opens the rubric marking of it.
    void rubricar();

    int m_min = 0;
    int m_max = 10;
    bool m_fromRubric = false;
};
