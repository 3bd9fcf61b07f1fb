#pragma once
// The time slots of the timetable: start, end and position, edited in
// place, the times in masked boxes.
#include "diary/TimetableListForm.h"

class frmHorarioHoras : public TimetableListForm
{
    Q_OBJECT
public:
    explicit frmHorarioHoras(QWidget *parent = nullptr);

    QLineEdit *mskIni;
    QLineEdit *mskFin;

protected:
    QString deleteQuestion(int row) const override;
};

// "HH:mm" from 00:00 to 23:59, both digits of each part typed.
bool IsTimeOfDay(const QString &text);
