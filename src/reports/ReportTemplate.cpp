/*
 * Turns a line-based template text into a ReportTemplate. Bracketed headers switch between report
 * settings, declared parameters, a free-text query and repeatable sections; inside a section,
 * key=value lines set section options and other lines become items. Small helpers convert numbers,
 * flags, colours, paper sizes and formulas, and every bad value throws ReportError carrying the
 * one-based line number. The query must be non-empty and begin with SELECT or WITH.
 * ReadReportTemplate checks that the file exists, decodes it and hands the text to the parser.
 */
#include "reports/ReportTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/Settings.h"

// The code lets callers tell a missing template (TemplateNotFound) apart from other failures; the
// message is converted to std::string for what().
ReportError::ReportError(const QString &message, Code code)
    : std::runtime_error(message.toStdString()), m_code(code)
{
}

namespace {
// Every parse error goes through here, so all messages carry the line number; [[noreturn]] lets
// helpers such as formula and pageSize end after calling it without a return.
[[noreturn]] void fail(int line, const QString &what)
{
    throw ReportError(QStringLiteral("Plantilla de informe no válida (línea %1): %2").arg(line).arg(what));
}

double number(const QString &text, int line)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    if (!ok)
        fail(line, QStringLiteral("«%1» no es un número").arg(text));
    return d;
}

bool yes(const QString &text)
{
    // Only yes, true or 1, in any case, count as true; any other text gives false rather than an
    // error.
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("1");
}

QColor colour(const QString &text, int line)
{
    // Accepts any text QColor can read, such as "red" or "#ff0000".
    const QColor c(text.trimmed());
    if (!c.isValid())
        fail(line, QStringLiteral("«%1» no es un color").arg(text));
    return c;
}

Formula formula(const QString &text, int line)
{
    try {
        return Formula::parse(text);
    } catch (const FormulaError &e) {
        // The FormulaError becomes a ReportError with its position, so callers only need to catch
        // one kind of error; fail never returns.
        fail(line, QStringLiteral("%1 (posición %2)").arg(e.message()).arg(e.position()));
    }
}

QPageSize pageSize(const QString &text, int line)
{
    // Names are matched in lowercase, so "A4" finds a4. Any other text must be width x height in
    // millimetres, e.g. "210x297" gives a 210 by 297 mm page; only a lowercase 'x' splits it.
    static const QMap<QString, QPageSize::PageSizeId> named{
        {QStringLiteral("a4"), QPageSize::A4}, {QStringLiteral("a3"), QPageSize::A3},
        {QStringLiteral("a5"), QPageSize::A5}, {QStringLiteral("letter"), QPageSize::Letter}};
    const QString t = text.trimmed();
    if (const auto it = named.constFind(t.toLower()); it != named.cend())
        return QPageSize(*it);
    const QStringList wh = t.split(QLatin1Char('x'));
    if (wh.size() == 2)
        return QPageSize(QSizeF(number(wh[0], line), number(wh[1], line)), QPageSize::Millimeter);
    fail(line, QStringLiteral("tamaño de papel desconocido «%1»").arg(t));
}

const QMap<QString, ReportItem::Kind> &itemKinds()
{
    // "formula" maps to Expression and "page" to PageNumber; this is the only place where those
    // words are tied to the kinds.
    static const QMap<QString, ReportItem::Kind> k{
        {QStringLiteral("text"), ReportItem::Text},       {QStringLiteral("field"), ReportItem::Field},
        {QStringLiteral("param"), ReportItem::Param},     {QStringLiteral("formula"), ReportItem::Expression},
        {QStringLiteral("page"), ReportItem::PageNumber}, {QStringLiteral("line"), ReportItem::Line},
        {QStringLiteral("box"), ReportItem::Box},         {QStringLiteral("picture"), ReportItem::Picture},
        {QStringLiteral("summary"), ReportItem::Summary},
        {QStringLiteral("rownumber"), ReportItem::RowNumber}, {QStringLiteral("today"), ReportItem::Today},
    };
    return k;
}

// An item line is a kind word, then attributes, then an optional colon and content. Everything
// after the first colon is content, so content may contain colons but attributes may not. Example:
// "text x=10 y=5 bold: Total" gives Text, x 10, y 5, bold, content "Total".
ReportItem item(const QString &lineText, int line)
{
    ReportItem it;
    it.line = line;
    QString head = lineText;
    const qsizetype colon = lineText.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        head = lineText.left(colon);
        it.content = lineText.mid(colon + 1).trimmed();
    }
    // Splitting on whitespace means no attribute value can contain a space.
    const QStringList words = head.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString kind = words.value(0).toLower();
    if (!itemKinds().contains(kind))
        fail(line, QStringLiteral("elemento desconocido «%1»").arg(words.value(0)));
    it.kind = itemKinds().value(kind);
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &w = words.at(i);
        const qsizetype eq = w.indexOf(QLatin1Char('='));
        // The key is lowercased but the value keeps its case; a bare word has an empty value,
        // which flags accept and number() rejects.
        const QString key = (eq < 0 ? w : w.left(eq)).toLower();
        const QString value = eq < 0 ? QString() : w.mid(eq + 1);
        // Tables of member pointers let a single lookup assign the matching field; being static,
        // they are built once.
        static const QMap<QString, double ReportItem::*> numbers{
            {QStringLiteral("x"), &ReportItem::x},       {QStringLiteral("y"), &ReportItem::y},
            {QStringLiteral("w"), &ReportItem::w},       {QStringLiteral("h"), &ReportItem::h},
            {QStringLiteral("size"), &ReportItem::size}, {QStringLiteral("pen"), &ReportItem::pen}};
        static const QMap<QString, bool ReportItem::*> flags{
            {QStringLiteral("bold"), &ReportItem::bold}, {QStringLiteral("italic"), &ReportItem::italic},
            {QStringLiteral("wrap"), &ReportItem::wrap}, {QStringLiteral("border"), &ReportItem::border}};
        static const QMap<QString, QColor ReportItem::*> colours{
            {QStringLiteral("color"), &ReportItem::color}, {QStringLiteral("fill"), &ReportItem::fill}};
        static const QMap<QString, Qt::Alignment> alignments{
            {QStringLiteral("left"), Qt::AlignLeft}, {QStringLiteral("center"), Qt::AlignHCenter},
            {QStringLiteral("centre"), Qt::AlignHCenter}, {QStringLiteral("right"), Qt::AlignRight}};
        // For flags, the text after '=' is ignored, so bold=no still turns bold on.
        if (numbers.contains(key))
            it.*numbers.value(key) = number(value, line);
        else if (flags.contains(key))
            it.*flags.value(key) = true;
        else if (colours.contains(key))
            it.*colours.value(key) = colour(value, line);
        else if (key == QLatin1String("below"))
            it.below = number(value, line);
        else if (key == QLatin1String("format"))
            it.format = value;
        else if (key == QLatin1String("op"))
            it.op = value.toLower();
        else if (key == QLatin1String("align")) {
            // Alignment names are matched in lowercase; "center" and "centre" both give
            // AlignHCenter.
            if (!alignments.contains(value.toLower()))
                fail(line, QStringLiteral("alineación desconocida «%1»").arg(value));
            it.align = alignments.value(value.toLower());
        } else
            fail(line, QStringLiteral("atributo desconocido «%1»").arg(w));
    }
    // These checks depend on the kind and on op, so they run only after every attribute on the
    // line has been read.
    switch (it.kind) {
    case ReportItem::Expression:
    case ReportItem::Picture:
        it.formula = formula(it.content, line);
        break;
    case ReportItem::Summary:
        // Only these five operations pass; only count may go without a formula in the content.
        if (!QStringList{QStringLiteral("count"), QStringLiteral("sum"), QStringLiteral("avg"),
                         QStringLiteral("min"), QStringLiteral("max")}
                 .contains(it.op))
            fail(line, QStringLiteral("op= debe ser count, sum, avg, min o max"));
        it.formula = formula(it.content, line);
        if (it.op != QLatin1String("count") && it.formula.isEmpty())
            fail(line, QStringLiteral("falta el valor que se resume"));
        break;
    case ReportItem::Field:
        // Only the presence of a dot is checked, so "a.b.c" passes.
        if (!it.content.contains(QLatin1Char('.')))
            fail(line, QStringLiteral("el campo debe escribirse tabla.campo"));
        break;
    default:
        break;
    }
    // A line is rejected when both w and h are still zero after the attributes are read.
    if (it.kind == ReportItem::Line && it.h == 0 && it.w == 0)
        fail(line, QStringLiteral("una línea necesita w= o h="));
    return it;
}

const QMap<QString, ReportSection::Kind> &sectionKinds()
{
    // The optional digits after the name in a header set the section's level.
    static const QMap<QString, ReportSection::Kind> k{
        {QStringLiteral("reportheader"), ReportSection::ReportHeader},
        {QStringLiteral("pageheader"), ReportSection::PageHeader},
        {QStringLiteral("groupheader"), ReportSection::GroupHeader},
        {QStringLiteral("detail"), ReportSection::Detail},
        {QStringLiteral("groupfooter"), ReportSection::GroupFooter},
        {QStringLiteral("pagefooter"), ReportSection::PageFooter},
        {QStringLiteral("reportfooter"), ReportSection::ReportFooter},
        {QStringLiteral("crosstab"), ReportSection::CrossTab},
    };
    return k;
}

void applySectionSetting(ReportTemplate &t, ReportSection &s, const QString &key, const QString &value, int line)
{
    // The raw text is stored under its lowercase key before it is interpreted, and a repeated key
    // overwrites the earlier value.
    s.settings.insert(key, value);
    if (key == QLatin1String("height"))
        s.height = number(value, line);
    else if (key == QLatin1String("by"))
        s.by = formula(value, line);
    else if (key == QLatin1String("when"))
        s.when = formula(value, line);
    else if (key == QLatin1String("newpage"))
        s.newPage = yes(value);
    else if (key == QLatin1String("repeat"))
        s.repeat = yes(value);
    else if (key == QLatin1String("keep"))
        s.keepTogether = yes(value);
    else if (key == QLatin1String("zebra"))
        s.zebra = colour(value, line);
    else if (s.kind == ReportSection::CrossTab) {
        // Crosstab settings are written to the template's single crossTab, so settings from
        // several crosstab sections land in the same place, with later lines winning.
        CrossTabSettings &c = t.crossTab;
        static const QMap<QString, Formula CrossTabSettings::*> formulas{
            {QStringLiteral("rows"), &CrossTabSettings::rows},
            {QStringLiteral("columns"), &CrossTabSettings::columns},
            {QStringLiteral("columnorder"), &CrossTabSettings::columnOrder},
            {QStringLiteral("value"), &CrossTabSettings::value}};
        static const QMap<QString, double CrossTabSettings::*> numbers{
            {QStringLiteral("rowwidth"), &CrossTabSettings::rowHeaderWidth},
            {QStringLiteral("colwidth"), &CrossTabSettings::columnWidth},
            {QStringLiteral("rowheight"), &CrossTabSettings::rowHeight},
            {QStringLiteral("size"), &CrossTabSettings::size},
            {QStringLiteral("pass"), &CrossTabSettings::pass}};
        if (formulas.contains(key))
            c.*formulas.value(key) = formula(value, line);
        else if (numbers.contains(key))
            c.*numbers.value(key) = number(value, line);
        else if (key == QLatin1String("format"))
            c.format = value;
        else if (key == QLatin1String("rowheader"))
            c.rowHeader = value;
        else if (key == QLatin1String("totals"))
            c.totals = yes(value);
        else
            fail(line, QStringLiteral("ajuste desconocido «%1»").arg(key));
    } else
        fail(line, QStringLiteral("ajuste desconocido «%1»").arg(key));
}
} // namespace

ReportTemplate ParseReportTemplate(const QString &text, const QString &path)
{
    ReportTemplate t;
    t.path = path;
    // where records the kind of the last header seen, and section points at the last section
    // appended. It is re-pointed at each section header, and nothing else is appended to
    // t.sections in between.
    enum { None, Report, Parameters, Query, Section } where = None;
    ReportSection *section = nullptr;
    QStringList query;
    // "[ groupheader 2 ]" gives name groupheader and level 2; with no digits the level is 1.
    static const QRegularExpression header(QStringLiteral("^\\[\\s*(\\w+)\\s*(\\d*)\\s*\\]$"));
    // An item line such as "text x=10" does not match, because a space and a word follow the first
    // identifier instead of '='.
    static const QRegularExpression setting(QStringLiteral("^([A-Za-z_][\\w]*)\\s*=(.*)$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNo = n + 1;
        QString raw = lines.at(n);
        // Dropping a trailing CR makes CRLF files parse the same as LF files.
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        const QString line = raw.trimmed();
        // Comment lines are skipped before the query is collected, so a query line starting with #
        // or ; is lost.
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.isEmpty()) {
            // Blank lines are kept inside the query to preserve its layout; the trim at the end
            // removes leading and trailing ones.
            if (where == Query)
                query << QString();
            continue;
        }
        // Headers are recognised in every state, so a bracketed line inside the query ends the
        // query.
        if (auto m = header.match(line); m.hasMatch()) {
            const QString name = m.captured(1).toLower();
            if (name == QLatin1String("report"))
                where = Report;
            else if (name == QLatin1String("parameters"))
                where = Parameters;
            else if (name == QLatin1String("query"))
                where = Query;
            else if (sectionKinds().contains(name)) {
                where = Section;
                ReportSection s;
                s.kind = sectionKinds().value(name);
                s.level = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
                // A crosstab starts at height 0, but a later height= setting still overrides it.
                if (s.kind == ReportSection::CrossTab)
                    s.height = 0;
                t.sections << s;
                section = &t.sections.last();
            } else
                fail(lineNo, QStringLiteral("sección desconocida [%1]").arg(m.captured(1)));
            continue;
        }
        switch (where) {
        case None:
            // fail does not return, so this case never falls through into Query.
            fail(lineNo, QStringLiteral("texto antes de la primera sección"));
        case Query:
            // The raw line is kept, without its CR but untrimmed, so the query keeps its
            // indentation.
            query << raw;
            break;
        case Parameters: {
            // Either "name = default" or a bare name, which gets an empty default. Names are
            // compared exactly, so "Year" and "year" are two different parameters.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
            if (name.isEmpty() || t.parameterNames.contains(name))
                fail(lineNo, QStringLiteral("parámetro vacío o repetido"));
            t.parameterNames << name;
            t.parameterDefaults.insert(name, eq < 0 ? QString() : line.mid(eq + 1).trimmed());
            break;
        }
        case Report: {
            const auto m = setting.match(line);
            if (!m.hasMatch())
                fail(lineNo, QStringLiteral("se esperaba clave = valor"));
            const QString key = m.captured(1).toLower();
            const QString value = m.captured(2).trimmed();
            if (key == QLatin1String("name"))
                t.name = value;
            else if (key == QLatin1String("paper"))
                t.pageSize = pageSize(value, lineNo);
            else if (key == QLatin1String("orientation")) {
                if (value.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
                    t.orientation = QPageLayout::Landscape;
                else if (value.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)
                    t.orientation = QPageLayout::Portrait;
                else
                    fail(lineNo, QStringLiteral("orientación desconocida «%1»").arg(value));
            } else if (key == QLatin1String("margins")) {
                // Margins are written top right bottom left, but QMarginsF takes left, top, right,
                // bottom. So "10 15 20 25" gives left 25, top 10, right 15, bottom 20.
                const QStringList v = value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
                if (v.size() != 4)
                    fail(lineNo, QStringLiteral("margins = arriba derecha abajo izquierda"));
                t.margins = QMarginsF(number(v[3], lineNo), number(v[0], lineNo), number(v[1], lineNo),
                                      number(v[2], lineNo));
            } else if (key == QLatin1String("font"))
                t.fontFamily = value;
            else if (key == QLatin1String("size"))
                t.fontSize = number(value, lineNo);
            else if (key == QLatin1String("database"))
                t.database = value;
            else if (key == QLatin1String("selection")) {
                // The formula is parsed only to reject bad text when the template loads; only the
                // text is stored.
                formula(value, lineNo);
                t.selection = value;
            } else
                fail(lineNo, QStringLiteral("ajuste desconocido «%1»").arg(key));
            break;
        }
        case Section: {
            // section is non-null here because where becomes Section only after a section header
            // has appended one.
            if (const auto m = setting.match(line); m.hasMatch())
                applySectionSetting(t, *section, m.captured(1).toLower(), m.captured(2).trimmed(), lineNo);
            else
                section->items << item(line, lineNo);
            break;
        }
        }
    }
    // A later [query] header adds to the same list instead of replacing it, so all query blocks
    // are joined.
    t.query = query.join(QLatin1Char('\n')).trimmed();
    if (t.query.isEmpty())
        throw ReportError(QStringLiteral("La plantilla de informe no tiene consulta [query]"));
    // Only the first word is checked, and case does not matter; \b makes "selected" fail.
    static const QRegularExpression select(QStringLiteral("^(select|with)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!select.match(t.query).hasMatch())
        throw ReportError(QStringLiteral("La consulta de la plantilla de informe debe ser una SELECT"));
    return t;
}

ReportTemplate ReadReportTemplate(const QString &path)
{
    QFile f(path);
    // Checking for the file before opening it is what gives the TemplateNotFound code; a file that
    // exists but won't open gets the default code.
    if (!QFileInfo(path).isFile())
        throw ReportError(QStringLiteral("No se encuentra el archivo de reporte %1").arg(path),
                          ReportError::TemplateNotFound);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("No se puede leer el archivo de reporte %1: %2").arg(path, f.errorString()));
    return ParseReportTemplate(DecodeText(f.readAll()), path);
}
