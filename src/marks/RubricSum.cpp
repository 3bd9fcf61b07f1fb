/*
 * Adds up a rubric grid's points in single precision and rounds such a sum from the digits of its
 * displayed text rather than from its binary value, so the mark box receives the number the user
 * sees.
 */
#include "marks/RubricSum.h"

#include "data/Numbers.h"
#include "ui/Grid.h"

float fSumaRubrica(const Grid *grid)
{
    float total = 0.0f;
    for (int r = 0; r < grid->rowCount(); ++r)
        total = float(total + float(ParseDecimal(grid->text(r, 8)).value_or(0.0)));
    return total;
}

double RoundAsShown(float sum)
{
    QString s = FormatShort(sum);
    // The short text may use a comma as decimal separator; turning it into a dot lets the split
    // below find it.
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    // Exponent text is not split into digits; such a sum is rounded from its value instead.
    if (s.contains(QLatin1Char('e')) || s.contains(QLatin1Char('E')))
        return RoundHalfEven(double(sum), 2); // far too small or large for a mark
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? s : s.left(dot);
    const QString fraction = dot < 0 ? QString() : s.mid(dot + 1);
    // Hundredths as a whole number, then the digits beyond them decide.
    qint64 hundredths = whole.toLongLong() * 100 + fraction.left(2).leftJustified(2, QLatin1Char('0')).toLongLong();
    const QString rest = fraction.mid(2);
    if (!rest.isEmpty()) {
        const QChar first = rest.at(0);
        bool tail = false;
        for (qsizetype i = 1; i < rest.size(); ++i)
            tail = tail || rest.at(i) != QLatin1Char('0');
        // Example: "7.125" gives 712 hundredths and rest "5" with no tail; 712 is even, so it
        // stays 7.12. "0.015" gives 1 and rest "5"; 1 is odd, so it becomes 2, that is 0.02.
        if (first > QLatin1Char('5') || (first == QLatin1Char('5') && (tail || hundredths % 2 != 0)))
            ++hundredths;
    }
    const double v = double(hundredths) / 100.0;
    return negative ? -v : v;
}

QString RubricMarkText(float sum)
{
    return FormatShort(float(RoundAsShown(sum)));
}
