#pragma once
// One course: its name and its level, picked by name.
#include "ui/CatalogRecord.h"

class QComboBox;

class frmCursosFicha : public CatalogRecord
{
    Q_OBJECT
public:
    explicit frmCursosFicha(QWidget *parent = nullptr);

    QComboBox *cmbNivel;
};
