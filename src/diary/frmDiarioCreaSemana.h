#pragma once
// "Crear semana": a week of diary entries made at once from the timetable,
// one per session with a subject and a group, on the day its timetable day
// stands for. The window stays open so several weeks can be made in turn.
#include "ui/Form.h"

class QCalendarWidget;
class PictureButton;

class frmDiarioCreaSemana : public Form
{
    Q_OBJECT
public:
    explicit frmDiarioCreaSemana(QWidget *parent = nullptr);

    QCalendarWidget *mthFecha = nullptr;
    PictureButton *cmdAceptar = nullptr;

    void Crear();
};
