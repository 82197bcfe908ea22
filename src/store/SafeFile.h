#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole content to a temporary file beside `path` and renames it over `path`,
// so a failed or interrupted write leaves the old file as it was. Throws AppError naming
// the file on failure.
void WriteFileSafely(const QString& path, const QByteArray& content);

// A write past the process's file-size limit fails with an error instead of ending the
// program (SIGXFSZ is ignored). Called once at start.
void KeepRunningPastFileSizeLimit();
