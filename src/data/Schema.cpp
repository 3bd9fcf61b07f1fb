#include "data/Schema.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "data/Database.h"

const QStringList &PerYearTables()
{
    static const QStringList tables = {
        QStringLiteral("tblAlumnos"),      QStringLiteral("tblIncidencias"),    QStringLiteral("tblNotas"),
        QStringLiteral("tblNotasEval"),    QStringLiteral("tblNotasFinal"),     QStringLiteral("tblTareas"),
        QStringLiteral("tblDiarioClase"),  QStringLiteral("tblHorarioSesiones"), QStringLiteral("tblNotasRubrica"),
        QStringLiteral("tblTareasRubrica"), QStringLiteral("tblTareasRubricaValoracion"),
        QStringLiteral("tblTutoriaNotas"), QStringLiteral("tblTutoriaCitas")};
    return tables;
}

QString SchemaScript()
{
    QFile f(QStringLiteral(":/schema.sql"));
    // A missing resource gives an empty script, so the probe finds no tables and every name check
    // then fails.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

const QMap<QString, QStringList> &SchemaTables()
{
    // The lambda runs once, on the first call, and every later check shares its map, so the script
    // is probed once per process.
    static const QMap<QString, QStringList> tables = [] {
        QMap<QString, QStringList> result;
        // A unique connection name keeps the probe from clashing with any other connection
        // registered with QSqlDatabase.
        const QString name = QStringLiteral("schema-probe-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            // The inner scope destroys this handle before removeDatabase runs, as QSqlDatabase
            // expects no live handle to a connection it removes.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(QStringLiteral(":memory:"));
            if (db.open()) {
                ExecuteScript(db, SchemaScript());
                const ResultSet t = Select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {}, db);
                for (const QVariantList &row : t.rows) {
                    const QString table = row.at(0).toString();
                    const ResultSet f = Select(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}, db);
                    QStringList fields;
                    for (const QVariantList &fr : f.rows)
                        fields << fr.at(0).toString();
                    result.insert(table, fields);
                }
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(name);
        return result;
    }();
    return tables;
}

bool IsSchemaTable(const QString &table)
{
    return SchemaTables().contains(table);
}

bool IsSchemaField(const QString &table, const QString &field)
{
    const auto it = SchemaTables().constFind(table);
    return it != SchemaTables().constEnd() && it->contains(field);
}

void RequireSchemaField(const QString &table, const QString &field)
{
    // An empty field checks only the table, so a call with just a schema table name passes.
    if (!IsSchemaTable(table))
        throw DbError(QStringLiteral("Tabla no permitida: %1").arg(table));
    if (!field.isEmpty() && !IsSchemaField(table, field))
        throw DbError(QStringLiteral("Campo no permitido: %1.%2").arg(table, field));
}

bool CreateDatabaseFromScript(const QString &path, const QString &script, QString *error)
{
    // Refusing an existing path means the removal on failure below only deletes a file this call
    // was about to create.
    if (QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Ya existe %1").arg(path);
        return false;
    }
    const bool ok = WithDatabase(path, OpenMode::Create, error, [&](const QSqlDatabase &db) {
        // BEGIN and COMMIT around the script make all its statements one transaction.
        ExecuteScript(db, QStringLiteral("BEGIN;") + script + QStringLiteral("COMMIT;"));
    });
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool CreateYearDatabase(const QString &path, QString *error)
{
    return CreateDatabaseFromScript(path, SchemaScript(), error);
}

void CheckYearTables(const QSqlDatabase &db, const QString &path)
{
    const ResultSet t = Select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {}, db);
    QStringList present;
    for (const QVariantList &row : t.rows)
        present << row.at(0).toString();
    // Extra tables in the file are accepted. The first schema table missing, in the map's sorted
    // key order, is the one named in the error.
    for (const QString &table : SchemaTables().keys())
        if (!present.contains(table))
            throw DbError(QStringLiteral("%1 no es una base de datos de curso (falta %2)").arg(path, table));
}

bool IsYearDatabase(const QString &path, QString *error)
{
    return WithDatabase(path, OpenMode::ReadWrite, error,
                        [&](const QSqlDatabase &db) { CheckYearTables(db, path); });
}

void UpgradeYear(const QSqlDatabase &db)
{
    const int version = SelectValue(QStringLiteral("PRAGMA user_version"), {}, db).toInt();
    // A file at or above the current version is left untouched, and no transaction is opened.
    if (version >= kSchemaVersion)
        return;
    // user_version is written inside the same transaction as the steps, so a failure part way
    // never leaves a new version number on old tables.
    Transaction tx(db);
    if (version < 2) {
        // The activity number becomes text: a stored 1 reads "1" from now on.
        Execute(QStringLiteral("CREATE TABLE tblTareasRubricaTexto (Id INTEGER PRIMARY KEY, IdTarea INTEGER, Num TEXT, "
                               "Des TEXT, Cri TEXT, Por REAL, Max INTEGER)"),
                {}, db);
        // The table is rebuilt because SQLite cannot change a column's type in place. Every Id is
        // kept, and CAST turns each stored number into its text.
        Execute(QStringLiteral("INSERT INTO tblTareasRubricaTexto (Id, IdTarea, Num, Des, Cri, Por, Max) "
                               "SELECT Id, IdTarea, CAST(Num AS TEXT), Des, Cri, Por, Max FROM tblTareasRubrica"),
                {}, db);
        Execute(QStringLiteral("DROP TABLE tblTareasRubrica"), {}, db);
        Execute(QStringLiteral("ALTER TABLE tblTareasRubricaTexto RENAME TO tblTareasRubrica"), {}, db);
        // Indexes do not survive the dropped table, so the lookup by IdTarea is indexed again on
        // the renamed one.
        Execute(QStringLiteral("CREATE INDEX ixTareasRubrica ON tblTareasRubrica (IdTarea)"), {}, db);
    }
    // This runs for any older version, after whichever steps apply to it, so the file ends at
    // kSchemaVersion.
    Execute(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion), {}, db);
    tx.commit();
}
