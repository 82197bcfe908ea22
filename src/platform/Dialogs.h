#pragma once

class Platform;
class QString;
class QWidget;

// Habits every command and dialog shares.
namespace Dialogs {

// "刪除後將無法復原此資料，確定要將這筆資料刪除嗎？" under "刪除？"; true = Yes.
bool AskDelete(Platform& platform);
// Commands reachable while signed out: false, after "請先登入再執行其他操作", when nobody is.
bool RequireSignIn(bool signedIn, Platform& platform);
// A dialog, and every widget in it, takes the main window's font family (the font
// selector's text) when shown.
void ApplyFontFamily(QWidget& widget, const QString& family);

} // namespace Dialogs
