/*
 * Builds the task list's query from a filter, with values bound, deletes tasks and marks inside
 * transactions, and puts a mark into a grade band. ListaTareas runs the text that ListaTareasSql
 * builds. ColourBand and CountBand both bring the mark to the 0-10 scale through TenScale and
 * differ only in their edges. BandText writes one band's count against the number of marked
 * students.
 */
#include "marks/Tasks.h"

#include "data/Groups.h"
#include "data/Numbers.h"

QString ListaTareasSql(const TaskFilter &filter, QVariantList *values)
{
    QString sql = QStringLiteral(
        "SELECT tblTareasTipos.Des AS TipoTarea, tblEvaluaciones.Des AS Evaluacion, %1 AS Grupo, "
        "tblMaterias.Des AS Materia, tblTareas.Des AS Des, tblTareas.FecIni, tblTareas.FecFin, tblTareas.Nota, "
        "tblTareas.Fin, tblTareas.Id, tblTareas.IdTip, tblTareas.IdEva, tblTareas.IdGru, tblTareasTipos.Max "
        "FROM tblTareas "
        "INNER JOIN tblTareasTipos ON tblTareas.IdTip = tblTareasTipos.Id "
        "INNER JOIN tblEvaluaciones ON tblTareas.IdEva = tblEvaluaciones.Id "
        "INNER JOIN tblMaterias ON tblTareas.IdMat = tblMaterias.Id "
        "INNER JOIN tblGrupos ON tblTareas.IdGru = tblGrupos.Id "
        "INNER JOIN tblCursos ON tblGrupos.IdCurso = tblCursos.Id "
        "INNER JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id WHERE 1 = 1")
                      .arg(QLatin1String(kGroupLabelSql));
    // Cleared first, so the values stay in step with the question marks whatever the caller passed
    // in.
    values->clear();
    if (filter.group) {
        sql += QStringLiteral(" AND tblTareas.IdGru = ?");
        *values << *filter.group;
    }
    if (filter.subject) {
        sql += QStringLiteral(" AND tblMaterias.Des = ? COLLATE NOCASEU");
        *values << *filter.subject;
    }
    if (!filter.text.isEmpty()) {
        const QString like = QStringLiteral(" LIKE ?") + QLatin1String(kLikeEscape);
        // QString::arg replaces every %1, so the LIKE clause with its escape follows each of the
        // four fields.
        sql += QStringLiteral(" AND (tblTareasTipos.Des%1 OR tblEvaluaciones.Des%1 OR %2%1 OR tblTareas.Des%1)")
                   .arg(like, QLatin1String(kGroupLabelSql));
        const QString pattern = LiteralContainsPattern(filter.text);
        // One bound pattern for each of the four question marks added above.
        for (int i = 0; i < 4; ++i)
            *values << pattern;
    }
    if (filter.pending)
        sql += QStringLiteral(" AND tblTareas.Fin = 0");
    // Undated tasks after the dated ones; equal dates by the higher key.
    sql += QStringLiteral(" ORDER BY IFNULL(tblTareas.FecIni, '') = '', tblTareas.FecIni DESC, tblTareas.Id DESC");
    return sql;
}

ResultSet ListaTareas(const TaskFilter &filter)
{
    QVariantList values;
    const QString sql = ListaTareasSql(filter, &values);
    return Select(sql, values);
}

void BorrarTarea(int id)
{
    // Children go before their parents: the rubric values are found through the mark ids, so that
    // subquery has to run while tblNotas still holds the task's marks.
    Transaction tx;
    Execute(QStringLiteral("DELETE FROM tblNotasRubrica WHERE IdNota IN (SELECT Id FROM tblNotas WHERE IdTarea = ?)"),
            {id});
    Execute(QStringLiteral("DELETE FROM tblNotas WHERE IdTarea = ?"), {id});
    Execute(QStringLiteral("DELETE FROM tblTareasRubrica WHERE IdTarea = ?"), {id});
    Execute(QStringLiteral("DELETE FROM tblTareas WHERE Id = ?"), {id});
    tx.commit();
}

void BorrarNota(int idNota)
{
    Transaction tx;
    // Here the mark can go first, because the rubric values are deleted by the mark id itself
    // rather than through a subquery.
    Execute(QStringLiteral("DELETE FROM tblNotas WHERE Id = ?"), {idNota});
    Execute(QStringLiteral("DELETE FROM tblNotasRubrica WHERE IdNota = ?"), {idNota});
    tx.commit();
}

std::optional<double> TenScale(double nota, double max)
{
    // Written as a negation, so a NaN maximum also gives none.
    if (!(max > 0))
        return std::nullopt;
    // Example: 89.99 of 100 gives 8.999 after rounding, not a binary value just below it, so
    // CountBand's 8.999 edge applies.
    return RoundHalfEven(nota * 10.0 / max, 6);
}

std::optional<Band> ColourBand(double nota, double max)
{
    const std::optional<double> x = TenScale(nota, max);
    if (!x)
        return std::nullopt;
    // A mark of 0, a negative mark and anything above 10 get no colour. Example: 45 of 50 is 9,
    // which is SB.
    if (*x > 0 && *x < 5)
        return Band::IN;
    if (*x >= 5 && *x < 6)
        return Band::SF;
    if (*x >= 6 && *x < 7)
        return Band::BE;
    if (*x >= 7 && *x < 9)
        return Band::NT;
    if (*x >= 9 && *x <= 10)
        return Band::SB;
    return std::nullopt;
}

std::optional<Band> CountBand(double nota, double max)
{
    const std::optional<double> x = TenScale(nota, max);
    if (!x)
        return std::nullopt;
    // Values in the gaps fall into no band. Example: 59.95 of 100 is 5.995, above 5.99 and below
    // 5.999, so it is not counted.
    if (*x > 0 && *x < 4.999)
        return Band::IN;
    if (*x >= 4.999 && *x <= 5.99)
        return Band::SF;
    if (*x >= 5.999 && *x <= 6.99)
        return Band::BE;
    if (*x >= 6.999 && *x <= 8.99)
        return Band::NT;
    if (*x >= 8.999 && *x <= 10)
        return Band::SB;
    return std::nullopt;
}

QString BandText(int count, int marked, int students)
{
    // Example: count 3 with 12 marked students gives "3", " | ", 25 as a percentage, and "%".
    if (count == 0 || students == 0)
        return QStringLiteral("-");
    if (marked == 0)
        return QString::number(count);
    return QString::number(count) + QStringLiteral(" | ") + FormatPercent(count * 100.0 / marked)
           + QLatin1Char('%');
}
