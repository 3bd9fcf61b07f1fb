/*
 * The time slots editor: the shared timetable list form on the slot axis, with a start column and
 * an end column. Each is typed in a time-role box, and a value is accepted only when IsTimeOfDay
 * holds for it.
 */
#include "diary/frmHorarioHoras.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "ui/Fields.h"
#include "ui/Grid.h"

bool IsTimeOfDay(const QString &text)
{
    // Exactly two digits, a colon and two digits, with the ranges checked after the match: "23:59"
    // passes, "24:00" and "12:60" fail, and "7:30" fails for its single hour digit.
    static const QRegularExpression re(QStringLiteral("^([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() && m.captured(1).toInt() < 24 && m.captured(2).toInt() < 60;
}

frmHorarioHoras::frmHorarioHoras(QWidget *parent)
    : TimetableListForm(QStringLiteral("frmHorarioHoras"), QStringLiteral("Horario. Horas"), kSlotAxis, parent)
{
    // Both boxes get the same role and mask rule; each one's object name is set after the loop.
    for (QLineEdit **box : {&mskIni, &mskFin}) {
        *box = new QLineEdit(this);
        SetFieldRole(*box, FieldRole::Time);
        // Tabbing through an empty box leaves "__:__" in it, which the checks refuse.
        SetKeepMask(*box, KeepMask::WhenUntouched);
    }
    mskIni->setObjectName(QStringLiteral("mskIni"));
    mskFin->setObjectName(QStringLiteral("mskFin"));
    addValueColumn({QStringLiteral("Ini"), QStringLiteral("Inicio"), 25, mskIni, QStringLiteral("Ponga una hora de inicio"),
                    IsTimeOfDay});
    addValueColumn({QStringLiteral("Fin"), QStringLiteral("Fin"), 25, mskFin,
                    QStringLiteral("Ponga una hora de finalización"), IsTimeOfDay});
}

// Column 1 holds the start and column 2 the end, e.g. "¿Eliminar la hora de 08:00 a 09:00?".
QString frmHorarioHoras::deleteQuestion(int row) const
{
    return QStringLiteral("¿Eliminar la hora de ") + mshDatos->text(row, 1) + QStringLiteral(" a ")
           + mshDatos->text(row, 2) + QStringLiteral("?");
}
