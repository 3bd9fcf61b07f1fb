#pragma once
// The program's global state. One user-interface thread writes and reads it.
#include <QString>

extern QString gColor;   // line 1 of color.ini as text; empty when missing
extern QString gColor2;  // line 1 of color2.ini as text; empty when missing
extern QString gRuta;    // the data folder
extern QString gAno;     // the current year folder's name
extern QString gRutaBD;  // gRuta/gAno/Xestion.mdb
extern QString gCodigo;  // a key chosen in the student search or kept across a reload; "" when none
extern int gFila;        // grid row kept across an edit
extern qint16 gColOrden; // last sorted grid column
extern int gTipoOrden;   // 1 ascending, 2 descending
