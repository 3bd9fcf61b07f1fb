#pragma once
// Start-up: locale and translations, colours, the shared connection, then the
// main window. Returns the process exit code.
int Main(int argc, char **argv);

// The start-up steps before the main window: the colours, then the shared
// connection. When the year's database cannot be opened, an error naming
// its path is shown and false returned (the program then ends).
bool StartUp();

// Locale and Qt's Spanish dialog-button translations, once per application.
void SetupSpanish();
