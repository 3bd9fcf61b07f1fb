#include "reports/ReportTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/Settings.h"

ReportError::ReportError(const QString &message, Code code)
    : std::runtime_error(message.toStdString()), m_code(code)
{
}

namespace {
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
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("yes") || t == QLatin1String("true") || t == QLatin1String("1");
}

QColor colour(const QString &text, int line)
{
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
        fail(line, QStringLiteral("%1 (posición %2)").arg(e.message()).arg(e.position()));
    }
}

QPageSize pageSize(const QString &text, int line)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::A4);
    if (t.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::A3);
    if (t.compare(QLatin1String("A5"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::A5);
    if (t.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::Letter);
    const QStringList wh = t.split(QLatin1Char('x'));
    if (wh.size() == 2)
        return QPageSize(QSizeF(number(wh[0], line), number(wh[1], line)), QPageSize::Millimeter);
    fail(line, QStringLiteral("tamaño de papel desconocido «%1»").arg(t));
}

const QMap<QString, ReportItem::Kind> &itemKinds()
{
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
    const QStringList words = head.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString kind = words.value(0).toLower();
    if (!itemKinds().contains(kind))
        fail(line, QStringLiteral("elemento desconocido «%1»").arg(words.value(0)));
    it.kind = itemKinds().value(kind);
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &w = words.at(i);
        const qsizetype eq = w.indexOf(QLatin1Char('='));
        const QString key = (eq < 0 ? w : w.left(eq)).toLower();
        const QString value = eq < 0 ? QString() : w.mid(eq + 1);
        if (key == QLatin1String("x"))
            it.x = number(value, line);
        else if (key == QLatin1String("y"))
            it.y = number(value, line);
        else if (key == QLatin1String("w"))
            it.w = number(value, line);
        else if (key == QLatin1String("h"))
            it.h = number(value, line);
        else if (key == QLatin1String("size"))
            it.size = number(value, line);
        else if (key == QLatin1String("below"))
            it.below = number(value, line);
        else if (key == QLatin1String("pen"))
            it.pen = number(value, line);
        else if (key == QLatin1String("bold"))
            it.bold = true;
        else if (key == QLatin1String("italic"))
            it.italic = true;
        else if (key == QLatin1String("wrap"))
            it.wrap = true;
        else if (key == QLatin1String("border"))
            it.border = true;
        else if (key == QLatin1String("format"))
            it.format = value;
        else if (key == QLatin1String("color"))
            it.color = colour(value, line);
        else if (key == QLatin1String("fill"))
            it.fill = colour(value, line);
        else if (key == QLatin1String("op"))
            it.op = value.toLower();
        else if (key == QLatin1String("align")) {
            const QString a = value.toLower();
            if (a == QLatin1String("left"))
                it.align = Qt::AlignLeft;
            else if (a == QLatin1String("center") || a == QLatin1String("centre"))
                it.align = Qt::AlignHCenter;
            else if (a == QLatin1String("right"))
                it.align = Qt::AlignRight;
            else
                fail(line, QStringLiteral("alineación desconocida «%1»").arg(value));
        } else
            fail(line, QStringLiteral("atributo desconocido «%1»").arg(w));
    }
    switch (it.kind) {
    case ReportItem::Expression:
    case ReportItem::Picture:
        it.formula = formula(it.content, line);
        break;
    case ReportItem::Summary:
        if (!QStringList{QStringLiteral("count"), QStringLiteral("sum"), QStringLiteral("avg"),
                         QStringLiteral("min"), QStringLiteral("max")}
                 .contains(it.op))
            fail(line, QStringLiteral("op= debe ser count, sum, avg, min o max"));
        it.formula = formula(it.content, line);
        if (it.op != QLatin1String("count") && it.formula.isEmpty())
            fail(line, QStringLiteral("falta el valor que se resume"));
        break;
    case ReportItem::Field:
        if (!it.content.contains(QLatin1Char('.')))
            fail(line, QStringLiteral("el campo debe escribirse tabla.campo"));
        break;
    default:
        break;
    }
    if (it.kind == ReportItem::Line && it.h == 0 && it.w == 0)
        fail(line, QStringLiteral("una línea necesita w= o h="));
    return it;
}

const QMap<QString, ReportSection::Kind> &sectionKinds()
{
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
    s.settings.insert(key, value);
    if (key == QLatin1String("height"))
        s.height = number(value, line);
    else if (key == QLatin1String("by"))
        s.by = formula(value, line);
    else if (key == QLatin1String("when"))
        s.when = formula(value, line);
    else if (key == QLatin1String("newpage"))
        s.newPage = yes(value);
    else if (key == QLatin1String("keep"))
        s.keepTogether = yes(value);
    else if (key == QLatin1String("zebra"))
        s.zebra = colour(value, line);
    else if (s.kind == ReportSection::CrossTab) {
        CrossTabSettings &c = t.crossTab;
        if (key == QLatin1String("rows"))
            c.rows = formula(value, line);
        else if (key == QLatin1String("columns"))
            c.columns = formula(value, line);
        else if (key == QLatin1String("columnorder"))
            c.columnOrder = formula(value, line);
        else if (key == QLatin1String("value"))
            c.value = formula(value, line);
        else if (key == QLatin1String("format"))
            c.format = value;
        else if (key == QLatin1String("rowheader"))
            c.rowHeader = value;
        else if (key == QLatin1String("rowwidth"))
            c.rowHeaderWidth = number(value, line);
        else if (key == QLatin1String("colwidth"))
            c.columnWidth = number(value, line);
        else if (key == QLatin1String("rowheight"))
            c.rowHeight = number(value, line);
        else if (key == QLatin1String("size"))
            c.size = number(value, line);
        else if (key == QLatin1String("totals"))
            c.totals = yes(value);
        else if (key == QLatin1String("pass"))
            c.pass = number(value, line);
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
    enum { None, Report, Parameters, Query, Section } where = None;
    ReportSection *section = nullptr;
    QStringList query;
    static const QRegularExpression header(QStringLiteral("^\\[\\s*(\\w+)\\s*(\\d*)\\s*\\]$"));
    static const QRegularExpression setting(QStringLiteral("^([A-Za-z_][\\w]*)\\s*=(.*)$"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const int lineNo = n + 1;
        QString raw = lines.at(n);
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.isEmpty()) {
            if (where == Query)
                query << QString();
            continue;
        }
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
            fail(lineNo, QStringLiteral("texto antes de la primera sección"));
        case Query:
            query << raw;
            break;
        case Parameters: {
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
                formula(value, lineNo);
                t.selection = value;
            } else
                fail(lineNo, QStringLiteral("ajuste desconocido «%1»").arg(key));
            break;
        }
        case Section: {
            if (const auto m = setting.match(line); m.hasMatch())
                applySectionSetting(t, *section, m.captured(1).toLower(), m.captured(2).trimmed(), lineNo);
            else
                section->items << item(line, lineNo);
            break;
        }
        }
    }
    t.query = query.join(QLatin1Char('\n')).trimmed();
    if (t.query.isEmpty())
        throw ReportError(QStringLiteral("La plantilla de informe no tiene consulta [query]"));
    static const QRegularExpression select(QStringLiteral("^(select|with)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!select.match(t.query).hasMatch())
        throw ReportError(QStringLiteral("La consulta de la plantilla de informe debe ser una SELECT"));
    return t;
}

ReportTemplate ReadReportTemplate(const QString &path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile())
        throw ReportError(QStringLiteral("No se encuentra el archivo de reporte %1").arg(path),
                          ReportError::TemplateNotFound);
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("No se puede leer el archivo de reporte %1: %2").arg(path, f.errorString()));
    return ParseReportTemplate(DecodeText(f.readAll()), path);
}
