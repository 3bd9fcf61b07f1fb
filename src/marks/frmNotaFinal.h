#pragma once
// A student's evaluation mark for one evaluation and subject ("Eval", in
// tblNotasEval) or the ordinary or extraordinary final mark of a subject
// ("FinalO", "FinalE", in tblNotasFinal), with its remark: stored, replaced
// or deleted.
#include <QString>

#include "marks/MarkDialog.h"

class frmNotaFinal : public MarkDialog
{
    Q_OBJECT
public:
    explicit frmNotaFinal(QWidget *parent = nullptr);

    // Set by the opener before the dialog is shown.
    QString Tipo; // "Eval", "FinalO" or "FinalE"
    int IdEval = 0;
    int IdMat = 0;
    int IdAlu = 0;
    float Nota = -1; // -1 when the student has no mark yet

    QToolButton *cmdEliminar;

protected:
    void activate() override;
    bool checkMark() override;

private:
    void CargarObs();
    bool GuardarNotaFinal();
    bool EliminarNota();
};
