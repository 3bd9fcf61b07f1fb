// xestion-setup DATA_FOLDER: makes the program's folder (this executable's
// folder) and the data folder ready, adding only what is missing.
#include <QCoreApplication>
#include <QTextStream>

#include "base/Settings.h"
#include "app/Setup.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: xestion-setup DATA_FOLDER\n";
        return 2;
    }
    QString error;
    if (!PrepareInstallation(QCoreApplication::applicationDirPath(), args.at(1), &error)) {
        QTextStream(stderr) << "xestion-setup: " << error << '\n';
        return 1;
    }
    return 0;
}
