/*
 * Turns a report template into painted pages. The constructor fills parameter defaults, resolves
 * the database path and parses the selection formula. run() queries the database read-only, keeps
 * the rows the formula accepts and calls layOut(). layOut() places every band, item and cross-tab
 * as PageOp records in millimetres on a list of pages. paintPage() and print() draw those records,
 * scaled, onto any paint device. The setters clear m_ready, so new values only take effect after
 * run() is called again; setPaper() is the exception and lays the existing rows out again at once.
 */
#include "reports/Report.h"

#include <QCollator>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <cmath>

#include "data/Database.h"
#include "data/Numbers.h"

namespace {
// PageOp coordinates are in mm and painting works in hundredths of a mm, so a 210 mm width becomes
// 21000 units before the device scale is applied.
constexpr double kUnits = 100; // painting units per mm

// A Null value prints as empty under any format. Formats it does not know, and numeric formats
// given text that ParseDecimal cannot read, fall back to toText(). For "yesno", Bool true or any
// non-zero number gives "SÍ", and anything else gives "NO".
QString formatValue(const FormulaValue &v, const QString &format)
{
    if (v.kind == FormulaValue::Null)
        return {};
    if (format.isEmpty())
        return v.toText();
    auto asNumber = [&v]() -> std::optional<double> {
        if (v.kind == FormulaValue::Number)
            return v.number;
        if (v.kind == FormulaValue::Bool)
            return v.flag ? 1.0 : 0.0;
        return ParseDecimal(v.text);
    };
    if (format == QLatin1String("yesno")) {
        const auto n = asNumber();
        return n && *n != 0 ? QStringLiteral("SÍ") : QStringLiteral("NO");
    }
    // Texts go to DateToText as they are; any other kind is turned into its text first.
    if (format.compare(QLatin1String("dd/MM/yyyy"), Qt::CaseInsensitive) == 0)
        return DateToText(v.kind == FormulaValue::Text ? QVariant(v.text) : QVariant(v.toText()));
    const auto n = asNumber();
    if (!n)
        return v.toText();
    if (format == QLatin1String("##0.00"))
        return FormatMark(*n);
    if (format == QLatin1String("0"))
        return ProgramLocale().toString(RoundHalfEven(*n, 0), 'f', 0);
    if (format == QLatin1String("short"))
        return FormatShort(float(*n));
    return v.toText();
}

// Converts points to mm and adds 45 % line spacing: 10 pt gives 10 × 25.4 / 72 ≈ 3.53 mm, and ×
// 1.45 ≈ 5.12 mm.
double textHeight(double points) { return points * 25.4 / 72.0 * 1.45; }

// The font of a text item, made smaller (down to 75 %) when the text would
// not fit its box: a long name printed whole in smaller letters serves the
// reader better than one cut short. What still does not fit is cut with "…".
QFont fittingFont(const PageOp &op, const QString &text, const QRectF &box, int flags, QPaintDevice *device)
{
    constexpr double kSmallest = 0.75;
    // The pixel size is in painting units, because the painter is already scaled: 10 pt gives ≈
    // 3.53 mm, which is ≈ 353 units.
    const double pixels = op.size * 25.4 / 72.0 * kUnits;
    QFont font(op.family);
    font.setBold(op.bold);
    font.setItalic(op.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.split(blanks, Qt::SkipEmptyParts);
    // The scale steps down by 5 % at a time, and std::max keeps the size from going below 75 % of
    // the full size.
    for (double scale = 1.0;; scale -= 0.05) {
        font.setPixelSize(std::max(1, int(std::lround(pixels * std::max(scale, kSmallest)))));
        // Empty text and the smallest size are returned without measuring, so the loop always
        // ends.
        if (scale <= kSmallest || text.isEmpty())
            return font;
        const QFontMetricsF fm(font, device);
        bool fits = true;
        // For wrapped text, each word must fit the width on its own, so no word is broken in the
        // middle. The wrapped block must also fit the height, with a tolerance of one unit.
        if (flags & Qt::TextWordWrap) {
            for (const QString &w : words)
                fits = fits && fm.horizontalAdvance(w) <= box.width();
            fits = fits && fm.boundingRect(box, flags, text).height() <= box.height() + 1;
        } else {
            fits = fm.horizontalAdvance(text) <= box.width();
        }
        if (fits)
            return font;
    }
}
} // namespace

// Delegates to the constructor below with the template read from the file.
Report::Report(const QString &templatePath) : Report(ReadReportTemplate(templatePath)) {}

Report::Report(ReportTemplate t) : m_t(std::move(t)), m_pageSize(m_t.pageSize), m_orientation(m_t.orientation)
{
    // Every declared parameter starts with its default; a name without a default starts with an
    // empty value.
    for (const QString &name : m_t.parameterNames)
        m_parameters.insert(name, m_t.parameterDefaults.value(name));
    if (!m_t.database.isEmpty()) {
        // A relative database path is resolved against the template's folder: template "/r/a.rpt"
        // with database "d.db" gives "/r/d.db".
        m_database = QDir::isAbsolutePath(m_t.database) || m_t.path.isEmpty()
                         ? m_t.database
                         : QFileInfo(m_t.path).absoluteDir().filePath(m_t.database);
    }
    // A bad template formula throws ReportError out of the constructor.
    setSelectionFormula(m_t.selection);
}

bool Report::setParameter(const QString &name, const QString &value)
{
    // Only declared names are accepted, matched with case. An unknown name returns false and
    // changes nothing.
    if (!m_t.parameterNames.contains(name, Qt::CaseSensitive))
        return false;
    m_parameters.insert(name, value);
    m_ready = false;
    return true;
}

void Report::setSelectionFormula(const QString &formula)
{
    try {
        // m_selection is only replaced after a successful parse. On error the previous formula and
        // m_ready stay as they were.
        m_selection = Formula::parse(formula);
    } catch (const FormulaError &e) {
        throw ReportError(QStringLiteral("Error en la fórmula de selección: %1 (posición %2).\n\n%3")
                              .arg(e.message())
                              .arg(e.position())
                              .arg(formula));
    }
    m_ready = false;
}

QPageLayout Report::pageLayout() const
{
    // The page has zero margins; layOut() applies the template's own margins inside the full page.
    return QPageLayout(m_pageSize, m_orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void Report::setPaper(const QPageSize &size, QPageLayout::Orientation orientation)
{
    // Changing the paper does not query again: it lays out the rows already read, and only when a
    // run has succeeded.
    if (size.isEquivalentTo(m_pageSize) && orientation == m_orientation)
        return;
    m_pageSize = size;
    m_orientation = orientation;
    if (m_ready)
        layOut();
}

QVariant Report::field(int row, const QString &name) const
{
    int col = -1;
    for (int i = 0; i < m_columns.size(); ++i) {
        // Column names match without case; the first match wins.
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0) {
            col = i;
            break;
        }
    }
    // An unknown name throws even when the row is out of range; run() relies on this to check
    // field names with row -1.
    if (col < 0)
        throw FormulaError(QStringLiteral("el campo {%1} no está en la consulta del informe").arg(name));
    // An out-of-range row, such as -1 for an empty report, reads as a null value.
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).at(col);
}

FormulaValue Report::evaluate(const Formula &f, int row) const
{
    // Field reads are bound to `row`, and reading an undeclared parameter throws.
    FormulaContext ctx;
    ctx.field = [this, row](const QString &name) { return field(row, name); };
    ctx.parameter = [this](const QString &name) -> QVariant {
        if (!m_parameters.contains(name))
            throw FormulaError(QStringLiteral("el parámetro {?%1} no está declarado en la plantilla").arg(name));
        return m_parameters.value(name);
    };
    return f.evaluate(ctx);
}

void Report::run()
{
    // Pages are cleared first, so a failed run leaves nothing to print.
    m_ready = false;
    m_pages.clear();
    if (m_database.isEmpty())
        throw ReportError(QStringLiteral("El informe no indica la base de datos que lee"));
    if (!QFileInfo(m_database).isFile())
        throw ReportError(QStringLiteral("No se encuentra la base de datos del informe: %1")
                              .arg(QDir::toNativeSeparators(m_database)));
    // Each run uses its own connection name, so runs never share a connection.
    const QString name = QStringLiteral("report-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    ResultSet result;
    {
        QSqlDatabase db = OpenDatabase(m_database, name, OpenMode::ReadOnly, &error);
        if (!db.isValid())
            throw ReportError(QStringLiteral("No se puede abrir la base de datos del informe: %1").arg(error));
        try {
            result = Select(m_t.query, {}, db);
        } catch (const DbError &e) {
            error = e.message();
        }
    }
    CloseDatabase(name);
    if (!error.isEmpty())
        throw ReportError(error);
    m_columns = result.columns;
    m_rows.clear();
    try {
        // Every field the formula reads must be a column of the query, even
        // when there is no row to read it from.
        for (const QString &f : m_selection.fields())
            field(-1, f);
        for (const QVariantList &r : std::as_const(result.rows)) {
            // The row must be in m_rows for field(index) to read it, so it is appended first and
            // removed when rejected. With three rows where the second fails, the third row gets
            // index 1.
            m_rows << r;
            FormulaContext ctx;
            const int index = int(m_rows.size()) - 1;
            ctx.field = [this, index](const QString &n) { return field(index, n); };
            ctx.parameter = [this](const QString &n) -> QVariant {
                if (!m_parameters.contains(n))
                    throw FormulaError(QStringLiteral("el parámetro {?%1} no está declarado en la plantilla").arg(n));
                return m_parameters.value(n);
            };
            if (!m_selection.matches(ctx))
                m_rows.removeLast();
        }
    } catch (const FormulaError &e) {
        // A formula error leaves no rows behind and is reported as a ReportError that includes the
        // formula text.
        m_rows.clear();
        throw ReportError(QStringLiteral("Error en la fórmula de selección: %1.\n\n%2").arg(e.message(), m_selection.text()));
    }
    try {
        // Field, parameter and expression errors in the template surface here as FormulaError.
        layOut();
    } catch (const FormulaError &e) {
        m_pages.clear();
        throw ReportError(QStringLiteral("Error en la plantilla de informe: %1").arg(e.message()));
    }
    // m_ready is set only when both the query and the layout have succeeded.
    m_ready = true;
}

// ------------------------------------------------------------------ layout

void Report::layOut()
{
    // Rebuilds every page from m_rows. It is called by run() and by setPaper().
    m_pages.clear();
    // The page rectangle follows the current paper and orientation, in mm.
    const QRectF page = pageLayout().fullRect(QPageLayout::Millimeter);
    const QMarginsF &mg = m_t.margins;
    const double left = mg.left();
    const double contentWidth = page.width() - mg.left() - mg.right();
    const double bottom = page.height() - mg.bottom();

    QList<const ReportSection *> pageHeaders, pageFooters, reportHeaders, reportFooters, details, crossTabs;
    QMap<int, QList<const ReportSection *>> groupHeaders, groupFooters;
    QMap<int, const Formula *> groupBy;
    // Sections are sorted by kind, and template order is kept within each kind.
    for (const ReportSection &s : m_t.sections) {
        switch (s.kind) {
        case ReportSection::PageHeader: pageHeaders << &s; break;
        case ReportSection::PageFooter: pageFooters << &s; break;
        case ReportSection::ReportHeader: reportHeaders << &s; break;
        case ReportSection::ReportFooter: reportFooters << &s; break;
        case ReportSection::Detail: details << &s; break;
        case ReportSection::CrossTab: crossTabs << &s; break;
        case ReportSection::GroupHeader:
            groupHeaders[s.level] << &s;
            // A level counts as a group only if one of its headers has a non-empty `by`; a later
            // header at the same level replaces the earlier one. Footers at levels without such a
            // header are never printed.
            if (!s.by.isEmpty())
                groupBy[s.level] = &s.by;
            break;
        case ReportSection::GroupFooter: groupFooters[s.level] << &s; break;
        }
    }
    // QMap keys are ascending, so lower levels are outer groups.
    const QList<int> levels = groupBy.keys();
    double headerHeight = 0, footerHeight = 0;
    for (auto *s : pageHeaders)
        headerHeight += s->height;
    for (auto *s : pageFooters)
        footerHeight += s->height;
    // The body lies between the page headers and footers: a top margin of 10 mm with headers of 15
    // and 5 mm gives bodyTop = 30.
    const double bodyTop = mg.top() + headerHeight;
    const double bodyBottom = bottom - footerHeight;

    double y = bodyTop;
    // Page footers are evaluated against the last row printed on their page.
    int lastRowOnPage = -1;
    QList<PageOp> *current = nullptr;

    auto fontSize = [this](double s) { return s > 0 ? s : m_t.fontSize; };

    // Adds one section's items at `top`. Fields and expressions read `row`, summaries cover the
    // rows from `from` up to but not including `to`, and RowNumber prints `number`.
    auto emitItems = [&](const ReportSection &s, double top, int row, int from, int to, int number = 0) {
        for (const ReportItem &it : s.items) {
            PageOp op;
            op.family = m_t.fontFamily;
            op.size = fontSize(it.size);
            op.bold = it.bold;
            op.italic = it.italic;
            op.wrap = it.wrap;
            op.border = it.border;
            op.align = it.align;
            op.pen = it.pen;
            if (it.color.isValid())
                op.color = it.color;
            op.fill = it.fill;
            // A width of zero or less stretches to the right edge of the content area, and a
            // height of zero or less becomes one line of text.
            const double w = it.w > 0 ? it.w : contentWidth - it.x;
            const double h = it.h > 0 ? it.h : (it.kind == ReportItem::Line ? 0 : textHeight(op.size));
            // A line uses its own w and h unchanged, so its rect runs from its start point to its
            // end point, and it is drawn from corner to corner.
            op.rect = QRectF(left + it.x, top + it.y, it.kind == ReportItem::Line ? it.w : w, h);
            switch (it.kind) {
            case ReportItem::Text:
                op.text = it.content;
                break;
            case ReportItem::Field: {
                const FormulaValue v = FormulaValue::fromVariant(field(row, it.content));
                op.text = formatValue(v, it.format);
                // Only numbers, and texts that read as numbers, are compared with the threshold; a
                // value below it turns red.
                if (it.below) {
                    const std::optional<double> d = v.kind == FormulaValue::Number ? std::optional<double>(v.number)
                                                    : v.kind == FormulaValue::Text ? ParseDecimal(v.text)
                                                                                   : std::nullopt;
                    if (d && *d < *it.below)
                        op.color = QColor(0xc0, 0x00, 0x00);
                }
                break;
            }
            case ReportItem::Param:
                if (!m_parameters.contains(it.content))
                    throw FormulaError(QStringLiteral("el parámetro %1 no está declarado").arg(it.content));
                op.text = m_parameters.value(it.content);
                break;
            case ReportItem::Expression:
                op.text = formatValue(evaluate(it.formula, row), it.format);
                break;
            case ReportItem::RowNumber:
                op.text = QString::number(number);
                break;
            case ReportItem::Today:
                op.text = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
                break;
            case ReportItem::PageNumber:
                op.kind = PageOp::PageNumber;
                // The %1 and %2 placeholders stay in the text until painting, when the page number
                // and the page total are known.
                op.text = it.content.isEmpty() ? QStringLiteral("Página %1 de %2") : it.content;
                break;
            case ReportItem::Line:
                op.kind = PageOp::Line;
                break;
            case ReportItem::Box:
                op.kind = PageOp::Box;
                break;
            case ReportItem::Picture: {
                const QString path = evaluate(it.formula, row).toText();
                // A missing picture is skipped, unless the item has a border, in which case an
                // empty box is drawn in its place.
                if (path.isEmpty() || !QFileInfo(path).isFile()) {
                    if (!it.border)
                        continue;
                    op.kind = PageOp::Box;
                } else {
                    op.kind = PageOp::Picture;
                    op.text = path;
                }
                break;
            }
            case ReportItem::Summary: {
                int count = 0;
                double sum = 0, mn = 0, mx = 0;
                for (int r = from; r < to; ++r) {
                    // With no formula, a summary counts the rows whatever its op is.
                    if (it.formula.isEmpty()) {
                        ++count;
                        continue;
                    }
                    const FormulaValue v = evaluate(it.formula, r);
                    std::optional<double> d;
                    if (v.kind == FormulaValue::Number)
                        d = v.number;
                    else if (v.kind == FormulaValue::Text)
                        d = ParseDecimal(v.text);
                    // "count" counts every non-null value, numeric or not.
                    if (it.op == QLatin1String("count")) {
                        if (v.kind != FormulaValue::Null)
                            ++count;
                        continue;
                    }
                    if (!d)
                        continue;
                    // The first number starts both min and max, so negative values are handled
                    // correctly.
                    mn = count == 0 ? *d : std::min(mn, *d);
                    mx = count == 0 ? *d : std::max(mx, *d);
                    sum += *d;
                    ++count;
                }
                FormulaValue v;
                // A non-count op with no numeric values leaves v Null and prints empty. Example:
                // values 4, "x" and 6 with "avg" give count 2 and sum 10, which prints as 5. Any
                // op other than sum, avg or min gives the maximum.
                if (it.op == QLatin1String("count")) {
                    v.kind = FormulaValue::Number;
                    v.number = count;
                } else if (count > 0) {
                    v.kind = FormulaValue::Number;
                    v.number = it.op == QLatin1String("sum")   ? sum
                               : it.op == QLatin1String("avg") ? sum / count
                               : it.op == QLatin1String("min") ? mn
                                                               : mx;
                }
                op.text = formatValue(v, it.format);
                break;
            }
            }
            // current is never null here, because layOut() opens the first page before it emits
            // anything.
            current->append(op);
        }
    };

    auto finishPage = [&]() {
        if (!current)
            return;
        // Footers sit at the foot of the page whatever y is. Their summaries get an empty range,
        // so a count there shows 0.
        double fy = bottom - footerHeight;
        for (auto *s : pageFooters) {
            emitItems(*s, fy, lastRowOnPage, 0, 0);
            fy += s->height;
        }
    };
    // The groups whose header has been printed and whose footer has not,
    // with the row that opened each: a group going on to a new page prints
    // its repeating headers again at the top.
    QMap<int, int> openGroups;
    auto newPage = [&](int row) {
        finishPage();
        // The previous page is finished first, so page footers are emitted exactly once per page.
        m_pages.append(QList<PageOp>());
        current = &m_pages.last();
        double hy = mg.top();
        for (auto *s : pageHeaders) {
            emitItems(*s, hy, row, 0, 0);
            hy += s->height;
        }
        y = bodyTop;
        // Open groups are repeated in ascending level order. Each uses the row that opened it, and
        // its `when` condition is tested against that row.
        for (auto g = openGroups.cbegin(); g != openGroups.cend(); ++g) {
            for (auto *s : groupHeaders.value(g.key())) {
                if (!s->repeat || (!s->when.isEmpty() && !evaluate(s->when, g.value()).isTrue()))
                    continue;
                emitItems(*s, y, g.value(), g.value(), g.value() + 1);
                y += s->height;
            }
        }
    };
    auto ensureRoom = [&](double height, int row) {
        // A break happens only when the band would cross the body bottom and the page already has
        // body content. A band taller than the body is placed on its empty page instead of opening
        // pages without end. The 0.01 mm allows for rounding.
        if (y + height > bodyBottom + 0.01 && y > bodyTop + 0.01)
            newPage(row);
    };
    auto printable = [&](const ReportSection &s, int row) {
        return s.when.isEmpty() || evaluate(s.when, row).isTrue();
    };
    auto emitBand = [&](const ReportSection &s, int row, int from, int to, int zebraIndex = -1) {
        if (!printable(s, row))
            return;
        ensureRoom(s.height, row);
        // The zebra fill goes on odd indices, that is the second, fourth and so on detail lines.
        // It is appended before the items, so it is painted under them.
        if (zebraIndex >= 0 && s.zebra.isValid() && zebraIndex % 2 == 1) {
            PageOp band;
            band.kind = PageOp::Box;
            band.rect = QRectF(left, y, contentWidth, s.height);
            band.fill = s.zebra;
            band.pen = 0;
            current->append(band);
        }
        // RowNumber shows zebraIndex + 1, so numbering starts at 1; group and report bands pass -1
        // and show 0.
        emitItems(s, y, row, from, to, zebraIndex + 1);
        if (row >= 0)
            lastRowOnPage = row;
        y += s.height;
    };

    const int n = int(m_rows.size());
    // With no rows, bands are evaluated at row -1, where every field reads as null.
    newPage(n > 0 ? 0 : -1);
    for (auto *s : reportHeaders)
        emitBand(*s, n > 0 ? 0 : -1, 0, n);

    QMap<int, QString> keys;
    QMap<int, int> groupStart;
    int detailNumber = 0;
    auto keyOf = [&](int level, int row) { return evaluate(*groupBy.value(level), row).toText(); };
    for (int r = 0; r < n; ++r) {
        int changed = -1;
        for (int level : levels) {
            // Every level is evaluated on every row, so the stored keys stay current. changed is
            // the outermost level whose key differs. With levels 1 and 2, the keys (A,x), (A,y),
            // (B,y) give changed 2 and then 1, so a change at level 1 also restarts level 2.
            const QString k = keyOf(level, r);
            if (changed < 0 && (r == 0 || k != keys.value(level)))
                changed = level;
            keys[level] = k;
        }
        if (changed >= 0) {
            if (r > 0) {
                // Groups close from the innermost level out to `changed`. Their footers read the
                // group's last row and summarize from groupStart up to r.
                for (auto it = levels.crbegin(); it != levels.crend() && *it >= changed; ++it) {
                    for (auto *s : groupFooters.value(*it))
                        emitBand(*s, r - 1, groupStart.value(*it), r);
                    openGroups.remove(*it);
                }
            }
            for (int level : levels) {
                if (level >= changed && groupHeaders.value(level).value(0)
                    && groupHeaders.value(level).first()->newPage && y > bodyTop + 0.01) {
                    newPage(r);
                    break;
                }
            }
            // The new groups' headers stay on one page with the first line
            // under them, never left alone at the foot of a page.
            double h = 0;
            // Adds up the printable headers of the opening levels plus the first printable detail;
            // for example a header of 8 mm and a detail of 5 mm need 13 mm free.
            for (int level : levels) {
                if (level < changed)
                    continue;
                for (auto *s : groupHeaders.value(level))
                    if (printable(*s, r))
                        h += s->height;
            }
            for (auto *s : details) {
                if (printable(*s, r)) {
                    h += s->height;
                    break;
                }
            }
            if (h > 0)
                ensureRoom(h, r);
            for (int level : levels) {
                if (level < changed)
                    continue;
                groupStart[level] = r;
                for (auto *s : groupHeaders.value(level))
                    emitBand(*s, r, r, r + 1);
                // A level is marked open only after its headers print, so a page break during them
                // does not repeat them.
                openGroups[level] = r;
            }
        }
        // changed is always one of the levels, so numbering restarts on every group change.
        if (changed >= 0 && !levels.isEmpty() && changed <= levels.last())
            detailNumber = 0;
        bool printed = false;
        for (auto *s : details) {
            if (!printable(*s, r))
                continue;
            emitBand(*s, r, r, r + 1, detailNumber);
            printed = true;
        }
        // The number advances once per row, so several detail sections for the same row share the
        // same number and the same zebra.
        if (printed)
            ++detailNumber;
    }
    if (n > 0) {
        // At the end, every group closes from the innermost out, with the last row as its closing
        // row.
        for (auto it = levels.crbegin(); it != levels.crend(); ++it) {
            for (auto *s : groupFooters.value(*it))
                emitBand(*s, n - 1, groupStart.value(*it), n);
            openGroups.remove(*it);
        }
    }
    // The no-data message appears only when the template has detail or cross-tab sections.
    if (n == 0 && (!details.isEmpty() || !crossTabs.isEmpty())) {
        PageOp none;
        none.family = m_t.fontFamily;
        none.size = m_t.fontSize + 1;
        none.italic = true;
        none.rect = QRectF(left, y + 2, contentWidth, textHeight(none.size));
        none.text = QStringLiteral("No hay datos para este informe.");
        current->append(none);
        y += none.rect.height() + 4;
    }

    // Cross-tab: one table per value of `by` (or one for the whole report).
    for (auto *s : crossTabs) {
        if (n == 0)
            break;
        const CrossTabSettings &c = m_t.crossTab;
        const double size = fontSize(c.size);
        QStringList blocks;
        QMap<QString, QList<int>> blockRows;
        // Blocks keep the order in which their values first appear. An empty `by` makes a single
        // block with no title.
        for (int r = 0; r < n; ++r) {
            const QString b = s->by.isEmpty() ? QString() : evaluate(s->by, r).toText();
            if (!blockRows.contains(b))
                blocks << b;
            blockRows[b] << r;
        }
        for (const QString &block : std::as_const(blocks)) {
            const QList<int> rows = blockRows.value(block);
            QStringList rowLabels;
            struct Col { QString label; FormulaValue order; int first; };
            QList<Col> cols;
            QMap<QString, QMap<QString, FormulaValue>> cells;
            for (int r : rows) {
                const QString rl = evaluate(c.rows, r).toText();
                const FormulaValue cv = evaluate(c.columns, r);
                // Rows whose column value is Null are left out. For each row label and column
                // pair, the first value wins.
                if (cv.kind == FormulaValue::Null)
                    continue;
                const QString cl = cv.toText();
                if (!rowLabels.contains(rl))
                    rowLabels << rl;
                if (std::none_of(cols.begin(), cols.end(), [&](const Col &x) { return x.label == cl; }))
                    cols << Col{cl, c.columnOrder.isEmpty() ? cv : evaluate(c.columnOrder, r), int(cols.size())};
                if (!cells[rl].contains(cl))
                    cells[rl][cl] = evaluate(c.value, r);
            }
            QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            // Both keys numeric compare as numbers; otherwise they compare as Spanish text without
            // case. The stable sort keeps appearance order for equal keys.
            std::stable_sort(cols.begin(), cols.end(), [&](const Col &a, const Col &b) {
                if (a.order.kind == FormulaValue::Number && b.order.kind == FormulaValue::Number)
                    return a.order.number < b.order.number;
                return collator.compare(a.order.toText(), b.order.toText()) < 0;
            });
            const int totalCols = c.totals ? 2 : 0;
            const double available = contentWidth - c.rowHeaderWidth;
            // Columns narrow so that all of them fit: 190 mm of content, a 50 mm row header, 10
            // columns and 2 totals give 140 / 12 ≈ 11.7 mm when columnWidth is 15.
            const double colW = cols.isEmpty() ? c.columnWidth
                                               : std::min(c.columnWidth, available / (cols.size() + totalCols));
            const double rh = c.rowHeight;
            const double headH = rh * 2;
            auto cell = [&](double x, double top, double w, double h, const QString &text, Qt::Alignment al,
                            bool bold, QColor fillc, QColor textc = Qt::black, bool wrap = false) {
                PageOp op;
                op.family = m_t.fontFamily;
                op.size = size;
                op.bold = bold;
                op.align = al;
                op.rect = QRectF(x, top, w, h);
                op.text = text;
                op.fill = fillc;
                op.color = textc;
                op.border = true;
                op.pen = 0.15;
                op.wrap = wrap;
                current->append(op);
            };
            const QColor headFill(0xd9, 0xe2, 0xf3), dark(0x33, 0x33, 0x33), zebra(0xf2, 0xf2, 0xf2);
            // Prints the optional block title and the header row. It is called again after each
            // page break, so every page shows the header.
            auto header = [&]() {
                if (!block.isEmpty()) {
                    PageOp t;
                    t.family = m_t.fontFamily;
                    t.size = size + 2;
                    t.bold = true;
                    t.rect = QRectF(left, y, contentWidth, rh * 1.3);
                    t.text = block;
                    current->append(t);
                    y += rh * 1.5;
                }
                cell(left, y, c.rowHeaderWidth, headH, c.rowHeader, Qt::AlignLeft, true, headFill);
                double x = left + c.rowHeaderWidth;
                for (const Col &col : cols) {
                    cell(x, y, colW, headH, col.label, Qt::AlignHCenter, true, headFill, Qt::black, true);
                    x += colW;
                }
                if (c.totals) {
                    cell(x, y, colW, headH, QStringLiteral("PEN"), Qt::AlignHCenter, true, dark, Qt::white);
                    cell(x + colW, y, colW, headH, QStringLiteral("MED"), Qt::AlignHCenter, true, dark, Qt::white);
                }
                y += headH;
            };
            // The header, two rows and any title stay together. rows is never empty, because a
            // block exists only for rows that gave it.
            ensureRoom(headH + rh * 2 + (block.isEmpty() ? 0 : rh * 1.5), rows.first());
            header();
            auto numberOf = [](const FormulaValue &v) -> std::optional<double> {
                if (v.kind == FormulaValue::Number)
                    return v.number;
                if (v.kind == FormulaValue::Text)
                    return ParseDecimal(v.text);
                return std::nullopt;
            };
            QList<int> colCount(cols.size(), 0), colPending(cols.size(), 0);
            QList<double> colSum(cols.size(), 0);
            for (int i = 0; i < rowLabels.size(); ++i) {
                if (y + rh > bodyBottom + 0.01) {
                    newPage(rows.first());
                    header();
                }
                const QString &rl = rowLabels.at(i);
                const QColor rowFill = i % 2 ? zebra : QColor();
                cell(left, y, c.rowHeaderWidth, rh, rl, Qt::AlignLeft, false, rowFill);
                double x = left + c.rowHeaderWidth;
                int count = 0, pending = 0;
                double sum = 0;
                for (int j = 0; j < cols.size(); ++j) {
                    const FormulaValue v = cells.value(rl).value(cols.at(j).label);
                    const auto d = numberOf(v);
                    QColor tc = Qt::black;
                    if (d) {
                        ++count;
                        sum += *d;
                        ++colCount[j];
                        colSum[j] += *d;
                        // Only numeric cells count toward the totals. Values below c.pass are
                        // counted as pending and shown in red.
                        if (*d < c.pass) {
                            ++pending;
                            ++colPending[j];
                            tc = QColor(0xc0, 0x00, 0x00);
                        }
                    }
                    cell(x, y, colW, rh, formatValue(v, c.format), Qt::AlignHCenter, false, rowFill, tc);
                    x += colW;
                }
                if (c.totals) {
                    cell(x, y, colW, rh, QString::number(pending), Qt::AlignHCenter, true, dark, Qt::white);
                    cell(x + colW, y, colW, rh, count ? FormatMark(sum / count) : QString(), Qt::AlignHCenter, true,
                         dark, Qt::white);
                }
                y += rh;
            }
            // Adds two rows: the per-column pending counts, then the per-column averages. The last
            // two cells of each row stay blank.
            if (c.totals) {
                if (y + rh * 2 > bodyBottom + 0.01) {
                    newPage(rows.first());
                    header();
                }
                for (int line = 0; line < 2; ++line) {
                    cell(left, y, c.rowHeaderWidth, rh, line ? QStringLiteral("MEDIA") : QStringLiteral("PENDENTES"),
                         Qt::AlignLeft, true, dark, Qt::white);
                    double x = left + c.rowHeaderWidth;
                    for (int j = 0; j < cols.size(); ++j) {
                        const QString t = line ? (colCount[j] ? FormatMark(colSum[j] / colCount[j]) : QString())
                                               : QString::number(colPending[j]);
                        cell(x, y, colW, rh, t, Qt::AlignHCenter, true, dark, Qt::white);
                        x += colW;
                    }
                    cell(x, y, colW, rh, QString(), Qt::AlignHCenter, true, dark, Qt::white);
                    cell(x + colW, y, colW, rh, QString(), Qt::AlignHCenter, true, dark, Qt::white);
                    y += rh;
                }
            }
            y += rh;
            // Page footers on this page read the block's last row.
            lastRowOnPage = rows.last();
        }
    }

    // Report footers summarize all rows and read the last row.
    for (auto *s : reportFooters)
        emitBand(*s, n > 0 ? n - 1 : -1, 0, n);
    finishPage();
}

// ----------------------------------------------------------------- painting

void Report::paintPage(QPainter &painter, int index) const
{
    // An index out of range draws nothing.
    if (index < 0 || index >= m_pages.size())
        return;
    const QSizeF mm = pageLayout().fullRect(QPageLayout::Millimeter).size();
    QPaintDevice *device = painter.device();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // One scale for both directions, the page centred: a report sent to
    // other paper (landscape, Letter) keeps its proportions, text included.
    const double sx = device->width() / (mm.width() * kUnits);
    const double sy = device->height() / (mm.height() * kUnits);
    const double scale = std::min(sx, sy);
    painter.translate((device->width() - mm.width() * kUnits * scale) / 2,
                      (device->height() - mm.height() * kUnits * scale) / 2);
    painter.scale(scale, scale);
    auto units = [](const QRectF &r) {
        return QRectF(r.x() * kUnits, r.y() * kUnits, r.width() * kUnits, r.height() * kUnits);
    };
    const QString total = QString::number(m_pages.size());
    // Ops are painted in the order they were added, so earlier ops lie underneath later ones.
    for (const PageOp &op : m_pages.at(index)) {
        const QRectF r = units(op.rect);
        QPen pen(op.color);
        pen.setWidthF(op.pen * kUnits);
        switch (op.kind) {
        case PageOp::Line:
            painter.setPen(pen);
            painter.drawLine(r.topLeft(), r.bottomRight());
            continue;
        case PageOp::Box:
            // A box gets an outline only when its pen is positive and it either has a border or
            // has no fill; a zebra band's pen of 0 keeps it unframed.
            painter.setPen(op.pen > 0 && (op.border || !op.fill.isValid()) ? pen : QPen(Qt::NoPen));
            painter.setBrush(op.fill.isValid() ? QBrush(op.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            continue;
        case PageOp::Picture: {
            QImage image(op.text);
            if (!image.isNull()) {
                QSizeF s = image.size();
                // The image keeps its aspect ratio and is centred in the rect; an unreadable image
                // leaves only the border, if any.
                s.scale(r.size(), Qt::KeepAspectRatio);
                painter.drawImage(QRectF(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2,
                                         s.width(), s.height()),
                                  image);
            }
            if (op.border) {
                painter.setPen(pen);
                painter.drawRect(r);
            }
            continue;
        }
        case PageOp::Text:
        case PageOp::PageNumber:
            break;
        }
        if (op.fill.isValid()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(op.fill);
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
        }
        if (op.border) {
            QPen grid(QColor(0x80, 0x80, 0x80));
            grid.setWidthF(op.pen * kUnits);
            painter.setPen(grid);
            painter.drawRect(r);
        }
        // Pages are numbered from 1: the second of five pages gets "Página 2 de 5" with the
        // default text.
        QString text = op.kind == PageOp::PageNumber ? QString(op.text).arg(index + 1).arg(total) : op.text;
        // Cells with a border keep their text off the lines.
        const QRectF inner = op.border ? r.adjusted(0.8 * kUnits, 0, -0.8 * kUnits, 0) : r;
        // Wrapped text aligns to the top unless the op has a border; single-line text is centred
        // vertically.
        const int flags = op.wrap ? int(op.align | (op.border ? Qt::AlignVCenter : Qt::AlignTop)) | Qt::TextWordWrap
                                  : int(op.align | Qt::AlignVCenter) | Qt::TextSingleLine;
        const QFont font = fittingFont(op, text, inner, flags, device);
        painter.setFont(font);
        painter.setPen(op.color);
        // Single-line text is cut with an ellipsis only after the font has been shrunk as far as
        // it will go.
        if (!op.wrap)
            text = QFontMetricsF(font, device).elidedText(text, Qt::ElideRight, inner.width());
        painter.drawText(inner, flags, text);
    }
    painter.restore();
}

bool Report::print(QPagedPaintDevice *device) const
{
    QPainter painter;
    // A device that cannot be painted on gives false, and no page is drawn.
    if (!painter.begin(device))
        return false;
    for (int i = 0; i < m_pages.size(); ++i) {
        // A new page is started before each page except the first, so no blank page is added.
        if (i > 0)
            device->newPage();
        paintPage(painter, i);
    }
    return painter.end();
}

bool WriteReportPdf(const Report &report, const QString &pdfPath, QString *error)
{
    {
        // The writer lives only in this block, so it is destroyed before any error is reported.
        QPdfWriter writer(pdfPath);
        writer.setResolution(600);
        writer.setPageLayout(report.pageLayout());
        // The title is the pTitulo parameter when it is set, otherwise the template's name.
        writer.setTitle(report.parameter(QStringLiteral("pTitulo")).isEmpty() ? report.reportTemplate().name
                                                                               : report.parameter(QStringLiteral("pTitulo")));
        writer.setCreator(QStringLiteral("Xestión"));
        if (report.print(&writer))
            return true;
    }
    if (error)
        *error = QStringLiteral("No se puede escribir el archivo %1").arg(QDir::toNativeSeparators(pdfPath));
    return false;
}

bool RenderReportToPdf(const QString &templatePath, const QMap<QString, QString> &parameters,
                       const QString &database, const QString &selectionFormula, const QString &pdfPath,
                       QString *error, int *pageCount)
{
    try {
        // The order matters: parameters, then database, then selection, then run(). Unknown
        // parameter names are ignored, because setParameter's result is not checked.
        Report report(templatePath);
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            report.setParameter(it.key(), it.value());
        if (!database.isEmpty())
            report.setDatabaseLocation(database);
        if (!selectionFormula.isEmpty())
            report.setSelectionFormula(selectionFormula);
        report.run();
        // The page count is set before writing, so it is filled in even when writing fails.
        if (pageCount)
            *pageCount = report.pageCount();
        return WriteReportPdf(report, pdfPath, error);
    } catch (const ReportError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}
