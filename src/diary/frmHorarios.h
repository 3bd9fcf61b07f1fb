#pragma once
// The weekly timetable: one column per day, one row per time slot, in each
// cell the session held there on its own colour. Opens the days and slots
// editors and, for one cell, the session record; Delete empties a cell.
#include <QList>

#include "diary/Timetable.h"
#include "ui/Form.h"

class Grid;
class PictureButton;

class frmHorarios : public Form
{
    Q_OBJECT
public:
    explicit frmHorarios(QWidget *parent = nullptr);

    PictureButton *cmdDias;
    PictureButton *cmdHoras;
    Grid *mshDatos;

protected:
    void activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Redimensionar();
    void FormatearGrid();
    void CargarSesiones();
    void abrirSesion();
    void borrarSesion();

    QList<TimetableDay> m_days;
    QList<TimetableSlot> m_slots;
    QList<TimetableSession> m_sessions;
};
