#pragma once
// The printer list shared by the configuration window and the report
// windows: the system's printers, then one built-in printer that writes PDF
// files, so that a machine without printers still lists one.
#include <QStringList>
#include <functional>
#include <optional>

// The name of the built-in PDF printer, always last in the list.
QString BuiltInPdfPrinterName();

// The list the windows show and imp.ini's positions refer to.
QStringList PrinterNames();
// Whether the printer at `position` is the built-in PDF printer.
bool IsBuiltInPdfPrinter(int position);

// Tests replace the system's part of the list (the built-in PDF printer is
// still added at its end); std::nullopt restores the system's list.
void SetSystemPrintersForTests(std::optional<QStringList> printers);

// A position read from imp.ini: an empty line (or a missing file) counts as
// 0; a line that is not a whole number gives -1 (no choice).
int PrinterPositionFromSetting(const QString &line);

// What a system printer was asked to print; tests catch it through the sink
// below instead of sending pages to a real printer.
struct PrintJob
{
    QString printer;          // device name
    int pages = 0;
    bool landscape = false;
    QString paper;            // page size name, e.g. "A4"
    bool optionsAsked = false; // the print dialog would have been shown
};
using PrintSink = std::function<void(const PrintJob &)>;
// When set, jobs for system printers go to the sink (no dialog, no paper).
// nullptr restores real printing. The built-in PDF printer always writes its file.
void SetPrintSinkForTests(PrintSink sink);
PrintSink PrintSinkForTests();
