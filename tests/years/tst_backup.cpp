// Backup to a drive and restore from it: the drive list, the copy written
// beside the old one, and a restore that checks the backup before touching
// the year.
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <thread>

#include "FileSizeLimit.h"
#include "TestYear.h"
#include "app/Backup.h"
#include "base/Globals.h"
#include "app/SafeFiles.h"
#include "base/Settings.h"
#include "app/Years.h"
#include "app/frmCopiaPen.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "ui/Messages.h"

namespace {
// Every message the installed handler has seen since the last recordMessages call, in order; tests
// count them and read the last one's kind, icon and text.
QList<MessageRecord> gMessages;
// The reply the handler gives to Question and OkCancel messages; every other kind gets Ok,
// whatever this holds.
QMessageBox::StandardButton gAnswer = QMessageBox::Yes;

// Clears the recorded messages before installing the handler, so it must be called just before the
// press whose messages are counted. For example, the backup-then-restore test calls it again
// between its two presses so that each count is 1 rather than 2.
void recordMessages(QMessageBox::StandardButton answer)
{
    gMessages.clear();
    gAnswer = answer;
    SetMessageHandler([](const MessageRecord &m) {
        gMessages << m;
        // Only prompts take the chosen answer: No on a Question or Cancel on an OkCancel declines
        // the action, while information and critical notices are always answered Ok.
        if (m.kind == MsgKind::Question || m.kind == MsgKind::OkCancel)
            return gAnswer;
        return QMessageBox::Ok;
    });
}

// SHA-256 of the whole file. An unreadable file gives an empty array, so the comparisons here only
// mean something when both files open.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// QVERIFY in a void helper ends only this helper when it fails. The failure is still recorded
// against the running test, and the caller goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads through the shared connection, ordered by Id. A comparison therefore checks both which
// students exist and their Id order.
QStringList students()
{
    QStringList names;
    for (const QVariantList &row : Select(QStringLiteral("SELECT Ape FROM tblAlumnos ORDER BY Id")).rows)
        names << row.at(0).toString();
    return names;
}

// The students of a backup, read from its file.
QStringList studentsIn(const QString &path)
{
    // Opens its own read-only connection on the given file, so it sees what is on disk for that
    // path, not what the shared connection holds.
    QStringList names;
    const bool ok = WithDatabase(path, OpenMode::ReadOnly, nullptr, [&](const QSqlDatabase &db) {
        for (const QVariantList &row : Select(QStringLiteral("SELECT Ape FROM tblAlumnos ORDER BY Id"), {}, db).rows)
            names << row.at(0).toString();
    });
    // A marker name makes an unreadable file fail every comparison, instead of passing as an empty
    // list.
    if (!ok)
        names << QStringLiteral("(no se puede leer)");
    return names;
}

// Another program on the year's file, through SQLite itself.
struct OtherProgram
{
    // Null until opened, and reset by close, so an explicit close followed by the destructor's
    // close acts only once on the handle.
    sqlite3 *db = nullptr;
    explicit OtherProgram(const QString &path)
    {
        // The read-write flag lacks SQLITE_OPEN_CREATE, so a missing file is not created. The
        // return code is not kept; a failed open shows up when a later exec fails.
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherProgram() { close(); }
    void close()
    {
        sqlite3_close(db);
        db = nullptr;
    }
    // WAL mode, with every commit left in the -wal: no checkpoint, not even
    // when this program closes.
    bool keepCommitsInWal()
    {
        // The && chain stops at the first step that fails. After all three succeed, commits stay
        // in the -wal and the main file keeps the older contents until another connection moves
        // them.
        return exec("PRAGMA journal_mode = WAL") && exec("PRAGMA wal_autocheckpoint = 0") &&
               sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr) == SQLITE_OK;
    }
    bool exec(const char *sql)
    {
        char *err = nullptr;
        // The error text is allocated by SQLite. It is freed after logging whether or not it was
        // set.
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        // The failing SQL is logged next to SQLite's message, and false is returned so the
        // caller's QVERIFY fails.
        if (rc != SQLITE_OK)
            qWarning("%s: %s", sql, err ? err : "?");
        sqlite3_free(err);
        return rc == SQLITE_OK;
    }
};

// The journal mode a database file is marked with (18th byte of its header):
// 1 for a rollback journal, 2 for WAL.
int fileJournalVersion(const QString &path)
{
    // -1 for a file that cannot be opened or is shorter than 20 bytes. Neither journal value is
    // -1, so a comparison against 1 then fails.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = f.read(20);
    // Index 18 of the 20 bytes read, converted to int for the comparison.
    return header.size() == 20 ? int(header.at(18)) : -1;
}

// PRAGMA integrity_check on the shared connection: "ok" when sound.
QString integrity()
{
    // Runs on the shared connection after restores and compactions, to check the file that
    // connection now holds.
    return SelectValue(QStringLiteral("PRAGMA integrity_check")).toString();
}

// Another program that takes the year's file for itself (an exclusive lock,
// which keeps readers out too) for `hold` milliseconds, from a thread.
struct LockHolder
{
    // Runs the other program. The destructor joins it, so leaving the holder's scope waits out the
    // rest of the hold and the COMMIT.
    std::thread thread;
    // Set by the thread before it releases the semaphore, so once the constructor returns it can
    // be read without a race.
    bool ok = false;
    LockHolder(const QString &path, int hold)
    {
        QSemaphore locked;
        // locked is used by the thread only up to its release, which the constructor waits for
        // before the semaphore goes out of scope.
        thread = std::thread([this, path, hold, &locked] {
            OtherProgram other(path);
            ok = other.exec("BEGIN EXCLUSIVE");
            // Released whether BEGIN EXCLUSIVE succeeded or not, so the constructor cannot hang.
            // The caller checks ok to know whether the lock is really held.
            locked.release();
            std::this_thread::sleep_for(std::chrono::milliseconds(hold));
            other.exec("COMMIT");
        });
        // Blocks until the lock attempt is over, so code after the constructor runs against a file
        // that is already locked.
        locked.acquire();
    }
    ~LockHolder() { thread.join(); }
};

// One row that makes a backup, one that restores it.
void backupAndRestoreRows()
{
    // Shared by the _data functions of the tests that run once as a backup and once as a restore,
    // selected by the restore column.
    QTest::addColumn<bool>("restore");
    QTest::newRow("backup") << false;
    QTest::newRow("restore") << true;
}

// Builds a volume for ChooseDrives. The read-only and removable flags are false unless given.
Volume volume(const char *root, const char *type, bool readOnly = false, bool removable = false)
{
    Volume v;
    v.root = QString::fromLatin1(root);
    v.fileSystemType = type;
    v.readOnly = readOnly;
    v.removableDevice = removable;
    return v;
}

// The window after activation, with the test's stick chosen.
struct Window
{
    // Shown in the constructor, so isVisible checks reflect the window's own handling of close,
    // Escape and its buttons.
    frmCopiaPen w;
    Window()
    {
        w.show();
    }
    // A real left click, so the button's clicked path runs as it does for a user, prompts
    // included.
    void press(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
};
} // namespace

// Each test function gets a year of its own from TestYear and a stick emptied by init.
class TestBackup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_stick;

private Q_SLOTS:
    // QtTest runs this before every test function. The default answer is Yes, there is no copy
    // hook, and the temporary folder is registered as an extra drive. Emptying it keeps backups
    // from earlier tests out.
    void init()
    {
        recordMessages(QMessageBox::Yes);
        SetCopyHookForTests(nullptr);
        SetExtraDriveRoots({m_stick.path()});
        // removeRecursively deletes the folder itself, so mkpath must follow for the stick root to
        // exist.
        QDir(m_stick.path()).removeRecursively();
        QDir().mkpath(m_stick.path());
    }
    // Puts back the default handler, hook and drive list, so a failing test cannot leave them set
    // for the next one.
    void cleanup()
    {
        SetMessageHandler(nullptr);
        SetCopyHookForTests(nullptr);
        SetExtraDriveRoots({});
    }

    // Each row pairs mounted volumes with the drive roots expected from ChooseDrives, in order,
    // for a home folder under /home.
    void driveChoice_data()
    {
        QTest::addColumn<QList<Volume>>("volumes");
        QTest::addColumn<QStringList>("roots");
        // Only pseudo and in-memory file systems are mounted besides an overlay root. The expected
        // list holds just the home folder, not even "/".
        QTest::newRow("container: only home") << QList<Volume>{volume("/", "overlay"), volume("/proc", "proc"),
                                                               volume("/sys", "sysfs"), volume("/dev", "devtmpfs"),
                                                               volume("/dev/shm", "tmpfs"),
                                                               volume("/sys/fs/cgroup", "cgroup2")}
                                              << QStringList{"/home/ana"};
        // The expected roots leave out tmpfs, the read-only squashfs and the read-only /cdrom,
        // keep /boot/efi, and add the home folder after the system volumes. The removable /datos
        // comes before the volumes under /media, /mnt and /run/media.
        QTest::newRow("desktop with a stick")
            << QList<Volume>{volume("/media/ana/PEN", "vfat"), volume("/", "ext4"), volume("/run", "tmpfs"),
                             volume("/snap/core/1", "squashfs", true), volume("/boot/efi", "vfat"),
                             volume("/mnt/copias", "ext4"), volume("/run/media/ana/DISCO", "exfat"),
                             volume("/cdrom", "ext4", true), volume("/datos", "xfs", false, true)}
            << QStringList{"/", "/boot/efi", "/home/ana", "/datos", "/media/ana/PEN", "/mnt/copias",
                           "/run/media/ana/DISCO"};
        // The home folder is mounted as a volume, once with a trailing slash. It must appear a
        // single time, after "/".
        QTest::newRow("home is a volume, listed once")
            << QList<Volume>{volume("/home/ana", "ext4"), volume("/home/ana/", "ext4"), volume("/", "ext4")}
            << QStringList{"/", "/home/ana"};
    }
    // Only the roots are compared, in the order ChooseDrives returns them.
    void driveChoice()
    {
        QFETCH(QList<Volume>, volumes);
        QFETCH(QStringList, roots);
        QStringList got;
        for (const Drive &d : ChooseDrives(volumes, QStringLiteral("/home/ana")))
            got << d.root;
        QCOMPARE(got, roots);
    }

    // The year name holds a space and a '#'. The path shown must carry it unchanged into the
    // backup folder's path.
    void windowOpensOnTheLastDrive()
    {
        TestYear year(QStringLiteral("2026 #27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        QTemporaryDir other;
        // Two extra roots, the other folder first. The window must open on the last entry, which
        // the path check shows is the stick.
        SetExtraDriveRoots({other.path(), m_stick.path()});
        const QList<Drive> drives = ListDrives();
        bool home = false;
        for (const Drive &d : drives)
            home = home || d.root == QDir::cleanPath(QDir::homePath());
        // ListDrives must always offer the home folder as well as the extra roots.
        QVERIFY(home);

        Window win;
        frmCopiaPen &w = win.w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Copia de Seguridad"));
        // The combo holds exactly the drives from ListDrives, one entry each.
        QCOMPARE(w.Drive1->count(), drives.size());
        QCOMPARE(w.Drive1->currentIndex(), w.Drive1->count() - 1);
        // The path is shown with native separators and cannot be edited. It changes only through
        // the drive combo, as the next check shows.
        QCOMPARE(w.txtRuta->toPlainText(),
                 QDir::toNativeSeparators(m_stick.path() + QStringLiteral("/DazovEridavor/2026 #27")));
        QVERIFY(w.txtRuta->isReadOnly());
        // The result label stays hidden until a backup or restore completes. The failure tests
        // rely on this to see that no success was shown.
        QVERIFY(!w.lblInforma->isVisible());
        // Choosing the entry before last moves the shown path to the other folder.
        w.Drive1->setCurrentIndex(w.Drive1->count() - 2);
        QCOMPARE(w.txtRuta->toPlainText(),
                 QDir::toNativeSeparators(other.path() + QStringLiteral("/DazovEridavor/2026 #27")));

        // No Close command: only "&Salir" ends it.
        w.close();
        // close() is ignored, and so is Escape below. Only the cmdCerrar button hides the window.
        QVERIFY(w.isVisible());
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        win.press(w.cmdCerrar);
        QVERIFY(!w.isVisible());
    }

    // Backup with two students, then delete one and add another. The restore must bring back
    // exactly the two backed-up students, so the one added later is gone.
    void backupThenRestoreBringsBackADeletedStudent()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García'), (2, 'Pérez')"));
        Window win;
        frmCopiaPen &w = win.w;

        recordMessages(QMessageBox::Ok);
        // The backup asks a single OkCancel question. Answering Ok yields the green completion
        // text and a backup folder holding only the database.
        win.press(w.cmdRealizar);
        QCOMPARE(gMessages.size(), 1);
        QCOMPARE(gMessages.first().kind, MsgKind::OkCancel);
        QCOMPARE(gMessages.first().text, QStringLiteral("Se copiarán los datos a la unidad indicada\n"
                                                        "Asegúrese de que hay un disco en la unidad correspondente"));
        QCOMPARE(w.lblInforma->text(), QStringLiteral("La copia se ha completado"));
        QCOMPARE(w.lblInforma->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        const QString backup = m_stick.path() + QStringLiteral("/DazovEridavor/2026-27");
        QCOMPARE(QDir(backup).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Xestion.mdb")});
        // After the backup the working folder must be ProgramFolder.
        QCOMPARE(QDir::currentPath(), QDir(ProgramFolder()).absolutePath());

        year.exec(QStringLiteral("DELETE FROM tblAlumnos WHERE Id = 2"));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (3, 'Nuevo')"));
        // Cleared again so the restore's messages are counted on their own.
        recordMessages(QMessageBox::Yes);
        win.press(w.cmdRecuperar);
        QCOMPARE(gMessages.size(), 1);
        QCOMPARE(gMessages.first().kind, MsgKind::Question);
        QCOMPARE(gMessages.first().icon, QMessageBox::Critical);
        QVERIFY(gMessages.first().text.startsWith(QStringLiteral("¡ A T E N C I Ó N !\n")));
        // Three line breaks means a four-line warning whose first line is the spaced-out heading.
        QCOMPARE(gMessages.first().text.count(QLatin1Char('\n')), 3);
        QCOMPARE(w.lblInforma->text(), QStringLiteral("La recuperación se ha completado"));
        // The shared connection is open again after the restore, and it reads the restored rows.
        QVERIFY(gCn().isOpen());
        QCOMPARE(students(), (QStringList{QStringLiteral("García"), QStringLiteral("Pérez")}));
        // Nothing of the work is left beside the year's database.
        QCOMPARE(QDir(year.yearFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Xestion.mdb")});
        // A restore does not close the window.
        QVERIFY(w.isVisible());
    }

    // Two good backups leave one copy holding both students. A third backup whose copy fails must
    // leave that copy byte for byte, with no other file beside it.
    void secondBackupReplacesTheFirstAndAFailedOneKeepsIt()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García')"));
        QVERIFY(MakeBackup(m_stick.path()).ok());
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (2, 'Pérez')"));
        QVERIFY(MakeBackup(m_stick.path()).ok());
        const QString copy = BackupFolder(m_stick.path(), gAno) + QStringLiteral("/Xestion.mdb");
        QCOMPARE(studentsIn(copy), (QStringList{QStringLiteral("García"), QStringLiteral("Pérez")}));
        const QByteArray good = fileHash(copy);

        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (3, 'Roto')"));
        // The hook makes every copy from source to destination report failure.
        SetCopyHookForTests([](const QString &, const QString &) { return false; });
        Window win;
        recordMessages(QMessageBox::Ok);
        win.press(win.w.cmdRealizar);
        // Two messages: the OkCancel prompt and a critical error.
        QCOMPARE(gMessages.size(), 2);
        QCOMPARE(gMessages.last().icon, QMessageBox::Critical);
        QVERIFY(win.w.lblInforma->text() != QStringLiteral("La copia se ha completado") ||
                !win.w.lblInforma->isVisible());
        QVERIFY(!win.w.lblInforma->isVisible());
        // Same hash as before the failed attempt: the third student never reached the drive.
        QCOMPARE(fileHash(copy), good);
        QCOMPARE(QDir(BackupFolder(m_stick.path(), gAno)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Xestion.mdb")});
    }

    // Each year has its own folder under the same base folder on the drive, and backing up one
    // year leaves the other's copy untouched.
    void backupsOfTwoYearsShareTheDrive()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García')"));
        QVERIFY(MakeBackup(m_stick.path()).ok());
        const QString first = BackupFolder(m_stick.path(), QStringLiteral("2026-27")) + QStringLiteral("/Xestion.mdb");
        const QByteArray firstHash = fileHash(first);

        // A second year is created empty beside the first, so Id 1 can be used again there.
        const QString other = year.dataFolder() + QStringLiteral("/2027-28");
        QVERIFY(QDir().mkpath(other));
        QVERIFY(CreateYearDatabase(other + QStringLiteral("/Xestion.mdb")));
        QVERIFY(SwitchYear(QStringLiteral("2027-28")).ok());
        QVERIFY(MakeBackup(m_stick.path()).ok());

        QCOMPARE(QDir(m_stick.path() + QStringLiteral("/DazovEridavor")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("2026-27"), QStringLiteral("2027-28")}));
        // Switching years and backing up the new one did not touch the first year's copy.
        QCOMPARE(fileHash(first), firstHash);
        // This insert goes to the 2027-28 year, as the copies compared below show.
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'Nueva')"));
        QVERIFY(MakeBackup(m_stick.path()).ok());
        QCOMPARE(studentsIn(first), QStringList{QStringLiteral("García")});
        QCOMPARE(studentsIn(BackupFolder(m_stick.path(), QStringLiteral("2027-28")) + QStringLiteral("/Xestion.mdb")),
                 QStringList{QStringLiteral("Nueva")});
    }

    // Another program is in the middle of a transaction that has already
    // written part of its changes into the file: the backup holds the last
    // committed state, never a mix of it with changes not committed.
    void backupLeavesOutAnotherProgramsOpenTransaction()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        // 3000 rows, each named 'Confirmado ' plus 200 hex digits, 211 characters in all. The
        // table spans far more pages than the writer's 10-page cache, so its update must spill
        // pages to the file before any commit.
        year.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                 "INSERT INTO tblAlumnos (Id, Ape) SELECT i, 'Confirmado ' || hex(zeroblob(100)) FROM n"));
        // Taken before the thread starts so it opens the same file as the shared connection.
        const QString path = gRutaBD;
        QSemaphore written;
        bool writerOk = false;
        // BEGIN IMMEDIATE takes the write lock. The update rewrites every name and is then rolled
        // back after 400 ms, during which the backup runs.
        std::thread writer([&] {
            OtherProgram other(path);
            // A small cache: changed pages go to the file before the commit.
            writerOk = other.exec("PRAGMA cache_size = 10") && other.exec("BEGIN IMMEDIATE") &&
                       other.exec("UPDATE tblAlumnos SET Ape = replace(Ape, 'Confirmado', 'Pendiente.')");
            // Released even when a step failed, so the main thread never hangs. writerOk is
            // checked only after the join.
            written.release();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            other.exec("ROLLBACK");
        });
        // The backup starts only once every row has been rewritten in the open transaction.
        written.acquire();
        const BackupResult result = MakeBackup(m_stick.path());
        // Joined before any check, so the rollback has run and writerOk is final.
        writer.join();
        QVERIFY(writerOk);
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QString copy = BackupFolder(m_stick.path(), gAno) + QStringLiteral("/Xestion.mdb");
        QVERIFY(CheckYearDatabase(copy, true));
        const QStringList names = studentsIn(copy);
        // All 3000 rows in the copy, every one with its committed name and none with the
        // rolled-back one.
        QCOMPARE(names.size(), 3000);
        QCOMPARE(names.filter(QStringLiteral("Confirmado ")).size(), 3000);
        // The live year also ends with every committed name, now that the writer has rolled back.
        QCOMPARE(SelectValue(QStringLiteral("SELECT count(*) FROM tblAlumnos WHERE Ape LIKE 'Confirmado %'")).toInt(),
                 3000);
    }

    // A year another tool switched to WAL mode keeps its latest commits in the
    // -wal file: the backup has them, and opening the year puts it back to a
    // rollback journal, the commits moved into the database file.
    void yearInWalModeIsBackedUpWhole()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García')"));
        const QString path = gRutaBD;
        // The shared connection is closed first, so the tool alone has the file when it switches
        // the year to WAL.
        CerrarConexion();
        OtherProgram tool(path);
        QVERIFY(tool.keepCommitsInWal());
        QVERIFY(tool.exec("INSERT INTO tblAlumnos (Id, Ape) VALUES (2, 'Pérez')"));
        // The second student's insert is only in the -wal, while the main file still lacks it.
        QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);

        // With the tool still open, the year opens and its backup is whole.
        QVERIFY(AbrirConexion());
        const QStringList both{QStringLiteral("García"), QStringLiteral("Pérez")};
        QCOMPARE(students(), both);
        const BackupResult result = MakeBackup(m_stick.path());
        QVERIFY2(result.ok(), qPrintable(result.error));
        const QString copy = BackupFolder(m_stick.path(), gAno) + QStringLiteral("/Xestion.mdb");
        QCOMPARE(studentsIn(copy), both);
        // The copy's header says rollback journal, and its folder holds no -wal, so the copy
        // stands alone with both students.
        QCOMPARE(fileJournalVersion(copy), 1);
        QCOMPARE(QDir(BackupFolder(m_stick.path(), gAno)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Xestion.mdb")});

        // The tool goes last and leaves its commits in the -wal.
        CerrarConexion();
        // The tool closes last, and without a checkpoint, so its commits are still only in the
        // -wal when the year opens next.
        tool.close();
        QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
        QVERIFY(AbrirConexion());
        // Opening the year puts it back to the delete journal mode.
        QCOMPARE(SelectValue(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
        QCOMPARE(students(), both);
        CerrarConexion();
        // After closing, the -wal is gone and the header says rollback journal. Reading the file
        // by path alone still finds both students, so the commits were moved into the main file.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
        QCOMPARE(fileJournalVersion(path), 1);
        QCOMPARE(studentsIn(path), both);
        // Left open, as every test leaves its year.
        QVERIFY(AbrirConexion());
    }

    // Another program has the year open in WAL mode, with commits that are
    // only in its -wal. A restore or a compaction writes the year through
    // SQLite: the other program's -wal is never paired with a file that is
    // not its own, the year is sound while it is open and after it closes,
    // and holds what was meant row for row.
    void yearHeldInWalByAnotherProgram_data()
    {
        // Both rows write the year through SQLite while another program holds it in WAL: one by
        // restoring the backup, one by compacting.
        QTest::addColumn<bool>("restore");
        QTest::newRow("restore") << true;
        QTest::newRow("compaction") << false;
    }
    void yearHeldInWalByAnotherProgram()
    {
        QFETCH(bool, restore);
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García')"));
        // Ids 2 to 400 with 128-character names, so the backup holds 400 students while the tool's
        // changes below leave only 2.
        year.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                 "INSERT INTO tblAlumnos (Id, Ape) SELECT i, 'Relleno ' || hex(zeroblob(60)) FROM n"));
        // The backup is made before the tool switches to WAL, and backedUp holds its 400 names.
        QVERIFY(MakeBackup(m_stick.path()).ok());
        const QStringList backedUp = students();
        const QString path = gRutaBD;

        CerrarConexion();
        OtherProgram tool(path);
        QVERIFY(tool.keepCommitsInWal());
        // The tool deletes every row but the first and adds a second student. Both commits stay in
        // its -wal.
        QVERIFY(tool.exec("DELETE FROM tblAlumnos WHERE Id > 1"));
        QVERIFY(tool.exec("INSERT INTO tblAlumnos (Id, Ape) VALUES (2, 'Pérez')"));
        QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
        QVERIFY(AbrirConexion());
        const QStringList current{QStringLiteral("García"), QStringLiteral("Pérez")};
        QCOMPARE(students(), current);

        // A restore must bring back the 400 backed-up names. A compaction must keep the current 2.
        const QStringList expected = restore ? backedUp : current;
        if (restore) {
            Window win;
            recordMessages(QMessageBox::Yes);
            win.press(win.w.cmdRecuperar);
            QCOMPARE(win.w.lblInforma->text(), QStringLiteral("La recuperación se ha completado"));
        } else {
            QString why;
            QVERIFY2(CompactarBD(&why), qPrintable(why));
        }
        // The year must be sound while the tool still has it open.
        QCOMPARE(integrity(), QStringLiteral("ok"));
        QCOMPARE(students(), expected);
        // The other program sees the same year.
        sqlite3_stmt *count = nullptr;
        // Counted on the tool's own connection, which still has its -wal. It must see 400 rows
        // after a restore and 2 after a compaction, the same year as the shared connection.
        QCOMPARE(sqlite3_prepare_v2(tool.db, "SELECT count(*) FROM tblAlumnos", -1, &count, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(count), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(count, 0), int(expected.size()));
        sqlite3_finalize(count);

        // The tool closes before the year is reopened, so the checks below read what is left on
        // disk after both connections are gone.
        tool.close();
        CerrarConexion();
        QVERIFY(AbrirConexion());
        QCOMPARE(integrity(), QStringLiteral("ok"));
        QCOMPARE(students(), expected);
        // No temporary files of the restore or compaction are left in the year's folder.
        QCOMPARE(QDir(year.yearFolder()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A copy that waited its full busy time in vain and failed does not make
    // the next one give up at once: against a program that lets go of the
    // year within the wait, it succeeds.
    void everyCopyWaitsItsBusyTime_data() { backupAndRestoreRows(); }
    // A 3000 ms exclusive lock must make the copy fail with "locked". A 500 ms lock that follows
    // must not, so the first failure did not shorten the second copy's wait.
    void everyCopyWaitsItsBusyTime()
    {
        QFETCH(bool, restore);
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García')"));
        QVERIFY(MakeBackup(m_stick.path()).ok());
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (2, 'Pérez')"));
        const QString copy = BackupFolder(m_stick.path(), gAno) + QStringLiteral("/Xestion.mdb");
        // Both calls return a BackupResult. The restore row runs RestoreBackup, the backup row
        // MakeBackup.
        auto run = [&] { return restore ? RestoreBackup(m_stick.path()) : MakeBackup(m_stick.path()); };
        const QStringList both{QStringLiteral("García"), QStringLiteral("Pérez")};

        BackupResult result;
        {
            // The block's end joins the holder, so the lock is gone before the result is checked.
            LockHolder other(gRutaBD, 3000);
            QVERIFY(other.ok);
            result = run();
        }
        // Failure leaves everything as it was: the year keeps both students, the copy keeps only
        // the first, and the shared connection stays open.
        QVERIFY(!result.ok());
        QVERIFY2(result.error.contains(QStringLiteral("locked")), qPrintable(result.error));
        QVERIFY(gCn().isOpen());
        // Read through other connections: a statement on the shared one
        // would reset its busy wait and hide the fault.
        QCOMPARE(studentsIn(gRutaBD), both);
        QCOMPARE(studentsIn(copy), QStringList{QStringLiteral("García")});

        {
            // Held for 500 ms, which the copy's wait outlasts.
            LockHolder other(gRutaBD, 500);
            QVERIFY(other.ok);
            result = run();
        }
        QVERIFY2(result.ok(), qPrintable(result.error));
        // A restore leaves the year with only the first student. A backup leaves it with both.
        // Either way the copy and the year then match.
        QCOMPARE(students(), restore ? QStringList{QStringLiteral("García")} : both);
        QCOMPARE(studentsIn(copy), students());
        QCOMPARE(integrity(), QStringLiteral("ok"));
    }

    // A copy the disk cannot take says why, in the system's words.
    void aFullDiskIsNamedInTheMessage_data() { backupAndRestoreRows(); }
    void aFullDiskIsNamedInTheMessage()
    {
        QFETCH(bool, restore);
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        // 400 rows with 127-character names make the year file large, and the limit set below is
        // half its size.
        year.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                 "INSERT INTO tblAlumnos (Id, Ape) SELECT i, 'Alumno ' || hex(zeroblob(60)) FROM n"));
        QVERIFY(MakeBackup(m_stick.path()).ok());
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1000, 'Pérez')"));
        const QStringList before = students();
        Window win;
        // Yes answers the restore's question, Ok the backup's prompt.
        recordMessages(restore ? QMessageBox::Yes : QMessageBox::Ok);
        {
            // The limit is half the year file's size and lives only within this block, around the
            // press.
            FileSizeLimit full(QFileInfo(gRutaBD).size() / 2);
            QVERIFY(full.ok());
            win.press(restore ? win.w.cmdRecuperar : win.w.cmdRealizar);
        }
        // Two messages: the prompt and the critical error, whose text must hold the system's
        // message for EFBIG.
        QCOMPARE(gMessages.size(), 2);
        QCOMPARE(gMessages.last().icon, QMessageBox::Critical);
        const QString text = gMessages.last().text;
        QVERIFY2(text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(text));
        QVERIFY(!win.w.lblInforma->isVisible());
        // The failed restore or backup left the year's students as they were.
        QCOMPARE(students(), before);
    }

    // With a file where the backup's base folder must be made, the backup ends in a critical error
    // and no success label.
    void backupToABlockedDriveFails()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        // A file stands where the backup folder must be made.
        writeFile(m_stick.path() + QStringLiteral("/DazovEridavor"), "no soy una carpeta");
        Window win;
        recordMessages(QMessageBox::Ok);
        win.press(win.w.cmdRealizar);
        QCOMPARE(gMessages.size(), 2);
        QCOMPARE(gMessages.last().icon, QMessageBox::Critical);
        QVERIFY(!win.w.lblInforma->isVisible());
    }

    // A restore that cannot put one of the backup's files in place stops
    // before the database, reports no success and leaves the year open.
    void restoreThatCannotReplaceAFileKeepsTheYear()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García')"));
        QVERIFY(MakeBackup(m_stick.path()).ok());
        // The backup gets an extra file. In the year's folder a directory of the same name, with a
        // folder inside, stands in its way.
        writeFile(BackupFolder(m_stick.path(), gAno) + QStringLiteral("/notas.txt"), "apuntes");
        QVERIFY(QDir().mkpath(year.yearFolder() + QStringLiteral("/notas.txt/dentro")));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (2, 'Pérez')"));
        // Hashed after the last insert, so an equal hash later means the restore never wrote the
        // database file.
        const QByteArray hash = fileHash(gRutaBD);

        Window win;
        recordMessages(QMessageBox::Yes);
        win.press(win.w.cmdRecuperar);
        QCOMPARE(gMessages.size(), 2);
        QCOMPARE(gMessages.last().icon, QMessageBox::Critical);
        QVERIFY(!win.w.lblInforma->isVisible());
        QVERIFY(gCn().isOpen());
        QCOMPARE(fileHash(gRutaBD), hash);
        QCOMPARE(students(), (QStringList{QStringLiteral("García"), QStringLiteral("Pérez")}));
        // The year folder still holds just the blocking directory and the database, with nothing
        // of the restore's work left beside them.
        QCOMPARE(QDir(year.yearFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 (QStringList{QStringLiteral("notas.txt"), QStringLiteral("Xestion.mdb")}));
    }

    // The restore brings back everything in the backup: sub-folders and
    // hidden files too; a link in it is refused by name before anything changes.
    void restoreCopiesTheWholeFolderOrNothing()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García')"));
        QVERIFY(MakeBackup(m_stick.path()).ok());
        const QString backup = BackupFolder(m_stick.path(), gAno);
        // Added to the backup by hand: a nested folder with a file, a hidden file and a journal
        // beside the database.
        QVERIFY(QDir().mkpath(backup + QStringLiteral("/Fotos/2026")));
        writeFile(backup + QStringLiteral("/Fotos/2026/ana.jpg"), "foto");
        writeFile(backup + QStringLiteral("/.notas"), "oculto");
        writeFile(backup + QStringLiteral("/Xestion.mdb-journal"), "diario");
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (2, 'Pérez')"));

        // A symbolic link in the backup folder. The restore must refuse it by name, before
        // anything in the year changes.
        QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), backup + QStringLiteral("/enlace")));
        const BackupResult refused = RestoreBackup(m_stick.path());
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error.contains(QStringLiteral("enlace")), qPrintable(refused.error));
        QCOMPARE(students(), (QStringList{QStringLiteral("García"), QStringLiteral("Pérez")}));
        // The refusal came before any copy: no sub-folder arrived and the second student remains.
        QVERIFY(!QFileInfo::exists(year.yearFolder() + QStringLiteral("/Fotos")));

        QVERIFY(QFile::remove(backup + QStringLiteral("/enlace")));
        QVERIFY(RestoreBackup(m_stick.path()).ok());
        // Only the first student remains, so the database was replaced by the backup's.
        QCOMPARE(students(), (QStringList{QStringLiteral("García")}));
        QFile photo(year.yearFolder() + QStringLiteral("/Fotos/2026/ana.jpg"));
        QVERIFY(photo.open(QIODevice::ReadOnly));
        QCOMPARE(photo.readAll(), QByteArray("foto"));
        QVERIFY(QFileInfo::exists(year.yearFolder() + QStringLiteral("/.notas")));
        // The backup's journal is not brought over beside the restored database.
        QVERIFY(!QFileInfo::exists(year.yearFolder() + QStringLiteral("/Xestion.mdb-journal")));
    }

    void answeringNoChangesNothing()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García')"));
        QVERIFY(MakeBackup(m_stick.path()).ok());
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (2, 'Pérez')"));
        const QByteArray backupHash = fileHash(BackupFolder(m_stick.path(), gAno) + QStringLiteral("/Xestion.mdb"));
        Window win;
        // Cancel declines the backup prompt, and No declines the restore question below.
        recordMessages(QMessageBox::Cancel);
        win.press(win.w.cmdRealizar);
        recordMessages(QMessageBox::No);
        win.press(win.w.cmdRecuperar);
        QVERIFY(!win.w.lblInforma->isVisible());
        QCOMPARE(students(), (QStringList{QStringLiteral("García"), QStringLiteral("Pérez")}));
        // Neither the year nor the backup changed.
        QCOMPARE(fileHash(BackupFolder(m_stick.path(), gAno) + QStringLiteral("/Xestion.mdb")), backupHash);
    }

    // A journal left beside a replaced database belongs to the old contents:
    // SQLite would play it back into the new file.
    void replacingADatabaseTakesItsJournal()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("nuevo.mdb"));
        const QString target = dir.filePath(QStringLiteral("Xestion.mdb"));
        writeFile(source, "nuevo");
        writeFile(target, "viejo");
        // A journal beside the target, with the old file's contents.
        writeFile(JournalOf(target), "diario del viejo");
        QVERIFY(ReplaceFileWithCopy(source, target));
        QCOMPARE(fileHash(target), fileHash(source));
        QVERIFY(!QFileInfo::exists(JournalOf(target)));
        // After the replacement only the two files remain: the target's journal is gone and no
        // temporary copy is left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("nuevo.mdb"), QStringLiteral("Xestion.mdb")}));

        // A copy that fails leaves the old file and its journal alone.
        writeFile(JournalOf(target), "diario");
        SetCopyHookForTests([](const QString &, const QString &) { return false; });
        writeFile(source, "otro");
        QVERIFY(!ReplaceFileWithCopy(source, target));
        // Still the bytes of the first replacement: the failed copy did not touch the target.
        QCOMPARE(fileHash(target), QCryptographicHash::hash("nuevo", QCryptographicHash::Sha256));
        QVERIFY(QFileInfo::exists(JournalOf(target)));

        // So does a rename that fails after the copy: what stays in use keeps
        // its journal, and nothing of the attempt is left behind.
        SetCopyHookForTests(nullptr);
        const QString busy = dir.filePath(QStringLiteral("ocupado.mdb"));
        // The target is a directory with something inside, so a copy cannot be renamed over it.
        QVERIFY(QDir().mkpath(busy + QStringLiteral("/dentro")));
        writeFile(JournalOf(busy), "diario del ocupado");
        // Listed before the failing call, so the listing afterwards shows nothing of the attempt
        // is left behind.
        const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY(!ReplaceFileWithCopy(source, busy));
        QCOMPARE(fileHash(JournalOf(busy)), QCryptographicHash::hash("diario del ocupado", QCryptographicHash::Sha256));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries);
    }

    // A data folder kept inside the backup folder of the chosen drive: the
    // copy would be renamed over the open database, and what the year writes
    // afterwards would go to a file no longer there.
    void backupOverTheOpenYearIsRefused()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García')"));
        // Closed while its folder is copied into the stick and the settings file points the data
        // folder there. The year then reopens from inside the backup folder.
        CerrarConexion();
        const QString data = m_stick.path() + QStringLiteral("/DazovEridavor");
        QVERIFY(QDir().mkpath(data));
        QVERIFY(CopyFolder(year.yearFolder(), data + QStringLiteral("/2026-27")));
        QVERIFY(WriteSettingsFile(QStringLiteral("ruta.ini"), {data}));
        QVERIFY(AbrirConexion());
        // The open database's folder is the very folder a backup to this stick would write to.
        QCOMPARE(QFileInfo(gRutaBD).absolutePath(), QFileInfo(BackupFolder(m_stick.path(), gAno)).absoluteFilePath());

        Window win;
        recordMessages(QMessageBox::Ok);
        win.press(win.w.cmdRealizar);
        // The backup ends in a critical error after the prompt.
        QCOMPARE(gMessages.size(), 2);
        QCOMPARE(gMessages.last().icon, QMessageBox::Critical);
        QVERIFY(!win.w.lblInforma->isVisible());

        // Writes after the refused backup survive a reopen, so the open file is still the one on
        // disk.
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (2, 'Pérez')"));
        CerrarConexion();
        QVERIFY(AbrirConexion());
        QCOMPARE(students(), (QStringList{QStringLiteral("García"), QStringLiteral("Pérez")}));
        QCOMPARE(QDir(QFileInfo(gRutaBD).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Xestion.mdb")});
    }

    // Five fixtures give the information message that no data was found. The other three give a
    // critical error.
    void restoreWithoutAUsableBackupChangesNothing_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("noData"); // "No se encontraron datos..." rather than an error
        QTest::newRow("empty drive") << "none" << true;
        QTest::newRow("backup folder is a file") << "base-file" << true;
        QTest::newRow("no folder for this year") << "other-year" << true;
        QTest::newRow("year folder without database") << "no-db" << true;
        QTest::newRow("database is a link") << "link" << true;
        QTest::newRow("not a database") << "text" << false;
        QTest::newRow("a database of something else") << "foreign" << false;
        QTest::newRow("a damaged year database") << "damaged" << false;
    }
    void restoreWithoutAUsableBackupChangesNothing()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, noData);
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'García')"));
        const QString base = m_stick.path() + QStringLiteral("/DazovEridavor");
        const QString folder = base + QStringLiteral("/2026-27");
        const QString db = folder + QStringLiteral("/Xestion.mdb");
        // base-file puts a file where the base folder goes. other-year makes only a 2025-26
        // backup. Every other fixture except none makes this year's folder, and no-db leaves it
        // empty.
        if (fixture == QLatin1String("base-file")) {
            writeFile(base, "x");
        } else if (fixture == QLatin1String("other-year")) {
            QVERIFY(QDir().mkpath(base + QStringLiteral("/2025-26")));
            QVERIFY(CreateYearDatabase(base + QStringLiteral("/2025-26/Xestion.mdb")));
        } else if (fixture != QLatin1String("none")) {
            QVERIFY(QDir().mkpath(folder));
        }
        if (fixture == QLatin1String("link")) {
            const QString real = m_stick.path() + QStringLiteral("/otra.mdb");
            QVERIFY(CreateYearDatabase(real));
            // The database's place holds a link to a real year database elsewhere on the stick. It
            // counts as no data.
            QVERIFY(QFile::link(real, db));
        } else if (fixture == QLatin1String("text")) {
            writeFile(db, "Querido diario: hoy hice una copia.\n");
        } else if (fixture == QLatin1String("foreign")) {
            // A sound SQLite file with an unrelated table, which is not a year database.
            QSqlDatabase d = OpenDatabase(db, QStringLiteral("foreign"), OpenMode::Create);
            Execute(QStringLiteral("CREATE TABLE recetas (x)"), {}, d);
            // The local handle is cleared before CloseDatabase, so no copy of the connection is
            // still held when it is closed.
            d = QSqlDatabase();
            CloseDatabase(QStringLiteral("foreign"));
        } else if (fixture == QLatin1String("damaged")) {
            QVERIFY(CreateYearDatabase(db));
            {
                QSqlDatabase d = OpenDatabase(db, QStringLiteral("damage"), OpenMode::ReadWrite);
                // The 2000 inserts run in one transaction, committed once.
                Transaction t(d);
                for (int i = 1; i <= 2000; ++i)
                    Execute(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (?, ?)"),
                            {i, QString(100, QLatin1Char('a'))}, d);
                t.commit();
                d = QSqlDatabase();
                CloseDatabase(QStringLiteral("damage"));
            }
            // Scribble over pages in the middle of the file, leaving the schema page.
            QFile f(db);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // 2000 rows of 100 characters make the file well over 40000 bytes, so 20000 bytes
            // written from the midpoint stay inside it.
            QVERIFY(f.seek(f.size() / 2));
            f.write(QByteArray(20000, '\x5a'));
        }
        // Hashed after the fixture is made. The failed restore must leave the year's file byte for
        // byte.
        const QByteArray hash = fileHash(gRutaBD);

        Window win;
        recordMessages(QMessageBox::Yes);
        win.press(win.w.cmdRecuperar);
        // Two messages: the restore question and the outcome.
        QCOMPARE(gMessages.size(), 2);
        if (noData) {
            QCOMPARE(gMessages.last().text, QStringLiteral("No se encontraron datos en la unidad indicada"));
            QCOMPARE(gMessages.last().icon, QMessageBox::Information);
        } else {
            QCOMPARE(gMessages.last().icon, QMessageBox::Critical);
        }
        QVERIFY(!win.w.lblInforma->isVisible());
        QVERIFY(gCn().isOpen());
        QCOMPARE(fileHash(gRutaBD), hash);
        QCOMPARE(students(), QStringList{QStringLiteral("García")});
        // Nothing from the attempt is left in the year's folder.
        QCOMPARE(QDir(year.yearFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Xestion.mdb")});
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
