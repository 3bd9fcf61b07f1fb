#include "masterdata/frmCursosFicha.h"

#include <QComboBox>
#include <QLineEdit>

#include "ui/PictureButton.h"

frmCursosFicha::frmCursosFicha(QWidget *parent)
    : CatalogRecord(QStringLiteral("frmCursosFicha"), QStringLiteral("tblCursos"), 50, 7572, parent)
{
    // With no level to offer the course is stored with level 0.
    cmbNivel = addLookup(QStringLiteral("cmbNivel"), QStringLiteral("Nivel"), QStringLiteral("IdNivel"),
                         QStringLiteral("SELECT Id, IFNULL(Des, '') FROM tblNiveles ORDER BY Id"));
    finish({8220, 3528}, true, {txtDes, cmbNivel, cmdAceptar, cmdCancelar, txtId});
}
