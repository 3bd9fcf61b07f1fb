/*
 * Adds a date box and a remarks box to the catalog record for tblEvaluaciones and binds them to
 * the Fec and Obs columns. ComprobaDatos adds a date check to the description check.
 */
#include "masterdata/frmEvaluacionesFicha.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "data/Numbers.h"
#include "ui/Fields.h"
#include "ui/Form.h"
#include "ui/MemoBox.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmEvaluacionesFicha::frmEvaluacionesFicha(QWidget *parent)
    : CatalogRecord(QStringLiteral("frmEvaluacionesFicha"), QStringLiteral("tblEvaluaciones"), 50, 5892, parent)
{
    mskFec = new QLineEdit(fraDatos);
    mskFec->setObjectName(QStringLiteral("mskFec"));
    mskFec->setFixedWidth(Twips(1692));
    SetFieldRole(mskFec, FieldRole::Date);
    txtObs = new MemoBox(QStringLiteral("txtObs"), 250, fraDatos);
    txtObs->setFixedSize(Twips(7692), Twips(612));
    // A date box left empty, or holding no valid date, stores no date.
    bind(
        QStringLiteral("Fec"), [this](const QVariant &v) { mskFec->setText(DateToText(v)); },
        [this]() -> QVariant { return TextToStoredDate(DateBoxText(mskFec)); });
    bindText(QStringLiteral("Obs"), txtObs);

    // The date sits in column 1 beside the description. The remarks span both columns on row 5.
    datos->addWidget(new QLabel(QStringLiteral("Fecha"), fraDatos), 2, 1, Qt::AlignLeft);
    datos->addWidget(mskFec, 3, 1, Qt::AlignLeft);
    datos->addWidget(new QLabel(QStringLiteral("Observaciones"), fraDatos), 4, 0, Qt::AlignLeft);
    datos->addWidget(txtObs, 5, 0, 1, 2, Qt::AlignLeft);
    finish({8220, 3852}, true, {txtDes, mskFec, txtObs, cmdAceptar, cmdCancelar, txtId});
}

bool frmEvaluacionesFicha::ComprobaDatos()
{
    // Both checks run; the focus ends in the last wrong field.
    bool ok = checkDescription(QStringLiteral("Ponga una descripción de evaluación"));
    const QString fecha = DateBoxText(mskFec);
    // An empty date passes. Only text that ParseDate cannot read as a valid date is refused.
    if (!fecha.isEmpty() && !ParseDate(fecha).isValid()) {
        ShowNotice(this, QStringLiteral("Ponga una fecha correcta"));
        mskFec->setFocus();
        ok = false;
    }
    return ok;
}
