/*
 * Keeps a plain-text box within m_max characters: setText cuts what it is given, and trim, on
 * every textChanged, deletes what went over. Enter can also add its break and move the focus on.
 */
#include "ui/MemoBox.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <algorithm>

MemoBox::MemoBox(const QString &objectName, int maxLength, QWidget *parent)
    : QPlainTextEdit(parent), m_max(maxLength)
{
    setObjectName(objectName);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, &MemoBox::trim);
}

void MemoBox::setText(const QString &text)
{
    setPlainText(text.left(m_max));
}

void MemoBox::trim()
{
    const int excess = int(toPlainText().size()) - m_max;
    if (excess <= 0)
        return;
    // What went over the limit is what was just typed or pasted: the
    // characters right before the caret.
    const QTextCursor caret = textCursor();
    const int pos = caret.position();
    // Example: with m_max 10, 12 characters and the caret at 12, excess is 2, so 10..12 goes; a
    // caret closer to the start than excess cuts the tail from m_max instead.
    const int start = pos >= excess ? pos - excess : m_max;
    QTextCursor cut(document());
    cut.setPosition(start);
    cut.setPosition(start + excess, QTextCursor::KeepAnchor);
    // Stops the removal from running trim again.
    const QSignalBlocker block(this);
    cut.removeSelectedText();
}

void MemoBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!m_enterMovesOn || !enter) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    insertPlainText(QStringLiteral("\n"));
    focusNextChild();
}
