/*
 * Previews one of four templates, each named after Tipo, passing Empresa, Titulo and Info as
 * parameters and Filtro as the selection formula. An unknown Tipo throws, so previewOrClose shows
 * the message and then closes the window.
 */
#include "reports/frmInformeListado.h"

#include <QDir>

#include "base/Globals.h"

frmInformeListado::frmInformeListado(QWidget *parent) : ReportWindow(SingleReport, parent)
{
    setObjectName(QStringLiteral("frmInformeListado"));
    setWindowTitle(QStringLiteral("Informe"));
    resize(Twips(15000), Twips(9500));
    placeButtonsInColumn(0);
}

// Example: TutoriaBoletin sent to the printer keeps its own paper, but sent to PDF it prints on
// landscape A4.
std::optional<QPageLayout::Orientation> frmInformeListado::a4PaperFor(bool pdf) const
{
    // The tutoring summary is always printed lying down; the report card
    // only when it goes to a PDF file.
    if (Tipo == QLatin1String("TutoriaCuadro") || (pdf && Tipo == QLatin1String("TutoriaBoletin")))
        return QPageLayout::Landscape;
    return std::nullopt;
}

void frmInformeListado::opened()
{
    previewOrClose([this] {
        static const QStringList types{QStringLiteral("NotasAval"), QStringLiteral("NotasRec"),
                                       QStringLiteral("TutoriaCuadro"), QStringLiteral("TutoriaBoletin")};
        if (!types.contains(Tipo))
            throw ReportError(QStringLiteral("No hay ningún informe del tipo «%1».").arg(Tipo));
        auto report = std::make_unique<Report>(
            QDir(gRuta).filePath(QStringLiteral("Informes/") + Tipo + QStringLiteral(".rpt")));
        report->setParameter(QStringLiteral("pEmpresa"), Empresa);
        report->setParameter(QStringLiteral("pTitulo"), Titulo);
        report->setParameter(QStringLiteral("pInfo"), Info);
        report->setDatabaseLocation(gRutaBD);
        // Filtro is applied every time, whatever it holds.
        report->setSelectionFormula(Filtro);
        report->run();
        return report;
    });
}
