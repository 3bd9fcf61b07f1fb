#pragma once
// Shared query procedures on the shared connection. Table and field names
// are checked against the schema; every value is bound. A failing
// statement throws DbError, which reaches the caller.
#include <QString>
#include <QStringList>

// Description expressions the callers may pass besides a plain field name.
inline constexpr const char *kApeNom = "[Ape] & [Nom]";            // surnames and name, no separator
inline constexpr const char *kApeComaNom = "[Ape] & ', ' & [Nom]"; // "surnames, name"

// The largest key a row can take.
inline constexpr qint64 kMaxKey = 2147483647;

// Last key plus one, 1 for an empty table. When the last key is kMaxKey, the
// smallest unused positive key; none left throws DbError ("No queda ningún
// código libre..."). `series` must be empty.
int fNuevoCodigo(const QString &table, const QString &field, const QString &series = {});
// The description of the row with that key, or "NO ENCONTRADO".
QString fDescripcion(const QString &table, const QString &keyField, const QString &expression, int key);
// The key of the first row (in key order) whose description (a field or one
// of the expressions above) equals the text ignoring letter case, or 0.
int fCodigo(const QString &table, const QString &desField, const QString &keyField, const QString &description);
// Whether a row has that text in the field or expression (letter case
// ignored). excludeId leaves the row with that Id out (-1: none).
bool fExiste(const QString &table, const QString &expression, const QString &value, qint64 excludeId = -1);
// Deletes the rows whose field equals the whole number written in `value`.
void BorrarRegistros(const QString &table, const QString &field, const QString &value);
// The weight of the first matching row in key order, 0 when none.
float fValorTipoTarea(int tipo, int eval, int materia, int grupo);
// Rewrites Orden as 1, 2, 3 ... in its current order (ties by Id), in one
// transaction, or inside the caller's when one is open.
void Renumerar(const QString &table);
// task maximum × value / maximum × weight / 100, rounded half to even to 3 decimals;
// 0 for a maximum that is not above 0. Maximum and value are taken whole:
// a maximum beyond a byte (an older year's) must not wrap.
float fNotaPonderada(float peso, int maximo, int valor, double maximoTarea);
// The texts of `textField` in the order of `orderField` (CargarLista's rows).
// `condition` must be empty.
QStringList ListaTextos(const QString &table, const QString &orderField, const QString &textField,
                        const QString &condition = {});

// The SQL of a description expression (a field of the table or one of the
// constants above), written null-safely. Throws DbError for anything else.
QString ExpresionSql(const QString &table, const QString &expression);
