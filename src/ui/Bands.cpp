/*
 * Gives each grade band its colour and lists the bands' short names in enum order. A value outside
 * the enum gets an invalid QColor.
 */
#include "ui/Bands.h"

QColor BandColour(Band band)
{
    switch (band) {
    case Band::IN:
        return QColor(255, 145, 145);
    case Band::SF:
        return QColor(250, 222, 249);
    case Band::BE:
        return QColor(109, 128, 226);
    case Band::NT:
        return QColor(129, 203, 131);
    case Band::SB:
        return QColor(235, 222, 160);
    }
    return {};
}

QStringList BandNames()
{
    return {QStringLiteral("IN"), QStringLiteral("SF"), QStringLiteral("BE"), QStringLiteral("NT"),
            QStringLiteral("SB")};
}
