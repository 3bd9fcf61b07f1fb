#include "app/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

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
    if (copyHook() && !copyHook()(source, target)) {
        setError(error, QStringLiteral("No se pudo escribir %1").arg(native(target)));
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("No se puede leer %1: %2").arg(native(source), in.errorString()));
        return false;
    }
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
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
        } else if (out.write(buffer) != buffer.size()) {
            ok = false;
            why = out.errorString();
        }
    }
    if (ok && !out.flush()) {
        ok = false;
        why = out.errorString();
    }
#ifdef Q_OS_UNIX
    if (ok && ::fsync(out.handle()) != 0) {
        ok = false;
        why = QStringLiteral("fsync");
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
    const QFileInfo info(target);
    const QString staged = QDir(info.absolutePath())
                               .filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".") +
                                         QUuid::createUuid().toString(QUuid::Id128).left(12) +
                                         QStringLiteral(".tmp"));
    if (!CopyRegularFile(source, staged, error))
        return {};
    return staged;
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
