#pragma once
// The summary of one evaluation: a row per student label and a column per
// tutor subject code with every tutoring mark, each student's pending marks
// and average, each subject's pending marks and average. Marks are corrected,
// added and deleted in place.
#include "tutoring/TutorMarkWindow.h"

class frmTutoriaCuadro : public TutorMarkWindow
{
    Q_OBJECT
public:
    explicit frmTutoriaCuadro(QWidget *parent = nullptr);

    // Set by the mark sheet before the window is shown.
    QString Eval; // the evaluation's name, for the title
    int IdEval = 0;

protected:
    void activate() override;

    bool editable(int row, int column) const override;
    MarkKey markAt(int row, int column) const override;
    QString deleteQuestion(int row, int column) const override;
    void Rellenar() override;
    void layoutColumns() override;

private:

    bool m_opened = false;
    int m_students = 0; // student rows of the last fill
    int m_codes = 0;    // subject columns of the last fill
};
