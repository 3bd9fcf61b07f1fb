// The tutor's share of the large year: 12 tutor subjects, a tutoring mark
// for every student in evaluation 1 and for the tutored students (groups 1
// and 2) in evaluations 2 and 3: about 12,200 marks.
#include "LargeYear.h"

#include "data/Database.h"

int FillLargeYearTutorMarks(const LargeYearSize &s)
{
    const int subjects = 12;
    for (int m = 1; m <= subjects; ++m)
        Execute(QStringLiteral("INSERT INTO tblTutoriaMaterias (Id, Cod, Des, Prof) VALUES (?, ?, ?, ?)"),
                {m, QStringLiteral("M%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("Materia de titoría %1").arg(m),
                 QStringLiteral("Profesor %1").arg(m)});
    const int students = s.groups * s.studentsPerGroup;
    const int tutored = 2 * s.studentsPerGroup; // groups 1 and 2 are tutored
    int id = 0;
    for (int e = 1; e <= s.evaluations; ++e)
        for (int a = 1; a <= (e == 1 ? students : tutored); ++a)
            for (int m = 1; m <= subjects; ++m)
                Execute(QStringLiteral("INSERT INTO tblTutoriaNotas (Id, IdAlu, IdEval, IdMat, Nota) VALUES (?, ?, ?, ?, ?)"),
                        {++id, a, e, m, double((a * 3 + m * 7 + e) % 21) / 2.0});
    return id;
}
