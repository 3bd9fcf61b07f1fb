#include "reports/frmInformeListado.h"

#include <QDir>
#include <QGridLayout>
#include <QTimer>

#include "app/Globals.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

namespace {
const QStringList &types()
{
    static const QStringList t{QStringLiteral("NotasAval"), QStringLiteral("NotasRec"), QStringLiteral("TutoriaCuadro"),
                               QStringLiteral("TutoriaBoletin")};
    return t;
}
} // namespace

frmInformeListado::frmInformeListado(QWidget *parent) : ReportWindow(parent)
{
    setObjectName(QStringLiteral("frmInformeListado"));
    setWindowTitle(QStringLiteral("Informe"));
    resize(Twips(15000), Twips(9500));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, Twips(120), Twips(120));
    grid->setHorizontalSpacing(Twips(80));
    grid->setVerticalSpacing(Twips(80));
    grid->addWidget(pdfButton(), 0, 0);
    grid->addWidget(printerButton(), 1, 0);
    grid->addWidget(viewer(), 0, 1, 3, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    setTabOrder(pdfButton(), printerButton());

    const auto landscapeOn = [this](bool pdf) -> std::optional<QPageLayout::Orientation> {
        if (Tipo == QLatin1String("TutoriaCuadro") || (pdf && Tipo == QLatin1String("TutoriaBoletin")))
            return QPageLayout::Landscape;
        return std::nullopt;
    };
    connect(printerButton(), &QAbstractButton::clicked, this, [this, landscapeOn] {
        printReport(false, QStringLiteral("Seleccione un informe"), true, landscapeOn(false));
    });
    connect(pdfButton(), &QAbstractButton::clicked, this, [this, landscapeOn] {
        printReport(true, QStringLiteral("Selecciones un informe"), true, landscapeOn(true));
    });
}

void frmInformeListado::activate()
{
    if (m_loaded)
        return;
    m_loaded = true;
    prepare();
}

void frmInformeListado::prepare()
{
    setCursor(Qt::WaitCursor);
    bool ok = false;
    if (!types().contains(Tipo)) {
        ShowError(this, QStringLiteral("No hay ningún informe del tipo «%1».").arg(Tipo));
    } else {
        try {
            auto report = std::make_unique<Report>(QDir(gRuta).filePath(QStringLiteral("Informes/") + Tipo + QStringLiteral(".rpt")));
            report->setParameter(QStringLiteral("pEmpresa"), Empresa);
            report->setParameter(QStringLiteral("pTitulo"), Titulo);
            report->setParameter(QStringLiteral("pInfo"), Info);
            report->setDatabaseLocation(gRutaBD);
            report->setSelectionFormula(Filtro);
            report->run();
            showReport(std::move(report));
            ok = true;
        } catch (const ReportError &e) {
            unsetCursor();
            reportFailure(e);
        }
    }
    unsetCursor();
    // A report that could not be prepared leaves nothing to print: the
    // window closes once its message has been read.
    if (!ok)
        QTimer::singleShot(0, this, [this] { closeForm(); });
}
