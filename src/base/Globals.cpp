/*
 * Defines the shared globals, starting as empty strings and zeros.
 */
#include "base/Globals.h"

QString gColor;
QString gColor2;
QString gRuta;
QString gAno;
QString gRutaBD;
QString gCodigo;
int gFila = 0;
qint16 gColOrden = 0;
int gTipoOrden = 0;
