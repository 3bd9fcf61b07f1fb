#pragma once
// File operations for the windows that move whole year databases (year
// creation, compaction, backup, restore). A file that replaces another is
// first written in full beside it and then renamed over it, so a failure
// part-way leaves the old file as it was.
#include <QSqlDatabase>
#include <QString>
#include <functional>

// Copies a regular file (never through a link) to `target`, which must not be
// there yet. The data reaches the disk before it returns.
bool CopyRegularFile(const QString &source, const QString &target, QString *error = nullptr);

// Copies a folder with its sub-folders into `target` (created; it must not
// exist). Only regular files and real folders are copied; links are skipped.
bool CopyFolder(const QString &source, const QString &target, QString *error = nullptr);

// Writes a copy of `source` beside `target` under a hidden temporary name
// and returns that name ("" on failure).
QString StageCopy(const QString &source, const QString &target, QString *error = nullptr);
// Writes a copy of the database open on `db` beside `target` under a hidden
// temporary name, through SQLite's online backup, and returns that name (""
// on failure). The copy is the last committed state, what a -wal file holds
// included and another program's unfinished transaction left out, and it
// uses a rollback journal whatever the source uses.
QString StageSnapshot(const QSqlDatabase &db, const QString &target, QString *error = nullptr);
// Writes the database `source` over the database `target` through SQLite's
// online backup, as one transaction of `target`: its journal or WAL and the
// locks of any other program that has it open are honoured, so `target`
// holds the old or the new contents, never a mix, and no file is swapped
// under another program's feet. A lock not had within the busy wait fails.
bool CopyDatabaseInto(const QString &source, const QString &target, QString *error = nullptr);
// Renames a staged copy over `target`. A journal left beside the replaced
// file goes with it: it belongs to the old contents and would be played
// back into the new ones. When the rename fails, the old file keeps its
// journal. The database must not be open.
bool ReplaceWithStaged(const QString &staged, const QString &target, QString *error = nullptr);
// Removes a staged copy that will not be used.
void DiscardStaged(const QString &staged);
// StageCopy then ReplaceWithStaged.
bool ReplaceFileWithCopy(const QString &source, const QString &target, QString *error = nullptr);

// Removes a file, a link or a whole folder (a link is removed, never followed).
bool RemovePath(const QString &path);
// Removes a file or a link; true when nothing is left there. A folder stays (false).
bool RemoveFile(const QString &path);

// The rollback journal SQLite keeps beside a database while it writes.
QString JournalOf(const QString &databasePath);

// Opens the file read-only and checks that it is a year database and that
// SQLite's own check passes (PRAGMA quick_check, or integrity_check when
// `full`).
bool CheckYearDatabase(const QString &path, bool full, QString *error = nullptr);

// Test seam: called before every file copy (StageSnapshot's too) with the
// source and target;
// returning false makes that copy fail as a full disk would. nullptr removes it.
using CopyHook = std::function<bool(const QString &source, const QString &target)>;
void SetCopyHookForTests(CopyHook hook);
