#pragma once
// The two interface colours: gColor (focused fields, even grid rows) and
// gColor2 (background of data sections), kept in color.ini and color2.ini.
#include "ui/Form.h"

class PictureButton;
class QPushButton;

class frmColor : public Form
{
    Q_OBJECT
public:
    explicit frmColor(QWidget *parent = nullptr);

protected:
    void activate() override;

private:
    void elegir(QPushButton *button, qint64 *colour);
    void aceptar();
    static void pintar(QPushButton *button, qint64 colour);

    QPushButton *cmdColor1;
    QPushButton *cmdColor2;
    PictureButton *cmdAceptar;
    PictureButton *cmdCancelar;
    // The colour numbers the two buttons show (system colours kept as such).
    qint64 m_color1 = 0;
    qint64 m_color2 = 0;
};
