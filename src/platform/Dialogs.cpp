#include "Dialogs.h"

#include "Platform.h"

#include <QFileInfo>
#include <QWidget>

namespace Dialogs {

bool AskDelete(Platform& platform) {
    return platform.question(QStringLiteral("刪除後將無法復原此資料，確定要將這筆資料刪除嗎？"),
                             QStringLiteral("刪除？"));
}

bool RequireSignIn(bool signedIn, Platform& platform) {
    if (!signedIn) platform.message(QStringLiteral("請先登入再執行其他操作"));
    return signedIn;
}

void ApplyFontFamily(QWidget& widget, const QString& family) {
    QFont f = widget.font();
    f.setFamily(family);
    widget.setFont(f);
}

std::optional<QString> ChooseSavePath(Platform& platform, const QString& folder, const QString& filter,
                                      const QString& extension) {
    const std::optional<QString> chosen = platform.saveFile(folder, filter);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    const QString path = *chosen + extension;
    if (QFileInfo::exists(path) &&
        !platform.question(QStringLiteral("%1 已經存在。\n要取代它嗎？").arg(QFileInfo(path).fileName()),
                           QStringLiteral("確認另存新檔")))
        return std::nullopt;
    return path;
}

} // namespace Dialogs
