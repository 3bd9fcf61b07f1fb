// The tasks of the large year: four fifths of them get a start date (spread
// over the school year, many sharing a day), the rest stay undated, so the
// task list's order has both kinds to sort.
#include "LargeYear.h"

#include "data/Database.h"

void FillLargeYearTasks()
{
    Execute(QStringLiteral("UPDATE tblTareas SET FecIni = date('2025-09-15', '+' || (Id % 240) || ' days') "
                           "WHERE Id % 5 <> 0"));
}
