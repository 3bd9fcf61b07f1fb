/*
 * Sets up the course list. Rows come from tblCursos joined to its level and show the key, the name
 * and the level name. frmCursosFicha opens for a new or chosen course.
 */
#include "masterdata/frmCursos.h"

#include "masterdata/frmCursosFicha.h"

frmCursos::frmCursos(QWidget *parent) : CatalogList(QStringLiteral("frmCursos"), parent)
{
    CatalogListSetup s;
    s.caption = QStringLiteral("Cursos");
    s.client = {8544, 4752};
    s.grid = {8295, 3375};
    // Courses whose level is gone stay stored but are not listed.
    s.query = QStringLiteral(
        "SELECT tblCursos.Id, tblCursos.Des, tblNiveles.Des AS Nivel, tblCursos.IdNivel "
        "FROM tblCursos INNER JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id ORDER BY tblCursos.Id");
    // The level key is carried in a column of width 0 with no caption.
    s.columns = {
        {QStringLiteral("Id"), QStringLiteral("Código"), 1100},
        {QStringLiteral("Des"), QStringLiteral("Descripción"), 3000},
        {QStringLiteral("Nivel"), QStringLiteral("Nivel"), 1500},
        {QStringLiteral("IdNivel"), QString(), 0},
    };
    s.table = QStringLiteral("tblCursos");
    s.newCaption = QStringLiteral("Nuevo curso");
    s.deleteQuestion = QStringLiteral("Está seguro de elimiar el curso");
    s.highlightTo = 2;
    s.record = MakeRecord<frmCursosFicha>;
    setup(s);
}
