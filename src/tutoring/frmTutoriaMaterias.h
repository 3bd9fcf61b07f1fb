#pragma once
// The tutor's own subject list (tblTutoriaMaterias), apart from the school's
// catalog: code, name and teacher, by code.
#include <QList>

#include "ui/CatalogList.h"

class frmTutoriaMaterias : public CatalogList
{
    Q_OBJECT
public:
    explicit frmTutoriaMaterias(QWidget *parent = nullptr);

    // The keys of the subjects deleted while the list was open. A key freed
    // this way may already belong to a subject created after it, so its
    // presence in the table says nothing about the one that was deleted.
    const QList<int> &deletedKeys() const { return m_deleted; }

private:
    QList<int> m_deleted;
};
