#include "app/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include "base/FileWrite.h"
#include "data/Database.h"
#include "data/Schema.h"

namespace {
CopyHook &copyHook()
{
    static CopyHook hook;
    return hook;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// False, with the message of a full disk, when the test seam refuses the
// copy from `source` to `target` (`shown`: the name the message gives).
bool copyAllowed(const QString &source, const QString &target, QString *error, const QString &shown = {})
{
    if (!copyHook() || copyHook()(source, target))
        return true;
    setError(error, QStringLiteral("No se pudo escribir %1").arg(native(shown.isEmpty() ? target : shown)));
    return false;
}

// A hidden name beside `target`, for a file written before it takes its place.
QString stagedNameFor(const QString &target)
{
    const QFileInfo info(target);
    return QDir(info.absolutePath())
        .filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".") +
                  QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".tmp"));
}

// The first column of the first row of `sql` ("" when none), or an error.
int sqliteText(sqlite3 *db, const char *sql, QString *text)
{
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            *text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_finalize(statement);
    return rc;
}

// Copies the whole database `from` into `to` in one step, through SQLite's
// online backup: `from` stays read-locked for the whole copy, so the copy is
// one committed state, and `to` changes in one transaction of its own, under
// its journal or WAL. A lock another program holds is waited for up to the
// busy time, on both sides, every time: SQLite does not reset a busy
// handler that gave up once until a statement runs, and a backup step runs none.
int backupDatabase(sqlite3 *to, sqlite3 *from)
{
    sqlite3_busy_timeout(from, kBusyTimeoutMs);
    sqlite3_busy_timeout(to, kBusyTimeoutMs);
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return sqlite3_errcode(to);
    const int step = sqlite3_backup_step(backup, -1);
    const int rc = sqlite3_backup_finish(backup);
    return rc == SQLITE_OK && step != SQLITE_DONE ? step : rc;
}

// SQLite's message for a failure on `db`, with the system's own reason when
// a file operation failed ("disk I/O error (File too large)").
QString sqliteReason(sqlite3 *db, int rc)
{
    if (!db || sqlite3_errcode(db) == SQLITE_OK)
        return QString::fromUtf8(sqlite3_errstr(rc));
    QString why = QString::fromUtf8(sqlite3_errmsg(db));
    if (const int system = sqlite3_system_errno(db); system != 0)
        why += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(system)));
    return why;
}

// Makes a rename or a new entry in the folder survive a power cut.
void syncFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(folder);
#endif
}
} // namespace

void SetCopyHookForTests(CopyHook hook)
{
    copyHook() = std::move(hook);
}

QString JournalOf(const QString &databasePath)
{
    return databasePath + QStringLiteral("-journal");
}

bool CopyRegularFile(const QString &source, const QString &target, QString *error)
{
    const QFileInfo from(source);
    if (from.isSymLink() || !from.isFile()) {
        setError(error, QStringLiteral("%1 no es un archivo normal").arg(native(source)));
        return false;
    }
    if (!copyAllowed(source, target, error))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("No se puede leer %1: %2").arg(native(source), in.errorString()));
        return false;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        setError(error, QStringLiteral("No se puede crear %1: %2").arg(native(target), out.errorString()));
        return false;
    }
    bool ok = true;
    QString why;
    QByteArray buffer;
    while (ok) {
        buffer = in.read(1 << 20);
        if (in.error() != QFileDevice::NoError) {
            ok = false;
            why = in.errorString();
        } else if (buffer.isEmpty()) {
            break;
        } else {
            ok = WriteAll(out, buffer, &why);
        }
    }
#ifdef Q_OS_UNIX
    if (ok && ::fsync(out.handle()) != 0) {
        ok = false;
        why = QString::fromLocal8Bit(std::strerror(errno));
    }
#endif
    out.close();
    if (ok && out.error() != QFileDevice::NoError) {
        ok = false;
        why = out.errorString();
    }
    if (!ok) {
        QFile::remove(target);
        setError(error, QStringLiteral("No se pudo escribir %1: %2").arg(native(target), why));
    }
    return ok;
}

bool CopyFolder(const QString &source, const QString &target, QString *error)
{
    if (!QDir().mkdir(target)) {
        setError(error, QStringLiteral("No se puede crear la carpeta %1").arg(native(target)));
        return false;
    }
    const QDir from(source);
    const QFileInfoList entries =
        from.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString to = QDir(target).filePath(entry.fileName());
        if (entry.isDir()) {
            if (!CopyFolder(entry.filePath(), to, error))
                return false;
        } else if (entry.isFile()) {
            if (!CopyRegularFile(entry.filePath(), to, error))
                return false;
        }
    }
    syncFolder(target);
    return true;
}

QString StageCopy(const QString &source, const QString &target, QString *error)
{
    const QString staged = stagedNameFor(target);
    if (!CopyRegularFile(source, staged, error))
        return {};
    return staged;
}

QString StageSnapshot(const QSqlDatabase &db, const QString &target, QString *error)
{
    sqlite3 *source = SqliteHandle(db);
    if (!source) {
        setError(error, QStringLiteral("La base de datos no está abierta"));
        return {};
    }
    const QString staged = stagedNameFor(target);
    const QString sourcePath = QString::fromUtf8(sqlite3_db_filename(source, "main"));
    if (!copyAllowed(sourcePath, staged, error, target))
        return {};
    // Made empty first, so that nothing already there is written over.
    {
        QFile file(staged);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            setError(error, QStringLiteral("No se puede crear %1: %2").arg(native(target), file.errorString()));
            return {};
        }
    }
    sqlite3 *copy = nullptr;
    int rc = sqlite3_open_v2(staged.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK)
        rc = backupDatabase(copy, source);
    if (rc == SQLITE_OK) {
        // A source in WAL mode hands its mark on to the copy.
        QString mode;
        rc = sqliteText(copy, "PRAGMA journal_mode = DELETE", &mode);
        if (rc == SQLITE_OK && mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            rc = SQLITE_ERROR;
    }
    QString why = rc != SQLITE_OK ? sqliteReason(copy, rc) : QString();
    if (const int closed = sqlite3_close(copy); closed != SQLITE_OK && rc == SQLITE_OK) {
        rc = closed;
        why = QString::fromUtf8(sqlite3_errstr(rc));
    }
    if (rc != SQLITE_OK) {
        QFile::remove(staged);
        QFile::remove(JournalOf(staged));
        setError(error, QStringLiteral("No se pudo escribir %1: %2").arg(native(target), why));
        return {};
    }
    return staged;
}

bool CopyDatabaseInto(const QString &source, const QString &target, QString *error)
{
    const QFileInfo targetInfo(target);
    if (targetInfo.isSymLink() || !targetInfo.isFile()) {
        setError(error, QStringLiteral("No se encuentra la base de datos %1").arg(native(target)));
        return false;
    }
    if (!copyAllowed(source, target, error))
        return false;
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    int rc = sqlite3_open_v2(source.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    QString why = rc != SQLITE_OK ? sqliteReason(from, rc) : QString();
    if (rc == SQLITE_OK) {
        rc = sqlite3_open_v2(target.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = backupDatabase(to, from);
        if (rc != SQLITE_OK)
            why = sqliteReason(to, rc);
    }
    sqlite3_close(from);
    if (const int closed = sqlite3_close(to); closed != SQLITE_OK && rc == SQLITE_OK) {
        rc = closed;
        why = QString::fromUtf8(sqlite3_errstr(rc));
    }
    if (rc != SQLITE_OK) {
        setError(error, QStringLiteral("No se pudo escribir %1: %2").arg(native(target), why));
        return false;
    }
    return true;
}

bool ReplaceWithStaged(const QString &staged, const QString &target, QString *error)
{
    // The journal is only moved aside until the rename has happened: should
    // the rename fail, the old file stays in use and must find its journal
    // again to roll back an interrupted write.
    const QString journal = JournalOf(target);
    const QFileInfo journalInfo(journal);
    QString journalAside;
    std::error_code ec;
    if (journalInfo.exists() || journalInfo.isSymLink()) {
        if (journalInfo.isDir() && !journalInfo.isSymLink()) {
            setError(error, QStringLiteral("No se puede borrar %1").arg(native(journal)));
            return false;
        }
        journalAside = staged + QStringLiteral("-journal");
        std::filesystem::rename(fsPath(journal), fsPath(journalAside), ec);
        if (ec) {
            setError(error, QStringLiteral("No se puede borrar %1").arg(native(journal)));
            return false;
        }
    }
    // rename(2): the target name points at the old or the new file, never at half of one.
    std::filesystem::rename(fsPath(staged), fsPath(target), ec);
    if (ec) {
        setError(error, QStringLiteral("No se puede sustituir %1: %2")
                            .arg(native(target), QString::fromLocal8Bit(ec.message().c_str())));
        if (!journalAside.isEmpty())
            std::filesystem::rename(fsPath(journalAside), fsPath(journal), ec);
        return false;
    }
    if (!journalAside.isEmpty())
        QFile::remove(journalAside);
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

void DiscardStaged(const QString &staged)
{
    if (!staged.isEmpty())
        QFile::remove(staged);
}

bool ReplaceFileWithCopy(const QString &source, const QString &target, QString *error)
{
    const QString staged = StageCopy(source, target, error);
    if (staged.isEmpty())
        return false;
    if (!ReplaceWithStaged(staged, target, error)) {
        DiscardStaged(staged);
        return false;
    }
    return true;
}

bool RemovePath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || (info.exists() && !info.isDir()))
        return QFile::remove(path);
    if (!info.exists())
        return true;
    return QDir(path).removeRecursively();
}

bool RemoveFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return false;
    return QFile::remove(path);
}

bool CheckYearDatabase(const QString &path, bool full, QString *error)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile()) {
        setError(error, QStringLiteral("No se encuentra la base de datos %1").arg(native(path)));
        return false;
    }
    if (!IsYearDatabase(path, error))
        return false;
    return WithDatabase(path, OpenMode::ReadOnly, error, [&](const QSqlDatabase &db) {
        const ResultSet rs = Select(
            full ? QStringLiteral("PRAGMA integrity_check") : QStringLiteral("PRAGMA quick_check"), {}, db);
        const QString first = rs.isEmpty() ? QString() : rs.value(0, 0).toString();
        if (first != QLatin1String("ok"))
            throw DbError(QStringLiteral("La base de datos %1 está dañada: %2").arg(native(path), first));
    });
}
