#include "SafeFile.h"

#include "AppError.h"

#include <QSaveFile>
#include <csignal>

void WriteFileSafely(const QString& path, const QByteArray& content) {
    QSaveFile f(path);
    // Unbuffered: a write that fails only when a buffer is flushed at commit would not stop
    // QSaveFile from putting the short file in place of the old one.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(path, f.errorString()));
    if (f.write(content) != content.size() || !f.commit())
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(path, f.errorString()));
}

void KeepRunningPastFileSizeLimit() {
    std::signal(SIGXFSZ, SIG_IGN);
}
