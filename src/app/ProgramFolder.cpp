/*
 * Decides where the program keeps its files and fills that folder on first use.
 * ChooseProgramFolder picks the folder and, when it is not the executable's own, the folder to
 * copy from. PrepareProgramFolder then creates the folder and its User subfolder and copies in any
 * installation file it lacks, leaving existing files alone.
 */
#include "ProgramFolder.h"

#include "store/AppError.h"
#include "store/FileErrors.h"
#include "store/SafeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Permission bits do not tell (root, read-only mounts): try to create a file.
bool CanWrite(const QString& folder) {
    // QTemporaryFile replaces the XXXXXX with a unique suffix and removes the probe when it goes
    // out of scope, so the test leaves nothing behind.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-test-XXXXXX")));
    return probe.open();
}

void CopyMissing(const QString& from, const QString& to, bool withUserDocuments) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString relative = QDir(from).relativeFilePath(source);
        // Qt gives relative paths with forward slashes, so this prefix skips every file under the
        // User folder.
        if (!withUserDocuments && relative.startsWith(QLatin1String("User/"))) continue;
        const QString target = QDir(to).filePath(relative);
        if (QFileInfo::exists(target)) continue;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("無法讀取安裝檔案 %1\n%2").arg(source, FileErrors::Reason(in)));
        // Each file's parent folder is created first, since the iterator also walks nested folders
        // of the source.
        if (!QDir().mkpath(QFileInfo(target).path()))
            throw AppError(QStringLiteral("無法建立資料夾 %1").arg(QFileInfo(target).path()));
        WriteFileSafely(target, in.readAll());
    }
}

} // namespace

ProgramFolder ChooseProgramFolder(const QString& executableFolder, const QString& installedData,
                                  const QString& userDataFolder) {
    if (QFileInfo(QDir(installedData).filePath(QStringLiteral("Config/Item.txt"))).isFile())
        return {userDataFolder, QDir::cleanPath(installedData)};
    if (CanWrite(executableFolder)) return {executableFolder, {}};
    return {userDataFolder, executableFolder};
}

QString PrepareProgramFolder(const ProgramFolder& choice) {
    if (choice.filledFrom.isEmpty()) return choice.folder;
    const QDir folder(choice.folder);
    // Checked before mkpath creates the folder, so the answer tells whether User existed before
    // this run.
    const bool newUserFolder = !folder.exists(QStringLiteral("User"));
    if (!folder.mkpath(QStringLiteral("User")))
        throw AppError(QStringLiteral("無法建立資料夾 %1").arg(folder.filePath(QStringLiteral("User"))));
    CopyMissing(choice.filledFrom, choice.folder, newUserFolder);
    return choice.folder;
}
