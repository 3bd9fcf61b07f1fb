/*
 * Repeats write calls from the offset already written until the whole buffer is out, or the first
 * refusal fills `why`.
 */
#include "base/FileWrite.h"

#include <QFileDevice>

bool WriteAll(QFileDevice &file, const QByteArray &bytes, QString *why)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        // A zero count is also a failure, or the loop would never end.
        if (n <= 0) {
            if (why)
                *why = file.errorString();
            return false;
        }
        done += n;
    }
    return true;
}
