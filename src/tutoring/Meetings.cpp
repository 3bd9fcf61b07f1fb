/*
 * Builds the SQL for the meetings list, a meeting's student and the incidents list, and runs each
 * through Select with every filter value passed as a bound parameter. Each list starts from a
 * fixed SELECT; filters are appended as extra conditions, and the ORDER BY is appended last, so it
 * must stay after them. The text filters go through LiteralContainsPattern with kLikeEscape after
 * the LIKE.
 */
#include "tutoring/Meetings.h"

#include "data/Groups.h"

namespace {
// Null-safe texts of the joined student; empty when the student is missing.
const char *kCitaAlumno = "(CASE WHEN tblAlumnos.Id IS NULL THEN '' ELSE "
                          "IFNULL(tblAlumnos.Ape,'') || ', ' || IFNULL(tblAlumnos.Nom,'') END)";
// Same guard as the student label: without the CASE, a missing student would give ' - ' here,
// because IFNULL turns both null parts into empty strings.
const char *kCitaNai = "(CASE WHEN tblAlumnos.Id IS NULL THEN '' ELSE "
                       "IFNULL(tblAlumnos.Nai,'') || ' - ' || IFNULL(tblAlumnos.TelNai,'') END)";
const char *kCitaPai = "(CASE WHEN tblAlumnos.Id IS NULL THEN '' ELSE "
                       "IFNULL(tblAlumnos.Pai,'') || ' - ' || IFNULL(tblAlumnos.TelPai,'') END)";
// Unguarded, because it is only used where the student is joined with INNER JOIN and so always
// exists.
const char *kAlumnoLabel = "(IFNULL(tblAlumnos.Ape,'') || ', ' || IFNULL(tblAlumnos.Nom,''))";
} // namespace

ResultSet ListaCitas(const QDate &desde, const QDate &hasta, const QString &texto, bool pendientes)
{
    // The LEFT JOIN keeps meetings whose IdAlu matches no student; their student columns come back
    // null and the guarded expressions turn them into ''.
    QString sql = QStringLiteral("SELECT tblTutoriaCitas.Id AS Id, tblTutoriaCitas.IdAlu AS IdAlu, ")
                  + QLatin1String(kCitaAlumno) + QStringLiteral(" AS Alumno, tblTutoriaCitas.Fec AS Fec, "
                                                                "tblTutoriaCitas.Des AS Des, ")
                  + QLatin1String(kCitaNai) + QStringLiteral(" AS Nai, ") + QLatin1String(kCitaPai)
                  + QStringLiteral(" AS Pai, tblTutoriaCitas.Listo AS Listo, tblTutoriaCitas.Proceso AS Proceso "
                                   "FROM tblTutoriaCitas LEFT JOIN tblAlumnos ON tblTutoriaCitas.IdAlu = tblAlumnos.Id "
                                   "WHERE tblTutoriaCitas.Fec >= ? AND tblTutoriaCitas.Fec <= ?");
    // Both dates are bound as ISO text, in the same order as the two placeholders; both
    // comparisons include their ends.
    QVariantList values{desde.toString(Qt::ISODate), hasta.toString(Qt::ISODate)};
    if (!texto.isEmpty()) {
        // The filter reuses the guarded label, so a meeting without a student has '' as its label
        // and drops out whenever a text is given.
        sql += QStringLiteral(" AND ") + QLatin1String(kCitaAlumno) + QStringLiteral(" LIKE ?")
               + QLatin1String(kLikeEscape);
        values << LiteralContainsPattern(texto);
    }
    // IFNULL makes a null Listo count as not done.
    if (pendientes)
        sql += QStringLiteral(" AND IFNULL(tblTutoriaCitas.Listo, 0) = 0");
    sql += QStringLiteral(" ORDER BY tblTutoriaCitas.Fec DESC, tblTutoriaCitas.Id");
    return Select(sql, values);
}

ResultSet AlumnoCita(qint64 idAlu)
{
    return Select(QStringLiteral("SELECT Nom, Ape, Nai, TelNai, Pai, TelPai FROM tblAlumnos WHERE Id = ?"), {idAlu});
}

// The incident list's query; the filter, when there is one, tests three labels with one pattern.
ResultSet ListaIncidencias(const QString &texto)
{
    // The group label is guarded because tblGrupos is LEFT JOINed: a student without a group gets
    // '' instead of null.
    const QString curso = QStringLiteral("(CASE WHEN tblGrupos.Id IS NULL THEN '' ELSE ")
                          + QLatin1String(kGroupLabelSql) + QStringLiteral(" END)");
    // The INNER JOIN to tblAlumnos drops incidents whose student is gone; the group, course and
    // level joins are LEFT, so a student missing any of them is still listed.
    QString sql = QStringLiteral("SELECT tblIncidencias.Id AS Id, tblIncidencias.IdAlu AS IdAlu, "
                                 "tblIncidencias.Asunto AS Asunto, tblIncidencias.Fec AS Fec, "
                                 "tblIncidencias.Listo AS Listo, ")
                  + QLatin1String(kAlumnoLabel) + QStringLiteral(" AS Alumno, ") + curso
                  + QStringLiteral(" AS Curso FROM ((((tblIncidencias INNER JOIN tblAlumnos ON "
                                   "tblIncidencias.IdAlu = tblAlumnos.Id)"
                                   " LEFT JOIN tblGrupos ON tblAlumnos.Grupo = tblGrupos.Id)"
                                   " LEFT JOIN tblCursos ON tblGrupos.IdCurso = tblCursos.Id)"
                                   " LEFT JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id)");
    QVariantList values;
    if (!texto.isEmpty()) {
        const QString like = QStringLiteral(" LIKE ?") + QLatin1String(kLikeEscape);
        // Three placeholders in this order (subject, student, group), so three copies of the same
        // pattern are bound below.
        sql += QStringLiteral(" WHERE tblIncidencias.Asunto") + like + QStringLiteral(" OR ")
               + QLatin1String(kAlumnoLabel) + like + QStringLiteral(" OR ") + curso + like;
        const QString pattern = LiteralContainsPattern(texto);
        values << pattern << pattern << pattern;
    }
    // The first sort key is a boolean, 0 before 1: dated incidents come first and those with a
    // null or empty Fec last.
    sql += QStringLiteral(" ORDER BY IFNULL(tblIncidencias.Fec,'') = '', tblIncidencias.Fec DESC, tblIncidencias.Id");
    return Select(sql, values);
}
