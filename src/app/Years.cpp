/*
 * Handles school years as subfolders of the data folder gRuta, each holding Xestion.mdb, with
 * ano.ini naming the open one. Switching and creating both end the same way: they rewrite ano.ini,
 * close the shared connection and reopen it. If the reopen fails, they write the previous year
 * back and reopen that. Creating builds the new year in a staging folder copied from the current
 * year, empties and checks it there, and then puts it in place with one rename before compacting
 * it. Compaction writes a vacuumed copy beside the database, checks it, copies it back into the
 * live file and reopens the connection in every case.
 */
#include "app/Years.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

#include "base/Globals.h"
#include "app/SafeFiles.h"
#include "base/Settings.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Schema.h"

namespace {
const QString kDatabaseFile = QStringLiteral("Xestion.mdb");
const QString kCompactedFile = QStringLiteral("XestionC.mdb");
const QString kYearFile = QStringLiteral("ano.ini");
// frmAno's text box uses the same limit through setMaxLength(10).
constexpr int kMaxYearName = 10;

// Puts ano.ini back to the year that was open and reopens it, after a
// change of year that could not be completed.
void reopenYear(const QString &previous)
{
    // The return values of both calls are ignored; the caller reports the failure that led here.
    WriteSettingsFile(kYearFile, {previous});
    AbrirConexion();
}

// Empties the per-year tables of a copied database on a connection of its
// own, all in one transaction, and checks that they are empty.
bool emptyPerYearTables(const QString &path, QString *error)
{
    // A DbError thrown inside the lambda is the way every failure here is signalled.
    return WithDatabase(path, OpenMode::ReadWrite, error, [](const QSqlDatabase &db) {
        Transaction transaction(db);
        for (const QString &table : PerYearTables()) {
            RequireSchemaField(table);
            Execute(QStringLiteral("DELETE FROM ") + table, {}, db);
        }
        transaction.commit();
        // The counts are read after the commit, so a table that still has rows becomes a DbError
        // naming that table.
        for (const QString &table : PerYearTables())
            if (SelectValue(QStringLiteral("SELECT count(*) FROM ") + table, {}, db).toInt() != 0)
                throw DbError(QStringLiteral("No se pudo vaciar %1").arg(table));
    });
}
} // namespace

QString StagingFolderName()
{
    return QStringLiteral(".preparando-curso-nuevo");
}

QStringList ListYears(const QString &dataFolder)
{
    QStringList years;
    const QDir data(dataFolder);
    // An empty or missing data folder gives an empty list.
    if (dataFolder.isEmpty() || !data.exists())
        return years;
    // Hidden folders are included, so a year whose name starts with a dot is listed; the staging
    // folder is therefore excluded by name.
    const QFileInfoList folders = data.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &folder : folders) {
        if (folder.fileName() == StagingFolderName())
            continue;
        // isFile rejects a folder that happens to be called Xestion.mdb.
        if (QFileInfo(QDir(folder.filePath()).filePath(kDatabaseFile)).isFile())
            years << folder.fileName();
    }
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names equal under the case-insensitive Spanish collator fall back to plain comparison, so
    // "A" and "a" always come out in the same order, "A" first.
    std::sort(years.begin(), years.end(), [&](const QString &a, const QString &b) {
        const int c = collator.compare(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return years;
}

QString YearNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("Ponga un curso");
    // The limit counts UTF-16 characters.
    if (name.size() > kMaxYearName)
        return QStringLiteral("El nombre del curso no puede tener más de %1 caracteres").arg(kMaxYearName);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("El nombre del curso no puede ser \".\" ni \"..\"");
    // These are the characters Windows does not allow in file names.
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name) {
        if (forbidden.contains(c))
            return QStringLiteral("El nombre del curso no puede contener ninguno de estos caracteres: / \\ : * ? \" < > |");
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("El nombre del curso no puede contener caracteres de control");
    }
    const QChar last = name.back();
    // Windows drops a trailing space or dot from folder names, so "2025-26." would not be kept as
    // typed.
    if (last.isSpace() || last == QLatin1Char('.'))
        return QStringLiteral("El nombre del curso no puede terminar en un espacio ni en un punto");
    return {};
}

YearResult SwitchYear(const QString &name)
{
    const QString folder = QDir(gRuta).filePath(name);
    if (name.isEmpty() || !QFileInfo(folder).isDir())
        return YearResult{YearStatus::Missing};
    QString why;
    // The database is checked before anything is written, so a Missing or NotYear result changes
    // nothing.
    if (!IsYearDatabase(RutaBD(gRuta, name), &why))
        return YearResult{YearStatus::NotYear, why};

    // Makes the program folder the working folder before ano.ini is read and written.
    QDir::setCurrent(ProgramFolder());
    // Kept so that reopenYear can restore it if the new year will not open.
    const QString previous = LeerAno();
    if (!WriteSettingsFile(kYearFile, {name}, &why))
        return YearResult{YearStatus::Failed, QStringLiteral("No se puede escribir %1: %2").arg(kYearFile, why)};
    CerrarConexion();
    if (!AbrirConexion(&why)) {
        reopenYear(previous);
        return YearResult{YearStatus::Failed, why};
    }
    return YearResult{YearStatus::Done};
}

YearResult CreateYear(const QString &name)
{
    // Checked before YearNameProblem, which would also reject it, so that it gets its own status.
    if (name.isEmpty())
        return YearResult{YearStatus::EmptyName};
    if (const QString problem = YearNameProblem(name); !problem.isEmpty())
        return YearResult{YearStatus::BadName, problem};
    const QString target = QDir(gRuta).filePath(name);
    const QFileInfo targetInfo(target);
    // isSymLink catches a dangling link, for which exists() is false.
    if (targetInfo.exists() || targetInfo.isSymLink())
        return YearResult{YearStatus::Exists};

    // Everything up to the rename happens in a folder no one looks at, so a
    // failure leaves the data folder as it was.
    const QString staging = QDir(gRuta).filePath(StagingFolderName());
    // Removes any staging folder left by an earlier attempt; if it cannot be removed, nothing else
    // is tried.
    if (!RemovePath(staging))
        return YearResult{YearStatus::Failed,
                      QStringLiteral("No se puede borrar la carpeta %1").arg(QDir::toNativeSeparators(staging))};
    QString why;
    // Every failure before the rename goes through fail, which removes the staging folder.
    auto fail = [&](const QString &reason) {
        RemovePath(staging);
        return YearResult{YearStatus::Failed, reason};
    };
    // The whole folder of the current year gAno is copied, not only its database.
    if (!CopyFolder(QDir(gRuta).filePath(gAno), staging, &why))
        return fail(why);
    const QString stagedDatabase = QDir(staging).filePath(kDatabaseFile);
    if (!emptyPerYearTables(stagedDatabase, &why))
        return fail(why);
    if (!CheckYearDatabase(stagedDatabase, false, &why))
        return fail(why);
    // Checked again just before the rename, because the target may have appeared while the copy
    // was being prepared.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return fail(QStringLiteral("Este curso ya está creado"));
    if (!QDir().rename(staging, target))
        return fail(QStringLiteral("No se puede crear la carpeta %1").arg(QDir::toNativeSeparators(target)));

    // The new year is in place; what fails from here on leaves it there and
    // the current year open.
    const QString made = QStringLiteral("La carpeta del curso está creada, pero no se ha podido abrir: ");
    const QString previous = LeerAno();
    if (!WriteSettingsFile(kYearFile, {name}, &why))
        return YearResult{YearStatus::Failed, made + QStringLiteral("no se puede escribir %1: %2").arg(kYearFile, why)};
    CerrarConexion();
    if (!AbrirConexion(&why)) {
        reopenYear(previous);
        return YearResult{YearStatus::Failed, made + why};
    }
    // CompactarBD works on gRutaBD, so it runs only after the reopen on the new year.
    if (!CompactarBD(&why))
        return YearResult{YearStatus::CompactFailed, why};
    return YearResult{YearStatus::Done};
}

bool CompactarBD(QString *error)
{
    // Taken as a copy, since the connection is closed and reopened below.
    const QString database = gRutaBD;
    const QString compacted = QDir(QFileInfo(database).absolutePath()).filePath(kCompactedFile);
    QString why;
    // The lambda only collects a reason; whichever way it ends, the connection is closed and
    // reopened after it.
    const bool ok = [&] {
        // The copy left by the previous compaction goes, with any journal
        // of it: the new copy is written from scratch.
        if (!RemoveFile(compacted) || !RemoveFile(JournalOf(compacted))) {
            why = QStringLiteral("No se puede borrar %1").arg(QDir::toNativeSeparators(compacted));
            return false;
        }
        // A closed connection is opened first, because the VACUUM runs on gCn.
        if (!gCn().isOpen() && !AbrirConexion(&why))
            return false;
        try {
            // SQLite's VACUUM INTO writes a compacted copy to a new file, which is why the
            // previous copy was removed above.
            Execute(QStringLiteral("VACUUM INTO ?"), {compacted});
        } catch (const DbError &e) {
            why = e.message();
            // A partly written copy is removed.
            RemoveFile(compacted);
            return false;
        }
        if (!CheckYearDatabase(compacted, true, &why))
            return false;
        // Written into the year's own file through SQLite, never renamed
        // over it: another program that has the year open keeps a sound file.
        CerrarConexion();
        return CopyDatabaseInto(compacted, database, &why);
    }();
    CerrarConexion();
    QString openWhy;
    const bool open = AbrirConexion(&openWhy);
    // When both the compaction and the reopen fail, only the compaction's reason is returned.
    if (!ok) {
        if (error)
            *error = why;
        return false;
    }
    if (!open) {
        if (error)
            *error = openWhy;
        return false;
    }
    return true;
}
