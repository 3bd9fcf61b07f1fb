/*
 * Runs the class diary's statements. ListaDiario assembles its query from a DiaryFilter, adding
 * one clause and one bound value for each filter that is set. CambiarListoDiario writes a progress
 * level, and CrearSemanaDiario fills a week from the timetable sessions in one transaction. The
 * list uses inner joins, so it leaves out any entry whose group, course, level or subject row is
 * missing.
 */
#include "diary/Diary.h"

#include "data/Funciones.h"
#include "data/Groups.h"

ResultSet ListaDiario(const DiaryFilter &filter)
{
    QString sql = QStringLiteral("SELECT tblDiarioClase.Dia, ") + QLatin1String(kGroupLabelSql)
                  + QStringLiteral(" AS Grupo, tblMaterias.Des AS Materia, tblDiarioClase.Des, tblDiarioClase.Listo,"
                                   " tblDiarioClase.Id, tblDiarioClase.IdGrupo, tblDiarioClase.IdMat"
                                   " FROM tblDiarioClase"
                                   " JOIN tblGrupos ON tblDiarioClase.IdGrupo = tblGrupos.Id"
                                   " JOIN tblCursos ON tblGrupos.IdCurso = tblCursos.Id"
                                   " JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id"
                                   " JOIN tblMaterias ON tblDiarioClase.IdMat = tblMaterias.Id"
                                   " WHERE (tblDiarioClase.Des LIKE ? OR tblMaterias.Des LIKE ?)");
    const QString pattern = ContainsPattern(filter.text);
    // The same pattern is bound twice, for the description and for the subject name. An empty text
    // gives "%%", which keeps every row where either of the two is not NULL.
    QVariantList values{pattern, pattern};
    if (filter.group) {
        sql += QStringLiteral(" AND tblDiarioClase.IdGrupo = ?");
        // Each optional clause appends its value in the order of its "?", so the order of these
        // blocks must match the order of the values.
        values << *filter.group;
    }
    if (filter.subject) {
        // With a group and "pending" the chosen name is matched as a pattern,
        // so its own "%" and "_" act as wildcards there.
        if (filter.group && filter.pending)
            sql += QStringLiteral(" AND tblMaterias.Des LIKE ?");
        else
            sql += QStringLiteral(" AND tblMaterias.Des = ? COLLATE NOCASEU");
        values << *filter.subject;
    }
    // Listo runs from 0 to 4, with 4 meaning done, so "below 4" selects every unfinished entry.
    if (filter.pending)
        sql += QStringLiteral(" AND tblDiarioClase.Listo < 4");
    // "Dia IS NULL" is 0 for dated rows and 1 for undated ones, which puts undated entries last.
    // DESC on the ISO text then puts the newest day first.
    sql += QStringLiteral(" ORDER BY tblDiarioClase.Dia IS NULL, tblDiarioClase.Dia DESC, Grupo COLLATE ES");
    return Select(sql, values);
}

void CambiarListoDiario(int id, int level)
{
    Execute(QStringLiteral("UPDATE tblDiarioClase SET Listo = ? WHERE Id = ?"), {level, id});
}

QDate LunesDeSemana(const QDate &date)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday): a Wednesday (3) goes back 2 days and a Sunday
    // back 6.
    return date.addDays(1 - date.dayOfWeek());
}

int CrearSemanaDiario(const QDate &monday)
{
    const ResultSet days = Select(QStringLiteral("SELECT Orden FROM tblHorarioDias ORDER BY Orden"));
    Transaction tx;
    int made = 0;
    for (const QVariantList &day : days.rows) {
        const QVariant orden = day.at(0);
        // Without a subject there is nothing to note; without a group the
        // entry could never be listed, edited or deleted.
        const ResultSet sessions = Select(QStringLiteral("SELECT IdGru, IdMat FROM tblHorarioSesiones"
                                                         " WHERE IFNULL(IdMat, 0) <> 0 AND IFNULL(IdGru, 0) <> 0"
                                                         " AND OrdenDia = ? ORDER BY OrdenDia, OrdenHora, Id"),
                                          {orden});
        // Orden 1 gives the Monday itself and Orden 3 the Wednesday. An Orden above 7 lands in a
        // following week.
        const QString dia = monday.addDays(orden.toLongLong() - 1).toString(QStringLiteral("yyyy-MM-dd"));
        for (const QVariantList &s : sessions.rows) {
            const int id = fNuevoCodigo(QStringLiteral("tblDiarioClase"), QStringLiteral("Id"));
            // Group and subject are copied from the session as stored; each entry starts at level
            // 0 with no description.
            Execute(QStringLiteral("INSERT INTO tblDiarioClase (Id, Dia, IdGrupo, IdMat, Listo, Des)"
                                   " VALUES (?, ?, ?, ?, 0, NULL)"),
                    {id, dia, s.at(0), s.at(1)});
            ++made;
        }
    }
    tx.commit();
    return made;
}
