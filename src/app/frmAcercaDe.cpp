/*
 * Builds the about box: a clickable picture on top, then five centred labels in one vertical
 * layout, each with a font scaled from the default. An event filter on the picture opens the
 * project page on a left-button release. The window size is fixed to the picture's width and to
 * the height the layout needs at that width, so wrapped texts get their full height.
 */
#include "app/frmAcercaDe.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/PictureButton.h"

QUrl frmAcercaDe::projectPage()
{
    return QUrl(QStringLiteral("https://example.org/xestion"));
}

frmAcercaDe::frmAcercaDe(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAcercaDe"));
    setWindowTitle(QStringLiteral("Acerca de Xestión de alumnos"));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, Twips(240));
    v->setSpacing(Twips(90));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QPixmap picture(QStringLiteral(":/images/acercade.png"));
    Image1->setPixmap(picture);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(projectPage().toString());
    // The picture is a plain QLabel, so clicks reach this window through eventFilter below.
    Image1->installEventFilter(this);
    v->addWidget(Image1);

    auto label = [this, v](const char *name, const QString &text, qreal scale, bool bold) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromUtf8(name));
        l->setAlignment(Qt::AlignHCenter);
        l->setWordWrap(true);
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() * scale);
        f.setBold(bold);
        l->setFont(f);
        v->addWidget(l);
        return l;
    };
    label("lblNombre", QStringLiteral("Xestión de alumnos"), 1.6, true);
    label("lblDescripcion", QStringLiteral("El curso escolar del profesorado: alumnos, tareas, notas, diario de clase "
                                           "y tutoría."),
          1.0, false);
    label("lblVersion", QStringLiteral("Versión 1.0"), 1.0, false);
    label("lblDerechos", QStringLiteral("© 2026 Los autores de Xestión de alumnos"), 0.9, false);
    label("lblContacto", projectPage().toString(), 0.9, false);

    // The window is as wide as the picture, and as tall as its texts need.
    if (!picture.isNull())
        setFixedSize(picture.width(), v->totalHeightForWidth(picture.width()));
}

bool frmAcercaDe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The system's browser through the desktop services; the box stays open.
        QDesktopServices::openUrl(projectPage());
        // Returning true consumes the release so the label does not also handle it.
        return true;
    }
    return Form::eventFilter(watched, event);
}
