#pragma once
// The year database's schema, from resources/schema.sql: creating a year
// database and checking table and field names that reach SQL text.
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The per-year tables, in the order a new year empties them.
const QStringList &PerYearTables();

// Table name -> its fields, as the schema creates them.
const QMap<QString, QStringList> &SchemaTables();
bool IsSchemaTable(const QString &table);
bool IsSchemaField(const QString &table, const QString &field);
// Throws DbError unless the table (and the field, when given) is in the schema.
void RequireSchemaField(const QString &table, const QString &field = {});

QString SchemaScript();

// Creates a new database file from a script, in one transaction. Refuses an
// existing file; removes the new file again when the script fails.
bool CreateDatabaseFromScript(const QString &path, const QString &script, QString *error = nullptr);
// Creates a new year database with the full schema. Refuses an existing file.
bool CreateYearDatabase(const QString &path, QString *error = nullptr);
// Whether the file opens as a SQLite database holding every table of the
// schema. It is opened for writing where the file allows it, so that SQLite
// can roll back a write an interruption left in its journal.
bool IsYearDatabase(const QString &path, QString *error = nullptr);
// The schema version a year database of this program carries (user_version).
inline constexpr int kSchemaVersion = 2;
// Brings an open year database of an earlier version up to kSchemaVersion in
// one transaction; on failure throws DbError and leaves the file as it was.
// Version 1 kept tblTareasRubrica.Num as a number ("01" became 1).
void UpgradeYear(const QSqlDatabase &db);
// Throws DbError unless the open database holds every table of the schema.
void CheckYearTables(const QSqlDatabase &db, const QString &path);
