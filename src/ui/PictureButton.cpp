/*
 * Looks up action pictures in the resources and builds the picture buttons, painting each so that
 * a tall button shows its picture and caption as one block in its middle.
 */
#include "ui/PictureButton.h"

#include <QFile>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "ui/Form.h"

QIcon ActionIcon(const QString &name)
{
    const QString path = QStringLiteral(":/icons/%1.png").arg(name);
    // A missing picture gives a null icon, which sends paintEvent to the default painting.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

PictureButton::PictureButton(const QString &objectName, const QString &caption, const QString &icon, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(objectName);
    setText(caption);
    setIcon(ActionIcon(icon));
    setIconSize(QSize(48, 48));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(false);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(Twips(1000), Twips(1000));
}

void PictureButton::paintEvent(QPaintEvent *event)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    // The style puts the picture (and 4 pixels) at the top of the label's
    // rectangle and centres the caption in what is left.
    const int block = option.iconSize.height() + 4 + option.fontMetrics.height() + 2;
    // Example: a 48-pixel picture and a 16-pixel font make block 70, so an inner height of 72 or
    // less keeps the default painting.
    if (option.icon.isNull() || option.text.isEmpty() || inner.height() <= block + 2) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    // The bevel is drawn empty, so the label drawn next is the only picture and caption.
    QStyleOptionToolButton bevel = option;
    bevel.text.clear();
    bevel.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, bevel);
    QStyleOptionToolButton label = option;
    // An inner height of 100 puts the 70-pixel label 15 pixels below the top.
    label.rect = QRect(inner.left(), inner.top() + (inner.height() - block) / 2, inner.width(), block);
    painter.drawControl(QStyle::CE_ToolButtonLabel, label);
}
