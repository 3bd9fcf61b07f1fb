#include "app/Backup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>

#include "base/Globals.h"
#include "app/SafeFiles.h"
#include "data/Connection.h"

namespace {
const QString kBackupFolder = QStringLiteral("DazovEridavor");
const QString kDatabaseFile = QStringLiteral("Xestion.mdb");

QStringList &extraRoots()
{
    static QStringList roots;
    return roots;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// File systems that hold no user files: kernel views, memory and
// container layers, read-only images.
bool isPseudoFileSystem(const QByteArray &type)
{
    static const QSet<QByteArray> pseudo = {
        "proc",     "sysfs",      "tmpfs",      "devtmpfs",  "overlay",     "squashfs", "cgroup",
        "cgroup2",  "devpts",     "mqueue",     "debugfs",   "tracefs",     "securityfs", "pstore",
        "bpf",      "autofs",     "fusectl",    "configfs",  "hugetlbfs",   "binfmt_misc", "nsfs",
        "ramfs",    "efivarfs",   "rpc_pipefs", "selinuxfs", "nfsd",        "iso9660",  "udf",
        "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "none"};
    return type.isEmpty() || pseudo.contains(type);
}

bool isUnder(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool isRemovableMount(const QString &root)
{
    return isUnder(root, QStringLiteral("/media")) || isUnder(root, QStringLiteral("/run/media")) ||
           isUnder(root, QStringLiteral("/mnt"));
}

QString cleanRoot(const QString &root)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(root));
}

// Whether the block device (a partition or a whole disk) is marked removable.
bool isRemovableDevice(const QString &device)
{
    if (!device.startsWith(QLatin1String("/dev/")))
        return false;
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return false;
    const QString sys = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (sys.isEmpty())
        return false;
    for (const QString &folder : {sys, QFileInfo(sys).absolutePath()}) {
        QFile flag(QDir(folder).filePath(QStringLiteral("removable")));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

// A folder of a backup path: must be a real folder, never a link to one.
bool isRealFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

bool makeRealFolder(const QString &path, QString *error)
{
    const QFileInfo info(path);
    if (isRealFolder(path))
        return true;
    if (!info.exists() && !info.isSymLink() && QDir().mkdir(path))
        return true;
    *error = QStringLiteral("No se puede crear la carpeta %1").arg(native(path));
    return false;
}
} // namespace

QList<Drive> ChooseDrives(const QList<Volume> &volumes, const QString &home)
{
    QList<Drive> fixed;
    QList<Drive> removable;
    QSet<QString> seen;
    const QString homeRoot = cleanRoot(home);
    for (const Volume &v : volumes) {
        const QString root = cleanRoot(v.root);
        if (v.root.isEmpty() || !v.ready || v.readOnly || isPseudoFileSystem(v.fileSystemType) || seen.contains(root))
            continue;
        if (isUnder(root, QStringLiteral("/proc")) || isUnder(root, QStringLiteral("/sys")) ||
            isUnder(root, QStringLiteral("/dev")))
            continue;
        seen.insert(root);
        Drive d;
        d.root = root;
        d.label = native(root);
        if (!v.name.isEmpty() && v.name != QFileInfo(root).fileName())
            d.label += QStringLiteral(" [%1]").arg(v.name);
        d.removable = v.removableDevice || isRemovableMount(root);
        (d.removable ? removable : fixed) << d;
    }
    if (!homeRoot.isEmpty() && !seen.contains(homeRoot)) {
        Drive d;
        d.root = homeRoot;
        d.label = native(homeRoot);
        fixed << d;
    }
    auto byRoot = [](const Drive &a, const Drive &b) { return a.root < b.root; };
    std::sort(fixed.begin(), fixed.end(), byRoot);
    std::sort(removable.begin(), removable.end(), byRoot);
    return fixed + removable;
}

QList<Drive> ListDrives()
{
    QList<Volume> volumes;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        Volume v;
        v.root = s.rootPath();
        v.fileSystemType = s.fileSystemType();
        v.device = QString::fromLocal8Bit(s.device());
        v.name = s.name();
        v.ready = s.isValid() && s.isReady();
        // Only places this user can write to are worth offering.
        v.readOnly = s.isReadOnly() || !QFileInfo(v.root).isWritable();
        v.removableDevice = isRemovableDevice(v.device);
        volumes << v;
    }
    QList<Drive> drives = ChooseDrives(volumes, QDir::homePath());
    for (const QString &root : extraRoots()) {
        Drive d;
        d.root = cleanRoot(root);
        d.label = native(d.root);
        d.removable = true;
        drives << d;
    }
    return drives;
}

void SetExtraDriveRoots(const QStringList &roots)
{
    extraRoots() = roots;
}

QString BackupFolder(const QString &root, const QString &year)
{
    return QDir(QDir(root).filePath(kBackupFolder)).filePath(year);
}

BackupResult MakeBackup(const QString &root)
{
    if (gAno.isEmpty() || root.isEmpty())
        return BackupResult{BackupStatus::Failed, QStringLiteral("No ha especificado una ruta")};
    if (!QFileInfo(root).isDir())
        return BackupResult{BackupStatus::Failed, QStringLiteral("La unidad %1 no está disponible").arg(native(root))};
    QString why;
    const QString base = QDir(root).filePath(kBackupFolder);
    const QString folder = BackupFolder(root, gAno);
    // A data folder kept where the backups go: the copy would take the place
    // of the open database, and what is written to it afterwards would be lost.
    if (QFileInfo(folder).canonicalFilePath() == QFileInfo(gRutaBD).canonicalPath())
        return BackupResult{BackupStatus::Failed,
                            QStringLiteral("La carpeta de la copia es la de los datos del curso: %1").arg(native(folder))};
    if (!makeRealFolder(base, &why) || !makeRealFolder(folder, &why))
        return BackupResult{BackupStatus::Failed, why};

    // The new copy is complete and checked before it takes the old one's place.
    const QString target = QDir(folder).filePath(kDatabaseFile);
    // Taken through SQLite from the open connection, never as the file's
    // bytes: another program may be half-way through a transaction, or hold
    // recent commits in a -wal file.
    if (!gCn().isOpen() && !AbrirConexion(&why))
        return BackupResult{BackupStatus::Failed, why};
    const QString staged = StageSnapshot(gCn(), target, &why);
    if (staged.isEmpty())
        return BackupResult{BackupStatus::Failed, why};
    if (!CheckYearDatabase(staged, false, &why) || !ReplaceWithStaged(staged, target, &why)) {
        DiscardStaged(staged);
        return BackupResult{BackupStatus::Failed, why};
    }
    return BackupResult{BackupStatus::Done};
}

BackupResult RestoreBackup(const QString &root)
{
    if (gAno.isEmpty() || root.isEmpty())
        return BackupResult{BackupStatus::Failed, QStringLiteral("No ha especificado una ruta")};
    const QString folder = BackupFolder(root, gAno);
    const QString backupDatabase = QDir(folder).filePath(kDatabaseFile);
    const QFileInfo backupInfo(backupDatabase);
    if (!isRealFolder(QDir(root).filePath(kBackupFolder)) || !isRealFolder(folder) || backupInfo.isSymLink() ||
        !backupInfo.isFile())
        return BackupResult{BackupStatus::NoData};
    QString why;
    if (!CheckYearDatabase(backupDatabase, false, &why))
        return BackupResult{BackupStatus::BadBackup, why};

    // Every file of the backup folder, sub-folders and hidden files
    // included. Journals are left out: the check above passed without them,
    // and one copied beside the restored database would be played back into
    // it. Anything that is neither a file nor a folder (a link, a device)
    // cannot be copied faithfully: the restore is refused, naming it.
    const QString yearFolder = QFileInfo(gRutaBD).absolutePath();
    QStringList names; // relative to the backup folder
    QStringList folders;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        const QString name = QDir(folder).relativeFilePath(f.filePath());
        if (!f.isSymLink() && f.isDir()) {
            folders << name;
            continue;
        }
        if (f.isSymLink() || !f.isFile())
            return BackupResult{BackupStatus::Failed,
                                QStringLiteral("No se puede copiar %1: no es un archivo").arg(QDir::toNativeSeparators(f.filePath()))};
        if (name.endsWith(QLatin1String("-journal")) || name.endsWith(QLatin1String("-wal")) ||
            name.endsWith(QLatin1String("-shm")) || name == kDatabaseFile)
            continue;
        names << name;
    }
    std::sort(names.begin(), names.end());
    names << kDatabaseFile; // the database last, once everything else is in place
    for (const QString &sub : std::as_const(folders))
        if (!QDir(yearFolder).mkpath(sub))
            return BackupResult{BackupStatus::Failed,
                                QStringLiteral("No se puede crear la carpeta %1")
                                    .arg(QDir::toNativeSeparators(QDir(yearFolder).filePath(sub)))};

    // Every copy is written in full beside its target and checked before
    // anything in the year changes. The other files are then renamed into
    // place; the database is written into the year's own file through
    // SQLite, never renamed over it: another program may have the year open,
    // and its -wal, -shm or journal would be played into a file that is not
    // theirs.
    QStringList staged;
    auto discardAll = [&] {
        for (const QString &s : std::as_const(staged))
            DiscardStaged(s);
    };
    for (const QString &name : std::as_const(names)) {
        const QString s = StageCopy(QDir(folder).filePath(name), QDir(yearFolder).filePath(name), &why);
        if (s.isEmpty()) {
            discardAll();
            return BackupResult{BackupStatus::Failed, why};
        }
        staged << s;
    }
    if (!CheckYearDatabase(staged.back(), false, &why)) {
        discardAll();
        return BackupResult{BackupStatus::Failed, why};
    }

    bool ok = true;
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        if (ok && !ReplaceWithStaged(staged.at(i), QDir(yearFolder).filePath(names.at(i)), &why))
            ok = false;
        if (!ok)
            DiscardStaged(staged.at(i));
    }
    // A fresh connection afterwards: the restored year may need bringing up to date.
    CerrarConexion();
    ok = ok && CopyDatabaseInto(staged.back(), gRutaBD, &why);
    DiscardStaged(staged.back());
    QString openWhy;
    const bool open = AbrirConexion(&openWhy);
    if (!ok)
        return BackupResult{BackupStatus::Failed, why};
    if (!open)
        return BackupResult{BackupStatus::Failed, openWhy};
    return BackupResult{BackupStatus::Done};
}
