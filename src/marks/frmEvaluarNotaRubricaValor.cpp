/*
 * A dialog that shows one rubric activity's number, description and criterion and lets the user
 * pick its value with a slider from 0 to Max. activate fills the labels and the slider from the
 * public fields through PonValores. Every slider move relabels the value as value/maximum.
 * Accepting, by the button or by Enter on the slider, writes the value to tblNotasRubrica in one
 * transaction. Only when that succeeds does it record the value in m_stored and close with
 * Accepted. Cancelling closes with Rejected and stores nothing.
 */
#include "marks/frmEvaluarNotaRubricaValor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "data/Database.h"
#include "data/Funciones.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmEvaluarNotaRubricaValor::frmEvaluarNotaRubricaValor(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmEvaluarNotaRubricaValor"));
    setWindowTitle(QStringLiteral("VALORACIÓN"));
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        return l;
    };
    lblNum = label("lblNum");
    {
        QFont f = lblNum->font();
        f.setBold(true);
        lblNum->setFont(f);
    }
    lblDes = label("lblDes");
    lblCri = label("lblCri");
    sldValor = new QSlider(Qt::Horizontal, this);
    sldValor->setObjectName(QStringLiteral("sldValor"));
    sldValor->setTickPosition(QSlider::TicksBelow);
    // One page step is one point, so Page Up and Page Down move the value by the same amount as
    // the arrow keys.
    sldValor->setPageStep(1);
    // The filter lets Enter on the slider accept the dialog; see eventFilter.
    sldValor->installEventFilter(this);
    lblValor = label("lblValor");
    lblValor->setAlignment(Qt::AlignCenter);
    lblValor->setWordWrap(false);
    {
        QFont f = lblValor->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.5);
        lblValor->setFont(f);
    }
    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    setCancelButton(cmdCancelar);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    auto *v = new QVBoxLayout(this);
    v->addWidget(lblNum);
    v->addWidget(lblDes);
    v->addWidget(lblCri);
    v->addWidget(sldValor);
    v->addWidget(lblValor);
    v->addLayout(buttons);

    // The label follows every value change, whether it comes from keys, the mouse or the setValue
    // in PonValores.
    connect(sldValor, &QSlider::valueChanged, this, [this] { mostrarValor(); });
    connect(cmdAceptar, &QAbstractButton::clicked, this, &frmEvaluarNotaRubricaValor::aceptar);
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { closeForm(QDialog::Rejected); });
    resize(Twips(6000), Twips(4200));
}

void frmEvaluarNotaRubricaValor::activate()
{
    // When consumeEditTag returns true, nothing is reloaded and the slider keeps its current
    // value.
    if (consumeEditTag())
        return;
    PonValores();
    sldValor->setFocus();
}

void frmEvaluarNotaRubricaValor::PonValores()
{
    // The range first, so the value is not clipped by the old top; a value
    // above the top (the maximum lowered since) starts at the top.
    sldValor->setRange(0, Max);
    // For example, with Max 4 and Valor 7 the slider starts at 4; a negative Valor is held at 0 by
    // the slider's range.
    sldValor->setValue(qMin<int>(Valor, Max));
    lblNum->setText(Num);
    lblDes->setText(Des);
    lblCri->setText(Cri);
    mostrarValor();
}

void frmEvaluarNotaRubricaValor::mostrarValor()
{
    // With value 3 on a slider of maximum 5 this shows "3/5"; the maximum is read from the slider,
    // so it is the top that PonValores set.
    lblValor->setText(QString::number(sldValor->value()) + QLatin1Char('/') + QString::number(sldValor->maximum()));
}

bool frmEvaluarNotaRubricaValor::eventFilter(QObject *watched, QEvent *event)
{
    // The slider ignores Enter: here it accepts, like "&Aceptar".
    if (watched == sldValor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            aceptar();
            // Returning true consumes the key, so the slider does not also handle it.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

bool frmEvaluarNotaRubricaValor::GuardarValor()
{
    const int valor = sldValor->value();
    return RunDb(this, [&] {
        // One row per mark and activity: a new row takes the activity's
        // maximum of this moment, an existing one keeps its own.
        Transaction tx;
        const int changed = Execute(QStringLiteral("UPDATE tblNotasRubrica SET Valor = ? WHERE IdNota = ? AND IdActividad = ?"),
                                    {valor, IdNota, IdActi});
        // Zero changed rows means this mark has no row yet for the activity. One is inserted with
        // a new Id from fNuevoCodigo and with the dialog's Max.
        if (changed == 0)
            Execute(QStringLiteral("INSERT INTO tblNotasRubrica (Id, IdNota, IdActividad, Max, Valor) VALUES (?, ?, ?, ?, ?)"),
                    {fNuevoCodigo(QStringLiteral("tblNotasRubrica"), QStringLiteral("Id")), IdNota, IdActi, int(Max), valor});
        tx.commit();
    });
}

void frmEvaluarNotaRubricaValor::aceptar()
{
    // A failed save keeps the dialog open and m_stored unchanged, so valorGuardado stays -1 when
    // nothing was ever stored.
    if (!GuardarValor())
        return;
    m_stored = sldValor->value();
    closeForm(QDialog::Accepted);
}
