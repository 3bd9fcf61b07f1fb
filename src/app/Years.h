#pragma once
// School years: each is a folder of the data folder holding Xestion.mdb.
// Listing them, switching to one, creating the next one from the current
// one, and compacting the current year's database. No widgets here: the
// school-years window shows the messages.
#include <QString>
#include <QStringList>

// The folder a new year is prepared in before it is renamed into place. It
// is longer than any year name, so no year can be called so, and the year
// list never shows it.
QString StagingFolderName();

// The year folders of `dataFolder` (those holding Xestion.mdb), sorted by name.
QStringList ListYears(const QString &dataFolder);

// Why a typed name cannot be a year folder; empty when it can.
QString YearNameProblem(const QString &name);

enum class YearStatus {
    Done,
    Missing,        // switch: the folder is not there
    NotYear,        // switch: the folder holds no usable year database
    EmptyName,      // creation: nothing typed
    BadName,        // creation: not usable as a folder name
    Exists,         // creation: a folder or file of that name is there
    Failed,         // nothing changed; the current year is still open
    CompactFailed,  // creation: the new year is open, emptied but not compacted
};

struct YearResult
{
    YearStatus status = YearStatus::Failed;
    QString error; // the reason, for the statuses that need one
    bool ok() const { return status == YearStatus::Done; }
};

// Makes `name` the current year: checks its database, writes ano.ini and
// reopens gCn on it. On failure the current year stays as it was.
YearResult SwitchYear(const QString &name);

// Creates the year `name` from the current one: the current year's folder is
// copied into the staging folder, the per-year tables are emptied there in
// one transaction and checked, and the folder is renamed into place; only
// then ano.ini names it, gCn is reopened on it and it is compacted.
YearResult CreateYear(const QString &name);

// Compacts the current year's database (gRutaBD) in place through the
// compacted copy XestionC.mdb beside it, and leaves gCn open on it again in
// every case. False with the reason when Xestion.mdb was left as it was.
bool CompactarBD(QString *error = nullptr);
