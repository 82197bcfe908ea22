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
    // Set on each widget of the dialog itself: a widget under a style sheet no longer takes
    // its font from its parent. Each keeps its own size and weight.
    auto apply = [&](QWidget& w) {
        QFont f = w.font();
        f.setFamily(family);
        w.setFont(f);
    };
    apply(widget);
    for (QWidget* w : widget.findChildren<QWidget*>())
        if (w->window() == &widget) apply(*w);
}

} // namespace Dialogs
