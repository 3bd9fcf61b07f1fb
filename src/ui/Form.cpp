#include "ui/Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

Form::Form(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void Form::QuitaBotonCerrar()
{
    m_noClose = true;
    setWindowFlag(Qt::WindowCloseButtonHint, false);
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
    if (!m_shown) {
        m_shown = true;
        ClearAutoDefault(this);
        activate();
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
        if (auto *button = qobject_cast<QAbstractButton *>(focusWidget()); button && button->isEnabled()) {
            button->click();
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
    if (opener)
        opener->setCursor(Qt::WaitCursor);
    child->setWindowModality(Qt::ApplicationModal);
    const int result = child->exec();
    if (opener) {
        opener->unsetCursor();
        if (auto *form = qobject_cast<Form *>(opener->window()))
            form->childClosed();
    }
    return result;
}

void ClearAutoDefault(QWidget *window)
{
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}
