#pragma once
// The class groups: each belongs to a course and may carry the tutor flag.
#include "ui/CatalogList.h"

class frmGrupos : public CatalogList
{
    Q_OBJECT
public:
    explicit frmGrupos(QWidget *parent = nullptr);
};
