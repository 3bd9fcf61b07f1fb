/*
 * Sets up the level list from tblNiveles in key order, showing key and description.
 * frmNivelesFicha opens for a new or chosen level.
 */
#include "masterdata/frmNiveles.h"

#include "masterdata/frmNivelesFicha.h"

frmNiveles::frmNiveles(QWidget *parent) : CatalogList(QStringLiteral("frmNiveles"), parent)
{
    CatalogListSetup s;
    s.caption = QStringLiteral("Niveles");
    s.client = {8544, 4752};
    s.grid = {8295, 3375};
    s.query = QStringLiteral("SELECT Id, Des FROM tblNiveles ORDER BY Id");
    s.columns = {
        {QStringLiteral("Id"), QStringLiteral("Código"), 1100},
        {QStringLiteral("Des"), QStringLiteral("Descripción"), 4000},
    };
    s.table = QStringLiteral("tblNiveles");
    s.newCaption = QStringLiteral("Nuevo nivel");
    s.deleteQuestion = QStringLiteral("Está seguro de elimiar el nivel");
    s.highlightTo = 2;
    s.record = MakeRecord<frmNivelesFicha>;
    setup(s);
}
