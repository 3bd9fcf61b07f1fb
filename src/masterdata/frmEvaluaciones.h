#pragma once
// The evaluation periods of the school year, with an optional date and remarks.
#include "ui/CatalogList.h"

class frmEvaluaciones : public CatalogList
{
    Q_OBJECT
public:
    explicit frmEvaluaciones(QWidget *parent = nullptr);
};
