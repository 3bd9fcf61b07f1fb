/*
 * Sets up the list of evaluation periods from tblEvaluaciones in key order. frmEvaluacionesFicha
 * opens for a new or chosen row.
 */
#include "masterdata/frmEvaluaciones.h"

#include "data/Numbers.h"
#include "masterdata/frmEvaluacionesFicha.h"

frmEvaluaciones::frmEvaluaciones(QWidget *parent) : CatalogList(QStringLiteral("frmEvaluaciones"), parent)
{
    CatalogListSetup s;
    s.caption = QStringLiteral("Evaluaciones");
    s.client = {11184, 4752};
    s.grid = {10932, 3372};
    s.query = QStringLiteral("SELECT Id, Des, Fec, Obs FROM tblEvaluaciones ORDER BY Id");
    // The date is shown through DateToText rather than as stored. The remarks get the widest
    // column.
    s.columns = {
        {QStringLiteral("Id"), QStringLiteral("Código"), 800},
        {QStringLiteral("Des"), QStringLiteral("Descripción"), 3000},
        {QStringLiteral("Fec"), QStringLiteral("Fecha"), 1500, Qt::AlignLeft | Qt::AlignVCenter,
         [](const QVariant &v) { return DateToText(v); }},
        {QStringLiteral("Obs"), QStringLiteral("Observaciones"), 4000},
    };
    s.table = QStringLiteral("tblEvaluaciones");
    s.newCaption = QStringLiteral("Nueva evaluación");
    s.deleteQuestion = QStringLiteral("Está seguro de eliminar la evaluación de");
    s.highlightTo = 1;
    s.mouseWheel = true;
    s.record = MakeRecord<frmEvaluacionesFicha>;
    setup(s);
}
