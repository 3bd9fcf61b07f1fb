#pragma once
// What the three report windows share: the viewer (a print preview with zoom
// and page navigation), the "&PDF" and "&Impresora" buttons and printing on
// the printers chosen in the configuration window.
#include <QPageLayout>
#include <QPageSize>
#include <functional>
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
    // A report list offers several reports and prints them without asking for
    // print options; a single-report window prepares its one report as it
    // opens, closes when it can't, and asks for print options.
    enum Kind { ReportList, SingleReport };
    explicit ReportWindow(Kind kind, QWidget *parent = nullptr);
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
    // The single-report layout: the two buttons one above the other at the
    // top left, the viewer beside them; `margin` (twips) on the top and left.
    void placeButtonsInColumn(int margin);

    // Runs once, on the window's first activation.
    virtual void opened() = 0;
    void activate() override;

    using ReportBuilder = std::function<std::unique_ptr<Report>()>;
    // Builds (open, parameters, database, formula, run) and shows a report
    // under the hourglass. A failure is told with the critical icon, false
    // is returned and the viewer keeps what it showed.
    bool previewReport(const ReportBuilder &build);
    // For single-report windows: previews, or closes the window once the
    // failure has been told.
    void previewOrClose(const ReportBuilder &build);

    // The paper a button prints on: std::nullopt keeps the report's own;
    // otherwise A4 in the orientation given.
    virtual std::optional<QPageLayout::Orientation> a4PaperFor(bool pdf) const;

    // Prints the shown report on the reports printer (pdf false) or on the
    // PDF printer of imp.ini. Nothing ends the program: a bad printer
    // position or a failing printer is told in a message.
    void printReport(bool pdf);

private:
    void showReport(std::unique_ptr<Report> report);
    void updatePageLabel();

    Kind m_kind;
    bool m_opened = false;

    std::unique_ptr<Report> m_report;
    std::unique_ptr<QPrinter> m_previewPrinter;
    QWidget *m_viewerBox = nullptr;
    QPrintPreviewWidget *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
    PictureButton *m_cmdPDF = nullptr;
    PictureButton *m_cmdImpresora = nullptr;
};
