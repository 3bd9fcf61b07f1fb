#include "ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "ui/Messages.h"

Form::Form(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

bool Form::consumeEditTag()
{
    if (tag != QLatin1String("A"))
        return false;
    tag.clear();
    return true;
}

void Form::QuitaBotonCerrar()
{
    m_noClose = true;
    // Changing the flags of a shown window hides it, which would end a
    // running exec(); once shown, close requests are still refused below.
    if (!isVisible())
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                       & ~Qt::WindowCloseButtonHint);
}

void Form::done(int result)
{
    if (m_inFirstActivation) {
        // exec() starts its event loop only after show() returns: ending the
        // window now would leave that loop waiting for a hidden window. The
        // window ends once its activation is over (showEvent).
        m_pendingDone = result;
        return;
    }
    QDialog::done(result);
}

void Form::closeForm(int result)
{
    m_closing = true;
    done(result);
    m_closing = false;
}

void Form::childClosed()
{
    activate();
}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ClearAutoDefault(this);
    if (!m_shown) {
        m_shown = true;
        m_inFirstActivation = true;
        activate();
        m_inFirstActivation = false;
        if (m_pendingDone) {
            const int result = *m_pendingDone;
            m_pendingDone.reset();
            QPointer<Form> self(this);
            QMetaObject::invokeMethod(
                this, [self, result] { if (self) self->QDialog::done(result); }, Qt::QueuedConnection);
        }
    }
}

void Form::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_escape)
            m_escape();
        else if (m_cancel && m_cancel->isEnabled() && m_cancel->isVisible())
            m_cancel->click();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter presses a focused push or tool button; nothing else.
        if (QWidget *f = focusWidget(); f && f->isEnabled()
            && (qobject_cast<QPushButton *>(f) || qobject_cast<QToolButton *>(f))) {
            static_cast<QAbstractButton *>(f)->click();
            event->accept();
            return;
        }
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Form::closeEvent(QCloseEvent *event)
{
    if (m_noClose && !m_closing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void Form::reject()
{
    // QDialog's Esc and title-bar close both land here.
    if (m_noClose && !m_closing)
        return;
    QDialog::reject();
}

int OpenModal(QWidget *opener, QDialog *child)
{
    QPointer<QWidget> guard(opener);
    if (opener)
        opener->setCursor(Qt::WaitCursor);
    child->setWindowModality(Qt::ApplicationModal);
    const int result = child->exec();
    if (guard) {
        guard->unsetCursor();
        if (auto *form = qobject_cast<Form *>(guard->window()))
            form->childClosed();
    }
    return result;
}

QString EditCaption(const QString &description)
{
    return QStringLiteral("Modificando ") + description.toUpper();
}

void ClearAutoDefault(QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void RecordForm::AceptarFicha()
{
    if (!ComprobaDatos())
        return;
    const bool saved = RunDb(this, [this] {
        if (Estado == Nuevo)
            GuardarNova();
        else
            GuardarCambios();
    });
    if (saved)
        closeForm(QDialog::Accepted);
}
