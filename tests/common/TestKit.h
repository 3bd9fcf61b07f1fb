#pragma once
// Helpers for driving catalog windows in tests: answering the modal record
// window from a timer, recording messages, reading the grid.
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "TestYear.h"
#include "data/Database.h"
#include "ui/Grid.h"
#include "ui/Messages.h"

// Runs `action` on the next modal window of class T once it shows; the window
// is closed afterwards if the action left it open, so a failing check inside
// never hangs the test. Watching stops when the script goes out of scope.
template <class T>
class OnModal
{
public:
    explicit OnModal(std::function<void(T *)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    bool ran() const { return m_ran; }

private:
    void poll()
    {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        // Wait until it takes the keyboard, so typed keys reach it.
        if (!w || !w->isVisible() || QApplication::activeWindow() != w)
            return;
        m_timer.stop();
        m_ran = true;
        m_action(w);
        if (w->isVisible())
            w->done(QDialog::Rejected);
    }

    std::function<void(T *)> m_action;
    QTimer m_timer;
    bool m_ran = false;
};

// Records every message and answers questions from a script (Yes when the
// script is empty).
struct MessageLog
{
    QList<MessageRecord> messages;
    QList<QMessageBox::StandardButton> answers;

    MessageLog()
    {
        SetMessageHandler([this](const MessageRecord &m) {
            messages << m;
            if (m.kind == MsgKind::Question || m.kind == MsgKind::OkCancel)
                return answers.isEmpty() ? QMessageBox::Yes : answers.takeFirst();
            return QMessageBox::Ok;
        });
    }
    ~MessageLog() { SetMessageHandler(nullptr); }
    QStringList texts() const
    {
        QStringList t;
        for (const MessageRecord &m : messages)
            t << m.text;
        return t;
    }
};

// Clicks the grid cell, as the user does.
inline void ClickCell(Grid *g, int row, int column)
{
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, column)).center());
}

// A fresh year with every message recorded, and a list window on it:
// open() shows it (with the rows written before) and waits until it has
// the keyboard.
template <class List>
struct ListOnYear
{
    TestYear year;
    MessageLog log;
    List w;
    bool open()
    {
        w.show();
        return QTest::qWaitForWindowActive(&w);
    }
};

// The texts of one grid column, top to bottom.
inline QStringList ColumnTexts(const Grid *grid, int column)
{
    QStringList t;
    for (int r = 0; r < grid->rowCount(); ++r)
        t << grid->text(r, column);
    return t;
}

// The rows of a query as "a|b|..." lines.
inline QStringList Rows(const QString &sql)
{
    QStringList lines;
    const ResultSet rs = Select(sql);
    for (const QVariantList &row : rs.rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}
