#pragma once
// Numbers and dates as the program shows and reads them: decimal comma,
// no group separator, halves rounded to the even digit.
#include <QDate>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

// Spanish (Spain) without group separators; set as the default at start.
QLocale ProgramLocale();
void SetupProgramLocale();

// x rounded to `decimals` places, a half going to the even digit
// (7.125 -> 7.12, 0.0625 -> 0.062 at 3 places).
double RoundHalfEven(double x, int decimals);

// "##0.00": two decimals, half to even, decimal comma ("7,12", "0,50").
QString FormatMark(double x);
// "##0.0": one decimal, half to even, decimal comma ("6,2" for 6.25, "100,0").
QString FormatPercent(double x);
// A single-precision value as the system writes it: shortest form, at most
// 7 significant digits, decimal comma ("6,5", "7", "6,7").
QString FormatShort(float x);
// Same, for a stored value: empty text for NULL.
QString FormatShort(const QVariant &v);

// A typed number: blanks trimmed, "." read as ",", group separators refused.
std::optional<double> ParseDecimal(const QString &text);
// The single-precision value of x; nothing when x is beyond what single
// precision holds (1e40 would be stored and shown as infinity).
std::optional<float> ToSingle(double x);
// A typed whole number, rounded half to even (2,5 -> 2; 7.5 -> 8).
std::optional<qint64> ParseWhole(const QString &text);

// Dates: typed and shown dd/MM/yyyy, stored ISO yyyy-MM-dd.
QDate ParseDate(const QString &ddMMyyyy);           // invalid when not a date
QString DateToText(const QVariant &stored);          // "" when empty or not a date
QVariant TextToStoredDate(const QString &ddMMyyyy);  // NULL when not a date
// The day's full weekday name in Spanish capitals ("MIÉRCOLES"), whatever
// the machine's language; "" for an invalid date.
QString WeekdayName(const QDate &date);
