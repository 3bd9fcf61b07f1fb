#pragma once
// Backup of the current year's database to a drive and its restore. On a
// drive, each year has its folder under "DazovEridavor", holding Xestion.mdb.
// No widgets here: the backup window shows the messages.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A place the user can back up to: the folder where a volume is mounted.
struct Drive
{
    QString root;   // the mount folder
    QString label;  // what the drive list shows
    bool removable = false;
};

// A mounted volume as the system describes it.
struct Volume
{
    QString root;
    QByteArray fileSystemType;
    QString device;
    QString name;
    bool ready = true;
    bool readOnly = false;
    bool removableDevice = false; // on a block device the system marks removable
};

// The volumes worth offering: real, writable file systems, fixed ones first
// and removable ones (a removable device, or mounted under /media, /run/media
// or /mnt) last, each root once, with `home` always among the fixed ones.
QList<Drive> ChooseDrives(const QList<Volume> &volumes, const QString &home);

// ChooseDrives on the mounted volumes and the home folder, then the roots
// added with SetExtraDriveRoots, last.
QList<Drive> ListDrives();
// Adds roots of one's own at the end of the drive list (tests use it to
// stand in for a USB stick). An empty list removes them.
void SetExtraDriveRoots(const QStringList &roots);

// root/DazovEridavor/year
QString BackupFolder(const QString &root, const QString &year);

enum class BackupStatus {
    Done,
    NoData,    // restore: no backup of this year on the drive
    BadBackup, // restore: the backup is not a sound year database
    Failed,    // nothing reported as done; see error
};

struct BackupResult
{
    BackupStatus status = BackupStatus::Failed;
    QString error;
    bool ok() const { return status == BackupStatus::Done; }
};

// Copies the current year's Xestion.mdb into BackupFolder(root, gAno),
// creating the folders: a snapshot taken through the open connection
// (StageSnapshot), checked, written beside the old backup and renamed over it.
BackupResult MakeBackup(const QString &root);

// Copies the year's backup from the drive back over the current year's
// folder, with everything in it (sub-folders and hidden files; journals left
// out). A backup holding something that is not a file or a folder is refused
// with its name and nothing copied. The backup is checked before anything
// changes; the other files are renamed into place and the database written
// into the year's file through SQLite (CopyDatabaseInto), so another program
// that has the year open keeps a sound file. gCn is open again afterwards in
// every case.
BackupResult RestoreBackup(const QString &root);
