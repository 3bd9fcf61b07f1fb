// The student record's marks, recoveries and chart tabs and the buttons that
// work on them. The window (frmAlumnosFicha.cpp) calls these at the moments
// described in its header; until the tabs are built they do nothing.
#include "students/frmAlumnosFicha.h"

void frmAlumnosFicha::setupOtherTabs() {}
void frmAlumnosFicha::PonColor() {}
void frmAlumnosFicha::PonColorGrafico() {}
void frmAlumnosFicha::LimpiarGrids() {}
void frmAlumnosFicha::LiberarRecordsets() {}
void frmAlumnosFicha::LimpiarRecuperacion() {}
void frmAlumnosFicha::CargarNotas() {}
void frmAlumnosFicha::CargarFinales() {}
void frmAlumnosFicha::MostrarPrimeraMateria() {}
void frmAlumnosFicha::PonGrafico(int) {}
int frmAlumnosFicha::fSeguinteTarea() { return 1; }
void frmAlumnosFicha::ConfiguraTabNotas() {}
void frmAlumnosFicha::ConfiguraTabRecuperaciones() {}
void frmAlumnosFicha::ConfiguraTabGrafico() {}
void frmAlumnosFicha::cmdAnterior_Click() {}
void frmAlumnosFicha::cmdSeguinte_Click() {}
void frmAlumnosFicha::cmdBuscar_Click() {}
void frmAlumnosFicha::cmdBorrarEval_Click() {}
void frmAlumnosFicha::cmdInforme_Click() {}
