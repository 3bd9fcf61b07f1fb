/*
 * Sets up the generic catalog list for the tutor's subjects: query, columns, record window and
 * deletion. Each deletion goes through BorrarMateriaTutoria and its key is kept in m_deleted,
 * which deletedKeys exposes to the opener.
 */
#include "tutoring/frmTutoriaMaterias.h"

#include "tutoring/TutorMarks.h"
#include "tutoring/frmTutoriaMateriasFicha.h"

namespace {
constexpr int kGridWidth = 9000; // twips
}

frmTutoriaMaterias::frmTutoriaMaterias(QWidget *parent) : CatalogList(QStringLiteral("frmTutoriaMaterias"), parent)
{
    CatalogListSetup s;
    s.caption = QStringLiteral("Materias");
    s.client = {9300, 5400};
    s.grid = {kGridWidth, 3600};
    // Codes sort as text in Spanish order: "10" before "9".
    s.query = QStringLiteral("SELECT Id, Cod, Des, Prof FROM tblTutoriaMaterias ORDER BY Cod COLLATE ES, Id");
    // Width is in twips: 500 for the blank column, then a tenth of 9000 for the code and four
    // tenths for each of description and teacher, that is 900, 3600 and 3600.
    s.columns = {
        {QString(), QString(), 500},
        {QStringLiteral("Cod"), QStringLiteral("Código"), kGridWidth / 10},
        {QStringLiteral("Des"), QStringLiteral("Descripción"), kGridWidth * 4 / 10},
        {QStringLiteral("Prof"), QStringLiteral("Profesor"), kGridWidth * 4 / 10},
    };
    s.keyInColumn0 = true;
    s.fixedColumns = 2;
    s.numberColumn = 1;
    s.dataFrom = 2;
    s.emptyGivesNoGrid = true;
    s.reselectEdited = false;
    s.mouseWheel = true;
    s.table = QStringLiteral("tblTutoriaMaterias");
    s.newCaption = QStringLiteral("Nueva materia");
    s.deleteQuestion = QStringLiteral("Está seguro de elimiar la materia");
    s.deleteRows = [this](const QVariant &key) {
        BorrarMateriaTutoria(key.toInt());
        // The key is recorded only after the delete call has returned.
        m_deleted << key.toInt();
    };
    s.record = MakeRecord<frmTutoriaMateriasFicha>;
    setup(s);
}
