#pragma once
// Creates or edits one task type: its description, the lowest and highest
// mark its tasks accept, and remarks.
#include <optional>

#include "ui/CatalogRecord.h"

class MemoBox;

class frmTareasTiposFicha : public CatalogRecord
{
    Q_OBJECT
public:
    explicit frmTareasTiposFicha(QWidget *parent = nullptr);

    // Description, minimum and maximum are all checked, each failure with
    // its message; the focus ends on the last box that failed.
    bool ComprobaDatos() override;

private:
    // A limit box read as a 16-bit whole number (half to even); nothing when
    // it does not read as a number or does not fit.
    static std::optional<qint16> limit(const QLineEdit *box);

    QLineEdit *txtMin;
    QLineEdit *txtMax;
    MemoBox *txtObs;
};
