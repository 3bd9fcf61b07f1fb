#pragma once
// What the three report windows share: the viewer (a print preview with zoom
// and page navigation), the "&PDF" and "&Impresora" buttons and printing on
// the printers chosen in the configuration window.
#include <QPageLayout>
#include <QPageSize>
#include <memory>
#include <optional>

#include "reports/Report.h"
#include "ui/Form.h"

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class PictureButton;

class ReportWindow : public Form
{
    Q_OBJECT
public:
    explicit ReportWindow(QWidget *parent = nullptr);
    ~ReportWindow() override;

    // The viewer's count: 1 while it shows a report, 0 otherwise.
    int reportCount() const { return m_report ? 1 : 0; }
    // The report the viewer shows (nullptr when none).
    const Report *shownReport() const { return m_report.get(); }

    // The caption of the main window, passed to the templates as pEmpresa.
    static QString MainCaption();

protected:
    // The viewer and its buttons; the windows place them in their layouts.
    QWidget *viewer() const { return m_viewerBox; }
    PictureButton *pdfButton() const { return m_cmdPDF; }
    PictureButton *printerButton() const { return m_cmdImpresora; }

    // Shows a prepared report, replacing the one shown.
    void showReport(std::unique_ptr<Report> report);
    // A report that failed to open or prepare: a critical message.
    void reportFailure(const ReportError &error);

    // Prints the shown report on the reports printer (pdf false) or on the
    // PDF printer of imp.ini. Without a report shows `noReport`. With
    // `a4Orientation` the pages are laid out again on A4 in that orientation. Nothing ends the program: a bad printer
    // position or a failing printer is told in a message.
    void printReport(bool pdf, const QString &noReport, bool askOptions,
                     std::optional<QPageLayout::Orientation> a4Orientation = std::nullopt);

private:
    void updatePageLabel();

    std::unique_ptr<Report> m_report;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QWidget *m_viewerBox = nullptr;
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
    PictureButton *m_cmdPDF = nullptr;
    PictureButton *m_cmdImpresora = nullptr;
};
