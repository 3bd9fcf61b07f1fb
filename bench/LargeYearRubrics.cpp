// The rubrics of the large year: 8 activities on every task of type 1 (600
// tasks) and a value for each activity of each of their marks (144,000 rows).
#include <QString>

#include "LargeYear.h"
#include "data/Database.h"

void FillLargeYearRubrics()
{
    // Weights 12,5 each; maximums 4 to 8; numbers "1" to "8".
    Execute(QStringLiteral(
        "WITH k(n) AS (VALUES (1), (2), (3), (4), (5), (6), (7), (8)) "
        "INSERT INTO tblTareasRubrica (Id, IdTarea, Num, Des, Cri, Por, Max) "
        "SELECT (tblTareas.Id - 1) * 8 + k.n, tblTareas.Id, CAST(k.n AS TEXT), 'Actividade ' || k.n, "
        "'Criterio ' || k.n, 12.5, 4 + k.n % 5 FROM tblTareas, k WHERE tblTareas.IdTip = 1 ORDER BY 1"));
    Execute(QStringLiteral(
        "INSERT INTO tblNotasRubrica (Id, IdNota, IdActividad, Max, Valor) "
        "SELECT row_number() OVER (ORDER BY tblNotas.Id, tblTareasRubrica.Id), tblNotas.Id, tblTareasRubrica.Id, "
        "tblTareasRubrica.Max, (tblNotas.Id + tblTareasRubrica.Id) % (tblTareasRubrica.Max + 1) "
        "FROM tblNotas INNER JOIN tblTareasRubrica ON tblNotas.IdTarea = tblTareasRubrica.IdTarea"));
}
