#pragma once
// The courses: each belongs to a level; only courses of existing levels are listed.
#include "ui/CatalogList.h"

class frmCursos : public CatalogList
{
    Q_OBJECT
public:
    explicit frmCursos(QWidget *parent = nullptr);
};
