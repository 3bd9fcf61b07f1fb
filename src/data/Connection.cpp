#include "data/Connection.h"

#include <QDir>

#include "base/Globals.h"
#include "base/Settings.h"
#include "data/Database.h"
#include "data/Schema.h"

QString RutaBD(const QString &ruta, const QString &ano)
{
    if (ruta.isEmpty() && ano.isEmpty())
        return QStringLiteral("/Xestion.mdb"); // names no file, as an empty ruta.ini must
    return ruta + QLatin1Char('/') + ano + QStringLiteral("/Xestion.mdb");
}

void CerrarConexion()
{
    CloseDatabase(QLatin1String(kSharedConnection));
}

bool AbrirConexion(QString *error)
{
    gRuta = LeerRuta();
    gAno = LeerAno();
    gRutaBD = RutaBD(gRuta, gAno);
    const QSqlDatabase db = OpenDatabase(gRutaBD, QLatin1String(kSharedConnection), OpenMode::ReadWrite, error);
    if (!db.isValid())
        return false;
    try {
        CheckYearTables(db, gRutaBD);
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
        CerrarConexion();
        return false;
    }
    // The year keeps a rollback journal. One another tool left in WAL mode
    // is checkpointed and put back; while that tool still has it open, it
    // cannot be, and the year is used as it is.
    try {
        Select(QStringLiteral("PRAGMA journal_mode = DELETE"), {}, db);
    } catch (const DbError &) {
    }
    // An older year is brought up to date; when that fails it is opened as
    // it was (the upgrade is one transaction) and tried again next time.
    try {
        UpgradeYear(db);
    } catch (const DbError &) {
    }
    return true;
}

QSqlDatabase gCn()
{
    return QSqlDatabase::database(QLatin1String(kSharedConnection), false);
}
