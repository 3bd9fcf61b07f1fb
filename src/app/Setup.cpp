/*
 * Prepares a program folder and a data folder for use: it reads ruta.ini and ano.ini or writes
 * them when missing, and writes default colour files when they are missing. It then copies the
 * shipped resource folders file by file, builds the print database from a bundled SQL script, and
 * creates the current year's database. Each step adds only what is absent, so running it over a
 * complete installation leaves existing files untouched. A failing settings write, copy or
 * database creation stops the sequence and sets error, and the steps already done stay done.
 */
#include "app/Setup.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "base/Settings.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Schema.h"

QString SchoolYearName(const QDate &date)
{
    // A year starts in month 9, so month 3 of year N belongs to the year that began in N-1, and
    // month 9 of year N belongs to the one beginning in N.
    const int first = date.month() >= 9 ? date.year() : date.year() - 1;
    // The second part keeps two zero-padded digits: first 2099 gives 2100 % 100 = 0, printed "00",
    // so the name is "2099-00".
    return QStringLiteral("%1-%2").arg(first).arg((first + 1) % 100, 2, 10, QLatin1Char('0'));
}

bool CopyMissingResources(const QString &resourceFolder, const QString &target, QString *error)
{
    // mkpath also succeeds when the folder is already there, so only a folder that cannot be made
    // fails here.
    if (!QDir().mkpath(target)) {
        if (error)
            *error = QStringLiteral("No se puede crear %1").arg(target);
        return false;
    }
    // Only regular files are visited, recursively; the target's subfolders are rebuilt from each
    // file's path relative to resourceFolder.
    QDirIterator it(resourceFolder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(resourceFolder).relativeFilePath(source);
        const QString dest = QDir(target).filePath(relative);
        // An existing destination file keeps its content, even if it differs from the shipped one.
        if (QFileInfo::exists(dest))
            continue;
        // The iterator yields no folders, so each file's parent folder is created before it is
        // copied.
        QDir().mkpath(QFileInfo(dest).absolutePath());
        if (!QFile::copy(source, dest)) {
            if (error)
                *error = QStringLiteral("No se puede copiar %1").arg(dest);
            return false;
        }
        // Owner gets read and write, group and others read, so a file copied from a read-only
        // source can still be edited later.
        QFile::setPermissions(dest, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return true;
}

namespace {
// The printed student record's work database, created from the shipped script.
bool createPrintDatabase(const QString &path, QString *error)
{
    QFile script(QStringLiteral(":/impresion.sql"));
    // An existing database is left alone, and without a bundled script there is nothing to build;
    // both count as success.
    if (QFileInfo::exists(path) || !script.exists())
        return true;
    if (!script.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("No se puede leer el esquema de impresión");
        return false;
    }
    return CreateDatabaseFromScript(path, QString::fromUtf8(script.readAll()), error);
}
} // namespace

bool PrepareInstallation(const QString &programFolder, const QString &dataFolder, QString *error)
{
    // The existence checks below look for the settings files in programFolder.
    SetProgramFolder(programFolder);
    QDir().mkpath(programFolder);

    QString why;
    // The stored value is used only when ruta.ini exists; otherwise it is replaced by the absolute
    // dataFolder, which is then written.
    QString ruta = LeerRuta();
    if (!QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("ruta.ini")))) {
        ruta = QDir(dataFolder).absolutePath();
        if (!WriteSettingsFile(QStringLiteral("ruta.ini"), {QDir::toNativeSeparators(ruta)}, &why)) {
            if (error)
                *error = QStringLiteral("No se puede escribir ruta.ini: ") + why;
            return false;
        }
    }
    // Reached when ruta.ini exists but holds no folder.
    if (ruta.isEmpty()) {
        if (error)
            *error = QStringLiteral("ruta.ini no indica la carpeta de datos");
        return false;
    }
    QString ano = LeerAno();
    if (!QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("ano.ini")))) {
        ano = SchoolYearName(QDate::currentDate());
        if (!WriteSettingsFile(QStringLiteral("ano.ini"), {ano}, &why)) {
            if (error)
                *error = QStringLiteral("No se puede escribir ano.ini: ") + why;
            return false;
        }
    }
    // Failures to write the colour files are not checked.
    if (!QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("color.ini"))))
        EscribirColor(QStringLiteral("color.ini"), kDefaultColor);
    if (!QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("color2.ini"))))
        EscribirColor(QStringLiteral("color2.ini"), kDefaultColor2);

    // Informes and Ico go under the data folder, while Impresion goes under the program folder.
    if (!CopyMissingResources(QStringLiteral(":/Informes"), QDir(ruta).filePath(QStringLiteral("Informes")), error))
        return false;
    if (!CopyMissingResources(QStringLiteral(":/Ico"), QDir(ruta).filePath(QStringLiteral("Ico")), error))
        return false;
    const QString impresion = QDir(programFolder).filePath(QStringLiteral("Impresion"));
    if (!CopyMissingResources(QStringLiteral(":/Impresion"), impresion, error))
        return false;
    if (!createPrintDatabase(QDir(impresion).filePath(QStringLiteral("Impresion.mdb")), error))
        return false;

    // An ano.ini that exists but is empty skips the year database without an error.
    if (!ano.isEmpty()) {
        const QString yearDb = RutaBD(ruta, ano);
        if (!QFileInfo::exists(yearDb)) {
            QDir().mkpath(QFileInfo(yearDb).absolutePath());
            if (!CreateYearDatabase(yearDb, error))
                return false;
        }
    }
    return true;
}
