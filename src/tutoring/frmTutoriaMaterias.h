#pragma once
// The tutor's own subject list (tblTutoriaMaterias), apart from the school's
// catalog: code, name and teacher, by code.
#include "ui/CatalogList.h"

class frmTutoriaMaterias : public CatalogList
{
    Q_OBJECT
public:
    explicit frmTutoriaMaterias(QWidget *parent = nullptr);
};
