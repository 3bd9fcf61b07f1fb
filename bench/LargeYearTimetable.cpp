// The large year's weekly timetable.
#include "LargeYear.h"

#include <QString>

#include "data/Database.h"

void FillLargeYearTimetable()
{
    // Indexed by d - 1.
    static const char *const days[] = {"Luns", "Martes", "Mércores", "Xoves", "Venres"};
    for (int d = 1; d <= 5; ++d)
        Execute(QStringLiteral("INSERT INTO tblHorarioDias (Id, Des, Orden) VALUES (?, ?, ?)"),
                {d, QString::fromUtf8(days[d - 1]), d});
    for (int h = 1; h <= 8; ++h)
        Execute(QStringLiteral("INSERT INTO tblHorarioHoras (Id, Ini, Fin, Orden) VALUES (?, ?, ?, ?)"),
                {h, QStringLiteral("%1:00").arg(7 + h, 2, 10, QLatin1Char('0')),
                 QStringLiteral("%1:50").arg(7 + h, 2, 10, QLatin1Char('0')), h});
    // id counts only the sessions written, so the two skipped cells leave ids 1 to 38: day 1 takes
    // 1 to 8, day 3 stops at 23, and day 5 at 38.
    int id = 0;
    for (int d = 1; d <= 5; ++d)
        for (int h = 1; h <= 8; ++h) {
            if ((d == 3 && h == 8) || (d == 5 && h == 8)) // two free cells
                continue;
            ++id;
            // Ids 7 and 21 (day 1 hour 7, day 3 hour 5) get a NULL subject and the description
            // "Garda". Groups run 1 + id % 30, so id 30 falls on group 1.
            const bool noSubject = id == 7 || id == 21;
            Execute(QStringLiteral("INSERT INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, IdGru, IdMat, Des, Color) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {id, d, h, 1 + id % 30, noSubject ? QVariant() : QVariant(1 + id % 12),
                     noSubject ? QStringLiteral("Garda") : QStringLiteral("Clase %1").arg(1 + id % 12),
                     (id * 40503) % 16777216});
        }
}
