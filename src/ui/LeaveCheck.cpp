#include "ui/LeaveCheck.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

#include "ui/Colors.h"

LeaveCheck::LeaveCheck(QWidget *box, std::function<bool()> check) : QObject(box), m_box(box), m_check(std::move(check))
{
    box->installEventFilter(this);
}

bool LeaveCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::FocusOut) {
        focusOut(static_cast<QFocusEvent *>(event));
        return false;
    }
    if (watched == m_dropTarget && m_refused
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
            || event->type() == QEvent::MouseButtonRelease))
        return true;
    return QObject::eventFilter(watched, event);
}

void LeaveCheck::focusOut(QFocusEvent *event)
{
    // A message box taking the focus from the box must not start the check again.
    if (m_inCheck || !m_check || !m_box->window()->isVisible() || event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget *to = QApplication::focusWidget();
    for (const QPointer<QWidget> &control : m_exempt)
        if (control && to && (to == control || control->isAncestorOf(to)))
            return;
    m_inCheck = true;
    const bool ok = m_check();
    m_inCheck = false;
    if (ok)
        return;
    // Only an accepted text turns the box white: a refused or corrected one
    // keeps the focus colour although the focus has moved on.
    QPalette p = m_box->palette();
    p.setColor(QPalette::Base, FocusColor());
    m_box->setPalette(p);
    m_refused = true;
    if (to && to != m_box) {
        m_dropTarget = to;
        to->installEventFilter(this);
    }
    // Fresh only for the event that moved the focus.
    QTimer::singleShot(0, this, [this] {
        m_refused = false;
        if (m_dropTarget)
            m_dropTarget->removeEventFilter(this);
        m_dropTarget = nullptr;
    });
}

void LeaveCheck::takeFocusBack()
{
    if (m_box->hasFocus())
        return;
    if (m_inCheck) {
        // Qt is still moving the focus away: take it back once that is done.
        QTimer::singleShot(0, m_box, [this] { m_box->setFocus(Qt::OtherFocusReason); });
        return;
    }
    m_box->setFocus(Qt::OtherFocusReason);
}
