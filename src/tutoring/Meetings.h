#pragma once
// The queries of the meetings with families and of the incidents: the lists'
// rows, read whole. Every value is bound.
#include <QDate>
#include <QString>

#include "data/Database.h"

// Meetings dated from `desde` to `hasta` (both included), newest first and by
// key within a day. Columns: Id, IdAlu, Alumno ("Ape, Nom"), Fec (stored),
// Des, Nai and Pai ("name - phone"), Listo, Proceso. A meeting whose student
// is missing (key 0, or deleted) is listed with Alumno, Nai and Pai empty, so
// it can still be opened, given a student or deleted. `texto` not empty: the
// student label holds it as typed; `pendientes`: only meetings not done.
ResultSet ListaCitas(const QDate &desde, const QDate &hasta, const QString &texto, bool pendientes);

// The student of a meeting: Nom, Ape, Nai, TelNai, Pai, TelPai; no row when
// the key names no student.
ResultSet AlumnoCita(qint64 idAlu);

// Incidents, newest first, undated last, by key within a day. Columns: Id,
// IdAlu, Asunto, Fec (stored), Listo, Alumno ("Ape, Nom"), Curso (the group
// label; empty for a student without a group). Only incidents of existing
// students. `texto` not empty: the subject, the student label or the group
// label holds it as typed, letter case ignored.
ResultSet ListaIncidencias(const QString &texto);
