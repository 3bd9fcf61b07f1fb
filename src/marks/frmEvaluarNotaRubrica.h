#pragma once
// One student's mark in one task worked out from the task's rubric: every
// activity with the student's value and the points it earns, the total, and
// a partial sum of the rows the teacher crosses. The values are given in the
// value dialog and stored at once; the total goes back to the mark dialog
// when the window closes.
#include <QString>
#include <optional>

#include "ui/Form.h"

class QFrame;
class QLabel;
class Grid;

class frmEvaluarNotaRubrica : public Form
{
    Q_OBJECT
public:
    explicit frmEvaluarNotaRubrica(QWidget *parent = nullptr);

    // Set by the mark dialog before the window is shown.
    qint32 NotaMaxTarea = 10; // top of the task's mark scale
    qint32 IdTarea = 0;
    qint32 IdNota = 0;        // the stored mark the values belong to
    QString DesTarea;         // the task header
    QString Alumno;           // the mark dialog's caption
    QString Nota;             // the text of the mark dialog's mark box

    // After closing: the text the mark box is to receive, nothing when the
    // teacher kept the mark.
    std::optional<QString> notaNueva() const { return m_answer; }

    QFrame *shpCabeceira;
    QFrame *shpCabeceira2;
    QLabel *lblTarea;
    QLabel *lblAlumno;
    QLabel *lblNota;
    QLabel *lblNotaParcial;
    Grid *mshDatos;

    void reject() override;

protected:
    void activate() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Redimensionar();
    void CargarDatos();
    float fSumaMarcadas() const;
    void marcar(int row);
    void LimparMarcas();
    void valorar(int row);
    // The closing routine, run once whichever way the window closes.
    void alCerrar();

    bool m_closed = false;
    bool m_inDoubleClick = false;
    std::optional<QString> m_answer;
};
