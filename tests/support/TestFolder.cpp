/*
 * Builds each test's throwaway program folder inside a QTemporaryDir, with Config and User made up
 * front and the shipped Config files copied in on request; every helper resolves its relative path
 * under that folder.
 */
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TestFolder::TestFolder(bool installFiles) {
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("Config"));
    root.mkpath(QStringLiteral("User"));
    if (!installFiles) return;
    for (const char* name : {"Config/Item.txt", "Config/Ver.txt", "Config/Train.txt", "Config/train.htm"})
        QFile::copy(QStringLiteral(SORVANTA_DATA "/") + QLatin1String(name), file(QLatin1String(name)));
}

void TestFolder::write(const QString& relative, const QByteArray& content) const {
    const QString p = file(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    // ASSERT_TRUE in a void function returns at once, so an unopenable file fails the test and
    // nothing is written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << p.toStdString();
    f.write(content);
}

QByteArray TestFolder::read(const QString& relative) const {
    QFile f(file(relative));
    // A missing or unreadable file reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool TestFolder::exists(const QString& relative) const { return QFile::exists(file(relative)); }

void TestFolder::remove(const QString& relative) const { QFile::remove(file(relative)); }

QString FixturePath(const QString& name) { return QStringLiteral(SORVANTA_FIXTURES "/") + name; }

QByteArray ReadFixture(const QString& name) {
    QFile f(FixturePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
