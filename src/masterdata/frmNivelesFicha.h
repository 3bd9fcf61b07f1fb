#pragma once
// One level: its key and its name.
#include "ui/CatalogRecord.h"

class frmNivelesFicha : public CatalogRecord
{
    Q_OBJECT
public:
    explicit frmNivelesFicha(QWidget *parent = nullptr);
};
