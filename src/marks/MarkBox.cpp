#include "marks/MarkBox.h"

#include <QFocusEvent>
#include <QTimer>

#include "ui/Colors.h"
#include "ui/Fields.h"

MarkBox::MarkBox(const QString &objectName, QWidget *parent) : QLineEdit(parent)
{
    setObjectName(objectName);
    setAlignment(Qt::AlignCenter);
    setMaxLength(50);
    setText(QStringLiteral("0,00"));
    QFont f = font();
    f.setPointSizeF(16.8);
    f.setBold(true);
    setFont(f);
    SetFieldRole(this, FieldRole::Numeric);
}

void MarkBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A message box taking the focus from the box must not start the check again.
    if (m_inCheck || !m_check || !window()->isVisible() || event->reason() == Qt::ActiveWindowFocusReason
        || event->reason() == Qt::PopupFocusReason)
        return;
    m_inCheck = true;
    const bool ok = m_check();
    m_inCheck = false;
    if (!ok) {
        // Only an accepted mark turns the box white: a corrected one keeps
        // the focus colour although the focus has moved on.
        QPalette p = palette();
        p.setColor(QPalette::Base, FocusColor());
        setPalette(p);
        m_refused = true;
        // Fresh only for the event that moved the focus.
        QTimer::singleShot(0, this, [this] { m_refused = false; });
    }
}

RemarksBox::RemarksBox(const QString &objectName, int maxLength, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(objectName);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this, maxLength] {
        const QString t = toPlainText();
        if (t.size() <= maxLength)
            return;
        const QSignalBlocker block(this);
        setPlainText(t.left(maxLength));
        QTextCursor c = textCursor();
        c.movePosition(QTextCursor::End);
        setTextCursor(c);
    });
}

void MarkBox::takeFocusBack()
{
    if (hasFocus())
        return;
    if (m_inCheck) {
        // Qt is still moving the focus away: take it back once that is done.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    setFocus(Qt::OtherFocusReason);
}
