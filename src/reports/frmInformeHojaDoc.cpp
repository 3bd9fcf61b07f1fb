#include "reports/frmInformeHojaDoc.h"

#include <QDir>

#include "base/Settings.h"

QString ImpresionFolder()
{
    // The set-up puts the Impresion folder beside the settings files; the
    // program never relies on the process's working folder.
    return QDir(ProgramFolder()).filePath(QStringLiteral("Impresion"));
}

frmInformeHojaDoc::frmInformeHojaDoc(QWidget *parent) : ReportWindow(SingleReport, parent)
{
    setObjectName(QStringLiteral("frmInformeHojaDoc"));
    setWindowTitle(QStringLiteral("Informe"));
    resize(Twips(13000), Twips(10500));
    placeButtonsInColumn(120);
}

void frmInformeHojaDoc::opened()
{
    // The template reads the print database it names: no parameters, no
    // database of the year, no formula.
    previewOrClose([this] {
        if (Tipo != QLatin1String("FichaAlumno"))
            throw ReportError(QStringLiteral("No hay ningún informe del tipo «%1».").arg(Tipo));
        auto report = std::make_unique<Report>(QDir(ImpresionFolder()).filePath(QStringLiteral("FichaAlumno.rpt")));
        report->run();
        return report;
    });
}
