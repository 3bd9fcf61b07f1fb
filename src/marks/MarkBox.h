#pragma once
// The mark box shared by the two mark dialogs: a one-line numeric box,
// centred, large type, at most 50 characters, "0,00" at first, checked when
// it loses the focus. A failed check turns a button press that caused the
// focus change into nothing, so a button never takes effect on a mark that
// was just refused or corrected.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "ui/LeaveCheck.h"

class MarkBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit MarkBox(const QString &objectName, QWidget *parent = nullptr);

    // Returns false when the text was refused or corrected (the check shows
    // its own message).
    void setCheck(std::function<bool()> check) { m_leave->setCheck(std::move(check)); }
    // True while a check that failed on leaving the box is still fresh: the
    // press that moved the focus must not take effect.
    bool justRefused() const { return m_leave->justRefused(); }
    // Gives the focus back to the box, also from inside its own focus change.
    void takeFocusBack() { m_leave->takeFocusBack(); }

private:
    LeaveCheck *m_leave;
};

// A multi-line remarks box holding at most `maxLength` characters.
class RemarksBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    RemarksBox(const QString &objectName, int maxLength, QWidget *parent = nullptr);
};
