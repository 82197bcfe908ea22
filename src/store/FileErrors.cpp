/*
 * Turns system error texts into reasons for the user, and cuts texts to fit message boxes. Reason
 * looks for each table entry's text inside the system text, ignoring case. On a match it returns
 * that entry's reason, followed by the system text in full-width brackets on a second line.
 */
#include "FileErrors.h"

#include <QFileDevice>

namespace FileErrors {

QString Reason(const QString& systemText) {
    static const struct {
        const char* system;
        const char* reason;
    } known[] = {
        {"No space left on device", "磁碟空間不足"},
        {"Disk quota exceeded", "超過磁碟配額"},
        {"Permission denied", "沒有存取這個檔案的權限"},
        {"Operation not permitted", "沒有存取這個檔案的權限"},
        {"Read-only file system", "檔案所在的磁碟是唯讀的"},
        {"File too large", "檔案超過系統允許的大小"},
        {"File name too long", "檔名太長"},
        {"No such file or directory", "找不到檔案或資料夾"},
        {"Is a directory", "這是一個資料夾，不是檔案"},
        {"Not a directory", "路徑中有一段不是資料夾"},
        {"Input/output error", "磁碟讀寫錯誤"},
        {"Too many open files", "開啟的檔案太多"},
    };
    // The first entry whose text appears wins, so order only matters when a text holds two of
    // them.
    for (const auto& k : known)
        if (systemText.contains(QLatin1String(k.system), Qt::CaseInsensitive))
            return QString::fromUtf8(k.reason) + QStringLiteral("\n（") + systemText + QStringLiteral("）");
    // An empty text or "Unknown error" adds nothing, so it is left off.
    if (systemText.isEmpty() || systemText == QLatin1String("Unknown error"))
        return QStringLiteral("系統沒有說明原因");
    return QStringLiteral("系統錯誤\n（") + systemText + QStringLiteral("）");
}

QString Reason(const QFileDevice& file) {
    return Reason(file.errorString());
}

QString ShortWrite() {
    return QStringLiteral("寫入沒有完成：磁碟空間可能不足，或檔案已達系統允許的大小");
}

} // namespace FileErrors

QString ElideForMessage(const QString& text, int maxLength) {
    if (text.size() <= maxLength) return text;
    qsizetype cut = maxLength;
    // With maxLength 100 and a surrogate pair at indices 99 and 100, cut becomes 99, keeping
    // indices 0 to 98 plus the ellipsis.
    if (text.at(cut - 1).isHighSurrogate()) --cut; // never split a character in two
    return text.left(cut) + QStringLiteral("…");
}
