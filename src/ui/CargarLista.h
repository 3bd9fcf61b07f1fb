#pragma once
#include <QString>
class QComboBox;

// Adds the texts of `textField` in the order of `orderField` to the combo
// (not cleared first). `condition` must be empty. Throws DbError.
void CargarLista(const QString &table, const QString &orderField, const QString &textField, QComboBox *combo,
                 const QString &condition = {});
