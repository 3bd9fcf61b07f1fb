#pragma once
// A button with a 48 × 48 picture above its caption; the caption's "&" gives
// its access key. Pictures come from the resources (":/icons/<name>.png").
#include <QToolButton>

class PictureButton : public QToolButton
{
    Q_OBJECT
public:
    PictureButton(const QString &objectName, const QString &caption, const QString &icon,
                  QWidget *parent = nullptr);

protected:
    // A button taller than its picture and caption shows the two together in
    // its middle, not the picture at the top and the caption far below it.
    void paintEvent(QPaintEvent *event) override;
};

// The picture of an action, the same everywhere: "nuevo", "editar", "borrar",
// "aceptar", "cancelar", "salir", "imprimir", "pdf", "buscar", "filtrar" ...
QIcon ActionIcon(const QString &name);
