#pragma once
// The user's settings: the six school-structure lists behind one button each,
// and the two printers the report windows use (imp.ini).
#include <QList>

#include "ui/Form.h"

class QComboBox;
class QPushButton;

class frmConfiguracion : public Form
{
    Q_OBJECT
public:
    explicit frmConfiguracion(QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void activate() override;

private:
    void CargarImpresoras();
    // The button opens a new `List` modally.
    template <class List>
    void opens(QPushButton *button);

    QPushButton *cmdNiveles;
    QPushButton *cmdCursos;
    QPushButton *cmdGrupos;
    QPushButton *cmdEvaluaciones;
    QPushButton *cmdMaterias;
    QPushButton *cmdTareasTipos;
    // cmbImpresora(0): reports; cmbImpresora(1): PDF files.
    QList<QComboBox *> cmbImpresora;
    bool m_guardado = false;
};
