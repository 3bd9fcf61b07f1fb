#pragma once
// The printed student record's data: the record's grids as they are shown,
// copied into the work tables of the print database (Impresion/Impresion.mdb
// in the program's folder), which the record's report template reads.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "students/StudentMarks.h"

struct FichaTipo
{
    TypeRow type;
    QList<DetailRow> details;
};

struct FichaAval
{
    EvalRow eval; // texts and keys as the evaluations grid shows them
    QList<FichaTipo> types;
};

struct FichaData
{
    int idAlu = 0;
    QString nom;   // "surnames, name" as typed
    QString grupo; // the group label shown
    QString mail;
    QList<FinalRow> finals;
    QList<FichaAval> avals;
};

// What the grids would show for a loaded student (the window walks its own
// grids instead; this is the same walk without widgets).
FichaData FichaFromMarks(const StudentMarks &marks, const QList<FinalRow> &finals);

// Impresion/Impresion.mdb under the program's folder.
QString PrintDatabasePath();

// Empties the five work tables and writes the record into them, in one
// transaction on `db`. Throws DbError; nothing is left half written.
void WriteFicha(const QSqlDatabase &db, const FichaData &data);

// Opens the print database, writes the record and closes it again.
// False with a message in *error when the file is missing, locked or not
// the print database.
bool FillPrintDatabase(const FichaData &data, QString *error);

// The pause before the report window opens, in milliseconds (3000); tests
// shorten it.
int PrintPauseMs();
void SetPrintPauseMs(int ms);
