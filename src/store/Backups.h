#pragma once

#include <QDate>
#include <QString>

// A day's first copy of each user document, kept beside the users where the user list
// never shows it: <User>/.backup/<name>/<name>-YYYY-MM-DD.xml.
namespace Backups {

// Before the first write of a day: the document as it is now is copied (through a safe
// write) unless today's copy exists; then only the newest `keep` copies stay. `keep` 0
// turns copies off. A missing document has nothing to copy. Throws AppError when the copy
// cannot be written, so the write that would follow does not happen either.
void KeepDailyCopy(const QString& documentPath, const QString& backupRoot, const QString& name,
                   const QDate& today, int keep);
// This user's newest copy, or empty.
QString Newest(const QString& backupRoot, const QString& name);

} // namespace Backups
