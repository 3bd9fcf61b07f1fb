#pragma once
// Start-up: locale and translations, colours, the shared connection, then the
// main window. Returns the process exit code.
int Main(int argc, char **argv);

// Locale and Qt's Spanish dialog-button translations, once per application.
void SetupSpanish();
