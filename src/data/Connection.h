#pragma once
#include <QSqlDatabase>
#include <QString>

// Name of the shared connection; gCn() returns it (invalid when closed).
inline constexpr const char *kSharedConnection = "gCn";
QSqlDatabase gCn();

// Reads ruta.ini and ano.ini, sets gRuta, gAno and gRutaBD and replaces the
// shared connection gCn by a new one on gRutaBD. A missing file or a file
// that is not a year database leaves gCn closed and returns false with the
// reason in *error; no file is ever created. The year is put in (or kept in)
// DELETE journal mode.
bool AbrirConexion(QString *error = nullptr);
// Closes the shared connection (before replacing or copying its file).
void CerrarConexion();
// gRuta + "/" + gAno + "/Xestion.mdb", with the separators of this system.
QString RutaBD(const QString &ruta, const QString &ano);
