#pragma once
// One cell of the timetable: the session held at a day and slot position,
// with its group, subject, text and colour. Its text is the colour key:
// editing a session gives its colour to every session with the same text.
#include "ui/Form.h"

class PictureButton;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class frmHorarioSesiones : public RecordForm
{
    Q_OBJECT
public:
    explicit frmHorarioSesiones(QWidget *parent = nullptr);

    // Positions of the cell (slot row, day column), set by the opener.
    qint64 OrdenHora = 0;
    qint64 OrdenDia = 0;
    // The caption as the opener wrote it ("Lunes a las 08:00\n09:00"); the
    // title bar shows its line break as a blank.
    QString Caption;
    void setCaption(const QString &caption);

    // The colour number the session takes (no choice: the button face).
    qint64 colorNumber() const { return m_color; }

    bool ComprobaDatos() override;

    QGroupBox *fraDatos;
    QComboBox *cmbGrupo;
    QComboBox *cmbMateria;
    QLineEdit *txtDes;
    QPushButton *cmdColor;
    QPushButton *cmdAceptar;
    QPushButton *cmdCancelar;
    PictureButton *cmdBorrar;

protected:
    void activate() override;

private:
    void CargarCombo(QComboBox *combo, const QString &sql);
    void CargarDatos();
    void showColour();
    void elegirColor();
    void GuardarNova() override;
    void GuardarCambios() override;
    void borrar();
    static QVariant keyOf(const QComboBox *combo);

    qint64 m_color;
    int m_loadedId = 0;
};

// The system colour for button faces (&H8000000F) as a signed 32-bit number.
inline constexpr qint64 kButtonFaceColour = qint64(qint32(0x8000000F));
