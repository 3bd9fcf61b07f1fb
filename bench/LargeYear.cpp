/*
 * Builds the benchmarks' large school year and opens it on the shared connection. FillLargeYear
 * writes levels, courses, groups, evaluations, subjects, task types and their weights, students,
 * tasks and one mark per student and task, each with ids from running counters. It then calls the
 * other FillLargeYear helpers and commits everything as one transaction. LargeYearOpen makes the
 * year once per process in a temporary folder held by function statics, and later only reconnects
 * to it when another benchmark has moved the shared connection elsewhere.
 */
#include "LargeYear.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/Setup.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "data/Connection.h"

#include "data/Database.h"

int FillLargeYear(const LargeYearSize &s)
{
    Transaction tx;
    Execute(QStringLiteral("INSERT INTO tblNiveles (Id, Des) VALUES (1, 'ESO'), (2, 'Bacharelato')"));
    for (int c = 1; c <= 6; ++c)
        Execute(QStringLiteral("INSERT INTO tblCursos (Id, Des, IdNivel) VALUES (?, ?, ?)"),
                {c, QStringLiteral("%1º").arg(c), c <= 4 ? 1 : 2});
    // Groups cycle through the six courses: group 7 gets (7 - 1) % 6 + 1 = course 1. Only groups 1
    // and 2 get Tit set to 1.
    for (int g = 1; g <= s.groups; ++g)
        Execute(QStringLiteral("INSERT INTO tblGrupos (Id, Des, IdCurso, Tit) VALUES (?, ?, ?, ?)"),
                {g, QStringLiteral("Grupo %1").arg(g), (g - 1) % 6 + 1, g <= 2 ? 1 : 0});
    for (int e = 1; e <= s.evaluations; ++e)
        Execute(QStringLiteral("INSERT INTO tblEvaluaciones (Id, Des) VALUES (?, ?)"), {e, QStringLiteral("%1ª Avaliación").arg(e)});
    for (int m = 1; m <= s.subjects; ++m)
        Execute(QStringLiteral("INSERT INTO tblMaterias (Id, Des) VALUES (?, ?)"), {m, QStringLiteral("Materia %1").arg(m)});
    // Type 4 is scored from 0 to 100 and the others from 0 to 10; the marks written below keep to
    // the same ranges.
    for (int t = 1; t <= s.taskTypes; ++t)
        Execute(QStringLiteral("INSERT INTO tblTareasTipos (Id, Des, Min, Max) VALUES (?, ?, 0, ?)"),
                {t, QStringLiteral("Tipo %1").arg(t), t == 4 ? 100 : 10});

    int valor = 0;
    for (int g = 1; g <= s.groups; ++g)
        for (int k = 0; k < s.subjectsPerGroup; ++k) {
            // The group's k-th subject, shifted by the group number: group 1 gets subjects 2 to 5,
            // and group 12 gets 1 to 4. The task loop uses the same formula, so weights exist for
            // exactly the subjects that get tasks.
            const int m = (g + k) % s.subjects + 1;
            for (int e = 1; e <= s.evaluations; ++e)
                for (int t = 1; t <= s.taskTypes; ++t)
                    Execute(QStringLiteral("INSERT INTO tblTareasTiposValor (Id, IdTareaTip, IdEval, IdMat, IdGrupo, Valor) "
                                           "VALUES (?, ?, ?, ?, ?, 25)"),
                            {++valor, t, e, m, g});
        }

    int alumno = 0;
    for (int g = 1; g <= s.groups; ++g)
        for (int a = 0; a < s.studentsPerGroup; ++a) {
            ++alumno;
            Execute(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo, MailAlu, TelPai) VALUES (?, ?, ?, ?, ?, ?)"),
                    {alumno, QStringLiteral("Apelido%1 Pérez").arg(alumno), QStringLiteral("Nome%1").arg(alumno), g,
                     QStringLiteral("alumno%1@example.org").arg(alumno), QStringLiteral("600000%1").arg(alumno)});
        }

    int tarea = 0, nota = 0;
    for (int g = 1; g <= s.groups; ++g)
        for (int k = 0; k < s.subjectsPerGroup; ++k) {
            const int m = (g + k) % s.subjects + 1;
            for (int i = 0; i < s.tasksPerGroupAndSubject; ++i) {
                ++tarea;
                // Task i cycles evaluations and types independently: i = 5 gives evaluation 3 and
                // type 2. With the defaults, each group and subject gets five tasks of each type.
                const int e = i % s.evaluations + 1;
                const int t = i % s.taskTypes + 1;
                Execute(QStringLiteral("INSERT INTO tblTareas (Id, Des, IdTip, IdEva, IdGru, IdMat, Nota, Fin) "
                                       "VALUES (?, ?, ?, ?, ?, ?, 1, 0)"),
                        {tarea, QStringLiteral("Tarea %1").arg(tarea), t, e, g, m});
                // Students were numbered group by group, so group 2 holds ids 31 to 60 with the
                // defaults.
                const int first = (g - 1) * s.studentsPerGroup + 1;
                for (int a = first; a < first + s.studentsPerGroup; ++a) {
                    ++nota;
                    // Student 1 on task 1 (type 1) gets (1 + 1) % 11 = 2.
                    const double mark = t == 4 ? double((a * 7 + tarea * 3) % 101) : double((a + tarea) % 11);
                    Execute(QStringLiteral("INSERT INTO tblNotas (Id, IdTarea, IdAlu, Nota) VALUES (?, ?, ?, ?)"),
                            {nota, tarea, a, mark});
                }
            }
        }
    // FillLargeYearTasks and FillLargeYearRubrics work on the tasks and marks written above, so
    // they must come after them. The timetable goes in before the diary, whose INSERT OR IGNORE
    // leaves rows with keys already present as they are.
    FillLargeYearStats(s);
    FillLargeYearTasks();
    FillLargeYearTutoring(s);
    FillLargeYearTutorMarks(s);
    FillLargeYearTimetable();
    FillLargeYearDiary(s);
    FillLargeYearRubrics();
    tx.commit();
    // With the defaults: 30 groups × 4 subjects × 20 tasks × 30 students = 72,000 marks.
    return nota;
}

bool LargeYearOpen()
{
    // The statics keep the folder, and with it the year's files, alive until the process ends.
    static std::unique_ptr<QTemporaryDir> dir;
    static bool ok = false;
    // Only the first call creates the year. If that fails, ok stays false and every later call
    // returns false without retrying.
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        QString error;
        ok = PrepareInstallation(dir->filePath(QStringLiteral("programa")), dir->filePath(QStringLiteral("datos")),
                                 &error)
             && AbrirConexion(&error);
        if (ok)
            FillLargeYear();
    } else if (ok && !(gCn().isOpen() && gRutaBD.startsWith(dir->path()))) {
        // Another benchmark opened a year of its own meanwhile.
        SetProgramFolder(dir->filePath(QStringLiteral("programa")));
        // Points the program folder back at the year and reconnects; ok takes the new result.
        ok = AbrirConexion();
    }
    return ok;
}
