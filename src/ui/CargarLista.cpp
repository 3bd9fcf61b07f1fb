/*
 * Fills a combo from a table's text column through ListaTextos, appending to any items already
 * there.
 */
#include "ui/CargarLista.h"

#include <QComboBox>

#include "data/Funciones.h"

void CargarLista(const QString &table, const QString &orderField, const QString &textField, QComboBox *combo,
                 const QString &condition)
{
    combo->addItems(ListaTextos(table, orderField, textField, condition));
}
