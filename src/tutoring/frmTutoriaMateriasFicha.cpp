/*
 * Adds code, teacher and remarks fields to the generic catalog record for tblTutoriaMaterias,
 * binds each field to its column and rearranges the record's grid so the code sits beside the key.
 * ComprobaDatos adds the code check after the base description check.
 */
#include "tutoring/frmTutoriaMateriasFicha.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/MemoBox.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmTutoriaMateriasFicha::frmTutoriaMateriasFicha(QWidget *parent)
    : CatalogRecord(QStringLiteral("frmTutoriaMateriasFicha"), QStringLiteral("tblTutoriaMaterias"), 100, 7572, parent)
{
    setWindowTitle(QStringLiteral("Ficha de Materia"));
    lblId->setText(QStringLiteral("Id"));
    txtCod = new QLineEdit(fraDatos);
    txtCod->setObjectName(QStringLiteral("txtCod"));
    // The code takes at most 10 characters and the teacher at most 100.
    txtCod->setMaxLength(10);
    txtCod->setFixedWidth(Twips(1572));
    txtProf = new QLineEdit(fraDatos);
    txtProf->setObjectName(QStringLiteral("txtProf"));
    txtProf->setMaxLength(100);
    txtProf->setFixedWidth(Twips(7572));
    txtObs = new MemoBox(QStringLiteral("txtObs"), 255, fraDatos);
    txtObs->setFixedSize(Twips(7572), Twips(732));

    bindText(QStringLiteral("Cod"), txtCod);
    bindText(QStringLiteral("Prof"), txtProf);
    bindText(QStringLiteral("Obs"), txtObs);

    // The code stands beside the key, above the description.
    auto *cod = new QLabel(QStringLiteral("Código"), fraDatos);
    datos->addWidget(cod, 0, 1, Qt::AlignLeft);
    datos->addWidget(txtCod, 1, 1, Qt::AlignLeft);
    // The description is taken out and added back at row 3, spanning three columns, so it sits
    // below the code.
    datos->removeWidget(txtDes);
    datos->addWidget(txtDes, 3, 0, 1, 3, Qt::AlignLeft);
    datos->addWidget(new QLabel(QStringLiteral("Profesor"), fraDatos), 4, 0, Qt::AlignLeft);
    datos->addWidget(txtProf, 5, 0, 1, 3, Qt::AlignLeft);
    datos->addWidget(new QLabel(QStringLiteral("Observaciones"), fraDatos), 6, 0, Qt::AlignLeft);
    datos->addWidget(txtObs, 7, 0, 1, 3, Qt::AlignLeft);
    datos->setColumnStretch(2, 1);
    // The focus starts on the code. The list passed to finish gives the tab order, from the key
    // through to the buttons.
    setFirstField(txtCod);
    finish({8172, 5200}, true, {txtId, txtCod, txtDes, txtProf, txtObs, cmdAceptar, cmdCancelar});
}

bool frmTutoriaMateriasFicha::ComprobaDatos()
{
    // The code is required only once the description check has passed, so with both empty the
    // description is asked for first.
    if (!checkDescription(QStringLiteral("Ponga una descripción")))
        return false;
    if (txtCod->text().isEmpty()) {
        ShowNotice(this, QStringLiteral("Ponga un código"));
        txtCod->setFocus();
        return false;
    }
    return true;
}
