/*
 * Lets the user pick the two interface colours. Activation loads gColor and gColor2 into m_color1
 * and m_color2 and paints each button with its colour, and each button opens a colour chooser for
 * its own value. Aceptar writes both settings files together, then updates the globals; Cancelar
 * closes without writing. The chosen values live only in the two members until Aceptar writes
 * them, and after a partial failure the globals follow exactly the files that changed.
 */
#include "app/frmColor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Globals.h"
#include "base/Settings.h"
#include "ui/Choosers.h"
#include "ui/Colors.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

frmColor::frmColor(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmColor"));
    setWindowTitle(QStringLiteral("Colores"));

    auto colourButton = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(Twips(4500), Twips(900));
        return b;
    };
    cmdColor1 = colourButton("cmdColor1", QStringLiteral("Color principal para las fichas y cuadrículas de datos."));
    cmdColor2 = colourButton("cmdColor2", QStringLiteral("Color de fondo para las secciones de datos."));
    cmdAceptar = new PictureButton(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), QStringLiteral("aceptar"), this);
    cmdCancelar = new PictureButton(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), QStringLiteral("cancelar"), this);
    setCancelButton(cmdCancelar);

    connect(cmdColor1, &QPushButton::clicked, this, [this] { elegir(cmdColor1, &m_color1); });
    connect(cmdColor2, &QPushButton::clicked, this, [this] { elegir(cmdColor2, &m_color2); });
    connect(cmdAceptar, &QAbstractButton::clicked, this, &frmColor::aceptar);
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] { closeForm(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdAceptar);
    buttons->addWidget(cmdCancelar);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addWidget(cmdColor1);
    main->addWidget(cmdColor2);
    main->addLayout(buttons);

    // The size is fixed at the layout's preferred size.
    setFixedSize(sizeHint());
}

void frmColor::pintar(QPushButton *button, qint64 colour)
{
    const QColor c = ColorFromNumber(colour);
    // Dark colours get white text and light ones black: the default RGB(255,255,192) has lightness
    // (255+192)/2 = 223, so its text is black.
    const QColor text = c.lightness() < 128 ? White() : QColor(Qt::black);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }").arg(c.name(), text.name()));
    // The raw number is kept on the button along with the painted colour.
    button->setProperty("colorNumber", colour);
}

void frmColor::activate()
{
    m_color1 = ColorNumberFromText(gColor);
    m_color2 = ColorNumberFromText(gColor2);
    pintar(cmdColor1, m_color1);
    pintar(cmdColor2, m_color2);
}

void frmColor::elegir(QPushButton *button, qint64 *colour)
{
    const auto chosen = ChooseColor(this, ColorFromNumber(*colour));
    // A cancelled chooser leaves the colour and the button as they were.
    if (!chosen)
        return;
    // Black is never taken: the button keeps its colour.
    const qint64 n = NumberFromColor(*chosen);
    if (n == 0)
        return;
    *colour = n;
    pintar(button, n);
}

void frmColor::aceptar()
{
    // Both files or neither, and the colours in memory only with them.
    const QString file1 = QStringLiteral("color.ini");
    const QString file2 = QStringLiteral("color2.ini");
    SettingsFailure failure;
    // Both files are written as one request; on failure, failure names the file that failed, the
    // reason and the files left with the new value.
    if (!WriteSettingsFiles({{file1, {ColorFileLine(m_color1)}}, {file2, {ColorFileLine(m_color2)}}}, &failure)) {
        QString text = QStringLiteral("No se puede escribir el archivo %1: %2").arg(failure.file, failure.why);
        // A file that could not get its old colour back keeps the new one,
        // and so does the colour in memory.
        if (!failure.changed.isEmpty())
            text += failure.changed.size() == 1
                        ? QStringLiteral(". El archivo %1 ha quedado con el nuevo valor.").arg(failure.changed.first())
                        : QStringLiteral(". Los archivos %1 han quedado con el nuevo valor.")
                              .arg(failure.changed.join(QStringLiteral(", ")));
        // Only the colours whose files kept the new value are copied to memory, so memory matches
        // disk.
        if (failure.changed.contains(file1))
            gColor = QString::number(m_color1);
        if (failure.changed.contains(file2))
            gColor2 = QString::number(m_color2);
        ShowError(this, text);
        return;
    }
    // The globals change only once both files are written.
    gColor = QString::number(m_color1);
    gColor2 = QString::number(m_color2);
    closeForm(QDialog::Accepted);
}
