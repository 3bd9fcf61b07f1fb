#pragma once
// The report window of the student list and of the marking grid: a list of
// the reports of one type; choosing one previews it; "&PDF" and "&Impresora"
// print what is shown.
#include <QString>

#include "reports/ReportWindow.h"

class QListWidget;

class frmInforme : public ReportWindow
{
    Q_OBJECT
public:
    explicit frmInforme(QWidget *parent = nullptr);

    // Set by the caller before the window is shown.
    QString Tipo;   // "Alumnos" or "NotasTarea"
    QString Titulo; // pTitulo
    QString Filtro; // selection formula; "Sin Filtro": none (student reports only)
    QString notaIN, notaSF, notaBE, notaNT, notaSB;

    QListWidget *lstInforme = nullptr;

    // Prepares and previews the report of the list's current item. A report
    // that fails is told in a message; the window stays open showing what it
    // showed before.
    void VerInforme();

protected:
    void opened() override;

private:
    void CargarListaInformes();
};
