/*
 * Formats and parses numbers and dates in the program's Spanish convention. Rounding goes through
 * RoundHalfEven, and formatting writes a decimal comma in place of the point that locale-free
 * conversion produces. Parsing maps a typed point to a comma before the program locale reads it,
 * and ParseWhole builds on ParseDecimal. Dates convert between dd/MM/yyyy text for display and ISO
 * text for storage.
 */
#include "data/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

QLocale ProgramLocale()
{
    QLocale l(QLocale::Spanish, QLocale::Spain);
    l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return l;
}

void SetupProgramLocale()
{
    QLocale::setDefault(ProgramLocale());
}

double RoundHalfEven(double x, int decimals)
{
    if (!std::isfinite(x))
        return x;
    // long double keeps the product exact for the ties that matter (a value
    // that is exactly representable), so the default to-nearest-even mode
    // decides them; values that are not exact ties round to the nearest.
    long double scale = 1.0L;
    // Zero or negative decimals leave the scale at 1, which rounds to a whole number.
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0L;
    const long double r = std::nearbyint(static_cast<long double>(x) * scale) / scale;
    return static_cast<double>(r);
}

namespace {
// Rounded half to even to a fixed number of decimals, with a decimal comma.
QString FormatFixed(double x, int decimals)
{
    double r = RoundHalfEven(x, decimals);
    if (r == 0.0)
        r = 0.0; // no "-0,00"
    // QString::number ignores the default locale and always writes a point, so the point is
    // swapped for a comma by hand.
    QString s = QString::number(r, 'f', decimals);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}
} // namespace

QString FormatMark(double x) { return FormatFixed(x, 2); }

QString FormatPercent(double x) { return FormatFixed(x, 1); }

QString FormatShort(float x)
{
    char buf[64];
    // The general format with precision 7 drops trailing zeros, so 6.5f gives "6.5" and 7.0f gives
    // "7" before the comma swap.
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 7);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString FormatShort(const QVariant &v)
{
    // An empty stored text counts like NULL and shows as empty instead of "0".
    if (!v.isValid() || v.isNull() || v.toString().isEmpty())
        return {};
    return FormatShort(float(v.toDouble()));
}

std::optional<double> ParseDecimal(const QString &text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = ProgramLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<float> ToSingle(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(x);
}

std::optional<qint64> ParseWhole(const QString &text)
{
    const auto v = ParseDecimal(text);
    if (!v)
        return std::nullopt;
    const double r = std::nearbyint(*v);
    // The bounds sit just inside the qint64 range (about ±9.22e18), so the cast below is always
    // defined.
    if (r < -9.2e18 || r > 9.2e18)
        return std::nullopt;
    return static_cast<qint64>(r);
}

QDate ParseDate(const QString &ddMMyyyy)
{
    return QDate::fromString(ddMMyyyy.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

QString DateToText(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    // Only the first ten characters are read, so a stored value with a time part after the date
    // still yields its date.
    QDate d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QVariant TextToStoredDate(const QString &ddMMyyyy)
{
    const QDate d = ParseDate(ddMMyyyy);
    // A null value of string type, so the bound parameter is written as NULL.
    if (!d.isValid())
        return QVariant(QMetaType::fromType<QString>());
    return d.toString(Qt::ISODate);
}

QString WeekdayName(const QDate &date)
{
    if (!date.isValid())
        return {};
    return ProgramLocale().dayName(date.dayOfWeek(), QLocale::LongFormat).toUpper();
}
