#pragma once
// What the two mark dialogs share: the frame with the mark box and the
// remarks box, "&Aceptar" and "&Cancelar", Esc pressing "&Cancelar", and the
// mark check that runs when the box loses the focus. A press that made the
// box lose the focus with a refused mark does nothing.
#include <QList>
#include <QString>
#include <optional>

#include "ui/Form.h"

class QFrame;
class QLabel;
class QToolButton;
class MarkBox;
class RemarksBox;

class MarkDialog : public Form
{
    Q_OBJECT
public:
    QFrame *fraDatos;
    QLabel *lblNota;
    MarkBox *txtNota;
    QLabel *lblObs;
    RemarksBox *txtObs;
    QToolButton *cmdAceptar;
    QToolButton *cmdCancelar;

protected:
    MarkDialog(const QString &name, const QString &caption, QWidget *parent);

    // The frame above a row holding `info` (none when null, stretching when
    // given) and the buttons, in this order.
    void layOut(QWidget *info, const QList<QToolButton *> &buttons);
    // The check of the mark box; false when it showed a message.
    virtual bool checkMark() = 0;
    // The number in the mark box; when it holds none, "Ponga un nº correcto"
    // and the focus back in the box.
    std::optional<double> numberOrRefuse();
};
