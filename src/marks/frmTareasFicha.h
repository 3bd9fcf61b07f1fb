#pragma once
// The record of one task: its type, evaluation, group and subject chosen
// from their catalogs, description, optional dates, whether it counts for
// the mark and whether it is finished, and remarks. The key is not shown.
//
// Each combo entry carries its row's key, so the key stored is the chosen
// row's even when two rows share a label, and a stored key that no longer
// has its row leaves the combo empty (the save is then refused).
#include "ui/CatalogRecord.h"

class QCheckBox;
class QComboBox;
class MemoBox;

class frmTareasFicha : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmTareasFicha(QWidget *parent = nullptr);

    QComboBox *cmbTipoTarea, *cmbEvaluacion, *cmbGrupo, *cmbMateria;
    QLineEdit *txtDes, *mskFecIni, *mskFecFin;
    QCheckBox *chkNota, *chkFin;
    MemoBox *txtObs;

    bool ComprobaDatos() override;

protected:
    void activate() override;
    void GuardarNova() override;
    void GuardarCambios() override;

private:
    void CargarCombos();
    void CargarDatos();
    QVariantList values() const;
};
