#pragma once
// Keeps the texts of the messages a window shows, in order, answering each
// with OK, or with what `*answer` holds when the message is shown (so a test
// can change its answer between two questions). Cleared on each call.
#include <QStringList>

#include "ui/Messages.h"

inline void RecordMessages(QStringList &messages, const QMessageBox::StandardButton *answer = nullptr)
{
    messages.clear();
    SetMessageHandler([&messages, answer](const MessageRecord &m) {
        messages << m.text;
        return answer ? *answer : QMessageBox::Ok;
    });
}
