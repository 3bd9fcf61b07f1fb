/*
 * Builds the tutoring menu: two square picture buttons side by side, in a window that cannot be
 * minimised, maximised or resized. Each click builds its window as a local of the handler and
 * opens it modally. A new window is made for every opening, so nothing carries over from one
 * opening to the next.
 */
#include "tutoring/frmTutorias.h"

#include <QHBoxLayout>

#include "tutoring/frmTutoriaCitas.h"
#include "tutoring/frmTutoriaNotas.h"
#include "ui/PictureButton.h"

frmTutorias::frmTutorias(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmTutorias"));
    setWindowTitle(QStringLiteral("TUTORÍAS"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);

    cmdCitas = new PictureButton(QStringLiteral("cmdCitas"), QStringLiteral("&Citas"), QStringLiteral("tutoria"), this);
    cmdNotas = new PictureButton(QStringLiteral("cmdNotas"), QStringLiteral("&Notas"), QStringLiteral("tareas"), this);
    for (PictureButton *b : {cmdCitas, cmdNotas})
        b->setFixedSize(Twips(1800), Twips(1800));

    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(Twips(240), Twips(240), Twips(240), Twips(240));
    h->setSpacing(Twips(240));
    h->addWidget(cmdCitas);
    h->addWidget(cmdNotas);
    // With this constraint the window takes the size its layout needs and keeps it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdCitas, &QAbstractButton::clicked, this, [this] {
        frmTutoriaCitas citas(this);
        OpenModal(this, &citas);
    });
    connect(cmdNotas, &QAbstractButton::clicked, this, [this] {
        frmTutoriaNotas notas(this);
        OpenModal(this, &notas);
    });
}
