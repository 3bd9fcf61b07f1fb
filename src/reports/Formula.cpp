/*
 * Turns a formula text into a tree and evaluates it against a FormulaContext. Fields are written
 * {tabla.campo}, parameters {?nombre}, and the formula combines literals with comparisons, LIKE,
 * &, unary minus, NOT, AND and OR. Formula::parse runs tokenize, then the recursive-descent
 * Parser, which builds shared Node objects and collects the distinct field and parameter names.
 * evaluate and matches walk that tree with eval, fetching fields and parameters through the
 * context's callbacks at each visit. Errors from every stage surface as FormulaError, which
 * carries the 1-based character position that tokens record.
 */
#include "reports/Formula.h"

#include <QLocale>
#include <cmath>
#include <optional>

#include "data/Database.h"
#include "data/Numbers.h"

FormulaError::FormulaError(const QString &message, int position)
    : std::runtime_error(message.toStdString()), m_position(position)
{
}

// Invalid or null variants come back default-constructed. Every integer and floating type becomes
// a double Number. Any other type, such as dates, goes through toString and becomes Text.
FormulaValue FormulaValue::fromVariant(const QVariant &v)
{
    FormulaValue r;
    if (!v.isValid() || v.isNull())
        return r;
    switch (v.typeId()) {
    case QMetaType::Bool:
        r.kind = Bool;
        r.flag = v.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        r.kind = Number;
        r.number = v.toDouble();
        break;
    default:
        r.kind = Text;
        r.text = v.toString();
        break;
    }
    return r;
}

QString FormulaValue::toText() const
{
    switch (kind) {
    case Null:
        return {};
    case Bool:
        return flag ? QStringLiteral("True") : QStringLiteral("False");
    case Number:
        // 15 significant digits hide binary noise: 0.1 + 0.2 (0.30000000000000004) prints as
        // "0.3". The decimal separator follows ProgramLocale.
        return ProgramLocale().toString(number, 'g', 15);
    case Text:
        return text;
    }
    return {};
}

// Truth for NOT, AND, OR and matches: Null is false and a Number is true unless 0. Text has no
// truth value and raises an error.
bool FormulaValue::isTrue() const
{
    switch (kind) {
    case Null:
        return false;
    case Bool:
        return flag;
    case Number:
        return number != 0;
    case Text:
        break;
    }
    throw FormulaError(QStringLiteral("La fórmula da un texto donde se esperaba Verdadero o Falso"));
}

bool FormulaLike(const QString &text, const QString &pattern)
{
    // The pattern uses * and ? as its wildcard characters. Both sides reach it as text via toText,
    // so a flag matches as the English word True or False.
    return WildcardMatch(text, pattern, QLatin1Char('*'), QLatin1Char('?'));
}

// ---------------------------------------------------------------- syntax tree

struct Formula::Node
{
    // Not and Negate use only child a. The binary kinds use a for the left operand and b for the
    // right.
    enum Kind { Literal, Field, Param, Not, And, Or, Compare, Like, NotLike, Concat, Negate };
    Kind kind;
    FormulaValue value;      // Literal
    QString name;            // Field, Param; Compare: the operator
    std::shared_ptr<const Node> a, b;
    // A 1-based character position in the formula text, reported when evaluating this node fails.
    int position = 0;
};

namespace {
using NodeP = std::shared_ptr<const Formula::Node>;

struct Token
{
    enum Kind { End, Field, Param, Text, Number, Word, Op, LParen, RParen };
    Kind kind = End;
    QString text;
    double number = 0;
    int position = 0;
};

// Renders a token for error messages in the form it was written. Field and parameter tokens get
// their braces back, texts get single quotes, and everything else is wrapped in double quotes.
QString describe(const Token &t)
{
    switch (t.kind) {
    case Token::End:
        return QStringLiteral("el final");
    case Token::Field:
        return QLatin1Char('{') + t.text + QLatin1Char('}');
    case Token::Param:
        return QStringLiteral("{?") + t.text + QLatin1Char('}');
    case Token::Text:
        return QLatin1Char('\'') + t.text + QLatin1Char('\'');
    default:
        return QLatin1Char('"') + t.text + QLatin1Char('"');
    }
}

// Every returned list ends with exactly one End token, positioned one past the last character. The
// parser's lookahead relies on that end marker.
QList<Token> tokenize(const QString &s)
{
    QList<Token> out;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (true) {
        while (i < n && s.at(i).isSpace())
            ++i;
        Token t;
        t.position = int(i) + 1;
        if (i >= n) {
            out << t;
            return out;
        }
        const QChar c = s.at(i);
        if (c == QLatin1Char('{')) {
            // The first "}" closes the name, so names cannot contain braces. An unclosed "{" is an
            // error at its own position.
            const qsizetype close = s.indexOf(QLatin1Char('}'), i);
            if (close < 0)
                throw FormulaError(QStringLiteral("falta la llave de cierre «}»"), t.position);
            QString inner = s.mid(i + 1, close - i - 1).trimmed();
            if (inner.startsWith(QLatin1Char('?'))) {
                t.kind = Token::Param;
                inner = inner.mid(1).trimmed();
            } else {
                t.kind = Token::Field;
                if (!inner.contains(QLatin1Char('.')))
                    throw FormulaError(QStringLiteral("el campo {%1} debe escribirse {tabla.campo}").arg(inner),
                                       t.position);
            }
            // A field name always contains a dot, so this check can only fail for a parameter. For
            // example, "{?}" or "{? }" reach here with an empty name.
            if (inner.isEmpty())
                throw FormulaError(QStringLiteral("nombre vacío entre llaves"), t.position);
            t.text = inner;
            i = close + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString text;
            qsizetype j = i + 1;
            bool closed = false;
            while (j < n) {
                if (s.at(j) == c) {
                    if (j + 1 < n && s.at(j + 1) == c) {
                        text += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                text += s.at(j++);
            }
            if (!closed)
                throw FormulaError(QStringLiteral("falta la comilla de cierre del texto"), t.position);
            t.kind = Token::Text;
            t.text = text;
            i = j + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s.at(i + 1).isDigit())) {
            qsizetype j = i;
            while (j < n && (s.at(j).isDigit() || s.at(j) == QLatin1Char('.')))
                ++j;
            bool ok = false;
            t.text = s.mid(i, j - i);
            t.number = t.text.toDouble(&ok);
            if (!ok)
                throw FormulaError(QStringLiteral("número mal escrito: %1").arg(t.text), t.position);
            t.kind = Token::Number;
            i = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_')))
                ++j;
            t.kind = Token::Word;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('(')) {
            t.kind = Token::LParen;
            t.text = c;
            ++i;
        } else if (c == QLatin1Char(')')) {
            t.kind = Token::RParen;
            t.text = c;
            ++i;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            t.kind = Token::Op;
            t.text = c;
            if (i + 1 < n && (s.at(i + 1) == QLatin1Char('=') || (c == QLatin1Char('<') && s.at(i + 1) == QLatin1Char('>'))))
                t.text += s.at(++i);
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('&') || c == QLatin1Char('-')) {
            t.kind = Token::Op;
            t.text = c;
            ++i;
        } else {
            throw FormulaError(QStringLiteral("carácter no esperado «%1»").arg(c), t.position);
        }
        out << t;
    }
}

// A recursive-descent parser, one method per level from loosest to tightest binding: OR, AND, NOT,
// one comparison or LIKE, &, unary minus, then a value or parenthesised formula.
class Parser
{
public:
    explicit Parser(QList<Token> tokens) : m_t(std::move(tokens)) {}

    NodeP parseAll()
    {
        NodeP r = parseOr();
        if (peek().kind != Token::End)
            throw FormulaError(QStringLiteral("sobra %1").arg(describe(peek())), peek().position);
        return r;
    }

    // Distinct names in first-seen order. Fields are compared without case, parameters with case,
    // so {?A} and {?a} are two parameters.
    QStringList fields, parameters;

private:
    const Token &peek() const { return m_t.at(m_i); }
    Token take() { return m_t.at(m_i++); }
    // The index is clamped to the last token, which is End, so looking past the end never reads
    // out of range.
    bool isWord(const char *w, int ahead = 0) const
    {
        const Token &t = m_t.at(qMin<qsizetype>(m_i + ahead, m_t.size() - 1));
        return t.kind == Token::Word && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    static NodeP make(Formula::Node::Kind k, NodeP a, NodeP b, int pos, const QString &name = {})
    {
        auto n = std::make_shared<Formula::Node>();
        n->kind = k;
        n->a = std::move(a);
        n->b = std::move(b);
        n->position = pos;
        n->name = name;
        return n;
    }

    // Left-associative: "a OR b OR c" builds Or(Or(a, b), c).
    NodeP parseOr()
    {
        NodeP l = parseAnd();
        while (isWord("OR")) {
            const int pos = take().position;
            l = make(Formula::Node::Or, l, parseAnd(), pos);
        }
        return l;
    }
    NodeP parseAnd()
    {
        NodeP l = parseNot();
        while (isWord("AND")) {
            const int pos = take().position;
            l = make(Formula::Node::And, l, parseNot(), pos);
        }
        return l;
    }
    // NOT binds looser than comparisons, so "NOT x = 1" negates the whole comparison. It recurses,
    // so "NOT NOT x" works.
    NodeP parseNot()
    {
        if (isWord("NOT")) {
            const int pos = take().position;
            return make(Formula::Node::Not, parseNot(), nullptr, pos);
        }
        return parseCompare();
    }
    // Takes at most one comparison, so "1 < 2 < 3" stops after the first and the second "<" is
    // reported as left over. NOT LIKE needs two-token lookahead; a NOT after a value without LIKE
    // is left for the caller to reject.
    NodeP parseCompare()
    {
        NodeP l = parseConcat();
        const Token &t = peek();
        if (t.kind == Token::Op && t.text != QLatin1String("&") && t.text != QLatin1String("-")) {
            const Token op = take();
            return make(Formula::Node::Compare, l, parseConcat(), op.position, op.text);
        }
        if (isWord("LIKE")) {
            const int pos = take().position;
            return make(Formula::Node::Like, l, parseConcat(), pos);
        }
        if (isWord("NOT") && isWord("LIKE", 1)) {
            const int pos = take().position;
            take();
            return make(Formula::Node::NotLike, l, parseConcat(), pos);
        }
        return l;
    }
    // & binds tighter than comparison, so "{t.a} & 'x' = 'yx'" compares the joined text.
    NodeP parseConcat()
    {
        NodeP l = parseUnary();
        while (peek().kind == Token::Op && peek().text == QLatin1String("&")) {
            const int pos = take().position;
            l = make(Formula::Node::Concat, l, parseUnary(), pos);
        }
        return l;
    }
    NodeP parseUnary()
    {
        if (peek().kind == Token::Op && peek().text == QLatin1String("-")) {
            const int pos = take().position;
            return make(Formula::Node::Negate, parseUnary(), nullptr, pos);
        }
        return parsePrimary();
    }
    // True and False are the only words accepted as values, in any case. A parenthesis restarts at
    // the OR level and must be followed by ")".
    NodeP parsePrimary()
    {
        const Token t = take();
        auto n = std::make_shared<Formula::Node>();
        n->position = t.position;
        switch (t.kind) {
        case Token::Field:
            n->kind = Formula::Node::Field;
            n->name = t.text;
            if (!fields.contains(t.text, Qt::CaseInsensitive))
                fields << t.text;
            return n;
        case Token::Param:
            n->kind = Formula::Node::Param;
            n->name = t.text;
            if (!parameters.contains(t.text))
                parameters << t.text;
            return n;
        case Token::Text:
            n->kind = Formula::Node::Literal;
            n->value.kind = FormulaValue::Text;
            n->value.text = t.text;
            return n;
        case Token::Number:
            n->kind = Formula::Node::Literal;
            n->value.kind = FormulaValue::Number;
            n->value.number = t.number;
            return n;
        case Token::Word:
            if (t.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                || t.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
                n->kind = Formula::Node::Literal;
                n->value.kind = FormulaValue::Bool;
                n->value.flag = t.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
                return n;
            }
            throw FormulaError(QStringLiteral("palabra no esperada %1").arg(describe(t)), t.position);
        case Token::LParen: {
            NodeP inner = parseOr();
            if (peek().kind != Token::RParen)
                throw FormulaError(QStringLiteral("falta el paréntesis de cierre «)»"), peek().position);
            take();
            return inner;
        }
        default:
            throw FormulaError(QStringLiteral("se esperaba un valor y se encontró %1").arg(describe(t)),
                               t.position);
        }
    }

    QList<Token> m_t;
    qsizetype m_i = 0;
};

// A comma is read as the decimal point, so "3,5" gives 3.5 and "1,000" gives 1. Blank or
// unreadable text gives nothing.
std::optional<double> textAsNumber(const QString &s)
{
    QString t = s.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// Needs only == and < from T, deriving the other four operators from them. Any operator not
// matched earlier is treated as ">=".
template <class T>
bool compareWith(const QString &op, const T &a, const T &b)
{
    if (op == QLatin1String("="))
        return a == b;
    if (op == QLatin1String("<>"))
        return !(a == b);
    if (op == QLatin1String("<"))
        return a < b;
    if (op == QLatin1String(">"))
        return b < a;
    if (op == QLatin1String("<="))
        return !(b < a);
    return !(a < b); // >=
}

// The cases are tried in order. If either side is a flag, both are compared as 0/1; "True = 1" is
// true, and "True = 'abc'" is false with only <> true. Null against text becomes empty text, so an
// empty field equals ''. Any other Null makes every operator false, even <>. Number against text
// reads the text as a number, or makes only <> true. Two texts are case-folded: "=" and "<>"
// compare exactly, and the other operators use the locale's order.
bool compareValues(const QString &op, FormulaValue a, FormulaValue b)
{
    using K = FormulaValue;
    // A flag against a number, an empty field or a numeric text: compare as
    // flags, any non-zero number being True.
    auto asFlag = [](const FormulaValue &v, bool &out) {
        switch (v.kind) {
        case K::Null:
            out = false;
            return true;
        case K::Bool:
            out = v.flag;
            return true;
        case K::Number:
            out = v.number != 0;
            return true;
        case K::Text:
            if (auto d = textAsNumber(v.text)) {
                out = *d != 0;
                return true;
            }
            return false;
        }
        return false;
    };
    if (a.kind == K::Bool || b.kind == K::Bool) {
        bool fa = false, fb = false;
        if (!asFlag(a, fa) || !asFlag(b, fb))
            return op == QLatin1String("<>");
        return compareWith<int>(op, fa ? 1 : 0, fb ? 1 : 0);
    }
    if (a.kind == K::Null && b.kind == K::Text)
        a = FormulaValue{K::Text};
    if (b.kind == K::Null && a.kind == K::Text)
        b = FormulaValue{K::Text};
    if (a.kind == K::Null || b.kind == K::Null)
        return false;
    if (a.kind == K::Number || b.kind == K::Number) {
        std::optional<double> da = a.kind == K::Number ? std::optional<double>(a.number) : textAsNumber(a.text);
        std::optional<double> db = b.kind == K::Number ? std::optional<double>(b.number) : textAsNumber(b.text);
        if (!da || !db)
            return op == QLatin1String("<>");
        return compareWith<double>(op, *da, *db);
    }
    const QString ta = a.text.toCaseFolded();
    const QString tb = b.text.toCaseFolded();
    if (op == QLatin1String("=") || op == QLatin1String("<>"))
        return compareWith<QString>(op, ta, tb);
    const int c = QString::localeAwareCompare(ta, tb);
    return compareWith<int>(op, c, 0);
}

FormulaValue eval(const Formula::Node &n, const FormulaContext &ctx)
{
    using K = Formula::Node;
    // Children are evaluated on demand. AND and OR stop once the left side decides, so errors on
    // the right side are not raised in that case. A missing context callback is reported only when
    // its field or parameter is actually reached.
    FormulaValue r;
    switch (n.kind) {
    case K::Literal:
        return n.value;
    case K::Field:
        if (!ctx.field)
            throw FormulaError(QStringLiteral("no hay datos para el campo {%1}").arg(n.name), n.position);
        return FormulaValue::fromVariant(ctx.field(n.name));
    case K::Param:
        if (!ctx.parameter)
            throw FormulaError(QStringLiteral("no hay parámetros para {?%1}").arg(n.name), n.position);
        return FormulaValue::fromVariant(ctx.parameter(n.name));
    case K::Not:
        r.kind = FormulaValue::Bool;
        r.flag = !eval(*n.a, ctx).isTrue();
        return r;
    case K::And:
        r.kind = FormulaValue::Bool;
        r.flag = eval(*n.a, ctx).isTrue() && eval(*n.b, ctx).isTrue();
        return r;
    case K::Or:
        r.kind = FormulaValue::Bool;
        r.flag = eval(*n.a, ctx).isTrue() || eval(*n.b, ctx).isTrue();
        return r;
    case K::Compare:
        r.kind = FormulaValue::Bool;
        r.flag = compareValues(n.name, eval(*n.a, ctx), eval(*n.b, ctx));
        return r;
    case K::Like:
    case K::NotLike:
        r.kind = FormulaValue::Bool;
        // A Null side becomes empty text here. NOT LIKE is the same match, negated.
        r.flag = FormulaLike(eval(*n.a, ctx).toText(), eval(*n.b, ctx).toText());
        if (n.kind == K::NotLike)
            r.flag = !r.flag;
        return r;
    case K::Concat:
        r.kind = FormulaValue::Text;
        r.text = eval(*n.a, ctx).toText() + eval(*n.b, ctx).toText();
        return r;
    case K::Negate: {
        FormulaValue v = eval(*n.a, ctx);
        // Minus keeps Null as Null, so an empty numeric field stays empty. Negating text or a flag
        // is an error.
        if (v.kind == FormulaValue::Null)
            return v;
        if (v.kind != FormulaValue::Number)
            throw FormulaError(QStringLiteral("el signo «-» solo se aplica a números"), n.position);
        v.number = -v.number;
        return v;
    }
    }
    return r;
}
} // namespace

Formula Formula::parse(const QString &text)
{
    Formula f;
    f.m_text = text;
    // A blank formula gets no tree. evaluate then returns a default value and matches returns
    // true, so an empty filter lets every record through.
    if (text.trimmed().isEmpty())
        return f;
    Parser p(tokenize(text));
    f.m_root = p.parseAll();
    f.m_fields = p.fields;
    f.m_parameters = p.parameters;
    return f;
}

FormulaValue Formula::evaluate(const FormulaContext &context) const
{
    if (!m_root)
        return {};
    return eval(*m_root, context);
}

bool Formula::matches(const FormulaContext &context) const
{
    // With no tree, every context matches. Otherwise the result must be a flag, a number or Null,
    // since text throws in isTrue.
    if (!m_root)
        return true;
    return evaluate(context).isTrue();
}
