/*
 * The base catalog record for tblNiveles with nothing added, and not centred on the screen.
 */
#include "masterdata/frmNivelesFicha.h"

#include <QLineEdit>

#include "ui/PictureButton.h"

frmNivelesFicha::frmNivelesFicha(QWidget *parent)
    : CatalogRecord(QStringLiteral("frmNivelesFicha"), QStringLiteral("tblNiveles"), 50, 7572, parent)
{
    finish({8220, 3000}, false, {txtDes, cmdAceptar, cmdCancelar, txtId});
}
