#pragma once
// The levels: the top of the school structure (a course belongs to a level).
#include "ui/CatalogList.h"

class frmNiveles : public CatalogList
{
    Q_OBJECT
public:
    explicit frmNiveles(QWidget *parent = nullptr);
};
