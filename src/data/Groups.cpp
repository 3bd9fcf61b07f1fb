/*
 * Builds the group list query around the shared label fragment and turns typed text into LIKE
 * patterns. ContainsPattern keeps the text's wildcards, while LiteralContainsPattern escapes them
 * with a backslash.
 */
#include "data/Groups.h"

QString ListaGruposSql()
{
    return QStringLiteral("SELECT tblGrupos.Id AS IdGrupo, ") + QLatin1String(kGroupLabelSql)
           + QStringLiteral(" AS Grupo FROM (tblGrupos LEFT JOIN tblCursos ON tblGrupos.IdCurso = tblCursos.Id)"
                            " LEFT JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id ORDER BY tblGrupos.Id");
}

ResultSet ListaGrupos()
{
    return Select(ListaGruposSql());
}

QString ContainsPattern(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

QString LiteralContainsPattern(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    // A backslash goes before each "%", "_" or "\", so "50%_a" becomes "50\%\_a" and the result is
    // "%50\%\_a%".
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}
