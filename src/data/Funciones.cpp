/*
 * Builds SQL from table and field names that RequireSchemaField or ExpresionSql have accepted,
 * binds every value, and runs it on the shared connection through Select, SelectValue and Execute.
 * ExpresionSql maps the two surname-and-name expressions onto SQLite concatenation and lets
 * nothing else through but a schema field. fDescripcion, fCodigo and fExiste look rows up through
 * it, the last two comparing with COLLATE NOCASEU. fNuevoCodigo and Renumerar maintain keys and
 * Orden values, Renumerar inside a Savepoint so that it joins an open transaction. fNotaPonderada
 * is plain arithmetic rounded with RoundHalfEven.
 */
#include "data/Funciones.h"

#include <algorithm>
#include <cmath>

#include "data/Database.h"
#include "data/Numbers.h"
#include "data/Schema.h"

QString ExpresionSql(const QString &table, const QString &expression)
{
    // These expressions are accepted only on tables that have an Ape field. IFNULL keeps a NULL
    // part from turning the whole text NULL: Ape 'Pérez' with Nom NULL gives 'Pérez, '.
    if (expression == QLatin1String(kApeNom) && IsSchemaField(table, QStringLiteral("Ape")))
        return QStringLiteral("(IFNULL(Ape,'') || IFNULL(Nom,''))");
    if (expression == QLatin1String(kApeComaNom) && IsSchemaField(table, QStringLiteral("Ape")))
        return QStringLiteral("(IFNULL(Ape,'') || ', ' || IFNULL(Nom,''))");
    // Anything else must be a plain schema field name, so no free SQL text reaches the query.
    RequireSchemaField(table, expression);
    return expression;
}

int fNuevoCodigo(const QString &table, const QString &field, const QString &series)
{
    RequireSchemaField(table, field);
    // A series is refused with an error rather than ignored.
    if (!series.isEmpty())
        throw DbError(QStringLiteral("Serie no permitida"));
    // Table and field are formatted into the SQL, not bound, which is why the field was checked
    // against the schema first.
    const QVariant last = SelectValue(QStringLiteral("SELECT MAX(%1) FROM %2").arg(field, table));
    if (!last.isValid() || last.isNull())
        return 1;
    // A maximum of zero or below still gives 1: MAX -5 gives max(-5, 0) + 1 = 1, while MAX 41
    // gives 42.
    if (last.toLongLong() < kMaxKey)
        return int(std::max<qint64>(last.toLongLong(), 0) + 1);
    // The last key is the largest a key can be: the smallest free positive
    // key instead, so a new row never wraps to a negative key.
    const QVariant free = SelectValue(
        QStringLiteral("SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM %2 WHERE %1 = 1) THEN 1 ELSE "
                       "(SELECT MIN(a.%1) + 1 FROM %2 a WHERE a.%1 >= 1 AND a.%1 < ? "
                       "AND NOT EXISTS (SELECT 1 FROM %2 b WHERE b.%1 = a.%1 + 1)) END")
            .arg(field, table),
        {kMaxKey});
    // The query gives 1 when key 1 is unused, otherwise the first gap after a used key: keys 1, 2,
    // 3, 7 and kMaxKey give 4. NULL means every key from 1 to kMaxKey is taken.
    if (!free.isValid() || free.isNull())
        throw DbError(QStringLiteral("No queda ningún código libre en %1").arg(table));
    return free.toInt();
}

QString fDescripcion(const QString &table, const QString &keyField, const QString &expression, int key)
{
    RequireSchemaField(table, keyField);
    const QString expr = ExpresionSql(table, expression);
    // With fixed aliases, column 1 is the description whatever the expression is; a NULL
    // description comes back as an empty string.
    const ResultSet rs = Select(QStringLiteral("SELECT %1 AS Codigo, %2 AS Descripcion FROM %3 WHERE %1 = ?")
                                    .arg(keyField, expr, table),
                                {key});
    if (rs.isEmpty())
        return QStringLiteral("NO ENCONTRADO");
    return rs.value(0, 1).toString();
}

int fCodigo(const QString &table, const QString &desField, const QString &keyField, const QString &description)
{
    RequireSchemaField(table, keyField);
    const QString expr = ExpresionSql(table, desField);
    // COLLATE NOCASEU lets 'garcía' find 'García'. Ordering by key with LIMIT 1 picks the lowest
    // key when several rows match.
    const QVariant v = SelectValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASEU ORDER BY %1 LIMIT 1")
                                       .arg(keyField, table, expr),
                                   {description});
    // 0 stands for "no match", so a row whose key is 0 cannot be told apart from none.
    return v.isValid() ? v.toInt() : 0;
}

bool fExiste(const QString &table, const QString &expression, const QString &value, qint64 excludeId)
{
    const QString expr = ExpresionSql(table, expression);
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? COLLATE NOCASEU").arg(table, expr);
    QVariantList values{value};
    // Leaves one row out, so an edit can check a text against every row but its own; only then
    // must the table have an Id field.
    if (excludeId >= 0) {
        RequireSchemaField(table, QStringLiteral("Id"));
        sql += QStringLiteral(" AND Id <> ?");
        values << excludeId;
    }
    // Only whether a row came back matters, not its value.
    return SelectValue(sql + QStringLiteral(" LIMIT 1"), values).isValid();
}

void BorrarRegistros(const QString &table, const QString &field, const QString &value)
{
    RequireSchemaField(table, field);
    bool ok = false;
    // The text must be a whole number, with spaces around it allowed: ' 12 ' deletes key 12, while
    // '12a' throws before anything is deleted.
    const qint64 key = value.trimmed().toLongLong(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Valor no numérico: %1").arg(value));
    Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, field), {key});
}

float fValorTipoTarea(int tipo, int eval, int materia, int grupo)
{
    // Several rows may share one combination; the one with the lowest Id wins.
    const QVariant v = SelectValue(QStringLiteral("SELECT Valor FROM tblTareasTiposValor WHERE IdTareaTip = ? "
                                                  "AND IdEval = ? AND IdMat = ? AND IdGrupo = ? ORDER BY Id LIMIT 1"),
                                   {tipo, eval, materia, grupo});
    // No row gives 0; the stored double is narrowed to float.
    return v.isValid() ? float(v.toDouble()) : 0.0f;
}

void Renumerar(const QString &table)
{
    RequireSchemaField(table, QStringLiteral("Orden"));
    // All Ids are read before any update, so the rows being rewritten are not also being walked.
    const ResultSet rs = Select(QStringLiteral("SELECT Id FROM %1 ORDER BY Orden, Id").arg(table));
    if (rs.isEmpty())
        return;
    // Joins a deletion's transaction when one is open.
    Savepoint sp;
    // Each row gets its position. Orden 10, 4, 4 on Ids 1, 2, 3 becomes Id 2 → 1, Id 3 → 2, Id 1 →
    // 3.
    for (int i = 0; i < rs.size(); ++i)
        Execute(QStringLiteral("UPDATE %1 SET Orden = ? WHERE Id = ?").arg(table), {i + 1, rs.value(i, 0)});
    // A failing update throws before this line, and the Savepoint's destructor then undoes the
    // partial renumbering.
    sp.release();
}

float fNotaPonderada(float peso, int maximo, int valor, double maximoTarea)
{
    // A maximum of zero or less returns 0 instead of dividing by zero.
    if (maximo <= 0)
        return 0.0f;
    // Computed in double throughout. For example, valor 7, maximo 10, peso 50 and maximoTarea 10
    // give 0.7 × 0.5 = 0.35, then × 10 = 3.5.
    const double r = (double(valor) / double(maximo)) * (double(peso) / 100.0);
    const double p = maximoTarea * r;
    return float(RoundHalfEven(p, 3));
}

QStringList ListaTextos(const QString &table, const QString &orderField, const QString &textField,
                        const QString &condition)
{
    RequireSchemaField(table, orderField);
    RequireSchemaField(table, textField);
    // A filter is refused with an error rather than ignored.
    if (!condition.isEmpty())
        throw DbError(QStringLiteral("Condición no permitida"));
    // Only column 1, the text, is kept; the order field serves only to sort.
    const ResultSet rs = Select(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(orderField, textField, table));
    QStringList out;
    for (const QVariantList &row : rs.rows)
        out << row.at(1).toString();
    return out;
}
