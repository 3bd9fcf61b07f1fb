// The class diary of the large year: 10,000 entries on the teaching days
// from mid-September to mid-June, and a timetable of 5 days × 8 slots for
// the week creation.
#include <QDate>

#include "LargeYear.h"
#include "data/Database.h"

void FillLargeYearDiary(const LargeYearSize &s)
{
    // The timetable, unless the year has one already (fixed keys).
    for (int d = 1; d <= 5; ++d)
        Execute(QStringLiteral("INSERT OR IGNORE INTO tblHorarioDias (Id, Des, Orden) VALUES (?, ?, ?)"),
                {d, QStringLiteral("Día %1").arg(d), d});
    for (int h = 1; h <= 8; ++h)
        Execute(QStringLiteral("INSERT OR IGNORE INTO tblHorarioHoras (Id, Ini, Fin, Orden) VALUES (?, ?, ?, ?)"),
                {h, QStringLiteral("%1:00").arg(7 + h, 2, 10, QLatin1Char('0')),
                 QStringLiteral("%1:50").arg(7 + h, 2, 10, QLatin1Char('0')), h});
    for (int d = 1; d <= 5; ++d)
        for (int h = 1; h <= 8; ++h)
            Execute(QStringLiteral("INSERT OR IGNORE INTO tblHorarioSesiones (Id, OrdenDia, OrdenHora, IdGru, IdMat, Des)"
                                   " VALUES (?, ?, ?, ?, ?, ?)"),
                    {(d - 1) * 8 + h, d, h, (d * 8 + h) % s.groups + 1, (d + h) % s.subjects + 1,
                     QStringLiteral("Sesión %1-%2").arg(d).arg(h)});

    // Teaching days: weekdays from 15/09/2026 to 18/06/2027 without the
    // Christmas holidays.
    QList<QDate> days;
    for (QDate d(2026, 9, 15); d <= QDate(2027, 6, 18); d = d.addDays(1))
        if (d.dayOfWeek() <= 5 && !(d >= QDate(2026, 12, 23) && d <= QDate(2027, 1, 7)))
            days << d;
    const int entries = 10000;
    const QString longText = QStringLiteral("Repaso do tema e exercicios da páxina seguinte; ").repeated(5).left(200);
    for (int i = 0; i < entries; ++i) {
        const QDate day = days.at(qsizetype(i) * days.size() / entries);
        QVariant des;
        if (i % 5 != 0)
            des = i % 7 == 0 ? longText : QStringLiteral("Apunte %1: tema %2").arg(i + 1).arg(i % 40 + 1);
        Execute(QStringLiteral("INSERT INTO tblDiarioClase (Id, Dia, IdGrupo, IdMat, Des, Listo) VALUES (?, ?, ?, ?, ?, ?)"),
                {i + 1, day.toString(QStringLiteral("yyyy-MM-dd")), i % s.groups + 1, (i * 7) % s.subjects + 1, des, i % 5});
    }
}
