#pragma once
// Small SQL layer over Qt SQL: every statement is prepared, every value bound,
// and every result read fully into memory, so no query outlives its function
// and the shared connection can be closed and reopened at any time.
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

#include "data/Connection.h"

// A failing statement. what() is the database's own text.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Rows of a SELECT, read to the end.
class ResultSet
{
public:
    QStringList columns;
    QList<QVariantList> rows;

    int size() const { return int(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    int column(const QString &name) const; // -1 when missing (case-insensitive)
    QVariant value(int row, int col) const { return rows.at(row).at(col); }
    QVariant value(int row, const QString &name) const;
};

// Runs a SELECT with its values bound to the "?" placeholders, in order.
ResultSet Select(const QString &sql, const QVariantList &values = {}, const QSqlDatabase &db = gCn());
// The first column of the first row, or an invalid QVariant when no row.
QVariant SelectValue(const QString &sql, const QVariantList &values = {}, const QSqlDatabase &db = gCn());
// Runs a statement that changes data; returns the number of rows it changed.
int Execute(const QString &sql, const QVariantList &values = {}, const QSqlDatabase &db = gCn());

// Statements that belong together: begun on construction, rolled back on
// destruction unless commit() was called. Throws DbError when it can't begin.
class Transaction
{
public:
    explicit Transaction(const QSqlDatabase &db = gCn());
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    QSqlDatabase m_db;
    bool m_done = false;
};

// A part of a larger change that may also run alone: inside an open
// transaction it is a savepoint of it (undone alone on failure, committed
// with the rest); with none open it is a transaction of its own. Released on
// release(), rolled back to on destruction otherwise.
class Savepoint
{
public:
    explicit Savepoint(const QSqlDatabase &db = gCn());
    ~Savepoint();
    void release();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

private:
    QSqlDatabase m_db;
    QString m_name;
    bool m_done = false;
};

enum class OpenMode { ReadWrite, ReadOnly, Create };

// Opens a SQLite file under a connection name of its own through a
// percent-encoded file: URI, so any folder name names the right file and a
// missing file fails (OpenMode::Create excepted). Registers the text
// functions and checks that the file is a database. On failure returns an
// invalid QSqlDatabase (the connection removed) and sets *error.
QSqlDatabase OpenDatabase(const QString &path, const QString &connectionName, OpenMode mode,
                          QString *error = nullptr);
// Closes and removes a connection opened by OpenDatabase.
void CloseDatabase(const QString &connectionName);

// Opens `path` on a connection of its own, runs work(db) and closes it again.
// False, with the reason in *error, when the file does not open or work
// throws DbError.
bool WithDatabase(const QString &path, OpenMode mode, QString *error,
                  const std::function<void(const QSqlDatabase &)> &work);

// Text functions registered on every connection:
//  - LIKE (and the like() function): Unicode case-insensitive, % and _ as
//    wildcards, optional ESCAPE;
//  - COLLATE NOCASEU: Unicode case-insensitive equality and order (use it in
//    comparisons of typed text: "WHERE Des = ? COLLATE NOCASEU");
//  - COLLATE ES: Spanish order ignoring case ("Álvarez" before "Zapata");
//  - fold(x): the case-folded text.
bool RegisterTextFunctions(const QSqlDatabase &db);
// The order of COLLATE ES, for texts sorted in C++: <0, 0 or >0.
int CompareSpanish(const QString &a, const QString &b);

// The one wildcard matcher of the program, letter case ignored (Unicode case
// folding): `many` stands for any run of characters, `one` for exactly one,
// and `escape` (when not null) makes the pattern character after it literal.
// LIKE uses it with % and _, the report formulas with * and ?.
bool WildcardMatch(const QString &text, const QString &pattern, QChar many, QChar one, QChar escape = QChar());

// Runs a script of several statements (the schema) on a connection.
void ExecuteScript(const QSqlDatabase &db, const QString &script);

// The SQLite handle beneath an open connection, for what Qt SQL does not
// offer (functions, collations, scripts, the online backup); null when the
// connection is closed or not SQLite.
struct sqlite3;
sqlite3 *SqliteHandle(const QSqlDatabase &db);

// How long a connection waits for a lock another program holds on the
// database before it fails with "database is locked".
inline constexpr int kBusyTimeoutMs = 2000;
