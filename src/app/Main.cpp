/*
 * Starts the program. Main builds the QApplication, then sets the locale, the Spanish translations
 * and the field behaviour. StartUp reads the colours and opens the shared connection, and only
 * then are the main window shown and the event loop run.
 */
#include "app/Main.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "base/Globals.h"
#include "base/Settings.h"
#include "app/frmPrincipal.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "data/Connection.h"
#include "data/Numbers.h"

void SetupSpanish()
{
    SetupProgramLocale();
    // Kept across calls, so a second call still sets the locale but installs no second translator.
    static QTranslator *translator = nullptr;
    if (translator)
        return;
    // Parented to qApp, so a QApplication must already exist.
    translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

bool StartUp()
{
    gColor = LeerColor();
    gColor2 = LeerColor2();
    QString error;
    if (AbrirConexion(&error))
        return true;
    ShowError(nullptr, QStringLiteral("No se puede abrir la base de datos del curso:\n%1\n\n%2")
                           .arg(QDir::toNativeSeparators(gRutaBD), error));
    return false;
}

int Main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Xestión"));
    SetupSpanish();
    InstallFieldBehaviour();

    // Exit code 1; StartUp has already shown the error.
    if (!StartUp())
        return 1;
    frmPrincipal window;
    window.show();
    return app.exec();
}
