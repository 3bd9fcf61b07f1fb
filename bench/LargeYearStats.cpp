// The marks the grade statistics count, added to the large year: an
// evaluation mark for every student, evaluation and subject of his group
// (10,800 rows; marks 0 to 10 in steps of 0,25, one row in five marked for
// recovery with a recovery mark) and a final row per student and subject
// (3,600 rows; an extraordinary mark where the ordinary one fails).
#include "LargeYear.h"

#include <QString>

#include "data/Database.h"

namespace {
double quarter(int n)
{
    return (n % 41) * 0.25; // 0 to 10
}
} // namespace

void FillLargeYearStats(const LargeYearSize &s)
{
    int eval = SelectValue(QStringLiteral("SELECT IFNULL(MAX(Id), 0) FROM tblNotasEval")).toInt();
    int fin = SelectValue(QStringLiteral("SELECT IFNULL(MAX(Id), 0) FROM tblNotasFinal")).toInt();
    int row = 0;
    for (int g = 1; g <= s.groups; ++g) {
        const int first = (g - 1) * s.studentsPerGroup + 1;
        for (int a = first; a < first + s.studentsPerGroup; ++a)
            for (int k = 0; k < s.subjectsPerGroup; ++k) {
                const int m = (g + k) % s.subjects + 1;
                for (int e = 1; e <= s.evaluations; ++e) {
                    const bool recuperar = ++row % 5 == 0;
                    Execute(QStringLiteral("INSERT INTO tblNotasEval (Id, IdAlu, IdEval, IdMat, Nota, Recuperar, NotaRec) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {++eval, a, e, m, quarter(a * 7 + e * 13 + m), recuperar ? 1 : 0,
                             recuperar ? QVariant(quarter(a + e + m * 3)) : QVariant(QMetaType(QMetaType::Double))});
                }
                const double notaO = quarter(a * 3 + m * 11);
                Execute(QStringLiteral("INSERT INTO tblNotasFinal (Id, IdAlu, IdMat, NotaO, NotaE) VALUES (?, ?, ?, ?, ?)"),
                        {++fin, a, m, notaO,
                         notaO < 5 ? QVariant(quarter(a + m * 5)) : QVariant(QMetaType(QMetaType::Double))});
            }
    }
}
