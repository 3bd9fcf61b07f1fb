/*
 * Builds the mark box, a large bold centred numeric line with a leave check that holds no check
 * until setCheck, and a plain-text remarks box that cuts its text back to its limit.
 */
#include "marks/MarkBox.h"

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
    // The leave check starts with an empty check; setCheck installs the real one.
    m_leave = new LeaveCheck(this, {});
}

RemarksBox::RemarksBox(const QString &objectName, int maxLength, QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(objectName);
    // Tab moves the focus on instead of typing a tab.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this, maxLength] {
        const QString t = toPlainText();
        if (t.size() <= maxLength)
            return;
        // Signals are blocked so setPlainText does not rerun this handler; e.g. pasting 120
        // characters under a limit of 100 keeps the first 100, with the cursor at the end.
        const QSignalBlocker block(this);
        setPlainText(t.left(maxLength));
        QTextCursor c = textCursor();
        c.movePosition(QTextCursor::End);
        setTextCursor(c);
    });
}
