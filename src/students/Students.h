#pragma once
// Queries on students shared by the student windows and the import.
// Every value is bound; table and field names are constants here.
#include <QList>
#include <QString>
#include <QStringList>

#include "data/Database.h"
#include "data/Groups.h"

// The student list: Ape, Nom, MailAlu, DesGrupo, Id, Foto, AV ("SÍ"/"NO"),
// ordered by surnames then name; with a filter, only the rows whose surnames,
// name, e-mail or group label contain it (letter case ignored).
ResultSet ListaAlumnos(const QString &filter);

// Deletes a student with every row that belongs to him: task marks (and
// their rubric marks), evaluation and final marks, incidents, meetings and
// tutoring marks, in one transaction. Keys are the last key plus one, so a
// row left behind would pass to the next student given the same key.
void BorrarAlumno(int id);

// The selection formula of the student reports for a filter text: "Sin
// Filtro" when empty; otherwise surnames, name, e-mail or group label LIKE
// '*text*', the text's quotes doubled so it stays a literal.
QString FiltroInformeAlumnos(const QString &filter);
