#include "base/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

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
// Replaces a file with `bytes` through a temporary file renamed over it. The
// whole content must have reached the temporary file first: QSaveFile's
// write() only fills a buffer, and a write that fails when commit() flushes
// it (a full disk) does not stop commit() from renaming the short file in.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
} // namespace

bool WriteSettingsFile(const QString &fileName, const QStringList &lines)
{
    QByteArray data;
    for (const QString &line : lines)
        data += line.toUtf8() + "\r\n";
    return replaceFile(QDir(ProgramFolder()).filePath(fileName), data);
}

bool WriteSettingsFiles(const QList<QPair<QString, QStringList>> &files, QString *failed)
{
    struct Before
    {
        QString name;
        bool existed;
        QByteArray bytes;
    };
    QList<Before> written;
    for (const auto &[name, lines] : files) {
        const QString path = QDir(ProgramFolder()).filePath(name);
        QFile old(path);
        Before before{name, old.exists(), {}};
        if (before.existed && old.open(QIODevice::ReadOnly))
            before.bytes = old.readAll();
        if (!WriteSettingsFile(name, lines)) {
            if (failed)
                *failed = name;
            // Put back what was already written, so no file changes alone.
            for (const Before &b : std::as_const(written)) {
                const QString p = QDir(ProgramFolder()).filePath(b.name);
                if (!b.existed) {
                    QFile::remove(p);
                    continue;
                }
                replaceFile(p, b.bytes);
            }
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

bool EscribirColor(const QString &fileName, qint64 colour)
{
    return WriteSettingsFile(fileName, {ColorFileLine(colour)});
}
