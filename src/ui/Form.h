#pragma once
// The base of every window but the main one: a QDialog opened modally with
// OpenModal, with the program's key rules and the activation protocol.
#include <QDialog>
#include <QString>
#include <functional>

class QAbstractButton;

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    // "A" while an edit this window started in a modal child is running.
    QString tag;

    // Esc presses this button (the window's cancel button).
    void setCancelButton(QAbstractButton *button) { m_cancel = button; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    // Esc runs this instead, where a window gives Esc a task of its own.
    void setEscapeAction(std::function<void()> action) { m_escape = std::move(action); }

    // Removes the window's Close command: close requests (title bar, Alt+F4,
    // close(), Esc) are ignored; the window's own buttons end it with
    // closeForm().
    void QuitaBotonCerrar();
    bool closeCommandRemoved() const { return m_noClose; }
    // Ends the window from its own buttons, whatever its Close command.
    void closeForm(int result = QDialog::Rejected);

    // Called by OpenModal when a modal child this window opened has closed.
    void childClosed();

protected:
    // Activation: the first show, and the return from a modal child opened
    // with OpenModal. Never bound to QEvent::WindowActivate.
    virtual void activate() {}

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    QAbstractButton *m_cancel = nullptr;
    std::function<void()> m_escape;
    bool m_shown = false;
    bool m_noClose = false;
    bool m_closing = false;
};

// Shows `child` modally from `opener`: the opener's pointer is the hourglass
// while the child is shown; when the child closes the pointer returns and,
// when the opener is a Form, its activation runs. Returns the dialog's result.
int OpenModal(QWidget *opener, QDialog *child);

// Sizes in twips (15 twips are one pixel).
constexpr int Twips(int twips) { return twips / 15; }

// Every push and tool button of the window: never a default button, never
// pressed by Enter unless it has the focus (the Form does that).
void ClearAutoDefault(QWidget *window);
