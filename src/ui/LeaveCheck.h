#pragma once
// A check run when a box loses the focus. A refusal (the check shows its own
// message and returns false) takes the focus back to the box, keeps the box in
// the focus colour and drops the mouse press that moved the focus away, so a
// button clicked out of a refused box never takes effect.
//
// No check runs while the window closes (Esc, the Close command), when a
// message box or a popup takes the focus, or when the focus goes to a control
// the caller exempts (a "&Cancelar", say). An access key does not move the
// focus: a button pressed through one should run the same check first.
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QFocusEvent;
class QWidget;

class LeaveCheck : public QObject
{
public:
    // Installs the check on the box (it owns this object).
    LeaveCheck(QWidget *box, std::function<bool()> check);

    void setCheck(std::function<bool()> check) { m_check = std::move(check); }
    // Focus moving to this control (or into it) is not checked.
    void exempt(QWidget *control) { m_exempt << control; }
    // True while a refusal on leaving is still fresh: the event that moved
    // the focus must not take effect.
    bool justRefused() const { return m_refused; }
    // Gives the focus back to the box, also from inside its own focus change.
    void takeFocusBack();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusOut(QFocusEvent *event);

    QWidget *m_box;
    std::function<bool()> m_check;
    QList<QPointer<QWidget>> m_exempt;
    QPointer<QWidget> m_dropTarget;
    bool m_inCheck = false;
    bool m_refused = false;
};
