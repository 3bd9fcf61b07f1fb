/*
 * Builds the installation a test works in, inside a temporary directory: the program folder is
 * created and made current, ano.ini names the year, then the installation is prepared and the
 * shared connection opened. It also resets the global selection and sort state, so an earlier test
 * leaves nothing behind.
 */
#include "TestYear.h"

#include <QDir>
#include <QTest>

#include "base/Globals.h"
#include "base/Settings.h"
#include "app/Setup.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "ui/Fields.h"

TestYear::TestYear(const QString &yearName) : m_year(yearName)
{
    QDir().mkpath(programFolder());
    SetProgramFolder(programFolder());
    WriteSettingsFile(QStringLiteral("ano.ini"), {yearName});
    // The && skips the open when preparation fails; whichever step fails leaves its reason in
    // m_error.
    m_ok = PrepareInstallation(programFolder(), dataFolder(), &m_error) && AbrirConexion(&m_error);
    InstallFieldBehaviour();
    gCodigo.clear();
    gFila = 0;
    gColOrden = 0;
    gTipoOrden = 0;
}

TestYear::~TestYear()
{
    // The body runs before m_dir's own destructor deletes the folders that hold the database.
    CerrarConexion();
}

QString TestYear::programFolder() const { return m_dir.filePath(QStringLiteral("programa")); }
QString TestYear::dataFolder() const { return m_dir.filePath(QStringLiteral("datos")); }
QString TestYear::yearFolder() const { return QDir(dataFolder()).filePath(m_year); }

void TestYear::exec(const QString &sql, const QVariantList &values) const
{
    try {
        Execute(sql, values);
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.message() + QStringLiteral(" in ") + sql));
    }
}
