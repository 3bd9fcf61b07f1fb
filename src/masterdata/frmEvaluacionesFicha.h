#pragma once
// One evaluation period: description, optional date and remarks.
#include "ui/CatalogRecord.h"

class MemoBox;

class frmEvaluacionesFicha : public CatalogRecord
{
    Q_OBJECT
public:
    explicit frmEvaluacionesFicha(QWidget *parent = nullptr);

    QLineEdit *mskFec;
    MemoBox *txtObs;

    bool ComprobaDatos() override;
};
