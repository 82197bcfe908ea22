#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "QtPrinters.h"

// A temporary program folder: Config/ and User/ beside where the executable would be,
// filled from the shipped installation files unless a test writes its own.
class TestFolder {
public:
    // With `installFiles`, copies the shipped Config files (catalogue, version file, ...).
    explicit TestFolder(bool installFiles = true);
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }
    void write(const QString& relative, const QByteArray& content) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;
    void remove(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

QString FixturePath(const QString& name);
QByteArray ReadFixture(const QString& name);
