#pragma once
// The class diary's statements, without widgets: the list with its filters,
// a progress step, and a week of entries made from the timetable. The
// windows and the benchmarks run the same ones.
#include <QDate>
#include <QString>
#include <optional>

#include "data/Database.h"

struct DiaryFilter
{
    QString text;                 // found in the description or the subject's name ("%" and "_" are wildcards)
    std::optional<int> group;     // the group's key; none: every group
    std::optional<QString> subject; // the subject's name, letter case ignored; none: every subject
    bool pending = false;         // only entries below 100 %
};

// Columns of the list, in this order.
enum DiaryColumn { dDia, dGrupo, dMateria, dDes, dListo, dId, dIdGrupo, dIdMat };

// The entries whose group (with its course and level) and subject exist,
// newest stored day first (entries without a day last), then by group label.
ResultSet ListaDiario(const DiaryFilter &filter);

// Writes the progress level (0..4) of an entry.
void CambiarListoDiario(int id, int level);

// The Monday of the date's week (a Sunday belongs to the week before it).
QDate LunesDeSemana(const QDate &date);

// One entry per timetable session with a subject and a group, dated on the
// week's Monday plus the day's position minus one, in day and slot order;
// all in one transaction. Returns the number of entries made; nothing is
// written when the statements fail (DbError).
int CrearSemanaDiario(const QDate &monday);
