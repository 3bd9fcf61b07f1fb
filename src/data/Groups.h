#pragma once
// The group label and the text patterns that several areas put into their
// queries. Every value is bound; these are only constant SQL fragments.
#include <QString>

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

// Every group as (IdGrupo, Grupo label), ordered by key, through outer joins
// (a group missing its course or level is offered with what there is).
ResultSet ListaGrupos();
// The same query's text, for a combo filled by key (FillKeyedCombo).
QString ListaGruposSql();

// "%" + text + "%": the typed text as a LIKE pattern. Its own "%" and "_"
// keep their pattern meaning; a quote is an ordinary character, since the
// pattern is bound as a value.
QString ContainsPattern(const QString &text);

// "%" + text + "%" with "%", "_" and the escape character itself escaped, so
// the text matches only as typed: use it with `LIKE ? ESCAPE '\'` (the
// kLikeEscape clause below).
QString LiteralContainsPattern(const QString &text);
inline constexpr const char *kLikeEscape = " ESCAPE '\\'";
