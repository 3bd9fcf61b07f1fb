#include "reports/frmInformeHojaDoc.h"

#include <QDir>
#include <QGridLayout>
#include <QTimer>

#include "app/Settings.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

QString ImpresionFolder()
{
    // The set-up puts the Impresion folder beside the settings files; the
    // program never relies on the process's working folder.
    return QDir(ProgramFolder()).filePath(QStringLiteral("Impresion"));
}

frmInformeHojaDoc::frmInformeHojaDoc(QWidget *parent) : ReportWindow(parent)
{
    setObjectName(QStringLiteral("frmInformeHojaDoc"));
    setWindowTitle(QStringLiteral("Informe"));
    resize(Twips(13000), Twips(10500));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(Twips(120), Twips(120), Twips(120), Twips(120));
    grid->setHorizontalSpacing(Twips(80));
    grid->setVerticalSpacing(Twips(80));
    grid->addWidget(pdfButton(), 0, 0);
    grid->addWidget(printerButton(), 1, 0);
    grid->addWidget(viewer(), 0, 1, 3, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    setTabOrder(pdfButton(), printerButton());
    connect(printerButton(), &QAbstractButton::clicked, this,
            [this] { printReport(false, QStringLiteral("Seleccione un informe"), true); });
    connect(pdfButton(), &QAbstractButton::clicked, this,
            [this] { printReport(true, QStringLiteral("Selecciones un informe"), true); });
}

void frmInformeHojaDoc::activate()
{
    if (m_loaded)
        return;
    m_loaded = true;
    prepare();
}

void frmInformeHojaDoc::prepare()
{
    setCursor(Qt::WaitCursor);
    bool ok = false;
    if (Tipo != QLatin1String("FichaAlumno")) {
        ShowError(this, QStringLiteral("No hay ningún informe del tipo «%1».").arg(Tipo));
    } else {
        try {
            auto report = std::make_unique<Report>(QDir(ImpresionFolder()).filePath(QStringLiteral("FichaAlumno.rpt")));
            report->run();
            showReport(std::move(report));
            ok = true;
        } catch (const ReportError &e) {
            unsetCursor();
            reportFailure(e);
        }
    }
    unsetCursor();
    if (!ok)
        QTimer::singleShot(0, this, [this] { closeForm(); });
}
