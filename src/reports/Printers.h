#pragma once
// The printer list shared by the configuration window and the report
// windows: the system's printers, then one built-in printer that writes PDF
// files, so that a machine without printers still lists one.
#include <QStringList>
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
