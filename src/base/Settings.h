#pragma once
// The five settings files of the program's folder: ruta.ini, ano.ini,
// color.ini, color2.ini and imp.ini. Only their first lines (imp.ini: two)
// are read; a missing file, or a missing line, reads as empty.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The folder holding the settings files and the Impresion folder: the
// executable's folder unless a test or the set-up tool points it elsewhere.
QString ProgramFolder();
void SetProgramFolder(const QString &folder);

// Line `index` (from 0) of a settings file of the program's folder, without
// its line end; empty when the file or the line is missing. A file that is
// all valid UTF-8 is read as UTF-8, otherwise as Windows-1252.
QString ReadSettingsLine(const QString &fileName, int index = 0);

// Writes lines to a settings file of the program's folder: UTF-8, each line
// ended by CR LF, replacing the file atomically. False when it can't, with
// the system's reason in *why ("File too large", "Permission denied"); a new
// content that cannot be written in full (a full disk) leaves the old file.
bool WriteSettingsFile(const QString &fileName, const QStringList &lines, QString *why = nullptr);

// Why WriteSettingsFiles stopped.
struct SettingsFailure
{
    QString file;        // the file that could not be written
    QString why;         // the system's reason
    QStringList changed; // files written before it that kept the new content
};

// Writes several settings files, all or none: when one cannot be written,
// those already written get their former content back (or go, when they did
// not exist). *failure names the file that failed, why, and any file that
// could not be put back (a full disk may refuse the old content too).
bool WriteSettingsFiles(const QList<QPair<QString, QStringList>> &files, SettingsFailure *failure = nullptr);

// Decodes bytes from a text file: UTF-8 when valid, otherwise Windows-1252.
QString DecodeText(const QByteArray &bytes);

QString LeerRuta();
QString LeerAno();
QString LeerColor();
QString LeerColor2();
// false: line 1 (reports printer); true: line 2 (PDF printer).
QString LeerImpresora(bool pdf);

// Writes a colour settings file as the colours window does: a blank before a
// positive number, then CR LF.
bool EscribirColor(const QString &fileName, qint64 colour, QString *why = nullptr);
// The line EscribirColor writes for a colour.
QString ColorFileLine(qint64 colour);
