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
    // Files copied from an older machine are in Windows-1252. Qt 6.4 has no
    // decoder for it without ICU names, so map the bytes ourselves.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0)
            out.append(QChar(high[b - 0x80]));
        else
            out.append(QChar(b));
    }
    return out;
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

bool WriteSettingsFile(const QString &fileName, const QStringList &lines)
{
    QSaveFile file(QDir(ProgramFolder()).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (const QString &line : lines)
        data += line.toUtf8() + "\r\n";
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}

QString LeerRuta() { return ReadSettingsLine(QStringLiteral("ruta.ini")); }
QString LeerAno() { return ReadSettingsLine(QStringLiteral("ano.ini")); }
QString LeerColor() { return ReadSettingsLine(QStringLiteral("color.ini")); }
QString LeerColor2() { return ReadSettingsLine(QStringLiteral("color2.ini")); }

QString LeerImpresora(bool pdf)
{
    return ReadSettingsLine(QStringLiteral("imp.ini"), pdf ? 1 : 0);
}

bool EscribirColor(const QString &fileName, qint64 colour)
{
    const QString text = colour >= 0 ? QStringLiteral(" %1").arg(colour) : QString::number(colour);
    return WriteSettingsFile(fileName, {text});
}
