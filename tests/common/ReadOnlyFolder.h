#pragma once
// A folder where this process cannot create files while one of these lives;
// ok() is false when that does not hold (root ignores permissions), and the
// test should then skip.
#include <QFile>
#include <QString>
#include <unistd.h>

class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &path) : m_path(path), m_old(QFile::permissions(path))
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        m_ok = access(QFile::encodeName(path).constData(), W_OK) != 0;
    }
    ~ReadOnlyFolder() { QFile::setPermissions(m_path, m_old); }
    bool ok() const { return m_ok; }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_old;
    bool m_ok = false;
};
