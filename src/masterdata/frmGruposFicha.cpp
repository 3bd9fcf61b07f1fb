#include "masterdata/frmGruposFicha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

#include "ui/PictureButton.h"

frmGruposFicha::frmGruposFicha(QWidget *parent)
    : CatalogRecord(QStringLiteral("frmGruposFicha"), QStringLiteral("tblGrupos"), 50, 7572, parent)
{
    // Courses whose level is gone are not offered; with no course to offer
    // the group is stored with course 0.
    cmbCurso = addLookup(
        QStringLiteral("cmbCurso"), QStringLiteral("Curso"), QStringLiteral("IdCurso"),
        QStringLiteral("SELECT tblCursos.Id, IFNULL(tblCursos.Des, '') || ' ' || IFNULL(tblNiveles.Des, '') "
                       "FROM tblCursos INNER JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id ORDER BY tblCursos.Id"));
    chkTit = new QCheckBox(QStringLiteral("TUTORÍA"), fraDatos);
    chkTit->setObjectName(QStringLiteral("chkTit"));
    bind(
        QStringLiteral("Tit"), [this](const QVariant &v) { chkTit->setChecked(v.toInt() != 0); },
        [this]() -> QVariant { return chkTit->isChecked() ? 1 : 0; });
    // The course box and the flag share a row; txtDes spans it above.
    datos->removeWidget(txtDes);
    datos->addWidget(txtDes, 3, 0, 1, 2, Qt::AlignLeft);
    datos->addWidget(chkTit, 5, 1, Qt::AlignRight);
    // The flag comes after the buttons, so Enter from the course reaches "&Aceptar".
    finish({8220, 3528}, false, {txtDes, cmbCurso, cmdAceptar, cmdCancelar, txtId, chkTit});
}
