/*
 * Adds a remarks box bound to the Obs column below the description. In this catalog the
 * description takes 80 characters.
 */
#include "masterdata/frmMateriasFicha.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/MemoBox.h"
#include "ui/PictureButton.h"

frmMateriasFicha::frmMateriasFicha(QWidget *parent)
    : CatalogRecord(QStringLiteral("frmMateriasFicha"), QStringLiteral("tblMaterias"), 80, 7572, parent)
{
    txtObs = new MemoBox(QStringLiteral("txtObs"), 250, fraDatos);
    txtObs->setFixedSize(Twips(7572), Twips(732));
    bindText(QStringLiteral("Obs"), txtObs);
    datos->addWidget(new QLabel(QStringLiteral("Observaciones"), fraDatos), 4, 0, Qt::AlignLeft);
    datos->addWidget(txtObs, 5, 0, Qt::AlignLeft);
    finish({8172, 4080}, true, {txtDes, txtObs, cmdAceptar, cmdCancelar, txtId});
}
