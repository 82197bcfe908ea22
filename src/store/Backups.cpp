/*
 * Takes and finds dated copies of a user's document, one folder per user under the backup root.
 * KeepDailyCopy writes at most one copy per day through WriteFileSafely, then trims the oldest
 * copies by name order. Newest reads the same name-sorted list from its end. Both see only the
 * files copies() matches: the user's name, a hyphen, a yyyy-MM-dd date and .xml.
 */
#include "Backups.h"

#include "AppError.h"
#include "FileErrors.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace Backups {

namespace {
// This user's copies, oldest first (the dates in their names sort as days do).
QStringList copies(const QDir& folder, const QString& name) {
    // The name is escaped so that characters such as a dot match only themselves.
    const QRegularExpression dated(QStringLiteral("^") + QRegularExpression::escape(name) +
                                   QStringLiteral("-\\d{4}-\\d{2}-\\d{2}\\.xml$"));
    QStringList found;
    for (const QString& f : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (dated.match(f).hasMatch()) found.append(f);
    return found;
}
} // namespace

void KeepDailyCopy(const QString& documentPath, const QString& backupRoot, const QString& name,
                   const QDate& today, int keep) {
    if (keep <= 0 || !QFile::exists(documentPath)) return;
    const QDir folder(backupRoot + u'/' + name);
    const QString copy =
        folder.filePath(name + u'-' + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".xml"));
    // Today's copy already exists, so later writes that day leave it as it was.
    if (QFile::exists(copy)) return;
    if (!QDir().mkpath(folder.path()))
        throw AppError(QStringLiteral("無法建立備份資料夾「%1」。").arg(folder.path()));
    QFile f(documentPath);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(
            QStringLiteral("無法讀取使用者檔案「%1」來備份：%2").arg(documentPath, FileErrors::Reason(f)));
    WriteFileSafely(copy, f.readAll());
    QStringList all = copies(folder, name);
    // With keep 10 and 11 copies after today's, the first in the list, the oldest, is removed.
    while (all.size() > keep)
        QFile::remove(folder.filePath(all.takeFirst()));
}

QString Newest(const QString& backupRoot, const QString& name) {
    const QDir folder(backupRoot + u'/' + name);
    const QStringList all = copies(folder, name);
    return all.isEmpty() ? QString() : folder.filePath(all.last());
}

} // namespace Backups
