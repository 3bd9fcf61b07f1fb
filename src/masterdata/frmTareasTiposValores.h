#pragma once
// Creates or edits one weight: how many percent a task type counts in the
// points of one evaluation, for one subject and one group.
#include <optional>

#include "ui/CatalogRecord.h"

class frmTareasTiposValores : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmTareasTiposValores(QWidget *parent = nullptr);

    // Estado 0: a new weight for these task type, subject and group;
    // Estado 1: the weight Id.
    qint32 IdTareaTipo = 0;
    qint32 IdMat = 0;
    qint32 IdGrupo = 0;

    bool ComprobaDatos() override;

protected:
    void activate() override;
    void GuardarNova() override;
    void GuardarCambios() override;

private:
    void CargarEvaluaciones();
    void CargarDatos();
    // The typed weight rounded half to even; nothing when it does not read
    // as a number or does not fit a 32-bit whole number.
    std::optional<qint32> valor() const;

    QComboBox *cmbAvaliacion;
    QLineEdit *txtValor;
};
