#pragma once
// The tutor's marks: one row of tblTutoriaNotas per student, evaluation and
// tutor subject. What the mark sheet, the report card and the summary read
// and write, with no widgets: the bands, the save and deletion of a mark,
// the subject's deletion and the summary's pivot and totals.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "ui/Bands.h"

// A tutoring mark is kept in single precision: what is typed is stored,
// shown, coloured and counted as the float it gives, so "4,9999999" is a 5
// everywhere. Empty when the text is not a number or no float holds it.
std::optional<float> ReadTutorMark(const QString &text);

// The bands of the tutoring windows; none keeps the row's zebra colour.
// The sheet and the card: the stored single-precision mark against the
// edges in double, 0-4.99 IN ... 9-10 SB, ends included.
std::optional<Band> SheetBand(float mark);
// The summary: the cell's text as float (empty is 0), IN from 0.01.
std::optional<Band> SummaryBand(const QString &cellText);

// The student, evaluation and tutor subject of one mark.
struct MarkKey
{
    int alu = 0;
    int eval = 0;
    int mat = 0;
    bool complete() const { return alu > 0 && eval > 0 && mat > 0; }
};

// Stores the mark of the triple: every row of it updated, or a new row
// (key taken just before the insert) when it has none. Throws DbError.
void GuardarNotaTutoria(const MarkKey &key, float nota);
// Deletes every row of the triple. Throws DbError.
void BorrarNotaTutoria(const MarkKey &key);
// Deletes a tutor subject and its marks together. Throws DbError.
void BorrarMateriaTutoria(int idMat);

// The students of the tutored groups, key and label "Ape, Nom", by label.
inline constexpr const char *kTutoredStudentsSql =
    "SELECT tblAlumnos.Id, IFNULL(tblAlumnos.Ape,'') || ', ' || IFNULL(tblAlumnos.Nom,'') AS Alumno"
    " FROM tblAlumnos INNER JOIN tblGrupos ON tblAlumnos.Grupo = tblGrupos.Id"
    " WHERE tblGrupos.Tit <> 0 ORDER BY Alumno COLLATE ES, tblAlumnos.Id";
// Every mark of one subject: key, student, evaluation, mark.
inline constexpr const char *kSubjectMarksSql =
    "SELECT Id, IdAlu, IdEval, Nota FROM tblTutoriaNotas WHERE IdMat = ? ORDER BY Id";
// The subjects in which a student has a mark, key and name, by name.
inline constexpr const char *kCardSubjectsSql =
    "SELECT tblTutoriaMaterias.Id, tblTutoriaMaterias.Des AS Materia"
    " FROM tblTutoriaNotas INNER JOIN tblTutoriaMaterias ON tblTutoriaNotas.IdMat = tblTutoriaMaterias.Id"
    " WHERE tblTutoriaNotas.IdAlu = ? GROUP BY tblTutoriaMaterias.Id, tblTutoriaMaterias.Des"
    " ORDER BY Materia COLLATE ES, tblTutoriaMaterias.Id";
// Every mark of one student: subject, evaluation, mark.
inline constexpr const char *kStudentMarksSql = "SELECT IdMat, IdEval, Nota FROM tblTutoriaNotas WHERE IdAlu = ?";
// The marks of one evaluation, with the student's label and the subject's code.
inline constexpr const char *kSummaryMarksSql =
    "SELECT tblTutoriaNotas.IdAlu, IFNULL(tblAlumnos.Ape,'') || ', ' || IFNULL(tblAlumnos.Nom,'') AS Alumno,"
    " tblTutoriaNotas.IdMat, IFNULL(tblTutoriaMaterias.Cod,'') AS Cod, tblTutoriaNotas.Nota"
    " FROM (tblTutoriaNotas INNER JOIN tblAlumnos ON tblTutoriaNotas.IdAlu = tblAlumnos.Id)"
    " INNER JOIN tblTutoriaMaterias ON tblTutoriaNotas.IdMat = tblTutoriaMaterias.Id"
    " WHERE tblTutoriaNotas.IdEval = ?";

// The summary of an evaluation: one row per student label, one column per
// subject code, both grouped ignoring letter case and in Spanish order, each
// headed by the text of its lowest key. A cell holds, of the marks of its
// label and code, the one of the lowest student key, then subject key
// (invalid when there is none).
struct SummaryTable
{
    QStringList labels;
    QStringList codes;
    QList<QList<QVariant>> marks; // [row][column]
};
SummaryTable LeerCuadro(int idEval);

// Totals over the cells that hold a number (empty ones never count): the
// number below 5 and the float average (none when nothing counts).
struct MarkTotals
{
    int pending = 0;
    std::optional<float> average;
};
MarkTotals TotalsOf(const QStringList &cellTexts);
