#pragma once
// A small marked year for the student record, built so that each way of
// getting the points wrong changes a number:
//  - student 1 (Gil, Ana) is in group 1 now and was in group 2 before;
//  - "Examen" (Max 10) and "Trabajo" (Max 100), "Oral" (Max 0);
//  - weights of group 1, one weight row repeated with a higher key (must be
//    ignored) and a decoy weight of group 2 (must be ignored);
//  - a task that does not count, with a mark of 0;
//  - a task of the former group, which counts all the same;
//  - stored evaluation marks, a recovery and an ordinary final mark.
//
// Expected evaluations grid, highest evaluation first:
//   2ª  Matemáticas  4,50 (red)  4,50 (red)
//   1ª  Lengua       3,50 (red)  7,00
//   1ª  Matemáticas  7,50        6,50
// Student 2 has no group: his evaluation row shows 0,00.
#include "TestYear.h"

inline void FillRecordFixture(const TestYear &y)
{
    y.exec("INSERT INTO tblEvaluaciones (Id, Des) VALUES (1, '1ª'), (2, '2ª'), (3, '3ª')");
    y.exec("INSERT INTO tblMaterias (Id, Des) VALUES (1, 'Matemáticas'), (2, 'Lengua')");
    y.exec("INSERT INTO tblGrupos (Id, Des) VALUES (1, '1A'), (2, '1B')");
    y.exec("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo, MailAlu) VALUES (1, 'Gil', 'Ana', 1, 'ana@example.org'), "
           "(2, 'Rey', 'Luis', NULL, NULL), (3, 'Sanz', 'Eva', 1, NULL)");
    y.exec("INSERT INTO tblTareasTipos (Id, Des, Min, Max) VALUES (1, 'Examen', 0, 10), (2, 'Trabajo', 0, 100), "
           "(3, 'Oral', 0, 0)");
    y.exec("INSERT INTO tblTareasTiposValor (Id, IdTareaTip, IdEval, IdMat, IdGrupo, Valor) VALUES "
           "(1, 1, 1, 1, 1, 60), (2, 2, 1, 1, 1, 40), (3, 1, 1, 1, 1, 90), (4, 1, 1, 1, 2, 10), "
           "(5, 1, 2, 1, 1, 100), (6, 1, 1, 2, 1, 50), (7, 3, 1, 2, 1, 20)");
    y.exec("INSERT INTO tblTareas (Id, Des, IdTip, IdEva, IdGru, IdMat, Nota) VALUES "
           "(1, 'Examen 1', 1, 1, 1, 1, 1), (2, 'Examen 2', 1, 1, 2, 1, 1), (3, 'Trabajo 1', 2, 1, 1, 1, 1), "
           "(4, 'Trabajo 2', 2, 1, 1, 1, 1), (5, 'Ejercicio', 1, 1, 1, 1, 0), (6, 'Examen 3', 1, 2, 1, 1, 1), "
           "(7, 'Examen L', 1, 1, 1, 2, 1), (8, 'Oral L', 3, 1, 1, 2, 1)");
    y.exec("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota, Obs) VALUES "
           "(1, 1, 1, 6, 'bien'), (2, 2, 1, 9, NULL), (3, 3, 1, 60, NULL), (4, 4, 1, 90, 'tarde'), "
           "(5, 5, 1, 0, NULL), (6, 6, 1, 4.5, NULL), (7, 7, 1, 7, NULL), (8, 8, 1, 8, NULL), "
           "(9, 1, 2, 8, NULL)");
    y.exec("INSERT INTO tblNotasEval (Id, IdAlu, IdEval, IdMat, Nota, Recuperar, NotaRec, Recuperado, ObsRec) VALUES "
           "(1, 1, 1, 1, 6.5, 0, NULL, 0, NULL), (2, 1, 2, 1, 4.5, 0, NULL, 0, NULL), "
           "(3, 1, 1, 2, 7, 1, 6.5, 1, 'repite')");
    y.exec("INSERT INTO tblNotasFinal (Id, IdAlu, IdMat, NotaO, NotaE, Obs) VALUES (1, 1, 1, 6.5, NULL, 'final')");
}
