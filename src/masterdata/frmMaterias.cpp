/*
 * Sets up the subject list, sorted by description with the key as tie-breaker. The key is kept in
 * a column of width 0, and frmMateriasFicha opens for a row.
 */
#include "masterdata/frmMaterias.h"

#include "masterdata/frmMateriasFicha.h"

frmMaterias::frmMaterias(QWidget *parent) : CatalogList(QStringLiteral("frmMaterias"), parent)
{
    CatalogListSetup s;
    s.caption = QStringLiteral("Materias");
    s.client = {8532, 4728};
    s.grid = {8292, 3372};
    // Spanish order ignoring case: "Álgebra" before "Biología".
    s.query = QStringLiteral("SELECT Des, Id FROM tblMaterias ORDER BY Des COLLATE ES, Id");
    s.columns = {
        {QStringLiteral("Des"), QStringLiteral("Descripción"), 5000},
        {QStringLiteral("Id"), QString(), 0},
    };
    s.table = QStringLiteral("tblMaterias");
    s.newCaption = QStringLiteral("Nueva materia");
    s.deleteQuestion = QStringLiteral("Está seguro de elimiar la materia");
    s.highlightTo = 1;
    s.deleteFirstInFocus = true;
    s.record = MakeRecord<frmMateriasFicha>;
    setup(s);
}
