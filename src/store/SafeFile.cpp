#include "SafeFile.h"

#include "AppError.h"
#include "FileErrors.h"

#include <QSaveFile>
#include <csignal>

void WriteFileSafely(const QString& path, const QByteArray& content) {
    QSaveFile f(path);
    // Unbuffered: a write that fails only when a buffer is flushed at commit would not stop
    // QSaveFile from putting the short file in place of the old one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(path, FileErrors::Reason(f)));
    if (f.write(content) != content.size()) {
        const QString why =
            f.error() != QFileDevice::NoError ? FileErrors::Reason(f) : FileErrors::ShortWrite();
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(path, why));
    }
    if (!f.commit())
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(path, FileErrors::Reason(f)));
}

void KeepRunningPastFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}
