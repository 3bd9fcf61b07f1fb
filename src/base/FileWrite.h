#pragma once
// Writing a whole buffer to a file and saying why it could not be done.
#include <QByteArray>
#include <QString>

class QFileDevice;

// Writes all of `bytes` to `file`, which must be open Unbuffered: a short
// write is carried on until the system refuses, so that the refusal's own
// reason ("No space left on device", "File too large") reaches `why`
// instead of Qt's "Unknown error" for a write that stopped half-way.
bool WriteAll(QFileDevice &file, const QByteArray &bytes, QString *why = nullptr);
