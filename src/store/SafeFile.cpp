#include "SafeFile.h"

#include "AppError.h"

#include <QSaveFile>

void WriteFileSafely(const QString& path, const QByteArray& content) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(path, f.errorString()));
    if (f.write(content) != content.size() || !f.commit())
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(path, f.errorString()));
}
