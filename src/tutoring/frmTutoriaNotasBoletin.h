#pragma once
// A student's report card: a row per tutor subject in which the student has
// a mark, a column per evaluation of the mark sheet that opened it. Marks are
// corrected, added and deleted in place; "&Informe" prints the card.
#include <QList>
#include <QStringList>

#include "tutoring/TutorMarkWindow.h"

class PictureButton;

class frmTutoriaNotasBoletin : public TutorMarkWindow
{
    Q_OBJECT
public:
    explicit frmTutoriaNotasBoletin(QWidget *parent = nullptr);

    PictureButton *cmdInforme;

    // Set by the mark sheet before the window is shown.
    int IdAlu = 0;
    QString Alumno;           // "Ape, Nom"
    int TotEval = 0;          // the number of evaluation columns
    QStringList Evaluaciones; // their names, in the sheet's order

protected:
    void activate() override;

    bool editable(int row, int column) const override;
    MarkKey markAt(int row, int column) const override;
    QString deleteQuestion(int row, int column) const override;
    void Rellenar() override;
    void layoutColumns() override;

private:
    void Informe();

    bool m_opened = false;
    QList<int> m_evalKeys; // the key each evaluation column's header finds
};
