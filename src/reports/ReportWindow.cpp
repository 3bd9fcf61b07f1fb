/*
 * Builds the viewer and the two print buttons that every report window shares, and carries a
 * report from preparation through preview to a PDF file or a printer. A derived window's opened()
 * runs once through activate() and passes a builder to previewReport or previewOrClose. showReport
 * stores the built report in m_report. The preview's paintRequested handler draws that report onto
 * the preview printer, and printReport later sends the same object to a PDF file, a test sink or a
 * real QPrinter. m_report stays null until a build succeeds, so the paint handler, the page label
 * and reportCount all check it first.
 */
#include "reports/ReportWindow.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QToolBar>
#include <QGridLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Globals.h"
#include "base/Settings.h"
#include "reports/Printers.h"
#include "ui/Choosers.h"
#include "ui/Messages.h"
#include "ui/PictureButton.h"

ReportWindow::ReportWindow(Kind kind, QWidget *parent) : Form(parent), m_kind(kind)
{
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    m_cmdPDF = new PictureButton(QStringLiteral("cmdPDF"), QStringLiteral("&PDF"), QStringLiteral("pdf"), this);
    m_cmdImpresora =
        new PictureButton(QStringLiteral("cmdImpresora"), QStringLiteral("&Impresora"), QStringLiteral("imprimir"), this);
    m_cmdPDF->setFixedSize(Twips(1000), Twips(1000));
    m_cmdImpresora->setFixedSize(Twips(1000), Twips(1000));

    // The preview draws into a high-resolution PDF-format printer that never prints anything;
    // setFullPage puts the origin at the corner of the sheet, so positions count from the paper
    // edge rather than from printer margins.
    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_previewPrinter->setOutputFormat(QPrinter::PdfFormat);
    m_previewPrinter->setFullPage(true);

    m_viewerBox = new QWidget(this);
    m_viewerBox->setObjectName(QStringLiteral("CRViewer"));
    auto *box = new QVBoxLayout(m_viewerBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto *bar = new QToolBar(m_viewerBox);
    bar->setObjectName(QStringLiteral("viewerToolBar"));
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), m_viewerBox);
    m_preview->setObjectName(QStringLiteral("viewerPages"));
    m_pageLabel = new QLabel(m_viewerBox);
    m_pageLabel->setObjectName(QStringLiteral("viewerPage"));
    m_pageLabel->setMinimumWidth(90);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    // Each toolbar action gets an object name and a tooltip; the auto parameter lets every lambda
    // below be passed as its slot.
    auto add = [bar](const QString &name, const QString &text, const QString &tip, auto slot) {
        QAction *a = bar->addAction(text, slot);
        a->setObjectName(name);
        a->setToolTip(tip);
        return a;
    };
    add(QStringLiteral("actPrimera"), QStringLiteral("|◀"), QStringLiteral("Primera página"), [this] {
        // The preview widget has no signal for page navigation, so each navigation action
        // refreshes the page label itself.
        m_preview->setCurrentPage(1);
        updatePageLabel();
    });
    add(QStringLiteral("actAnterior"), QStringLiteral("◀"), QStringLiteral("Página anterior"), [this] {
        m_preview->setCurrentPage(m_preview->currentPage() - 1);
        updatePageLabel();
    });
    bar->addWidget(m_pageLabel);
    add(QStringLiteral("actSiguiente"), QStringLiteral("▶"), QStringLiteral("Página siguiente"), [this] {
        m_preview->setCurrentPage(m_preview->currentPage() + 1);
        updatePageLabel();
    });
    add(QStringLiteral("actUltima"), QStringLiteral("▶|"), QStringLiteral("Última página"), [this] {
        m_preview->setCurrentPage(m_preview->pageCount());
        updatePageLabel();
    });
    bar->addSeparator();
    add(QStringLiteral("actAlejar"), QStringLiteral("−"), QStringLiteral("Alejar"), [this] { m_preview->zoomOut(); });
    add(QStringLiteral("actAcercar"), QStringLiteral("+"), QStringLiteral("Acercar"), [this] { m_preview->zoomIn(); });
    add(QStringLiteral("actAncho"), QStringLiteral("Ancho"), QStringLiteral("Ajustar al ancho"),
        [this] { m_preview->fitToWidth(); });
    add(QStringLiteral("actPagina"), QStringLiteral("Página"), QStringLiteral("Página entera"),
        [this] { m_preview->fitInView(); });
    box->addWidget(bar);
    box->addWidget(m_preview, 1);
    // updatePreview makes the preview emit this; before any report is shown nothing is drawn.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        if (m_report)
            m_report->print(printer);
    });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportWindow::updatePageLabel);
    // Stays disabled until showReport, so the empty preview cannot be zoomed or paged.
    m_preview->setEnabled(false);
    updatePageLabel();
    connect(m_cmdPDF, &QAbstractButton::clicked, this, [this] { printReport(true); });
    connect(m_cmdImpresora, &QAbstractButton::clicked, this, [this] { printReport(false); });
}

ReportWindow::~ReportWindow() = default;

// Finds the main window among the top-level widgets by its object name; when there is none, a
// fixed caption ending in gAno is used instead.
QString ReportWindow::MainCaption()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmPrincipal"))
            return w->windowTitle();
    }
    return QStringLiteral("GESTIÓN DE ALUMNOS ## Curso ") + gAno;
}

// Creating the grid on this installs it as the window's layout, so call this once, and only in
// windows that set no layout of their own. Row 2 stretches to keep the buttons at the top, and
// column 1 stretches to give the viewer the width. The right and bottom margins are fixed at 120
// twips.
void ReportWindow::placeButtonsInColumn(int margin)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(Twips(margin), Twips(margin), Twips(120), Twips(120));
    grid->setHorizontalSpacing(Twips(80));
    grid->setVerticalSpacing(Twips(80));
    grid->addWidget(m_cmdPDF, 0, 0);
    grid->addWidget(m_cmdImpresora, 1, 0);
    grid->addWidget(m_viewerBox, 0, 1, 3, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    setTabOrder(m_cmdPDF, m_cmdImpresora);
}

// The flag is set before opened() runs, so an activation that arrives while opened() is still
// busy, for example when its message box closes, does not start it again.
void ReportWindow::activate()
{
    if (m_opened)
        return;
    m_opened = true;
    opened();
}

bool ReportWindow::previewReport(const ReportBuilder &build)
{
    // Only ReportError is caught. Because showReport is never reached on failure, m_report and the
    // preview keep the earlier report. A missing template shows a fixed text instead of the
    // error's own message.
    setCursor(Qt::WaitCursor);
    try {
        showReport(build());
    } catch (const ReportError &error) {
        unsetCursor();
        if (error.code() == ReportError::TemplateNotFound)
            ShowError(this,
                      QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación"));
        else
            ShowError(this, error.message());
        return false;
    }
    unsetCursor();
    return true;
}

// The close is posted on a zero-delay timer, so it runs after activate() and opened() have
// returned rather than destroying the window beneath them.
void ReportWindow::previewOrClose(const ReportBuilder &build)
{
    // A report that could not be prepared leaves nothing to print: the
    // window closes once its message has been read.
    if (!previewReport(build))
        QTimer::singleShot(0, this, [this] { closeForm(); });
}

// By default both buttons keep the report's own paper; windows that need A4 override this.
std::optional<QPageLayout::Orientation> ReportWindow::a4PaperFor(bool) const
{
    return std::nullopt;
}

// The page layout must be set before updatePreview so that paintRequested draws on the report's
// paper; fitToWidth comes last, once the pages exist.
void ReportWindow::showReport(std::unique_ptr<Report> report)
{
    m_report = std::move(report);
    m_previewPrinter->setPageLayout(m_report->pageLayout());
    m_preview->setEnabled(true);
    m_preview->setCurrentPage(1);
    m_preview->updatePreview();
    m_preview->fitToWidth();
    updatePageLabel();
}

// Shows "current de total", using the report's page count; the label is empty when there is no
// report or it has no pages.
void ReportWindow::updatePageLabel()
{
    const int pages = m_report ? m_report->pageCount() : 0;
    m_pageLabel->setText(pages ? QStringLiteral("%1 de %2").arg(m_preview->currentPage()).arg(pages) : QString());
}

void ReportWindow::printReport(bool pdf)
{
    const bool single = m_kind == SingleReport;
    if (reportCount() < 1) {
        // The single-report windows word their printer button's notice apart.
        ShowNotice(this, single && !pdf ? QStringLiteral("Seleccione un informe")
                                        : QStringLiteral("Selecciones un informe"));
        return;
    }
    // Only single-report windows open the print dialog.
    const bool askOptions = single;
    const std::optional<QPageLayout::Orientation> a4Orientation = a4PaperFor(pdf);
    const QStringList names = PrinterNames();
    const QString line = LeerImpresora(pdf);
    const int position = PrinterPositionFromSetting(line);
    if (names.isEmpty()) {
        ShowNotice(this, QStringLiteral("No hay ninguna impresora instalada."));
        return;
    }
    // Example: a setting that points to position 3 with two printers installed lands here; a blank
    // setting line is shown as "-".
    if (position < 0 || position >= names.size()) {
        ShowNotice(this, QStringLiteral("La impresora de %1 elegida en la configuración (%2) no existe.\n"
                                        "Elija una impresora en Configuración.")
                             .arg(pdf ? QStringLiteral("PDF") : QStringLiteral("informes"),
                                  line.trimmed().isEmpty() ? QStringLiteral("-") : line.trimmed()));
        return;
    }
    // The A4 override changes the report itself, so the preview is laid out again and stays A4
    // afterwards, even if printing is then cancelled.
    if (a4Orientation) {
        m_report->setPaper(QPageSize(QPageSize::A4), *a4Orientation);
        m_previewPrinter->setPageLayout(m_report->pageLayout());
        m_preview->updatePreview();
        updatePageLabel();
    }
    const QString printer = names.at(position);
    // The built-in PDF printer skips QPrinter entirely. It asks for a file in Documents, where an
    // empty answer means cancel, and adds ".pdf" only when it is missing: "notas" becomes
    // "notas.pdf", while "notas.PDF" is kept as it is.
    if (IsBuiltInPdfPrinter(position)) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QString path = ChooseFile(this, FileChoice::Save, QStringLiteral("Guardar el informe en PDF"), folder,
                                  QStringLiteral("Archivos PDF (*.pdf)"));
        if (path.isEmpty())
            return;
        if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            path += QStringLiteral(".pdf");
        setCursor(Qt::WaitCursor);
        QString error;
        const bool ok = WriteReportPdf(*m_report, path, &error);
        unsetCursor();
        if (!ok)
            ShowError(this, error);
        return;
    }
    // When a test sink is installed it receives a description of the job instead of any printing;
    // optionsAsked records whether the dialog would have been shown.
    if (PrintSink sink = PrintSinkForTests()) {
        PrintJob job;
        job.printer = printer;
        job.pages = m_report->pageCount();
        job.landscape = m_report->pageLayout().orientation() == QPageLayout::Landscape;
        job.paper = m_report->pageLayout().pageSize().key();
        job.optionsAsked = askOptions;
        sink(job);
        return;
    }
    QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
    if (!device.isValid()) {
        ShowNotice(this, QStringLiteral("No se puede usar la impresora %1.").arg(printer));
        return;
    }
    device.setFullPage(true);
    if (!device.setPageLayout(m_report->pageLayout()))
        // The printer refuses the report's paper: keep at least its
        // orientation; the page is drawn to scale on whatever paper it has.
        device.setPageOrientation(m_report->pageLayout().orientation());
    // The copy count is set before the dialog, so the dialog can still change it.
    device.setCopyCount(1);
    device.setDocName(m_report->reportTemplate().name);
    if (askOptions) {
        QPrintDialog dialog(&device, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    setCursor(Qt::WaitCursor);
    // A false result from print is reported with the printer's name.
    const bool ok = m_report->print(&device);
    unsetCursor();
    if (!ok)
        ShowError(this, QStringLiteral("No se pudo imprimir el informe en %1.").arg(printer));
}
