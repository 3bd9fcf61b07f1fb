/*
 * Reads the timetable's days, slots and sessions into plain structs. Applies the two changes that
 * carry session positions along with their day or slot, each in its own transaction. The axis
 * decides which table and which session field the same statements touch.
 */
#include "diary/Timetable.h"

#include "data/Database.h"
#include "data/Funciones.h"

QList<TimetableDay> LoadTimetableDays()
{
    QList<TimetableDay> days;
    const ResultSet rs = Select(QStringLiteral("SELECT Id, Des, Orden FROM tblHorarioDias ORDER BY Orden, Id"));
    for (const QVariantList &r : rs.rows)
        days.append({r.at(0).toInt(), r.at(1).toString(), r.at(2).toLongLong()});
    return days;
}

QList<TimetableSlot> LoadTimetableSlots()
{
    QList<TimetableSlot> list;
    const ResultSet rs = Select(QStringLiteral("SELECT Id, Ini, Fin, Orden FROM tblHorarioHoras ORDER BY Orden, Id"));
    for (const QVariantList &r : rs.rows)
        list.append({r.at(0).toInt(), r.at(1).toString(), r.at(2).toString(), r.at(3).toLongLong()});
    return list;
}

QList<TimetableSession> LoadTimetableSessions()
{
    QList<TimetableSession> sessions;
    const ResultSet rs = Select(QStringLiteral(
        "SELECT Id, OrdenDia, OrdenHora, IdGru, IdMat, Des, Color FROM tblHorarioSesiones ORDER BY Id"));
    for (const QVariantList &r : rs.rows)
        sessions.append({r.at(0).toInt(), r.at(1).toLongLong(), r.at(2).toLongLong(), r.at(3), r.at(4),
                         r.at(5).toString(), r.at(6)});
    return sessions;
}

void DeleteTimetablePosition(const TimetableAxis &axis, int id, qint64 k)
{
    const QString table = QString::fromLatin1(axis.table);
    const QString field = QString::fromLatin1(axis.sessionField);
    Transaction tx;
    // Sessions at k are removed first, so the shift below only moves those above it. Deleting
    // position 3 of 5 removes its sessions, renumbers the rows 1..4, and turns sessions at 4 and 5
    // into 3 and 4.
    Execute(QStringLiteral("DELETE FROM tblHorarioSesiones WHERE %1 = ?").arg(field), {k});
    Execute(QStringLiteral("DELETE FROM %1 WHERE Id = ?").arg(table), {id});
    Renumerar(table);
    Execute(QStringLiteral("UPDATE tblHorarioSesiones SET %1 = %1 - 1 WHERE %1 > ?").arg(field), {k});
    tx.commit();
}

void MoveTimetablePosition(const TimetableAxis &axis, int id, qint64 from, qint64 to)
{
    const QString table = QString::fromLatin1(axis.table);
    const QString field = QString::fromLatin1(axis.sessionField);
    Transaction tx;
    // The table and field names from the axis are pasted into the text; only the key and the
    // positions are bound.
    Execute(QStringLiteral("UPDATE %1 SET Orden = ? WHERE Id = ?").arg(table), {to, id});
    Execute(QStringLiteral("UPDATE tblHorarioSesiones SET %1 = ? WHERE %1 = ?").arg(field), {to, from});
    tx.commit();
}
