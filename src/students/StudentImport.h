#pragma once
// Students read from a text file: one student per line, three fields each
// closed by "#" (key, surnames, name); text after the third "#" is ignored
// and a field without its closing "#" is missing. The file comes from
// outside, so every line is checked: a line that cannot be stored is
// skipped, with its number and the reason, and the others are stored.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ImportLine
{
    std::optional<QString> key, ape, nom; // missing or empty fields are not set
};

// Cuts one line into its fields.
ImportLine CutImportLine(const QString &line);

// The file's lines: UTF-8 when all of it is valid UTF-8, otherwise
// Windows-1252; CR LF, LF and CR all end a line; a last line end does not
// start another line.
QStringList ImportFileLines(const QByteArray &bytes);

struct SkippedLine
{
    int number; // from 1
    QString reason;
};

struct ImportResult
{
    int added = 0;
    QList<SkippedLine> skipped;
};

// Appends the file's students to tblAlumnos in group `grupo`, in one
// transaction. Throws DbError on a database failure (nothing is stored then).
ImportResult ImportarAlumnos(const QByteArray &bytes, int grupo);

// The notice that lists the skipped lines ("Línea 3: ...").
QString SkippedLinesText(const QList<SkippedLine> &skipped);
