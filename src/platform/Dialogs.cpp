#include "Dialogs.h"

#include "Platform.h"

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

} // namespace Dialogs
