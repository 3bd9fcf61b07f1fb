#pragma once
// The base of every window but the main one: a QDialog opened modally with
// OpenModal, with the program's key rules and the activation protocol.
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QAbstractButton;

class Form : public QDialog
{
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    // "A" while an edit this window started in a modal child is running.
    QString tag;
    // For activate(): true (and the tag cleared) when the window comes back
    // from an edit it started with tag "A", which reloads and re-selects the
    // edited row itself; false when the window should reload its data.
    bool consumeEditTag();

    // Esc presses this button (the window's cancel button).
    void setCancelButton(QAbstractButton *button) { m_cancel = button; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    // Esc runs this instead, where a window gives Esc a task of its own.
    void setEscapeAction(std::function<void()> action) { m_escape = std::move(action); }

    // Removes the window's Close command: close requests (title bar, Alt+F4,
    // close(), Esc) are ignored; the window's own buttons end it with
    // closeForm(). Call it while the window loads (before it is shown).
    void QuitaBotonCerrar();
    bool closeCommandRemoved() const { return m_noClose; }
    // Ends the window from its own buttons, whatever its Close command.
    void closeForm(int result = QDialog::Rejected);

    // Called by OpenModal when a modal child this window opened has closed.
    void childClosed();

    // A window that ends itself while it is being shown (its first
    // activation) is closed as soon as it is on screen, never left open.
    void done(int result) override;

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
    bool m_inFirstActivation = false;
    std::optional<int> m_pendingDone;
};

// A record window: opened by its list with Estado, Id and its caption set.
// "&Aceptar" calls ComprobaDatos, then inserts (Estado 0) or updates
// (Estado 1) and closes; "&Cancelar" closes without saving.
class RecordForm : public Form
{
    Q_OBJECT
public:
    using Form::Form;

    enum { Nuevo = 0, Modificar = 1, Consultar = 2 };
    int Estado = Nuevo; // 0 new row, 1 edit, 2 consultation (student record)
    qint32 Id = 0;      // the row's key; a new row's key is taken on opening

    // Preparation before the fields are filled; empty unless a window lays
    // itself out according to Estado.
    virtual void ConfiguraForm() {}
    // Checks the fields in order; the first wrong one gets its message and
    // the focus, and false is returned.
    virtual bool ComprobaDatos() { return true; }

protected:
    // The writes of "&Aceptar", run once the check has passed: the insert
    // (Estado 0) or the update (Estado 1). They throw DbError.
    virtual void GuardarNova() = 0;
    virtual void GuardarCambios() = 0;
    // "&Aceptar" once the window's own pre-checks have passed: ComprobaDatos,
    // then the write by Estado, then the window closes Accepted. A database
    // error is shown and keeps the window open.
    void AceptarFicha();
};

// The caption of a record window opened for an edit: "Modificando " and
// the row's description in capitals.
QString EditCaption(const QString &description);

// Shows `child` modally from `opener`: the opener's pointer is the hourglass
// while the child is shown; when the child closes the pointer returns and,
// when the opener is a Form, its activation runs. Returns the dialog's result.
int OpenModal(QWidget *opener, QDialog *child);

// Sizes in twips (15 twips are one pixel).
constexpr int Twips(int twips) { return twips / 15; }

// Every push and tool button of the window: never a default button, never
// pressed by Enter unless it has the focus (the Form does that).
void ClearAutoDefault(QWidget *window);
