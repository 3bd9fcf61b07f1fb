/*
 * Builds the part of a mark dialog that its subclasses share, but places nothing at the top level:
 * the constructor creates the frame with the mark and remarks boxes and the two buttons, and a
 * subclass then calls layOut to stack the frame over one row of its buttons. The mark box gets its
 * check from the subclass's checkMark, and numberOrRefuse is the common way such a check reads the
 * box. A Cancelar click closes the form as rejected, unless that click is what just made the box
 * refuse a mark.
 */
#include "marks/MarkDialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "data/Numbers.h"
#include "marks/MarkBox.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

MarkDialog::MarkDialog(const QString &name, const QString &caption, QWidget *parent) : Form(parent)
{
    setObjectName(name);
    setWindowTitle(caption);

    fraDatos = new QFrame(this);
    fraDatos->setObjectName(QStringLiteral("fraDatos"));
    fraDatos->setFrameShape(QFrame::StyledPanel);
    lblNota = new QLabel(QStringLiteral("Nota"), fraDatos);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    txtNota = new MarkBox(QStringLiteral("txtNota"), fraDatos);
    txtNota->setMinimumSize(Twips(2652), Twips(696));
    lblObs = new QLabel(QStringLiteral("Observaciones"), fraDatos);
    lblObs->setObjectName(QStringLiteral("lblObs"));
    txtObs = new RemarksBox(QStringLiteral("txtObs"), 250, fraDatos);
    txtObs->setMinimumSize(Twips(5000), Twips(1200));
    auto *g = new QGridLayout(fraDatos);
    g->addWidget(lblNota, 0, 0);
    // AlignTop keeps the mark box at the top of its cell when the remarks box makes the row
    // taller.
    g->addWidget(txtNota, 1, 0, Qt::AlignTop);
    g->addWidget(lblObs, 0, 1);
    g->addWidget(txtObs, 1, 1);
    // Only column 1, the remarks, takes extra width, so the mark column stays at its minimum size.
    g->setColumnStretch(1, 1);

    // Nothing here connects cmdAceptar: its reaction is left to the subclass.
    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);

    setTabOrder(txtNota, txtObs);
    setCancelButton(cmdCancelar);
    // The call goes through a lambda, so checkMark runs only when the box checks a mark, by which
    // time the subclass's override is in place; a pure virtual cannot be called from this
    // constructor.
    txtNota->setCheck([this] { return checkMark(); });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] {
        if (!txtNota->justRefused())
            closeForm(QDialog::Rejected);
    });
}

void MarkDialog::layOut(QWidget *info, const QList<QToolButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    if (info)
        row->addWidget(info, 1);
    else
        row->addStretch(1);
    for (QToolButton *b : buttons)
        row->addWidget(b);
    // The top-level layout is made here with this widget as parent, so layOut belongs to a single
    // call; Qt does not install a second layout on a widget that already has one.
    auto *v = new QVBoxLayout(this);
    v->addWidget(fraDatos, 1);
    v->addLayout(row);
}

std::optional<double> MarkDialog::numberOrRefuse()
{
    const auto v = ParseDecimal(txtNota->text());
    if (!v) {
        ShowNotice(this, QStringLiteral("Ponga un nº correcto"));
        txtNota->takeFocusBack();
    }
    // Returns the parse result in both cases, so the caller still has to test it; when it is
    // empty, the notice has already been shown.
    return v;
}
