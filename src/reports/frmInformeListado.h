#pragma once
// The report window of the mark sheets (evaluation and recovery marks, the
// tutoring summary and the report card): the report of `Tipo` is prepared
// and previewed as the window opens; when it can't be, the window says so
// and closes.
#include <QString>

#include "reports/ReportWindow.h"

class frmInformeListado : public ReportWindow
{
    Q_OBJECT
public:
    explicit frmInformeListado(QWidget *parent = nullptr);

    // Set by the caller before the window is shown.
    QString Tipo;    // "NotasAval", "NotasRec", "TutoriaCuadro" or "TutoriaBoletin"
    QString Filtro;  // selection formula, always applied
    QString Empresa; // pEmpresa
    QString Titulo;  // pTitulo
    QString Info;    // pInfo

protected:
    void opened() override;
    std::optional<QPageLayout::Orientation> a4PaperFor(bool pdf) const override;
};
