/*
 * Sets up the group list. Each row shows the group's key and name, the course and level names
 * joined by a space, and the tutor flag as SI or NO, where any non-zero Tit counts as SI.
 * frmGruposFicha opens for a row.
 */
#include "masterdata/frmGrupos.h"

#include "masterdata/frmGruposFicha.h"

frmGrupos::frmGrupos(QWidget *parent) : CatalogList(QStringLiteral("frmGrupos"), parent)
{
    CatalogListSetup s;
    s.caption = QStringLiteral("Grupos");
    s.client = {8544, 4752};
    s.grid = {8295, 3375};
    // Groups whose course or course's level is gone stay stored but are not listed.
    s.query = QStringLiteral(
        "SELECT tblGrupos.Id, tblGrupos.Des, "
        "IFNULL(tblCursos.Des, '') || ' ' || IFNULL(tblNiveles.Des, '') AS Curso, tblGrupos.IdCurso, "
        "CASE WHEN tblGrupos.Tit <> 0 THEN 'SI' ELSE 'NO' END AS Tit "
        "FROM tblGrupos INNER JOIN tblCursos ON tblGrupos.IdCurso = tblCursos.Id "
        "INNER JOIN tblNiveles ON tblCursos.IdNivel = tblNiveles.Id ORDER BY tblGrupos.Id");
    // The course key is carried in a column of width 0 with no caption.
    s.columns = {
        {QStringLiteral("Id"), QStringLiteral("Código"), 1100},
        {QStringLiteral("Des"), QStringLiteral("Descripción"), 3000},
        {QStringLiteral("Curso"), QStringLiteral("Curso"), 1500},
        {QStringLiteral("IdCurso"), QString(), 0},
        {QStringLiteral("Tit"), QStringLiteral("Tutoría"), 600, Qt::AlignCenter},
    };
    s.table = QStringLiteral("tblGrupos");
    s.newCaption = QStringLiteral("Nuevo grupo");
    s.deleteQuestion = QStringLiteral("Está seguro de elimiar el grupo");
    s.highlightTo = 2;
    s.record = MakeRecord<frmGruposFicha>;
    setup(s);
}
