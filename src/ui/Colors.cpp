/*
 * Converts between colour numbers, QColor and the text form kept in the settings.
 */
#include "ui/Colors.h"

#include <QApplication>
#include <QPalette>

#include "base/Globals.h"

QColor ColorFromNumber(qint64 number)
{
    // Bit 31 marks a system colour; its low byte picks a palette role, and any index not listed
    // falls back to Button.
    if (number & 0x80000000LL) {
        // System colours: the Windows indices that matter, mapped to the palette.
        const QPalette pal = QApplication::palette();
        switch (int(number & 0xFF)) {
        case 5: return pal.color(QPalette::Base);          // window background
        case 8: return pal.color(QPalette::Text);          // window text
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 18: return pal.color(QPalette::ButtonText);
        case 4: return pal.color(QPalette::Window);       // menu
        case 15:                                          // button face
        default: return pal.color(QPalette::Button);
        }
    }
    // Otherwise the low three bytes are red, green and blue: 33023 = 255 + 256·128 gives (255,
    // 128, 0).
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

qint64 NumberFromColor(const QColor &color)
{
    // For a system colour this gives its current RGB number, not the index it was read from; alpha
    // is dropped.
    return qint64(color.red()) + 256LL * color.green() + 65536LL * color.blue();
}

qint64 ColorNumberFromText(const QString &text)
{
    bool ok = false;
    // " 65280 " gives 65280 (pure green); text that is not a whole number gives 0.
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

QColor ColorFromText(const QString &text) { return ColorFromNumber(ColorNumberFromText(text)); }
QColor FocusColor() { return ColorFromText(gColor); }
QColor SecondColor() { return ColorFromText(gColor2); }
