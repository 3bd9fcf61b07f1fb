/*
 * Builds the edit window for one row of tblTareasTipos on the CatalogRecord base. It adds two
 * numeric boxes bound to the Min and Max fields and a remarks memo bound to Obs. One helper,
 * limit, reads a box as a 16-bit whole number, and both the field binding and the check use it. So
 * a value that passes ComprobaDatos is stored exactly as the check read it, and anything else is
 * stored as 0.
 */
#include "masterdata/frmTareasTiposFicha.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "data/Numbers.h"
#include "ui/Fields.h"
#include "ui/MemoBox.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmTareasTiposFicha::frmTareasTiposFicha(QWidget *parent)
    : CatalogRecord(QStringLiteral("frmTareasTiposFicha"), QStringLiteral("tblTareasTipos"), 50, 4452, parent)
{
    txtId->setText(QStringLiteral("0"));

    QFont limitFont = font();
    limitFont.setPointSize(12);
    // Each limit takes one grid column: a caption spanning rows 0–1 aligned to the bottom, and its
    // box spanning rows 2–3 aligned to the top. The caption therefore sits right on top of the
    // box. Loading a record puts the field's text into the box.
    auto makeLimit = [this, &limitFont](const char *name, const char *field, const QString &caption, int column) {
        auto *label = new QLabel(caption, fraDatos);
        label->setWordWrap(true);
        label->setFixedWidth(Twips(1332));
        auto *box = new QLineEdit(QStringLiteral("0"), fraDatos);
        box->setObjectName(QLatin1String(name));
        box->setAlignment(Qt::AlignCenter);
        box->setFont(limitFont);
        box->setFixedSize(Twips(1332), Twips(492));
        SetFieldRole(box, FieldRole::Numeric);
        datos->addWidget(label, 0, column, 2, 1, Qt::AlignBottom);
        datos->addWidget(box, 2, column, 2, 1, Qt::AlignTop);
        // Stored as the whole number read; the check has refused anything else.
        bind(
            QLatin1String(field), [box](const QVariant &v) { box->setText(PlainText(v)); },
            [box]() -> QVariant { return int(limit(box).value_or(0)); });
        return box;
    };
    txtMin = makeLimit("txtMin", "Min", QStringLiteral("Valor MÍNIMO en notas"), 1);
    txtMax = makeLimit("txtMax", "Max", QStringLiteral("Valor MÁXIMO en notas"), 2);

    // The remarks take the focus colour but keep the caret where it is.
    txtObs = new MemoBox(QStringLiteral("txtObs"), 250, fraDatos);
    txtObs->setMinimumHeight(Twips(900));
    SetKeepCaret(txtObs);
    bindText(QStringLiteral("Obs"), txtObs);
    datos->addWidget(new QLabel(QStringLiteral("Observaciones"), fraDatos), 4, 0);
    datos->addWidget(txtObs, 5, 0, 1, 4);
    // Only column 3, which holds nothing but the remarks' span, stretches. The two limit columns
    // keep their fixed width when the window grows.
    datos->setColumnStretch(3, 1);

    finish({10584, 4764}, true, {txtDes, txtMin, txtMax, txtObs, cmdAceptar, cmdCancelar, txtId});
}

// Whatever ParseWhole gives must fit qint16. For example, "32767" gives 32767, while "32768" or
// "abc" give nothing.
std::optional<qint16> frmTareasTiposFicha::limit(const QLineEdit *box)
{
    const auto v = ParseWhole(box->text());
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*v);
}

bool frmTareasTiposFicha::ComprobaDatos()
{
    // Starting from the description's result means a bad description does not skip the limit
    // checks. Every failing field reports its own notice in turn.
    bool ok = checkDescription(QStringLiteral("Ponga una descripción"));
    for (QLineEdit *box : {txtMin, txtMax}) {
        if (limit(box))
            continue;
        ShowNotice(this, QStringLiteral("Ponga un nº correcto"));
        box->setFocus();
        ok = false;
    }
    return ok;
}
