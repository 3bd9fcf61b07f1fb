#pragma once
// A report prepared from a template: parameters filled by exact name, the
// data read on a read-only connection, rows kept by the selection formula and
// laid out in pages. One painting routine draws a page on any paint device
// (preview, printer, PDF), so what is previewed is what is printed.
#include <QList>
#include <QRectF>
#include <QMap>
#include <QPageLayout>
#include <QString>
#include <QVariantList>
#include <memory>

#include "reports/ReportTemplate.h"

class QPainter;
class QPagedPaintDevice;

// One thing drawn on a page, in mm from the page's top-left corner.
struct PageOp
{
    enum Kind { Text, PageNumber, Line, Box, Picture };
    Kind kind = Text;
    QRectF rect;
    QString text;           // text, page pattern or picture path
    QString family;
    double size = 9;        // points
    bool bold = false, italic = false, wrap = false, border = false;
    Qt::Alignment align = Qt::AlignLeft;
    QColor color = Qt::black;
    QColor fill;            // invalid: none
    double pen = 0.2;       // mm
};

class Report
{
public:
    // Reads the template; throws ReportError.
    explicit Report(const QString &templatePath);
    explicit Report(ReportTemplate t);

    const ReportTemplate &reportTemplate() const { return m_t; }

    // The template's declared parameters, in order.
    QStringList parameterNames() const { return m_t.parameterNames; }
    // Gives a declared parameter its value (names compared exactly); false
    // and nothing changed when the template has no parameter of that name.
    bool setParameter(const QString &name, const QString &value);
    QString parameter(const QString &name) const { return m_parameters.value(name); }

    // The database the query reads: the template's own (relative to its
    // folder) until set.
    QString databaseLocation() const { return m_database; }
    void setDatabaseLocation(const QString &path) { m_database = path; }

    // The selection formula; an empty text keeps every row. Starts as the
    // template's own. Throws ReportError when the formula does not parse.
    QString selectionFormula() const { return m_selection.text(); }
    void setSelectionFormula(const QString &formula);

    // Runs the query and lays the pages out. Throws ReportError.
    void run();
    bool isReady() const { return m_ready; }
    int rowCount() const { return int(m_rows.size()); }
    int pageCount() const { return int(m_pages.size()); }

    // The paper: the template's, until changed. Changing it after run()
    // lays the pages out again.
    QPageLayout pageLayout() const;
    void setPaper(const QPageSize &size, QPageLayout::Orientation orientation);

    // Draws page `index` (from 0) on the painter's device with one scale
    // factor, as large as the device allows, centred: on the report's own
    // paper with no margins it fills the page.
    void paintPage(QPainter &painter, int index) const;
    // Every page on a device, one after another.
    bool print(QPagedPaintDevice *device) const;

    const QList<PageOp> &pageOps(int index) const { return m_pages.at(index); }

private:
    void layOut();
    QVariant field(int row, const QString &name) const;
    FormulaValue evaluate(const Formula &f, int row) const;

    ReportTemplate m_t;
    QMap<QString, QString> m_parameters;
    QString m_database;
    Formula m_selection;
    QPageSize m_pageSize;
    QPageLayout::Orientation m_orientation;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    QList<QList<PageOp>> m_pages;
    bool m_ready = false;
};

// Writes every page of a prepared report to a PDF file; false with *error set
// when the file can't be written.
bool WriteReportPdf(const Report &report, const QString &pdfPath, QString *error = nullptr);

// Prepares a template and writes it to a PDF file with no window or dialog:
// parameters by name, the database it reads (empty: the template's own) and
// a selection formula (empty: the template's own). For tests and tools.
bool RenderReportToPdf(const QString &templatePath, const QMap<QString, QString> &parameters,
                       const QString &database, const QString &selectionFormula, const QString &pdfPath,
                       QString *error = nullptr, int *pageCount = nullptr);
