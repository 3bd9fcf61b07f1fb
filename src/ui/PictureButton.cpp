#include "ui/PictureButton.h"

#include <QFile>

#include "ui/Form.h"

QIcon ActionIcon(const QString &name)
{
    const QString path = QStringLiteral(":/icons/%1.png").arg(name);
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
