/*
 * Every statement goes through prepared(), which checks that the connection is open, binds values
 * by position and throws DbError on failure. Select and SelectValue then read its rows, and
 * Execute returns the count of changed rows. OpenDatabase builds a percent-encoded file: URI and
 * opens it. It then registers the Unicode LIKE, fold() and the NOCASEU and ES collations through
 * the raw SQLite handle, and probes sqlite_master before handing the connection out. Transaction
 * and Savepoint undo their work in their destructors unless commit() or release() ran first, and
 * WithDatabase wraps an OpenDatabase/CloseDatabase pair around a callback on a name no other
 * connection uses.
 */
#include "data/Database.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>
#include <sqlite3.h>

// The message is stored as UTF-8 so that message() decodes exactly the same text back from what().
DbError::DbError(const QString &message) : std::runtime_error(message.toUtf8().toStdString()) {}

int ResultSet::column(const QString &name) const
{
    // Linear scan ignoring letter case; when two columns share a name, the first one wins.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ResultSet::value(int row, const QString &name) const
{
    const int c = column(name);
    // An unknown column name throws instead of returning an invalid value, so a misspelt field
    // cannot pass silently as an empty one.
    if (c < 0)
        throw DbError(QStringLiteral("Campo desconocido: %1").arg(name));
    return rows.at(row).at(c);
}

namespace {
QString errorText(const QSqlError &e)
{
    // Prefers the driver's own message (SQLite's) over Qt's composed text, and falls back to a
    // fixed message when both are empty.
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return text.isEmpty() ? QStringLiteral("Error de base de datos") : text;
}

QSqlQuery prepared(const QString &sql, const QVariantList &values, const QSqlDatabase &db)
{
    // A closed or removed connection throws before any query is built, for instance gCn() after
    // CerrarConexion().
    if (!db.isValid() || !db.isOpen())
        throw DbError(QStringLiteral("La base de datos no está abierta"));
    QSqlQuery q(db);
    // Forward-only, since every caller reads the rows once from first to last.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()));
    // Values bind by position: the first ? gets values[0], the second values[1], and so on.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw DbError(errorText(q.lastError()));
    return q;
}
} // namespace

ResultSet Select(const QString &sql, const QVariantList &values, const QSqlDatabase &db)
{
    QSqlQuery q = prepared(sql, values, db);
    ResultSet rs;
    // Column names are taken once from the record; each row is then copied into a QVariantList of
    // the same width.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        rs.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rs.rows << row;
    }
    // next() returning false means either the end of the rows or a failed step, such as a lock
    // held past the busy timeout. lastError tells the two apart, so a cut-off result is never
    // returned as complete.
    if (q.lastError().isValid())
        throw DbError(errorText(q.lastError()));
    return rs;
}

QVariant SelectValue(const QString &sql, const QVariantList &values, const QSqlDatabase &db)
{
    QSqlQuery q = prepared(sql, values, db);
    // Only the first row is read; any further rows are dropped with the query.
    if (q.next())
        return q.value(0);
    // No row and no error gives an invalid QVariant, which callers treat as "not found". Where a
    // NULL can come back, callers also check isNull(), as fNuevoCodigo does.
    if (q.lastError().isValid())
        throw DbError(errorText(q.lastError()));
    return {};
}

int Execute(const QString &sql, const QVariantList &values, const QSqlDatabase &db)
{
    QSqlQuery q = prepared(sql, values, db);
    // Callers that ignore the count still get the error checks of prepared().
    return q.numRowsAffected();
}

Transaction::Transaction(const QSqlDatabase &db) : m_db(db)
{
    // A failure to begin throws, so a live Transaction object always stands for an open
    // transaction.
    if (!m_db.transaction())
        throw DbError(errorText(m_db.lastError()));
}

Transaction::~Transaction()
{
    // An exception or an early return before commit() ends up here and undoes everything since the
    // constructor.
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    // A failed COMMIT is rolled back here and m_done is set, so the destructor does not roll back
    // a second time.
    if (!m_db.commit()) {
        const QString text = errorText(m_db.lastError());
        m_db.rollback();
        m_done = true;
        throw DbError(text);
    }
    m_done = true;
}

Savepoint::Savepoint(const QSqlDatabase &db) : m_db(db)
{
    // A counter shared by the whole process gives each savepoint its own name, so a nested one,
    // say sp2 inside sp1, rolls back only to its own mark.
    static int counter = 0;
    m_name = QStringLiteral("sp%1").arg(++counter);
    // Outside a transaction, SQLite's SAVEPOINT starts one by itself; that is how a Savepoint can
    // also run alone.
    Execute(QStringLiteral("SAVEPOINT %1").arg(m_name), {}, m_db);
}

Savepoint::~Savepoint()
{
    if (m_done)
        return;
    // ROLLBACK TO undoes the work but leaves the savepoint open. RELEASE then removes it, which
    // also ends the transaction when this savepoint began it.
    try {
        Execute(QStringLiteral("ROLLBACK TO %1").arg(m_name), {}, m_db);
        Execute(QStringLiteral("RELEASE %1").arg(m_name), {}, m_db);
    } catch (const DbError &) {
        // The connection is gone or the outer transaction already ended.
    }
}

void Savepoint::release()
{
    // When RELEASE throws, m_done stays false and the destructor still rolls back.
    Execute(QStringLiteral("RELEASE %1").arg(m_name), {}, m_db);
    m_done = true;
}

// ---- text functions -------------------------------------------------------

namespace {
QString textArg(sqlite3_value *v)
{
    // Native UTF-16 text from SQLite. The byte count halved gives the number of UTF-16 units: 10
    // bytes make 5 QChars. A null pointer becomes an empty string.
    const auto *p = reinterpret_cast<const char16_t *>(sqlite3_value_text16(v));
    if (!p)
        return {};
    return QString(reinterpret_cast<const QChar *>(p), sqlite3_value_bytes16(v) / 2);
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // As with SQLite's own LIKE, a NULL text or pattern yields NULL, not false.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QChar esc;
    bool hasEsc = false;
    // The three-argument form carries the ESCAPE character, and it must be exactly one character
    // long.
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        esc = e.at(0);
        hasEsc = true;
    }
    // SQLite rewrites X LIKE Y as like(Y, X), so argv[0] is the pattern and argv[1] the text. For
    // example, 'abc' LIKE 'a%' arrives as like('a%', 'abc').
    const bool match = WildcardMatch(textArg(argv[1]), textArg(argv[0]), QLatin1Char('%'), QLatin1Char('_'),
                                     hasEsc ? esc : QChar());
    sqlite3_result_int(ctx, match ? 1 : 0);
}

void foldFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString folded = textArg(argv[0]).toCaseFolded();
    // SQLITE_TRANSIENT makes SQLite copy the buffer, because `folded` is destroyed on return. The
    // length is in bytes, two per UTF-16 unit.
    sqlite3_result_text16(ctx, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

QString fromUtf16(const void *p, int bytes)
{
    return QString(reinterpret_cast<const QChar *>(p), bytes / 2);
}

int nocaseCollation(void *, int n1, const void *s1, int n2, const void *s2)
{
    // Both sides are case-folded and then compared by UTF-16 code unit. So 'ÑANDÚ' equals 'ñandú',
    // but an accented letter sorts after 'z'.
    const QString a = fromUtf16(s1, n1).toCaseFolded();
    const QString b = fromUtf16(s2, n2).toCaseFolded();
    return a.compare(b);
}

int spanishCollation(void *, int n1, const void *s1, int n2, const void *s2)
{
    return CompareSpanish(fromUtf16(s1, n1), fromUtf16(s2, n2));
}
} // namespace

int CompareSpanish(const QString &a, const QString &b)
{
    // Built once on first use and shared by every later call.
    static QCollator collator = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    const int r = collator.compare(a, b);
    // Texts the collator finds equal, such as 'Ana' and 'ana', fall back to a code-unit
    // comparison. Only identical texts return 0, so the order is deterministic: 'Ana' sorts before
    // 'ana'.
    return r != 0 ? r : a.compare(b);
}

sqlite3 *SqliteHandle(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return nullptr;
    // The Qt SQLite driver hands out its sqlite3* wrapped in a QVariant. The type-name check turns
    // away other drivers' handles before the cast.
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(h.data());
}

bool RegisterTextFunctions(const QSqlDatabase &db)
{
    sqlite3 *handle = SqliteHandle(db);
    if (!handle)
        return false;
    // SQLITE_UTF16 matches textArg's use of native UTF-16. DETERMINISTIC lets SQLite use the
    // functions in index expressions.
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    // Defining like for 2 and 3 arguments replaces both LIKE and LIKE ... ESCAPE. Each
    // registration runs only while the ones before it succeeded.
    bool ok = sqlite3_create_function(handle, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function(handle, "fold", 1, flags, nullptr, foldFunction, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_collation(handle, "NOCASEU", SQLITE_UTF16, nullptr, nocaseCollation) == SQLITE_OK;
    ok = ok && sqlite3_create_collation(handle, "ES", SQLITE_UTF16, nullptr, spanishCollation) == SQLITE_OK;
    return ok;
}

void ExecuteScript(const QSqlDatabase &db, const QString &script)
{
    sqlite3 *handle = SqliteHandle(db);
    if (!handle)
        throw DbError(QStringLiteral("Conexión no válida"));
    char *err = nullptr;
    // sqlite3_exec runs the statements of the script in order and stops at the first failure. The
    // statements before it stay applied unless the script itself wraps them in a transaction.
    if (sqlite3_exec(handle, script.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // err is allocated by SQLite and must be released with sqlite3_free once its text has been
        // copied.
        const QString text = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        throw DbError(text);
    }
}

QSqlDatabase OpenDatabase(const QString &path, const QString &connectionName, OpenMode mode, QString *error)
{
    auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        CloseDatabase(connectionName);
        return QSqlDatabase();
    };
    // Any earlier connection under this name is closed first, so opening again replaces it.
    CloseDatabase(connectionName);
    if (path.isEmpty())
        return fail(QStringLiteral("No se indicó la base de datos"));
    const QFileInfo info(path);
    // A missing file gets a readable message with native separators. Create skips this check,
    // since its file may not exist yet.
    if (mode != OpenMode::Create && !info.isFile())
        return fail(QStringLiteral("No se encuentra la base de datos %1").arg(QDir::toNativeSeparators(path)));

    QString uri = QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
    // mode=rw refuses to create a missing file; only Create asks for rwc.
    uri += mode == OpenMode::ReadOnly ? QStringLiteral("?mode=ro")
           : mode == OpenMode::Create ? QStringLiteral("?mode=rwc")
                                      : QStringLiteral("?mode=rw");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(uri);
    db.setConnectOptions(mode == OpenMode::ReadOnly ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY")
                                                    : QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open()) {
        const QString text = errorText(db.lastError());
        // db is emptied before fail() removes the connection, so removeDatabase finds no copy of
        // it still in use.
        db = QSqlDatabase();
        return fail(text);
    }
    if (!RegisterTextFunctions(db)) {
        db.close();
        db = QSqlDatabase();
        return fail(QStringLiteral("No se pudieron registrar las funciones de texto"));
    }
    // SQLite opens lazily: a file that is not a database fails at its first read.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QString text = errorText(probe.lastError());
        // The probe and db copies are released before fail() for the same reason as above.
        probe = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        return fail(text);
    }
    // Released so that no open statement remains on the connection that is returned.
    probe = QSqlQuery();
    // Waits up to kBusyTimeoutMs for another program's lock before a statement fails.
    sqlite3_busy_timeout(SqliteHandle(db), kBusyTimeoutMs);
    return db;
}

void CloseDatabase(const QString &connectionName)
{
    // An unknown name does nothing, so closing twice, or before any open, is allowed.
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // This copy lives only inside the braces, so it is gone before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

bool WithDatabase(const QString &path, OpenMode mode, QString *error,
                  const std::function<void(const QSqlDatabase &)> &work)
{
    // A fresh UUID name cannot collide with gCn or with another WithDatabase call still running.
    const QString name = QStringLiteral("private-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = true;
    {
        const QSqlDatabase db = OpenDatabase(path, name, mode, error);
        if (!db.isValid())
            return false;
        try {
            // A DbError from work becomes false with its message; the connection is still closed
            // below.
            work(db);
        } catch (const DbError &e) {
            ok = false;
            if (error)
                *error = e.message();
        }
    }
    // Runs after db has gone out of scope. When OpenDatabase failed, it had already removed the
    // connection.
    CloseDatabase(name);
    return ok;
}

bool WildcardMatch(const QString &textIn, const QString &patternIn, QChar many, QChar one, QChar escape)
{
    // Text, pattern and escape are all folded the same way, so a folded escape character still
    // recognises itself in the folded pattern.
    const QString str = textIn.toCaseFolded();
    const QString pat = patternIn.toCaseFolded();
    const bool hasEsc = !escape.isNull();
    const QChar esc = escape.toCaseFolded();
    // Left to right, going back to the last `many` on a mismatch.
    qsizetype p = 0, s = 0, starP = -1, starS = 0;
    while (s < str.size()) {
        if (p < pat.size()) {
            const QChar c = pat.at(p);
            // An escape followed by a character matches that character literally. A lone escape at
            // the pattern's end falls through and is compared as an ordinary character.
            if (hasEsc && c == esc && p + 1 < pat.size()) {
                if (pat.at(p + 1) == str.at(s)) {
                    p += 2;
                    ++s;
                    continue;
                }
            } else if (c == many) {
                starP = p++;
                starS = s;
                continue;
            } else if (c == one || c == str.at(s)) {
                ++p;
                ++s;
                continue;
            }
        }
        // On a mismatch with no earlier `many`, the match fails. Otherwise that `many` takes one
        // more character and matching resumes after it. For 'abxc' against '%c', % takes '', 'a',
        // 'ab', then 'abx' until the 'c' lines up.
        if (starP < 0)
            return false;
        p = starP + 1;
        s = ++starS;
    }
    // Once the text is used up, only trailing `many` characters may remain: 'ab' matches 'ab%' but
    // not 'ab_'.
    while (p < pat.size() && pat.at(p) == many)
        ++p;
    return p == pat.size();
}
