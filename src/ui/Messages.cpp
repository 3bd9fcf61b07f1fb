/*
 * Sends every message through the internal show, which uses the application's name when no title
 * is given, makes Yes the default of a question left without one, and then either hands a
 * MessageRecord to the installed handler or runs a modal QMessageBox. The Show functions each pick
 * a kind and an icon; the Ask functions turn the pressed button into a bool. SetMessageHandler
 * replaces the one handler for all later calls, and nullptr brings the real boxes back.
 */
#include "ui/Messages.h"

#include <QApplication>

namespace {
MessageHandler &handler()
{
    // Built on first use and shared by every call.
    static MessageHandler h;
    return h;
}

QMessageBox::StandardButton show(QWidget *parent, MsgKind kind, QMessageBox::Icon icon, const QString &text,
                                 const QString &title, QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    const QString caption = title.isEmpty() ? QApplication::applicationName() : title;
    if (kind == MsgKind::Question && defaultButton == QMessageBox::NoButton)
        defaultButton = QMessageBox::Yes;
    if (handler())
        return handler()(MessageRecord{kind, icon, caption, text, defaultButton});
    // Notices, errors and warnings get OK alone, with OK as the default; OK/Cancel also defaults
    // to OK.
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton def = QMessageBox::Ok;
    if (kind == MsgKind::Question) {
        buttons = QMessageBox::Yes | QMessageBox::No;
        def = defaultButton;
    } else if (kind == MsgKind::OkCancel) {
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    box.setDefaultButton(def);
    // The text is shown as written, never read as rich text.
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}
} // namespace

void ShowNotice(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, MsgKind::Notice, QMessageBox::Information, text, title);
}

void ShowPlainNotice(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, MsgKind::PlainNotice, QMessageBox::NoIcon, text, title);
}

void ShowError(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, MsgKind::Error, QMessageBox::Critical, text, title);
}

void ShowWarning(QWidget *parent, const QString &text, const QString &title)
{
    show(parent, MsgKind::Warning, QMessageBox::Warning, text, title);
}

bool AskYesNo(QWidget *parent, const QString &text, const QString &title, QMessageBox::Icon icon,
              QMessageBox::StandardButton defaultButton)
{
    return show(parent, MsgKind::Question, icon, text, title, defaultButton) == QMessageBox::Yes;
}

bool AskOkCancel(QWidget *parent, const QString &text, const QString &title, QMessageBox::Icon icon)
{
    return show(parent, MsgKind::OkCancel, icon, text, title) == QMessageBox::Ok;
}

void ShowDbError(QWidget *parent, const DbError &error)
{
    ShowError(parent, error.message());
}

void SetMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}
