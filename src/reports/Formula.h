#pragma once
// The record-selection formula language of the reports, parsed and evaluated
// here against each row; a formula never becomes SQL text.
//
//   {table.field}        a column of the report's query (named "table.field")
//   {?pName}             a parameter of the report
//   'text' "text"        texts; a quote is written twice inside ('O''Neill')
//   12  7.5  -3          numbers ("." is the decimal point)
//   True False           flags; True equals any non-zero number
//   = <> < > <= >=       comparisons (texts ignore letter case)
//   LIKE  NOT LIKE       patterns: * any run of characters, ? one character,
//                        letter case ignored as the database ignores it
//   &                    joins texts
//   AND OR NOT ( )       logic; NOT binds tighter than AND, AND than OR
//
// An empty field counts as the empty text in LIKE and &, and as False when
// compared with a flag; compared with a number it matches nothing.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

class FormulaError : public std::runtime_error
{
public:
    FormulaError(const QString &message, int position = -1);
    QString message() const { return QString::fromUtf8(what()); }
    int position() const { return m_position; }

private:
    int m_position;
};

struct FormulaValue
{
    enum Kind { Null, Bool, Number, Text };
    Kind kind = Null;
    bool flag = false;
    double number = 0;
    QString text;

    static FormulaValue fromVariant(const QVariant &v);
    QString toText() const; // Null -> "", numbers with the decimal comma
    bool isTrue() const;    // Bool, or a non-zero number; throws for texts
};

// What a formula reads while it is evaluated: fields by "table.field" and
// parameters by name. Either may throw FormulaError for an unknown name.
struct FormulaContext
{
    std::function<QVariant(const QString &field)> field;
    std::function<QVariant(const QString &parameter)> parameter;
};

class Formula
{
public:
    Formula() = default;
    // Throws FormulaError with the place of the fault.
    static Formula parse(const QString &text);

    bool isEmpty() const { return !m_root; }
    QString text() const { return m_text; }
    // Fields ("table.field") and parameters the formula reads.
    QStringList fields() const { return m_fields; }
    QStringList parameters() const { return m_parameters; }

    FormulaValue evaluate(const FormulaContext &context) const;
    // The formula as a selection: true when the row is kept. An empty formula
    // keeps every row.
    bool matches(const FormulaContext &context) const;

    struct Node;

private:
    std::shared_ptr<const Node> m_root;
    QString m_text;
    QStringList m_fields;
    QStringList m_parameters;
};

// Whether `text` matches a LIKE pattern with * and ? (letter case ignored).
bool FormulaLike(const QString &text, const QString &pattern);
