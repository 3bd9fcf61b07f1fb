// School years: the list, the switch, the creation of the next year and the
// compaction. A year must never be lost or left half-made.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUuid>
#include <QtTest>
#include <cerrno>
#include <cstring>

#include "FileSizeLimit.h"
#include "ReadOnlyFolder.h"
#include "TestYear.h"
#include "base/Globals.h"
#include "app/SafeFiles.h"
#include "base/Settings.h"
#include "app/Years.h"
#include "app/frmAno.h"
#include "app/frmCopiaPen.h"
#include "app/frmPrincipal.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Funciones.h"
#include "data/Schema.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"
#include <QAction>

namespace {
// Every message the code under test has shown since the last recordMessages() call, in order. The
// tests count and inspect these records instead of seeing real dialogs.
QList<MessageRecord> gMessages;

// Replaces the message handler so that no dialog blocks the test. Every question gets the answer
// Yes and any other kind gets Ok, so code that asks for confirmation carries on as if the user
// agreed. init() calls this before each test, so the list always starts empty.
void recordMessages()
{
    gMessages.clear();
    SetMessageHandler([](const MessageRecord &m) {
        gMessages << m;
        return m.kind == MsgKind::Question ? QMessageBox::Yes : QMessageBox::Ok;
    });
}

// Returns the SHA-256 of the whole file, or an empty array when the file cannot be opened. Tests
// compare it before and after an operation to show that a database file kept every byte.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every row of every table, in key order, as text: two databases with the
// same dump hold the same data.
QMap<QString, QString> dump(const QSqlDatabase &db = gCn())
{
    // Table names come from SchemaTables(), so only schema tables are compared. Each value is
    // followed by '|' and each row by a newline: the row (1, "x") gives "1|x|\n". A table with no
    // rows gives an empty string, which the creation test uses to tell emptied tables apart.
    QMap<QString, QString> tables;
    for (const QString &table : SchemaTables().keys()) {
        // Ordering by Id makes the text independent of the order in which rows are stored, so a
        // copied or compacted file dumps the same as the original. Every schema table is read
        // through its Id column.
        const ResultSet rs = Select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY Id"), {}, db);
        QString text;
        for (const QVariantList &row : rs.rows) {
            for (const QVariant &v : row)
                text += v.toString() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
        tables.insert(table, text);
    }
    return tables;
}

QMap<QString, QString> dumpFile(const QString &path)
{
    // A fresh, unique connection name keeps this connection apart from gCn() and from any earlier
    // dump connection.
    const QString name = QStringLiteral("dump-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The file is opened read-only, so taking the dump cannot change the file it checks.
    QSqlDatabase db = OpenDatabase(path, name, OpenMode::ReadOnly);
    // An invalid connection gives an empty map, so comparing it with a real dump fails the test
    // instead of reading nothing.
    const QMap<QString, QString> d = db.isValid() ? dump(db) : QMap<QString, QString>();
    // This copy of the handle is released first, so the named connection is no longer in use when
    // CloseDatabase removes it.
    db = QSqlDatabase();
    CloseDatabase(name);
    return d;
}

// Three rows in every table of the current year.
void fillEveryTable(const TestYear &year)
{
    // Rows get Ids 1 to 3. When the table has a second field, it gets text such as "tblAlumnos ñ
    // 2", so every table holds a non-ASCII character that the dump comparisons also cover.
    for (const QString &table : SchemaTables().keys()) {
        const QStringList fields = SchemaTables().value(table);
        for (int id = 1; id <= 3; ++id) {
            // Distinct values in the second field keep the unique indexes happy.
            if (fields.size() > 1)
                year.exec(QStringLiteral("INSERT INTO %1 (Id, %2) VALUES (?, ?)").arg(table, fields.at(1)),
                          {id, QStringLiteral("%1 ñ %2").arg(table).arg(id)});
            else
                year.exec(QStringLiteral("INSERT INTO %1 (Id) VALUES (?)").arg(table), {id});
        }
    }
}

// Lists every name in the data folder, hidden entries included, sorted by name. Tests compare the
// list before and after an operation to prove that no file or folder, leftovers included, was
// added or removed.
QStringList dataEntries(const TestYear &year)
{
    return QDir(year.dataFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A year, as these tests build it, is a folder under the data folder holding a Xestion.mdb made by
// CreateYearDatabase. The folder name is taken as given, blanks and '#' included.
void makeYear(const TestYear &year, const QString &name)
{
    const QString folder = QDir(year.dataFolder()).filePath(name);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(CreateYearDatabase(QDir(folder).filePath(QStringLiteral("Xestion.mdb"))));
}

// Overwrites the file with the given bytes, and fails the test if the file cannot be opened for
// writing.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

// Each test slot builds its own TestYear with a current year open. It then drives ListYears,
// SwitchYear, CreateYear and CompactarBD, either directly or through frmAno and frmPrincipal.
// Messages are captured in gMessages, so the checks can cover the data folder, ano.ini (through
// LeerAno), gAno, gCn() and window titles.
class TestYears : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test. It gives each test a fresh message record and no copy hook left over
    // from an earlier test.
    void init()
    {
        recordMessages();
        SetCopyHookForTests(nullptr);
    }
    // Runs after every test, even one that failed. It restores the default handler and removes the
    // hook so they cannot affect the next test.
    void cleanup()
    {
        SetMessageHandler(nullptr);
        SetCopyHookForTests(nullptr);
    }

    // A folder counts as a year only if it holds a Xestion.mdb file and is not the staging folder.
    // ListYears and the form's list must give the same names in the same order.
    void yearListShowsOnlyYearFolders()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        makeYear(year, QStringLiteral("2024"));
        makeYear(year, QStringLiteral("2023"));
        QDir data(year.dataFolder());
        QVERIFY(data.mkpath(QStringLiteral("Informes")));
        QVERIFY(data.mkpath(QStringLiteral("vacía")));
        // Not a year: the database's name is taken by a folder.
        QVERIFY(data.mkpath(QStringLiteral("raro/Xestion.mdb")));
        // A creation that was interrupted: never shown.
        makeYear(year, StagingFolderName());

        // Sorted by name, "2023" < "2024" < "2026-27". The current year made by TestYear is
        // listed, while Informes, vacía, raro and the staging folder are left out.
        const QStringList expected = {QStringLiteral("2023"), QStringLiteral("2024"), QStringLiteral("2026-27")};
        QCOMPARE(ListYears(year.dataFolder()), expected);

        frmAno w;
        w.show();
        QStringList shown;
        for (int i = 0; i < w.lstInforma->count(); ++i)
            shown << w.lstInforma->item(i)->text();
        QCOMPARE(shown, expected);
        QCOMPARE(w.windowTitle(), QStringLiteral("Cursos académicos"));
        // A limit of 10 characters matches the "eleven characters" row in badNamesChangeNothing,
        // which CreateYear rejects.
        QCOMPARE(w.txtAno->maxLength(), 10);
    }

    void switchByDoubleClick()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'Actual')"));
        // The name has a blank and a '#', so paths, ano.ini and the window title must all carry
        // them through unchanged.
        makeYear(year, QStringLiteral("2025 #b"));
        {
            const QString path = RutaBD(year.dataFolder(), QStringLiteral("2025 #b"));
            QSqlDatabase db = OpenDatabase(path, QStringLiteral("other"), OpenMode::ReadWrite);
            Execute(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (7, 'Anterior')"), {}, db);
            db = QSqlDatabase();
            CloseDatabase(QStringLiteral("other"));
        }
        // The main window exists only so its title can be checked after the switch.
        frmPrincipal main;

        frmAno w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QList<QListWidgetItem *> items = w.lstInforma->findItems(QStringLiteral("2025 #b"), Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        const QRect rect = w.lstInforma->visualItemRect(items.first());
        // A single click followed by a double click on the item's centre, as a user would do, goes
        // through real mouse events rather than an emitted signal.
        QTest::mouseClick(w.lstInforma->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(w.lstInforma->viewport(), Qt::LeftButton, {}, rect.center());

        // An empty record means the switch succeeded without any message.
        QVERIFY(gMessages.isEmpty());
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(gAno, QStringLiteral("2025 #b"));
        QCOMPARE(LeerAno(), QStringLiteral("2025 #b"));
        QCOMPARE(gRutaBD, RutaBD(year.dataFolder(), QStringLiteral("2025 #b")));
        // The open connection now reads the other year's row (Id 7), which proves gCn() was
        // reopened on the new path.
        QCOMPARE(SelectValue(QStringLiteral("SELECT Ape FROM tblAlumnos")).toString(), QStringLiteral("Anterior"));
        QCOMPARE(main.windowTitle(), QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2025 #b"));
        // After a switch the process's current directory is the program folder.
        QCOMPARE(QDir::currentPath(), QDir(ProgramFolder()).absolutePath());
    }

    void openedFromTheMainWindow()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        makeYear(year, QStringLiteral("2025"));
        frmPrincipal main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCOMPARE(main.windowTitle(), QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2026-27"));
        QVERIFY(main.cmdAnos->isEnabled() && main.mnuUtiAno->isEnabled());
        QVERIFY(main.cmdCopiaSeg->isEnabled() && main.mnuUtiCopias->isEnabled());

        QString opened;
        // trigger() blocks until the modal dialog closes. This timer fires inside the dialog's
        // event loop, finds the dialog as the active modal widget and double-clicks item 0
        // ("2025", which sorts before "2026-27").
        QTimer::singleShot(0, [&] {
            if (auto *w = qobject_cast<frmAno *>(QApplication::activeModalWidget())) {
                opened = w->objectName();
                emit w->lstInforma->itemDoubleClicked(w->lstInforma->item(0));
            }
        });
        main.mnuUtiAno->trigger();
        QCOMPARE(opened, QStringLiteral("frmAno"));
        QCOMPARE(main.windowTitle(), QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2025"));

        opened.clear();
        // The same pattern applies to the backup dialog: once it is open, its close button is
        // clicked so that click() returns.
        QTimer::singleShot(0, [&] {
            if (auto *w = qobject_cast<frmCopiaPen *>(QApplication::activeModalWidget())) {
                opened = w->objectName();
                w->cmdCerrar->click();
            }
        });
        main.cmdCopiaSeg->click();
        QCOMPARE(opened, QStringLiteral("frmCopiaPen"));
        // No modal widget may be left once both dialogs are closed.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void brokenSwitchIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        // Three failures: a file that is not a database, a database lacking the year tables, and a
        // year whose folder disappears after it has been listed.
        QTest::newRow("not a database") << "text";
        QTest::newRow("database without the year tables") << "empty";
        QTest::newRow("folder gone since the listing") << "gone";
    }
    void brokenSwitchIsRefused()
    {
        QFETCH(QString, kind);
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'Actual')"));
        const QString folder = QDir(year.dataFolder()).filePath(QStringLiteral("2020"));
        QVERIFY(QDir().mkpath(folder));
        const QString db = QDir(folder).filePath(QStringLiteral("Xestion.mdb"));
        // The "empty" case makes a database that opens but holds only table t. The other two cases
        // write plain text in place of the database.
        if (kind == QLatin1String("empty")) {
            QSqlDatabase d = OpenDatabase(db, QStringLiteral("plain"), OpenMode::Create);
            Execute(QStringLiteral("CREATE TABLE t (x)"), {}, d);
            d = QSqlDatabase();
            CloseDatabase(QStringLiteral("plain"));
        } else {
            writeFile(db, "these are not the data you are looking for\n");
        }

        frmPrincipal main;
        frmAno w;
        w.show();
        QListWidgetItem *item = w.lstInforma->findItems(QStringLiteral("2020"), Qt::MatchExactly).value(0);
        QVERIFY(item);
        // In the "gone" case the folder is removed after the form has built its list, so the item
        // double-clicked is stale.
        if (kind == QLatin1String("gone"))
            QVERIFY(QDir(folder).removeRecursively());
        emit w.lstInforma->itemDoubleClicked(item);

        // Each case gives exactly one critical message. The form stays open, and ano.ini, gAno,
        // the open data and the main title all remain on 2026-27.
        QCOMPARE(gMessages.size(), 1);
        QCOMPARE(gMessages.first().icon, QMessageBox::Critical);
        QCOMPARE(gMessages.first().title, QStringLiteral("Atención!!"));
        // Only the "gone" case has a fixed text to check.
        if (kind == QLatin1String("gone"))
            QCOMPARE(gMessages.first().text, QStringLiteral("El curso 2020 no existe"));
        QVERIFY(w.isVisible());
        QCOMPARE(LeerAno(), QStringLiteral("2026-27"));
        QCOMPARE(gAno, QStringLiteral("2026-27"));
        QCOMPARE(SelectValue(QStringLiteral("SELECT Ape FROM tblAlumnos")).toString(), QStringLiteral("Actual"));
        QCOMPARE(main.windowTitle(), QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2026-27"));
    }

    // A switch that cannot write ano.ini (a full disk, a program folder where
    // files cannot be created) is reported with the system's reason and
    // leaves the year that was open, and the program can still start on it.
    void switchThatCannotWriteAnoIniKeepsTheYear_data()
    {
        QTest::addColumn<bool>("readOnly"); // else a full disk
        QTest::newRow("full disk") << false;
        QTest::newRow("read-only program folder") << true;
    }
    void switchThatCannotWriteAnoIniKeepsTheYear()
    {
        QFETCH(bool, readOnly);
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'Actual')"));
        makeYear(year, QStringLiteral("2027-28"));
        YearResult result;
        if (readOnly) {
            // locked exists only around SwitchYear inside this branch. When the process can still
            // write into the folder, the case cannot be produced and is skipped.
            ReadOnlyFolder locked(year.programFolder());
            if (!locked.ok())
                QSKIP("this process may write to a read-only folder");
            result = SwitchYear(QStringLiteral("2027-28"));
        } else {
            // The size limit stands for a full disk, and the expected error is the system text for
            // EFBIG.
            FileSizeLimit full(3);
            QVERIFY(full.ok());
            result = SwitchYear(QStringLiteral("2027-28"));
        }
        QCOMPARE(result.status, YearStatus::Failed);
        // The error is the fixed prefix followed by the strerror text for EACCES or EFBIG, decoded
        // in the local encoding.
        QCOMPARE(result.error, QStringLiteral("No se puede escribir ano.ini: ")
                                   + QString::fromLocal8Bit(std::strerror(readOnly ? EACCES : EFBIG)));
        QCOMPARE(LeerAno(), QStringLiteral("2026-27"));
        QCOMPARE(gAno, QStringLiteral("2026-27"));
        // Closing and reopening the connection shows the program could start again on the year
        // that was kept.
        CerrarConexion();
        QVERIFY(AbrirConexion());
        QCOMPARE(SelectValue(QStringLiteral("SELECT Ape FROM tblAlumnos")).toString(), QStringLiteral("Actual"));
    }

    void creationEmptiesOnlyThePerYearTables()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        fillEveryTable(year);
        // Any extra file in the year folder, such as notas.txt, must be copied into the new year.
        writeFile(QDir(year.yearFolder()).filePath(QStringLiteral("notas.txt")), "apuntes\n");
        const QMap<QString, QString> before = dump();
        const QByteArray oldHash = fileHash(gRutaBD);
        frmPrincipal main;

        const QString name = QStringLiteral("2027 #1");
        frmAno w;
        w.show();
        // The form must be the active window, or the key clicks below would not reach its widgets.
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Typed, then Enter to reach "&Crear" and Enter to press it.
        w.txtAno->setFocus();
        QTest::keyClicks(w.txtAno, name);
        // Return in the text field moves the focus to Crear without creating anything; only Return
        // on Crear starts the creation.
        QTest::keyClick(w.txtAno, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.cmdCrear);
        QTest::keyClick(w.cmdCrear, Qt::Key_Return);

        QVERIFY2(gMessages.isEmpty(), qPrintable(gMessages.value(0).text));
        QVERIFY(!w.isVisible());
        QCOMPARE(gAno, name);
        QCOMPARE(LeerAno(), name);
        QCOMPARE(gRutaBD, RutaBD(year.dataFolder(), name));
        QVERIFY(gCn().isOpen());
        QCOMPARE(main.windowTitle(), QStringLiteral("GESTIÓN DE ALUMNOS ## Curso 2027 #1"));

        const QMap<QString, QString> after = dump();
        // Thirteen tables are emptied for a new year. Tutoring meetings and notes are among them,
        // while tutoring subjects are kept.
        QCOMPARE(PerYearTables().size(), 13);
        QVERIFY(PerYearTables().contains(QStringLiteral("tblTutoriaCitas"))); // a new year starts without meetings
        QVERIFY(PerYearTables().contains(QStringLiteral("tblTutoriaNotas")));
        QVERIFY(!PerYearTables().contains(QStringLiteral("tblTutoriaMaterias")));
        // Each per-year table must be empty afterwards. Every other table must hold exactly the
        // three rows it had before, and never be empty, so a table wrongly emptied or never filled
        // fails here.
        for (const QString &table : SchemaTables().keys()) {
            if (PerYearTables().contains(table))
                QVERIFY2(after.value(table).isEmpty(), qPrintable(table));
            else
                QVERIFY2(after.value(table) == before.value(table) && !before.value(table).isEmpty(),
                         qPrintable(table));
        }
        // With tblAlumnos emptied, the next code handed out starts again at 1.
        QCOMPARE(fNuevoCodigo(QStringLiteral("tblAlumnos"), QStringLiteral("Id")), 1);

        const QDir newFolder(QDir(year.dataFolder()).filePath(name));
        QVERIFY(QFileInfo(newFolder.filePath(QStringLiteral("notas.txt"))).isFile());
        // The new year's folder holds a XestionC.mdb, the file the compaction leaves beside the
        // database.
        QVERIFY(QFileInfo(newFolder.filePath(QStringLiteral("XestionC.mdb"))).isFile());
        // The staging folder used during creation must be gone once the creation succeeds.
        QVERIFY(!QFileInfo::exists(QDir(year.dataFolder()).filePath(StagingFolderName())));
        // The year it came from is untouched.
        QCOMPARE(fileHash(QDir(year.yearFolder()).filePath(QStringLiteral("Xestion.mdb"))), oldHash);
        // Both years are now listed, sorted by name.
        QCOMPARE(ListYears(year.dataFolder()), (QStringList{QStringLiteral("2026-27"), name}));
    }

    // Leftovers in an old staging folder, a fake database and a resto subfolder, must be cleared
    // away, and none of them may reach the new year's folder.
    void creationCleansAnOldStagingFolder()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        const QString staging = QDir(year.dataFolder()).filePath(StagingFolderName());
        QVERIFY(QDir().mkpath(staging + QStringLiteral("/resto")));
        writeFile(staging + QStringLiteral("/Xestion.mdb"), "half a copy");
        const YearResult r = CreateYear(QStringLiteral("2027"));
        QVERIFY2(r.ok(), qPrintable(r.error));
        QVERIFY(!QFileInfo::exists(staging));
        QVERIFY(!QFileInfo::exists(QDir(year.dataFolder()).filePath(QStringLiteral("2027/resto"))));
        QCOMPARE(gAno, QStringLiteral("2027"));
    }

    void badNamesChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        const int bad = int(YearStatus::BadName);
        QTest::newRow("empty") << "" << int(YearStatus::EmptyName);
        QTest::newRow("dot") << "." << bad;
        QTest::newRow("dot dot") << ".." << bad;
        // Each character gives a name such as "20/27" from "20%127", with a row named "has /".
        for (const char *c : {"/", "\\", ":", "*", "?", "\"", "<", ">", "|"})
            QTest::newRow(qPrintable(QStringLiteral("has %1").arg(QLatin1String(c))))
                << QStringLiteral("20%127").arg(QLatin1String(c)) << bad;
        QTest::newRow("tab") << "2027\t28" << bad;
        QTest::newRow("control character") << QStringLiteral("2027") + QChar(1) << bad;
        QTest::newRow("ends in a blank") << "2027 " << bad;
        QTest::newRow("ends in a dot") << "2027." << bad;
        // Eleven characters is one more than the form's 10-character limit.
        QTest::newRow("eleven characters") << "2027-2028-1" << bad;
        // Any entry already in the data folder blocks the name, whether it is a year, a folder
        // that is not a year, or a plain file.
        QTest::newRow("the current year") << "2026-27" << int(YearStatus::Exists);
        QTest::newRow("a folder that is no year") << "Informes" << int(YearStatus::Exists);
        QTest::newRow("a file") << "nota.txt" << int(YearStatus::Exists);
    }
    void badNamesChangeNothing()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        writeFile(QDir(year.dataFolder()).filePath(QStringLiteral("nota.txt")), "x");
        year.exec(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape) VALUES (1, 'Actual')"));
        const QStringList entries = dataEntries(year);

        // Whatever the status, the data folder's entries, ano.ini, gAno and the one row of
        // tblAlumnos must stay as they were. A BadName result must also carry a reason.
        const YearResult r = CreateYear(name);
        QCOMPARE(int(r.status), status);
        if (r.status == YearStatus::BadName)
            QVERIFY(!r.error.isEmpty());
        QCOMPARE(dataEntries(year), entries);
        QCOMPARE(LeerAno(), QStringLiteral("2026-27"));
        QCOMPARE(gAno, QStringLiteral("2026-27"));
        QCOMPARE(SelectValue(QStringLiteral("SELECT count(*) FROM tblAlumnos")).toInt(), 1);
    }

    void creationMessages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "" << int(QMessageBox::Information) << "Xestión" << "Ponga un curso";
        QTest::newRow("exists") << "2026-27" << int(QMessageBox::Critical) << "Atención!!"
                                << "Este curso ya está creado";
        // For a bad name only the icon and title are fixed; the empty text below means the text is
        // not checked.
        QTest::newRow("bad") << "a:b" << int(QMessageBox::Critical) << "Xestión" << "";
    }
    void creationMessages()
    {
        QFETCH(QString, name);
        QFETCH(int, icon);
        QFETCH(QString, title);
        QFETCH(QString, text);
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        // The application name is set so that messages titled with it read "Xestión".
        QCoreApplication::setApplicationName(QStringLiteral("Xestión"));
        frmAno w;
        w.show();
        w.txtAno->setText(name);
        QTest::mouseClick(w.cmdCrear, Qt::LeftButton);
        QCOMPARE(gMessages.size(), 1);
        QCOMPARE(int(gMessages.first().icon), icon);
        QCOMPARE(gMessages.first().title, title);
        if (!text.isEmpty())
            QCOMPARE(gMessages.first().text, text);
        QVERIFY(w.isVisible());
    }

    // A creation that fails part-way leaves the data folder, ano.ini and the
    // open year exactly as they were.
    void failedCreationLeavesEverything_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("copy fails after the database") << "copy";
        QTest::newRow("emptying fails half-way") << "empty";
    }
    void failedCreationLeavesEverything()
    {
        QFETCH(QString, how);
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        fillEveryTable(year);
        writeFile(QDir(year.yearFolder()).filePath(QStringLiteral("notas.txt")), "apuntes\n");
        int copies = 0;
        if (how == QLatin1String("copy")) {
            // The hook counts the copies. ++copies < 2 allows the first (1 < 2) and refuses the
            // second (2 < 2), and the check below for exactly 2 calls shows nothing more is copied
            // after the failure.
            SetCopyHookForTests([&](const QString &, const QString &) { return ++copies < 2; });
        } else {
            // The database itself refuses the fourth table's emptying.
            year.exec(QStringLiteral("CREATE TRIGGER stop BEFORE DELETE ON tblNotasEval "
                                     "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
        }
        const QMap<QString, QString> before = dump();
        const QStringList entries = dataEntries(year);
        const QByteArray hash = fileHash(gRutaBD);

        frmAno w;
        w.show();
        w.txtAno->setText(QStringLiteral("2027"));
        QTest::mouseClick(w.cmdCrear, Qt::LeftButton);

        // Whichever step fails, there is one critical message naming 2027 and the form stays open.
        // The data folder, ano.ini, gAno, every row and every byte of the open database are as
        // before.
        if (how == QLatin1String("copy"))
            QCOMPARE(copies, 2);
        QCOMPARE(gMessages.size(), 1);
        QCOMPARE(gMessages.first().icon, QMessageBox::Critical);
        QVERIFY(gMessages.first().text.contains(QStringLiteral("2027")));
        QVERIFY(w.isVisible());
        QCOMPARE(dataEntries(year), entries);
        QCOMPARE(LeerAno(), QStringLiteral("2026-27"));
        QCOMPARE(gAno, QStringLiteral("2026-27"));
        QVERIFY(gCn().isOpen());
        QCOMPARE(dump(), before);
        QCOMPARE(fileHash(gRutaBD), hash);
    }

    void compactionKeepsEveryRow()
    {
        TestYear year(QStringLiteral("2026 #27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        fillEveryTable(year);
        // The 400-character filler makes rows large, so deleting some of them leaves free space
        // that compaction can reclaim. The 1000 rows, Ids 10 to 1009, are inserted in one
        // transaction.
        const QString filler = QString(400, QLatin1Char('x'));
        {
            Transaction t;
            for (int id = 10; id < 1010; ++id)
                Execute(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Nom) VALUES (?, ?, ?)"),
                        {id, QStringLiteral("Apellido %1").arg(id), filler});
            t.commit();
        }
        // Deleting every Id divisible by 3 removes about a third of the rows, Id 3 from
        // fillEveryTable included, so the compacted file must come out smaller.
        year.exec(QStringLiteral("DELETE FROM tblAlumnos WHERE Id % 3 = 0"));
        const QMap<QString, QString> before = dump();
        const qint64 sizeBefore = QFileInfo(gRutaBD).size();
        const QString compacted = QDir(year.yearFolder()).filePath(QStringLiteral("XestionC.mdb"));

        QString error;
        QVERIFY2(CompactarBD(&error), qPrintable(error));
        QVERIFY(gCn().isOpen());
        QCOMPARE(dump(), before);
        QVERIFY(QFileInfo(gRutaBD).size() < sizeBefore);
        QVERIFY(QFileInfo(compacted).isFile());
        // The compacted file must still pass CheckYearDatabase, stay open through gCn() and dump
        // exactly as before.
        QVERIFY(CheckYearDatabase(gRutaBD, true));
        // Only the database and its compacted copy remain, so no temporary file is left in the
        // year folder.
        QCOMPARE(QDir(year.yearFolder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("Xestion.mdb"), QStringLiteral("XestionC.mdb")}));

        // The next compaction replaces the copy the first one left.
        year.exec(QStringLiteral("DELETE FROM tblAlumnos WHERE Id > 500"));
        const QMap<QString, QString> second = dump();
        QVERIFY2(CompactarBD(&error), qPrintable(error));
        // The copy now holds the second state, which proves the first compaction's copy was
        // replaced rather than kept.
        QCOMPARE(dumpFile(compacted), second);
        QCOMPARE(dump(), second);
    }

    void failedCompactionLeavesTheDatabase()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        fillEveryTable(year);
        // A folder stands where the compacted copy must be written.
        QVERIFY(QDir().mkpath(QDir(year.yearFolder()).filePath(QStringLiteral("XestionC.mdb/dentro"))));
        const QByteArray hash = fileHash(gRutaBD);
        const QMap<QString, QString> before = dump();
        QString error;
        // A folder named XestionC.mdb blocks the copy. CompactarBD returns false with a reason,
        // and the connection, the file's bytes and every row stay as they were.
        QVERIFY(!CompactarBD(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(gCn().isOpen());
        QCOMPARE(fileHash(gRutaBD), hash);
        QCOMPARE(dump(), before);
    }

    void failedCompactionOfANewYearKeepsIt()
    {
        TestYear year(QStringLiteral("2026-27"));
        QVERIFY2(year.ok(), qPrintable(year.error()));
        fillEveryTable(year);
        // The folder made before creating stands in the way of the compaction that follows
        // creation. The new year must still be kept and opened, with only a warning shown.
        QVERIFY(QDir().mkpath(QDir(year.yearFolder()).filePath(QStringLiteral("XestionC.mdb/dentro"))));
        frmAno w;
        w.show();
        w.txtAno->setText(QStringLiteral("2027"));
        QTest::mouseClick(w.cmdCrear, Qt::LeftButton);
        QCOMPARE(gMessages.size(), 1);
        QCOMPARE(gMessages.first().icon, QMessageBox::Warning);
        QCOMPARE(gMessages.first().title, QStringLiteral("Error de Compactación"));
        QCOMPARE(gMessages.first().text,
                 QStringLiteral("Compactación non completada. Asegúrese de que la BD no está abierta. "));
        QVERIFY(!w.isVisible());
        QCOMPARE(gAno, QStringLiteral("2027"));
        QCOMPARE(LeerAno(), QStringLiteral("2027"));
        QVERIFY(gCn().isOpen());
        // In the new year the per-year tblAlumnos is empty, while tblNiveles keeps its three rows.
        QCOMPARE(SelectValue(QStringLiteral("SELECT count(*) FROM tblAlumnos")).toInt(), 0);
        QCOMPARE(SelectValue(QStringLiteral("SELECT count(*) FROM tblNiveles")).toInt(), 3);
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs every private slot, with init and
// cleanup around each one.
QTEST_MAIN(TestYears)
#include "tst_years.moc"
