#pragma once
// Queries of the task list and the marking grid, and the grade bands of a
// task's marks. No widgets; every value is bound.
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

#include "data/Database.h"
#include "ui/Bands.h"

// The filters of the task list. A group or subject left unset lists every one.
struct TaskFilter
{
    std::optional<int> group;       // the task's IdGru; 0 matches nothing
    std::optional<QString> subject; // every subject of that name, letter case ignored
    QString text;                   // a literal substring of type, evaluation, group label or description
    bool pending = false;           // unfinished tasks only
};

// The task list's query and its bound values. Fields, in order: TipoTarea,
// Evaluacion, Grupo, Materia, Des, FecIni, FecFin, Nota, Fin, Id, IdTip,
// IdEva, IdGru, Max. Only tasks whose type, evaluation, subject, group, course
// and level all exist; newest start date first, undated last, then the
// higher key first.
QString ListaTareasSql(const TaskFilter &filter, QVariantList *values);
ResultSet ListaTareas(const TaskFilter &filter);

// Deletes a task with the rubric values of its marks, its marks and its
// rubric activities, all or nothing. Evaluation and final marks stay.
void BorrarTarea(int id);
// Deletes a mark with its rubric values, all or nothing.
void BorrarNota(int idNota);

// The students of a group (Id, Alumno = surnames, a blank and name) in the
// order of that single text.
inline constexpr const char *kAlumnosGrupoSql =
    "SELECT Id, IFNULL(Ape,'') || ' ' || IFNULL(Nom,'') AS Alumno FROM tblAlumnos WHERE Grupo = ? "
    "ORDER BY IFNULL(Ape,'') || ' ' || IFNULL(Nom,'') COLLATE ES, Id";
// Every mark of a task (Id, Nota, Obs, IdAlu) with its type's stored Max,
// also those of students no longer in the group.
inline constexpr const char *kNotasTareaSql =
    "SELECT tblNotas.Id, tblNotas.Nota, tblNotas.Obs, tblNotas.IdAlu, tblTareasTipos.Max "
    "FROM (tblNotas LEFT JOIN tblTareas ON tblNotas.IdTarea = tblTareas.Id) "
    "LEFT JOIN tblTareasTipos ON tblTareas.IdTip = tblTareasTipos.Id WHERE tblNotas.IdTarea = ?";

// A mark brought to the 0-10 scale, rounded to 6 decimals so that the typed
// decimal decides at an edge (89.99 of 100 is 8.999). None for a maximum of 0
// or less.
std::optional<double> TenScale(double nota, double max);
// The band whose colour the row's number cell takes: edges 5, 6, 7, 9, 10.
std::optional<Band> ColourBand(double nota, double max);
// The band a mark is counted in: IN above 0 and below 4.999, SF 4.999-5.99,
// BE 5.999-6.99, NT 6.999-8.99, SB 8.999-10, ends included; none in the gaps.
std::optional<Band> CountBand(double nota, double max);

// A count cell: "-" for 0 or without students; the count alone when no
// listed student has a mark; else count, " | ", the share of the marked
// students with one decimal, and "%".
QString BandText(int count, int marked, int students);
