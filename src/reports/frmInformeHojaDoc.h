#pragma once
// The report window of the printed student record: previews the template
// Impresion/FichaAlumno.rpt of the program's folder, which reads the print
// database the student record has just filled. No parameters, no formula.
#include <QString>

#include "reports/ReportWindow.h"

class frmInformeHojaDoc : public ReportWindow
{
    Q_OBJECT
public:
    explicit frmInformeHojaDoc(QWidget *parent = nullptr);

    QString Tipo;    // "FichaAlumno"
    QString Empresa; // kept; not read
    QString Filtro;  // kept; not read

protected:
    void opened() override;
};

// The folder of the printed student record's template and print database.
QString ImpresionFolder();
