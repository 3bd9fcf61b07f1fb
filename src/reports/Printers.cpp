/*
 * Builds the printer list from the system's printers, or from a list that tests set, and always
 * appends the built-in PDF printer last; it also reads a printer position from a settings line and
 * keeps a replaceable print sink for tests.
 */
#include "reports/Printers.h"

#include <QPrinterInfo>

namespace {
// The function-local static holds the test override; it stays empty until a test sets it.
std::optional<QStringList> &testPrinters()
{
    static std::optional<QStringList> list;
    return list;
}
} // namespace

QString BuiltInPdfPrinterName()
{
    return QStringLiteral("Archivo PDF");
}

QStringList PrinterNames()
{
    // A set override, even an empty list, replaces the system's printers completely.
    QStringList names = testPrinters() ? *testPrinters() : QPrinterInfo::availablePrinterNames();
    names << BuiltInPdfPrinterName();
    return names;
}

bool IsBuiltInPdfPrinter(int position)
{
    // The PDF printer is always added last, so the list has at least one entry and the last
    // position is size - 1.
    return position >= 0 && position == PrinterNames().size() - 1;
}

void SetSystemPrintersForTests(std::optional<QStringList> printers)
{
    testPrinters() = std::move(printers);
}

int PrinterPositionFromSetting(const QString &line)
{
    // Surrounding blanks are ignored, so " 3 " gives 3, "" gives 0 and "x" gives -1.
    const QString t = line.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : -1;
}

namespace {
// The sink starts empty, which means real printing.
PrintSink &sink()
{
    static PrintSink s;
    return s;
}
} // namespace

void SetPrintSinkForTests(PrintSink s)
{
    sink() = std::move(s);
}

PrintSink PrintSinkForTests()
{
    return sink();
}
