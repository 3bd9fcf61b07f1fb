/*
 * The timetable days editor: the shared timetable list form on the day axis, with one editable
 * description column of at most 30 characters that must not be empty.
 */
#include "diary/frmHorarioDias.h"

#include <QLineEdit>

#include "ui/Grid.h"

frmHorarioDias::frmHorarioDias(QWidget *parent)
    : TimetableListForm(QStringLiteral("frmHorarioDias"), QStringLiteral("Horario. Días"), kDayAxis, parent)
{
    txtDes = new QLineEdit(this);
    txtDes->setObjectName(QStringLiteral("txtDes"));
    txtDes->setMaxLength(30);
    // A description of blanks is a description.
    addValueColumn({QStringLiteral("Des"), QStringLiteral("Descripción"), 50, txtDes,
                    QStringLiteral("Ponga una descripción"), [](const QString &t) { return !t.isEmpty(); }});
}

// The question quotes the text in column 1 of the row, e.g. "¿Eliminar el Lunes?".
QString frmHorarioDias::deleteQuestion(int row) const
{
    return QStringLiteral("¿Eliminar el ") + mshDatos->text(row, 1) + QStringLiteral("?");
}
