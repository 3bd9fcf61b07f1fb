#pragma once
// The subjects the teacher teaches, listed by description.
#include "ui/CatalogList.h"

class frmMaterias : public CatalogList
{
    Q_OBJECT
public:
    explicit frmMaterias(QWidget *parent = nullptr);
};
