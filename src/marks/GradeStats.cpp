/*
 * Builds and runs the grade statistics queries. countsSql writes one grouped SELECT over a mark
 * table joined to students and subjects, with one summed CASE per band. CountBands picks the
 * table, the mark expression and any extra filter for each StatsKind. StatsGroups and
 * StatsEvaluations supply the choices that the counts are asked for.
 */
#include "marks/GradeStats.h"

namespace {
// One grouped query per computation: the subjects and their five counts.
QString countsSql(const QString &table, const QString &mark, const QString &where)
{
    // Each band adds a column counting marks between low and high, both included; e.g. 5.5 gives 1
    // in NSF and 0 elsewhere, and a NULL mark fails BETWEEN, so it counts in no band.
    auto band = [&](const char *low, const char *high, const char *name) {
        return QStringLiteral(", SUM(CASE WHEN %1 BETWEEN %2 AND %3 THEN 1 ELSE 0 END) AS %4")
            .arg(mark, QLatin1String(low), QLatin1String(high), QLatin1String(name));
    };
    // Students are joined inner, so only marks of students in the bound group count; subjects are
    // joined left, so a missing subject still gives a row, with Des ''.
    return QStringLiteral("SELECT %1.IdMat AS IdMat, IFNULL(tblMaterias.Des, '') AS Des").arg(table)
           + band("0.000", "4.99", "NIN") + band("4.999", "5.99", "NSF") + band("5.999", "6.99", "NBE")
           + band("6.999", "8.99", "NNT") + band("8.999", "10", "NSB")
           + QStringLiteral(" FROM (%1 INNER JOIN tblAlumnos ON %1.IdAlu = tblAlumnos.Id)"
                            " LEFT JOIN tblMaterias ON %1.IdMat = tblMaterias.Id"
                            " WHERE tblAlumnos.Grupo = ?%2"
                            " GROUP BY %1.IdMat ORDER BY %1.IdMat")
                 .arg(table, where);
}
} // namespace

ResultSet StatsGroups()
{
    return Select(QStringLiteral(
        "SELECT tblGrupos.Id AS Id,"
        " IFNULL(tblCursos.Des, '') || ' ' || IFNULL(tblNiveles.Des, '') || ' - ' || IFNULL(tblGrupos.Des, '') AS Grupo"
        " FROM (tblGrupos INNER JOIN tblCursos ON tblGrupos.IdCurso = tblCursos.Id)"
        " INNER JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id"
        " ORDER BY tblGrupos.Id"));
}

ResultSet StatsEvaluations()
{
    return Select(QStringLiteral("SELECT Id, Des FROM tblEvaluaciones ORDER BY Id"));
}

ResultSet CountBands(StatsKind kind, int group, int evaluation)
{
    switch (kind) {
    case StatsKind::FinalO:
        // FinalO and FinalE differ only in the column counted, and the group is their one
        // parameter.
        return Select(countsSql(QStringLiteral("tblNotasFinal"), QStringLiteral("tblNotasFinal.NotaO"), {}), {group});
    case StatsKind::FinalE:
        return Select(countsSql(QStringLiteral("tblNotasFinal"), QStringLiteral("tblNotasFinal.NotaE"), {}), {group});
    case StatsKind::Eval:
        return Select(countsSql(QStringLiteral("tblNotasEval"), QStringLiteral("tblNotasEval.Nota"),
                                QStringLiteral(" AND tblNotasEval.IdEval = ?")),
                      {group, evaluation});
    case StatsKind::Rec:
        // Every subject of the evaluation is listed; a row not marked for
        // recovery has no recovery mark to count.
        return Select(countsSql(QStringLiteral("tblNotasEval"),
                                QStringLiteral("(CASE WHEN tblNotasEval.Recuperar <> 0 THEN tblNotasEval.NotaRec END)"),
                                QStringLiteral(" AND tblNotasEval.IdEval = ?")),
                      {group, evaluation});
    }
    // Reached only for a value outside the enum, and it gives an empty result.
    return {};
}
