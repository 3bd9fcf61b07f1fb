#pragma once
// Every message box of the program goes through here, so the icons, titles
// and Spanish buttons are the same everywhere and tests can answer them.
#include <QMessageBox>
#include <QString>
#include <functional>

#include "data/Database.h"

class QWidget;

enum class MsgKind { Notice, PlainNotice, Question, OkCancel, Error, Warning };

struct MessageRecord
{
    MsgKind kind;
    QMessageBox::Icon icon;
    QString title;
    QString text;
    // The button Enter presses in a question (Yes unless the caller said No).
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Notice: information icon, OK. The title is the application's name unless given.
void ShowNotice(QWidget *parent, const QString &text, const QString &title = {});
// A plain notice: no icon, OK.
void ShowPlainNotice(QWidget *parent, const QString &text, const QString &title = {});
// Error: critical icon, OK.
void ShowError(QWidget *parent, const QString &text, const QString &title = {});
// Warning: exclamation icon, OK.
void ShowWarning(QWidget *parent, const QString &text, const QString &title = {});
// Yes/No question; true on Yes. Information icon and Yes as the default
// button unless told otherwise.
bool AskYesNo(QWidget *parent, const QString &text, const QString &title = {},
              QMessageBox::Icon icon = QMessageBox::Information,
              QMessageBox::StandardButton defaultButton = QMessageBox::Yes);
// OK/Cancel question; true on OK.
bool AskOkCancel(QWidget *parent, const QString &text, const QString &title = {},
                 QMessageBox::Icon icon = QMessageBox::Information);

// A database error: critical icon with the database's own text.
void ShowDbError(QWidget *parent, const DbError &error);

// Runs f; on DbError shows it and returns false (the action is abandoned,
// the window stays open, nothing is reported as done).
template <class F>
bool RunDb(QWidget *parent, F &&f)
{
    try {
        f();
        return true;
    } catch (const DbError &e) {
        ShowDbError(parent, e);
        return false;
    }
}

// Test seam: when set, no box is shown; the handler records the message and
// returns the button pressed (QMessageBox::Yes, No, Ok, Cancel). Pass
// nullptr to show real boxes again.
using MessageHandler = std::function<QMessageBox::StandardButton(const MessageRecord &)>;
void SetMessageHandler(MessageHandler handler);
