#pragma once
// Queries on students shared by the student windows and the import.
// Every value is bound; table and field names are constants here.
#include <QList>
#include <QString>
#include <QStringList>

#include "data/Database.h"

// The group label: course, level and group descriptions joined by single
// blanks, null-safe (a missing course or level leaves its part empty).
// Needs tblGrupos, tblCursos and tblNiveles in the FROM clause.
inline constexpr const char *kGroupLabelSql =
    "(IFNULL(tblCursos.Des,'') || ' ' || IFNULL(tblNiveles.Des,'') || ' ' || IFNULL(tblGrupos.Des,''))";

// The student's group joined by outer joins, so a student without a group
// (or whose group, course or level row is missing) is kept.
inline constexpr const char *kStudentGroupJoins =
    " FROM ((tblAlumnos LEFT JOIN tblGrupos ON tblAlumnos.Grupo = tblGrupos.Id)"
    " LEFT JOIN tblCursos ON tblGrupos.IdCurso = tblCursos.Id)"
    " LEFT JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id";

// "%" + text + "%": the typed text as a LIKE pattern. Its own "%" and "_"
// keep their pattern meaning; a quote is an ordinary character, since the
// pattern is bound as a value.
QString ContainsPattern(const QString &text);

// The student list: Ape, Nom, MailAlu, DesGrupo, Id, Foto, AV ("SÍ"/"NO"),
// ordered by surnames then name; with a filter, only the rows whose surnames,
// name, e-mail or group label contain it (letter case ignored).
ResultSet ListaAlumnos(const QString &filter);

// Every group as (IdGrupo, Grupo label), ordered by key.
ResultSet ListaGrupos();

// Deletes a student with every row that belongs to him: task marks (and
// their rubric marks), evaluation and final marks, incidents, meetings and
// tutoring marks, in one transaction. Keys are the last key plus one, so a
// row left behind would pass to the next student given the same key.
void BorrarAlumno(int id);

// The selection formula of the student reports for a filter text: "Sin
// Filtro" when empty; otherwise surnames, name, e-mail or group label LIKE
// '*text*', the text's quotes doubled so it stays a literal.
QString FiltroInformeAlumnos(const QString &filter);
