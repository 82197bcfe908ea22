#include "Dialogs.h"

#include "Platform.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QWidget>
#include <algorithm>

namespace {
// Lets the year editor handle Enter itself and keeps the key from its parents.
class YearEditorEnter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        watched->event(event); // the editor finishes the year, and leaves the key unaccepted
        event->accept();       // so that it goes no further
        return true;
    }
};
} // namespace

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

void CarryDayToPageShown(QCalendarWidget& calendar) {
    QObject::connect(
        &calendar, &QCalendarWidget::currentPageChanged, &calendar, [&calendar](int year, int month) {
            const QDate chosen = calendar.selectedDate();
            if (chosen.year() == year && chosen.month() == month) return;
            const QDate first(year, month, 1);
            calendar.setSelectedDate(QDate(year, month, std::min(chosen.day(), first.daysInMonth())));
        });
}

void ActAsMonthCalendar(QCalendarWidget& calendar) {
    CarryDayToPageShown(calendar);
    if (auto* yearEditor = calendar.findChild<QSpinBox*>())
        yearEditor->installEventFilter(new YearEditorEnter(yearEditor));
}

ConfirmCancel AddConfirmCancel(QDialog& dialog, QBoxLayout& layout) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* confirm = new QPushButton(QStringLiteral("確定"), &dialog);
    confirm->setObjectName(QStringLiteral("Button1"));
    confirm->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), &dialog);
    cancel->setObjectName(QStringLiteral("Button2"));
    row->addWidget(confirm);
    row->addWidget(cancel);
    layout.addLayout(row);
    return {confirm, cancel};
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
