#pragma once
// One tutor subject: code, name, teacher and remarks, stored as typed.
#include "ui/CatalogRecord.h"

class MemoBox;

class frmTutoriaMateriasFicha : public CatalogRecord
{
    Q_OBJECT
public:
    explicit frmTutoriaMateriasFicha(QWidget *parent = nullptr);

    QLineEdit *txtCod;
    QLineEdit *txtProf;
    MemoBox *txtObs;

    // The description first, then the code.
    bool ComprobaDatos() override;
};
