#pragma once
// One group: its name, its course (picked by label) and the tutor flag.
#include "ui/CatalogRecord.h"

class QCheckBox;
class QComboBox;

class frmGruposFicha : public CatalogRecord
{
    Q_OBJECT
public:
    explicit frmGruposFicha(QWidget *parent = nullptr);

    QComboBox *cmbCurso;
    QCheckBox *chkTit;
};
