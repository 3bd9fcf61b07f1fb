#pragma once
// One subject: description and remarks.
#include "ui/CatalogRecord.h"

class MemoBox;

class frmMateriasFicha : public CatalogRecord
{
    Q_OBJECT
public:
    explicit frmMateriasFicha(QWidget *parent = nullptr);

    MemoBox *txtObs;
};
