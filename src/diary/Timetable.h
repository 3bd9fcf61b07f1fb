#pragma once
// The timetable's data, read and changed in one place for its windows and
// the week creation. Sessions refer to their day and time slot by position:
// OrdenDia is the rank of the day (ascending Orden, ties by Id) and OrdenHora
// the rank of the slot, counted from 1. The editors keep sessions in step by
// Orden values, which every deletion brings back to 1..n.
#include <QList>
#include <QString>
#include <QVariant>

struct TimetableDay
{
    int id;
    QString des;
    qint64 orden;
};

struct TimetableSlot
{
    int id;
    QString ini; // "HH:mm"
    QString fin;
    qint64 orden;
    // The row header: start, a line break, end.
    QString header() const { return ini + QLatin1Char('\n') + fin; }
};

struct TimetableSession
{
    int id;
    qint64 ordenDia;
    qint64 ordenHora;
    QVariant idGru;
    QVariant idMat;
    QString des;
    QVariant color;
};

QList<TimetableDay> LoadTimetableDays();
QList<TimetableSlot> LoadTimetableSlots();
// In key order.
QList<TimetableSession> LoadTimetableSessions();

// What a day or slot is to the editors: its table and the session field
// that holds its position.
struct TimetableAxis
{
    const char *table;        // tblHorarioDias / tblHorarioHoras
    const char *sessionField; // OrdenDia / OrdenHora
};
inline constexpr TimetableAxis kDayAxis{"tblHorarioDias", "OrdenDia"};
inline constexpr TimetableAxis kSlotAxis{"tblHorarioHoras", "OrdenHora"};

// Deletes the day or slot with that key whose position is k, in one
// transaction: its sessions, the row, Orden renumbered 1..n, the sessions
// above k one place down.
void DeleteTimetablePosition(const TimetableAxis &axis, int id, qint64 k);
// Gives the row the position `to` and moves the sessions at `from` there,
// in one transaction. Nothing is renumbered.
void MoveTimetablePosition(const TimetableAxis &axis, int id, qint64 from, qint64 to);
