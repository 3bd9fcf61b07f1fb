#include "base/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include "base/FileWrite.h"

namespace {
QString &programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString DecodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Files copied from an older machine are in Windows-1252.
    QStringDecoder cp1252("windows-1252", QStringDecoder::Flag::Stateless);
    if (cp1252.isValid())
        return cp1252.decode(bytes);
    return QString::fromLatin1(bytes); // a Qt without ICU: at least the accents
}

QString ReadSettingsLine(const QString &fileName, int index)
{
    QFile file(QDir(ProgramFolder()).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = DecodeText(file.readAll());
    // CR LF, LF and CR all end a line.
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normal.split(QLatin1Char('\n'));
    if (index < 0 || index >= lines.size())
        return {};
    return lines.at(index);
}

namespace {
void setWhy(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

// Replaces a file with `bytes` through a temporary file renamed over it. The
// whole content must have reached the temporary file first: a write that
// fails only when a buffer is flushed does not stop commit() from renaming
// the short file in. Unbuffered, a write the system stops half-way comes
// back with the system's reason rather than Qt's empty one.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *why)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        setWhy(why, file.errorString());
        return false;
    }
    if (!WriteAll(file, bytes, why)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        setWhy(why, file.errorString());
        return false;
    }
    return true;
}

QString settingsPath(const QString &fileName)
{
    return QDir(ProgramFolder()).filePath(fileName);
}
} // namespace

bool WriteSettingsFile(const QString &fileName, const QStringList &lines, QString *why)
{
    QByteArray data;
    for (const QString &line : lines)
        data += line.toUtf8() + "\r\n";
    return replaceFile(settingsPath(fileName), data, why);
}

bool WriteSettingsFiles(const QList<QPair<QString, QStringList>> &files, SettingsFailure *failure)
{
    struct Before
    {
        QString name;
        bool existed;
        QByteArray bytes;
    };
    QList<Before> written;
    for (const auto &[name, lines] : files) {
        QFile old(settingsPath(name));
        Before before{name, old.exists(), {}};
        if (before.existed && old.open(QIODevice::ReadOnly))
            before.bytes = old.readAll();
        QString why;
        if (!WriteSettingsFile(name, lines, &why)) {
            // Put back what was already written, so no file changes alone;
            // what cannot be put back is named, as it now differs.
            QStringList changed;
            for (const Before &b : std::as_const(written)) {
                const QString path = settingsPath(b.name);
                const bool back = b.existed ? replaceFile(path, b.bytes, nullptr)
                                            : QFile::remove(path) || !QFileInfo::exists(path);
                if (!back)
                    changed << b.name;
            }
            if (failure)
                *failure = SettingsFailure{name, why, changed};
            return false;
        }
        written << before;
    }
    return true;
}

QString LeerRuta() { return ReadSettingsLine(QStringLiteral("ruta.ini")); }
QString LeerAno() { return ReadSettingsLine(QStringLiteral("ano.ini")); }
QString LeerColor() { return ReadSettingsLine(QStringLiteral("color.ini")); }
QString LeerColor2() { return ReadSettingsLine(QStringLiteral("color2.ini")); }

QString LeerImpresora(bool pdf)
{
    return ReadSettingsLine(QStringLiteral("imp.ini"), pdf ? 1 : 0);
}

QString ColorFileLine(qint64 colour)
{
    return colour >= 0 ? QStringLiteral(" %1").arg(colour) : QString::number(colour);
}

bool EscribirColor(const QString &fileName, qint64 colour, QString *why)
{
    return WriteSettingsFile(fileName, {ColorFileLine(colour)}, why);
}
