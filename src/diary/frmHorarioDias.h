#pragma once
// The days of the timetable: name and position, edited in place.
#include "diary/TimetableListForm.h"

class frmHorarioDias : public TimetableListForm
{
    Q_OBJECT
public:
    explicit frmHorarioDias(QWidget *parent = nullptr);

    QLineEdit *txtDes;

protected:
    QString deleteQuestion(int row) const override;
};
