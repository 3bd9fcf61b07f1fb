#pragma once
// "Buscar Alumno": picks one student by part of his name (and, in the mode
// "Alumnos", of his e-mail or group label). The chosen key goes to gCodigo;
// closing without a choice leaves gCodigo as it was.
//
//   frmAtopar f;
//   f.Estado = "Alumnos";          // or "AlumnoTutoria": tutored groups only
//   OpenModal(this, &f);
//   if (!gCodigo.isEmpty()) { int id = gCodigo.toInt(); gCodigo.clear(); ... }
#include "data/Database.h"
#include "ui/Form.h"

class Grid;
class QLineEdit;
class QPushButton;

class frmAtopar : public Form
{
    Q_OBJECT
public:
    explicit frmAtopar(QWidget *parent = nullptr);

    QString Estado; // "Alumnos" or "AlumnoTutoria"

    QLineEdit *txtBuscar = nullptr;
    QPushButton *cmdNuevo = nullptr;
    Grid *mshDatos = nullptr;

    // Runs the search with the box's text and shows the result.
    void Buscar();
    // Chooses the selected row: gCodigo = its key, and the dialog closes.
    void Elegir();

protected:
    void activate() override;

private:
    bool tutoria() const { return Estado == QLatin1String("AlumnoTutoria"); }
    void FormatearGrid();

    ResultSet m_rs;
};

// The search itself: columns Alumno, MailAlu, DesGrupo, Codigo ("Alumnos")
// or Alumno, Codigo ("AlumnoTutoria"), ordered by surnames then name.
ResultSet BuscarAlumnos(const QString &text, bool tutoria);
