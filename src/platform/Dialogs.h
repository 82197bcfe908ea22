#pragma once

#include <optional>

class Platform;
class QBoxLayout;
class QDialog;
class QPushButton;
class QCalendarWidget;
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
// 確定 and 取消 at the bottom right of a dialog, named Button1 and Button2. 確定 is the default
// button (Enter in a field presses it); Enter on a focused button presses that button.
struct ConfirmCancel {
    QPushButton* confirm;
    QPushButton* cancel;
};
ConfirmCancel AddConfirmCancel(QDialog& dialog, QBoxLayout& layout);
// The file a save writes: the name chosen in the save dialog with `extension` put on, even when
// the name already ends in it. The dialog asked about the name as typed, so a file that already
// holds the name written is replaced only when the user says so. nullopt: nothing to write.
std::optional<QString> ChooseSavePath(Platform& platform, const QString& folder, const QString& filter,
                                      const QString& extension);
// A calendar that behaves as a month calendar: another month or year on show (its buttons, its
// year editor) takes the chosen day along, so the date used is the one on show; Enter in its
// year editor finishes the year and goes no further (it does not press a dialog's default
// button).
void ActAsMonthCalendar(QCalendarWidget& calendar);
// Only the first half of that: another month or year on show takes the chosen day along.
void CarryDayToPageShown(QCalendarWidget& calendar);

} // namespace Dialogs
