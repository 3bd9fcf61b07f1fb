#pragma once
// A program folder and a data folder with one empty year database, built in
// a temporary directory, with the shared connection open on it.
#include <QTemporaryDir>
#include <QString>
#include <QVariantList>

class TestYear
{
public:
    explicit TestYear(const QString &yearName = QStringLiteral("2026-27"));
    ~TestYear();

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString root() const { return m_dir.path(); }
    QString programFolder() const;
    QString dataFolder() const;
    QString yearFolder() const;

    // Runs a statement on the shared connection; fails the test on error.
    void exec(const QString &sql, const QVariantList &values = {}) const;

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
    QString m_error;
    QString m_year;
};
