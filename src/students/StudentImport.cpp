/*
 * Reads student lines from a file's bytes and inserts them into tblAlumnos. ImportFileLines
 * decodes the bytes and splits them into lines, CutImportLine splits one line at '#', and
 * ImportarAlumnos checks each line's key and field lengths. Bad lines are skipped with a reason,
 * and the rest are inserted inside one transaction. A key that already exists in tblAlumnos, or
 * one added earlier from the same file, is refused. SkippedLinesText turns the skipped list into a
 * notice.
 */
#include "students/StudentImport.h"

#include <QSet>

#include "base/Settings.h"
#include "data/Database.h"
#include "students/frmAlumnosFicha.h"

ImportLine CutImportLine(const QString &line)
{
    const QStringList parts = line.split(QLatin1Char('#'));
    // n "#" give n + 1 parts; field i exists when its closing "#" does.
    auto field = [&](int i) -> std::optional<QString> {
        // For example, "12#X#Y" splits into three parts, so field 2 has no closing '#' and is
        // missing. "12##Y#" gives key 12, no surnames (the part is empty) and the name Y.
        if (parts.size() <= i + 1 || parts.at(i).isEmpty())
            return std::nullopt;
        return parts.at(i);
    };
    return {field(0), field(1), field(2)};
}

QStringList ImportFileLines(const QByteArray &bytes)
{
    QString text = DecodeText(bytes);
    // CR LF is replaced before lone CRs, so a CR LF pair becomes one line end and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Empty text gives no lines, whereas splitting it would give one empty line.
    if (text.isEmpty())
        return {};
    // Only one trailing line end is dropped, so "a\n\n" gives "a" and an empty line, which
    // ImportarAlumnos then skips as empty.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

namespace {
// A key is decimal digits only, within 1 .. 2147483647.
std::optional<int> parseKey(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    QString digits = text;
    // Leading zeros are removed so that "000000000042" passes the length check. At least one digit
    // is kept, so "000" becomes "0" and is then refused as below 1.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    // More than 10 digits can't be within range, and this check also keeps toLongLong from
    // overflowing.
    if (digits.size() > 10)
        return std::nullopt;
    const qint64 value = digits.toLongLong();
    if (value < 1 || value > 2147483647LL)
        return std::nullopt;
    return int(value);
}
} // namespace

ImportResult ImportarAlumnos(const QByteArray &bytes, int grupo)
{
    const QStringList lines = ImportFileLines(bytes);
    ImportResult result;
    Transaction tx;
    QSet<int> used;
    for (const QVariantList &r : Select(QStringLiteral("SELECT Id FROM tblAlumnos")).rows)
        used.insert(r.at(0).toInt());
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        auto skip = [&](const QString &reason) { result.skipped.append({i + 1, reason}); };
        if (line.trimmed().isEmpty()) {
            skip(QStringLiteral("línea vacía"));
            continue;
        }
        const ImportLine f = CutImportLine(line);
        if (!f.key) {
            skip(QStringLiteral("falta la clave"));
            continue;
        }
        const std::optional<int> key = parseKey(*f.key);
        if (!key) {
            skip(QStringLiteral("la clave «%1» no es un número entre 1 y 2147483647").arg(*f.key));
            continue;
        }
        if (used.contains(*key)) {
            skip(QStringLiteral("la clave %1 ya existe").arg(*key));
            continue;
        }
        if (f.ape && f.ape->size() > frmAlumnosFicha::kMaxApe) {
            skip(QStringLiteral("los apellidos pasan de %1 caracteres").arg(frmAlumnosFicha::kMaxApe));
            continue;
        }
        if (f.nom && f.nom->size() > frmAlumnosFicha::kMaxNom) {
            skip(QStringLiteral("el nombre pasa de %1 caracteres").arg(frmAlumnosFicha::kMaxNom));
            continue;
        }
        const QVariant nullText(QMetaType(QMetaType::QString));
        Execute(QStringLiteral("INSERT INTO tblAlumnos (Id, Ape, Nom, Grupo) VALUES (?, ?, ?, ?)"),
                {*key, f.ape ? QVariant(*f.ape) : nullText, f.nom ? QVariant(*f.nom) : nullText, grupo});
        // The key is added at once, so a later line in the same file with this key is skipped.
        used.insert(*key);
        ++result.added;
    }
    tx.commit();
    return result;
}

QString SkippedLinesText(const QList<SkippedLine> &skipped)
{
    // A message box must fit on the screen: the first lines, then a count.
    constexpr int kShown = 25;
    QStringList out;
    out << (skipped.size() == 1 ? QStringLiteral("No se importó 1 línea:")
                                : QStringLiteral("No se importaron %1 líneas:").arg(skipped.size()));
    for (int i = 0; i < skipped.size() && i < kShown; ++i)
        out << QStringLiteral("Línea %1: %2").arg(skipped.at(i).number).arg(skipped.at(i).reason);
    // For example, 30 skipped lines show the first 25 and then "... y 5 más".
    if (skipped.size() > kShown)
        out << QStringLiteral("... y %1 más").arg(skipped.size() - kShown);
    return out.join(QStringLiteral("\r\n"));
}
