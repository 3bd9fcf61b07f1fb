#pragma once
// The report template: a small text file of our own (docs/report-templates.md
// describes it) read into these structures. No painting here.
#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "reports/Formula.h"

// A report that cannot be opened or prepared. A missing template file has a
// code of its own, so the windows can show their fixed message.
class ReportError : public std::runtime_error
{
public:
    enum Code { TemplateNotFound, Other };
    explicit ReportError(const QString &message, Code code = Other);
    QString message() const { return QString::fromUtf8(what()); }
    Code code() const { return m_code; }

private:
    Code m_code;
};

struct ReportItem
{
    enum Kind { Text, Field, Param, Expression, PageNumber, Line, Box, Picture, Summary, RowNumber, Today };
    Kind kind = Text;
    double x = 0, y = 0, w = 0, h = 0; // mm, relative to the section
    double size = 0;                   // points; 0: the template's size
    bool bold = false, italic = false, wrap = false, border = false;
    Qt::Alignment align = Qt::AlignLeft;
    QString format;        // "##0.00", "0", "dd/MM/yyyy", "short", "yesno"
    QColor color;          // text or line colour; invalid: black
    QColor fill;           // background; invalid: none
    double pen = 0.2;      // line width in mm
    std::optional<double> below; // numbers below this print in red (failed marks)
    QString content;       // text, field name, parameter name, page pattern
    Formula formula;       // Expression, Picture, Summary
    QString op;            // Summary: count, sum, avg, min, max
    int line = 0;          // line of the template, for messages
};

struct ReportSection
{
    enum Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter, CrossTab };
    Kind kind = Detail;
    int level = 1;           // groups: 1 is the outermost
    double height = 6;       // mm
    Formula by;              // groups and cross-tabs: the value that makes a group
    Formula when;            // printed only for the rows where this is true
    bool newPage = false;    // group header: start each group on a new page
    bool repeat = false;     // group header: printed again atop each page the group goes on to
    bool keepTogether = true;
    QColor zebra;            // detail: fill of every other row
    QList<ReportItem> items;
    QMap<QString, QString> settings; // every key = value line, as written
};

struct CrossTabSettings
{
    Formula rows, columns, columnOrder, value;
    QString format = QStringLiteral("##0.00");
    QString rowHeader;
    double rowHeaderWidth = 60, columnWidth = 14, rowHeight = 6, size = 0;
    bool totals = false;
    double pass = 5;
};

struct ReportTemplate
{
    QString path;
    QString name;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{12, 12, 12, 12}; // left, top, right, bottom in mm
    QString fontFamily = QStringLiteral("DejaVu Sans");
    double fontSize = 9;
    QString database;     // as written; relative paths are from the template's folder
    QString selection;    // the template's own selection formula
    QStringList parameterNames;
    QMap<QString, QString> parameterDefaults;
    QString query;
    QList<ReportSection> sections;
    CrossTabSettings crossTab;
};

// Reads a template file. Throws ReportError (TemplateNotFound when the file
// does not exist).
ReportTemplate ReadReportTemplate(const QString &path);
ReportTemplate ParseReportTemplate(const QString &text, const QString &path = {});
