/*
 * Seeds a freshly created school year with fixed rows, each with an explicit Id, so the report
 * tests can match exact names, marks and page counts. Later tables point back to earlier ones by
 * those Ids (courses to levels, groups to courses, students to groups, marks to students, tasks,
 * evaluations and subjects), and the inserts run in that order. The expected texts in the report
 * tests depend on these values, so a changed row means changed expectations there.
 */
#pragma once
// A small school year for the report tests: two groups (A tutored, B not),
// four students (one without group, one with a quote in the surname), three
// evaluations, two subjects, a task with marks, evaluation, recovery, final
// and tutoring marks.
#include "TestYear.h"

inline void FillReportYear(const TestYear &y)
{
    y.exec(QStringLiteral("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO')"));
    y.exec(QStringLiteral("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (1, '1º', 1)"));
    // Group A has Tit 1 and group B Tit 0, so the tutoring templates, filtered on Tit = True, drop
    // Carla in group B.
    y.exec(QStringLiteral("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (1, 'A', 1, 1), (2, 'B', 1, 0)"));
    y.exec(QStringLiteral("INSERT INTO tblEvaluaciones (Id, Des) VALUES (1, '1ª'), (2, '2ª'), (3, '3ª')"));
    y.exec(QStringLiteral("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Matemáticas'), (2, 'Lingua galega')"));
    y.exec(QStringLiteral("INSERT INTO tblTareasTipos (Id, Des, Min, Max) VALUES (1, 'Exame', 0, 10)"));
    // Sean's doubled quote is SQL's escape for one apostrophe, and his NULL Grupo is what the
    // group listing prints under SIN GRUPO.
    y.exec(QStringLiteral(
        "INSERT INTO tblAlumnos (Id, Ape, Nom, FecNac, Dir, CP, Pob, Pro, Pai, TelPai, Nai, TelNai, MailAlu, Grupo, AV) VALUES "
        "(1, 'García López', 'Ana', '2012-03-04', 'Rúa Nova 1', '15001', 'Santiago', 'A Coruña', 'Xan', '600111222', "
        "'Rosa', '600333444', 'ana@escola.gal', 1, 1),"
        "(2, 'Álvarez Pérez', 'Brais', '2012-07-21', NULL, NULL, NULL, NULL, NULL, '611000000', NULL, NULL, NULL, 1, 0),"
        "(3, 'Zapata Ruiz', 'Carla', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'carla@escola.gal', 2, 0),"
        "(4, 'O''Neill', 'Sean', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0)"));
    y.exec(QStringLiteral("INSERT INTO tblTareas (Id, Des, IdTip, IdEva, IdGru, IdMat, Nota) VALUES "
                          "(1, 'Exame tema 1', 1, 1, 1, 1, 1), (2, 'Exame tema 2', 1, 1, 2, 1, 1)"));
    // The task report prints 7.125 as 7,12; Carla's mark belongs to task 2 of group B, so a filter
    // on task 1 leaves her out.
    y.exec(QStringLiteral("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota, Obs) VALUES "
                          "(1, 1, 1, 7.125, 'Moi ben'), (2, 1, 2, 4.5, NULL), (3, 2, 3, 9, NULL)"));
    y.exec(QStringLiteral("INSERT INTO tblNotasEval (Id, IdAlu, IdEval, IdMat, Nota, Recuperar, NotaRec, Recuperado, ObsRec) VALUES "
                          "(1, 1, 1, 1, 7.5, 0, NULL, 0, NULL), (2, 2, 1, 1, 3, 1, 6, 1, 'Recuperou'),"
                          "(3, 3, 1, 1, 8, 0, NULL, 0, NULL), (4, 1, 1, 2, 6, 0, NULL, 0, NULL)"));
    y.exec(QStringLiteral("INSERT INTO tblNotasFinal (Id, IdAlu, IdMat, NotaO, NotaE) VALUES "
                          "(1, 1, 1, 7, NULL), (2, 2, 1, 4, 5), (3, 1, 2, 6.5, NULL)"));
    y.exec(QStringLiteral("INSERT INTO tblTutoriaMaterias (Id, Cod, Des, Prof) VALUES "
                          "(1, 'MAT', 'Matemáticas', 'Sra. Vila'), (2, 'LIN', 'Lingua galega', 'Sr. Porto'),"
                          "(3, 'ING', 'Inglés', 'Sra. Rey')"));
    // Id 5 is Ana's only second-evaluation mark, the 9,00 her bulletin shows and the
    // first-evaluation table must not; Id 6 belongs to Carla in the untutored group.
    y.exec(QStringLiteral("INSERT INTO tblTutoriaNotas (Id, IdAlu, IdEval, IdMat, Nota) VALUES "
                          "(1, 1, 1, 1, 8), (2, 1, 1, 2, 4), (3, 2, 1, 1, 6), (4, 2, 1, 3, 3),"
                          "(5, 1, 2, 1, 9), (6, 3, 1, 1, 5)"));
}
