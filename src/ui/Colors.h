#pragma once
// Colour numbers of the settings files and tables: R + 256·G + 65536·B, or a
// system colour (&H80000000 plus its index) mapped to the palette.
#include <QColor>
#include <QString>

QColor ColorFromNumber(qint64 number);
qint64 NumberFromColor(const QColor &color);
// A colour held as text (gColor): blanks ignored; empty or not a number is 0 (black).
qint64 ColorNumberFromText(const QString &text);
QColor ColorFromText(const QString &text);

// gColor and gColor2 as colours.
QColor FocusColor();
QColor SecondColor();

// Standard colours the windows use.
inline QColor White() { return QColor(255, 255, 255); }
