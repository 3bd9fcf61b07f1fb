/*
 * Builds and runs the student queries: the filtered, sorted list, the delete of one student with
 * every row that names him, and the report formula for the same filter. The list and the delete go
 * through Select and Execute with bound values, while the report formula is plain text with its
 * quotes doubled.
 */
#include "students/Students.h"

ResultSet ListaAlumnos(const QString &filter)
{
    QString sql = QStringLiteral("SELECT tblAlumnos.Ape AS Ape, tblAlumnos.Nom AS Nom, tblAlumnos.MailAlu AS MailAlu, ")
                  + QLatin1String(kGroupLabelSql)
                  + QStringLiteral(" AS DesGrupo, tblAlumnos.Id AS Id, tblAlumnos.Foto AS Foto, "
                                   "CASE WHEN tblAlumnos.AV = 0 THEN 'NO' ELSE 'SÍ' END AS AV")
                  + QLatin1String(kStudentGroupJoins);
    QVariantList values;
    if (!filter.isEmpty()) {
        sql += QStringLiteral(" WHERE tblAlumnos.Ape LIKE ? OR tblAlumnos.Nom LIKE ? OR tblAlumnos.MailAlu LIKE ? OR ")
               + QLatin1String(kGroupLabelSql) + QStringLiteral(" LIKE ?");
        // One pattern is bound to all four placeholders, in the order of the WHERE terms.
        const QString p = ContainsPattern(filter);
        values = {p, p, p, p};
    }
    sql += QStringLiteral(" ORDER BY tblAlumnos.Ape COLLATE ES, tblAlumnos.Nom COLLATE ES");
    return Select(sql, values);
}

void BorrarAlumno(int id)
{
    Transaction tx;
    // This runs before tblNotas is emptied, because its subquery finds the rubric rows through
    // this student's tblNotas rows.
    Execute(QStringLiteral("DELETE FROM tblNotasRubrica WHERE IdNota IN (SELECT Id FROM tblNotas WHERE IdAlu = ?)"), {id});
    for (const char *table : {"tblNotas", "tblNotasEval", "tblNotasFinal", "tblIncidencias", "tblTutoriaCitas",
                              "tblTutoriaNotas"})
        Execute(QStringLiteral("DELETE FROM %1 WHERE IdAlu = ?").arg(QLatin1String(table)), {id});
    // The student row goes last, after every row that names him; commit is reached only when all
    // eight deletes have run.
    Execute(QStringLiteral("DELETE FROM tblAlumnos WHERE Id = ?"), {id});
    tx.commit();
}

QString FiltroInformeAlumnos(const QString &filter)
{
    if (filter.isEmpty())
        return QStringLiteral("Sin Filtro");
    QString quoted = filter;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString pattern = QStringLiteral("'*") + quoted + QStringLiteral("*'");
    return QStringLiteral("{tblAlumnos.Ape} LIKE ") + pattern + QStringLiteral(" OR {tblAlumnos.Nom} LIKE ") + pattern
           + QStringLiteral(" OR {tblAlumnos.MailAlu} LIKE ") + pattern
           + QStringLiteral(" OR {tblCursos.Des} & ' ' & {tblNiveles.Des} & ' ' & {tblGrupos.Des} LIKE ") + pattern;
}
