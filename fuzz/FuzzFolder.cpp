/*
 * Keeps one temporary folder for the whole process and turns relative names into paths inside it.
 * The folder is a function-local static made on first use. write makes the parent folders and then
 * replaces the file's contents.
 */
#include "FuzzFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    // Without a valid folder every later path would point nowhere, so the run stops at once.
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(dir.errorString()));
        std::abort();
    }
    return dir;
}

} // namespace

namespace FuzzFolder {

QString path(const QString& relative) {
    return folder().filePath(relative);
}

QString write(const QString& relative, const QByteArray& bytes) {
    const QString p = path(relative);
    // Parent folders come first, so a name such as Config/Item.txt opens in a fresh folder.
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    // A failed write would test the reader on the last input instead; stop loudly.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
        std::abort();
    }
    return p;
}

} // namespace FuzzFolder
