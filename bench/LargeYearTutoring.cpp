// The tutoring part of the large year: two meetings with the family of every
// student (1,800) and five incidents per student (4,500, one in ten undated).
#include <QDate>
#include <QString>

#include "LargeYear.h"
#include "data/Database.h"

void FillLargeYearTutoring(const LargeYearSize &s)
{
    const int students = s.groups * s.studentsPerGroup;
    // Meeting and incident dates are day offsets from this date: student 1's meetings fall 7 and
    // 97 days after it.
    const QDate first(2026, 1, 1);
    static const char *const subjects[] = {"Retraso", "Falta de material", "Conducta en clase"};
    // Both counters run over all students, so meeting ids go from 1 to 2 × students and incident
    // ids from 1 to 5 × students.
    int cita = 0, incidencia = 0;
    for (int a = 1; a <= students; ++a) {
        for (int k = 0; k < 2; ++k) {
            ++cita;
            Execute(QStringLiteral("INSERT INTO tblTutoriaCitas (Id, IdAlu, Fec, Des, Asu, Res, Listo, Proceso) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {cita, a, first.addDays((a * 7 + k * 90) % 300).toString(Qt::ISODate),
                     QStringLiteral("Cita %1").arg(cita), QStringLiteral("Asunto da cita %1").arg(cita),
                     QStringLiteral("Resolución %1").arg(cita), cita % 3 == 0 ? 1 : 0, cita % 2});
        }
        for (int k = 0; k < 5; ++k) {
            ++incidencia;
            // Every tenth incident (ids 10, 20, ...) gets a null string as its date. The rest get
            // an offset of (a * 3 + k * 41) % 330 days.
            const QVariant fec = incidencia % 10 == 0
                                     ? QVariant(QMetaType(QMetaType::QString))
                                     : QVariant(first.addDays((a * 3 + k * 41) % 330).toString(Qt::ISODate));
            // incidencia % 3 picks the subject, so incident 1 is "Falta de material" and incident
            // 3 is "Retraso".
            Execute(QStringLiteral("INSERT INTO tblIncidencias (Id, IdAlu, Asunto, Fec, Hechos, Resolucion, Listo) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {incidencia, a, QString::fromUtf8(subjects[incidencia % 3]), fec,
                     QStringLiteral("Feitos da incidencia %1").arg(incidencia), QString(), incidencia % 4 == 0 ? 1 : 0});
        }
    }
}
