#include "app/frmPrincipal.h"

#include "app/Globals.h"

frmPrincipal::frmPrincipal(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("GESTIÓN DE ALUMNOS ## Curso ") + gAno);
    resize(900, 640);
}
