#pragma once
// A multi-line text box (remarks): Enter makes a new line, Tab moves to the
// next field, and no more than maxLength characters can be typed or pasted.
#include <QPlainTextEdit>

class MemoBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MemoBox(const QString &objectName, int maxLength, QWidget *parent = nullptr);

    int maxLength() const { return m_max; }
    QString text() const { return toPlainText(); }
    void setText(const QString &text);
    // Enter puts its line break at the caret and then moves to the next
    // field, as a note typed line by line and ended with Enter.
    void setEnterMovesOn(bool on = true) { m_enterMovesOn = on; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void trim();

    int m_max;
    bool m_enterMovesOn = false;
};
