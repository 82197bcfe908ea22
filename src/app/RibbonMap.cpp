/*
 * Builds every tab, group, command and control of the ribbon, plus the application menu, and hands
 * the caller a RibbonActions holding each of them. Each command becomes a QAction owned by the
 * window and stored in the RibbonActions slot for its name, so other code reaches commands through
 * that struct. BuildRibbonMap adds all seven tabs first and then fills them by index. It builds
 * the application menu next, since the menu reuses actions the tabs created, and arranges the
 * groups last, after every command is in.
 */
#include "RibbonMap.h"

#include "Ribbon.h"
#include "platform/CommandIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Describes one command: its object name, caption, optional shortcut text, and whether it is
// checkable and starts checked.
struct Command {
    const char* name;
    const char* caption;
    const char* shortcut = nullptr;
    bool checkable = false;
    bool checked = false;
};

// Holds the ribbon, the owning window and the struct being filled, so each build function takes
// just this one argument.
struct Builder {
    Ribbon& ribbon;
    QWidget& owner;
    RibbonActions& actions;

    QAction* action(const Command& c) {
        auto* a = new QAction(QString::fromUtf8(c.caption), &owner);
        a->setObjectName(QString::fromUtf8(c.name));
        // The icon is looked up by the command's name, the same text used for the object name and
        // the slot.
        a->setIcon(CommandIcon(c.name));
        if (c.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(c.shortcut)));
        a->setCheckable(c.checkable);
        a->setChecked(c.checked);
        // Added to the window so its shortcut works whatever tab is shown.
        owner.addAction(a);
        // Every command name must have a slot in RibbonActions; the assert checks this in debug
        // builds.
        QAction** slot = actions.slot(c.name);
        Q_ASSERT(slot);
        *slot = a;
        return a;
    }

    // For example, group 22 is named RibbonGroup22 and keeps its designed font, while group 5
    // follows the window font.
    RibbonGroup* group(int tab, int number, const char* caption) {
        // Groups 20 to 23 keep the font they were designed with.
        return ribbon.addGroup(tab, QString::fromUtf8(caption), QStringLiteral("RibbonGroup%1").arg(number),
                               number <= 19);
    }

    // When an action group is given, each action joins it, so the checkable commands in it become
    // mutually exclusive.
    void commands(RibbonGroup* g, std::initializer_list<Command> list, QActionGroup* exclusive = nullptr) {
        for (const Command& c : list) {
            QAction* a = action(c);
            if (exclusive) exclusive->addAction(a);
            g->addCommand(a);
        }
    }

    // A command whose button opens a list of sub-commands (or a list built later).
    QAction* split(RibbonGroup* g, const Command& c, std::initializer_list<Command> subs = {}) {
        QAction* a = action(c);
        auto* menu = new QMenu(&owner);
        menu->setObjectName(QString::fromUtf8(c.name) + QStringLiteral("Menu"));
        // Each sub-command is also built through action, so it needs its own RibbonActions slot
        // and is added to the window.
        for (const Command& s : subs)
            menu->addAction(action(s));
        a->setMenu(menu);
        g->addCommand(a);
        return a;
    }

    QActionGroup* exclusiveGroup() {
        auto* ag = new QActionGroup(&owner);
        // Exclusive keeps one action checked once any is; the alignment group below uses
        // ExclusiveOptional, which lets the checked one be unchecked.
        ag->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        return ag;
    }
};

// The caption button of a control: a small icon beside the caption.
QToolButton* captionButton(QWidget* parent, QAction* action) {
    // Gives the same small style that arrange gives a small button, but this button sits inside a
    // labelled box rather than in the group's own list.
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    return button;
}

QWidget* labelled(QWidget* parent, QToolButton* button, QWidget* control) {
    // Stacks the caption button over its control in a margin-free column; arrange sees the box as
    // a non-button widget and gives it a whole column.
    auto* box = new QWidget(parent);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    v->addWidget(button);
    v->addWidget(control);
    return box;
}

void buildLedgerTab(Builder& b, int tab) {
    // All four captions are two characters long and the group holds nothing else, so it is
    // arranged as large buttons.
    b.commands(b.group(tab, 1, "帳目異動"), {{"NewAcc", "新增", "Ctrl+N"},
                                             {"AccModify", "修改", "Ctrl+E"},
                                             {"AccDel", "刪除", "Del"},
                                             {"AccCopy", "複製", "Ctrl+C"}});

    RibbonGroup* search = b.group(tab, 2, "帳目搜尋");
    b.split(search, {"SearchByDate", "日期"},
            {{"SearchDateBig", "大於等於(≧)"}, {"SearchDateSmall", "小於(<)"}});
    b.split(search, {"SearchByItem", "主項目"});
    b.split(search, {"SearchBySubItem", "次項目"});
    b.commands(search, {{"SearchByPlace", "消費地"}});
    b.split(search, {"SearchByMoney", "金額"},
            {{"SearchMoneyBig", "大於等於(≧)"}, {"SearchMoneySmall", "小於(<)"}});
    b.split(search, {"SearchByAcc", "帳戶"});
    b.commands(search, {{"SearchRefresh", "讀取全部"}});

    // The sort commands are exclusive, with the date command checked at start.
    b.commands(b.group(tab, 3, "表格排序"),
               {{"SortByDate", "日期", nullptr, true, true},
                {"SortByItem", "主項目", nullptr, true},
                {"SortBySubItem", "次項目", nullptr, true},
                {"SortByPlace", "消費地", nullptr, true},
                {"SortByMoney", "金額", nullptr, true},
                {"SortByAccMoney", "帳戶", nullptr, true}},
               b.exclusiveGroup());

    RibbonGroup* style = b.group(tab, 4, "表格樣示");
    // There are eight buttons, three to a row: bold, italic and underline on the first row,
    // alignment on the second, and the two size steps on the third; the size box follows in column
    // 3.
    style->setIconOnly(true);
    b.commands(style, {{"StyleBold", "粗體", nullptr, true},
                       {"StyleItaic", "斜體", nullptr, true},
                       {"StyleUnderLine", "底線", nullptr, true}});
    auto* alignment = new QActionGroup(&b.owner);
    // ExclusiveOptional lets all three alignments be unchecked; the centre command starts checked.
    alignment->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    b.commands(style,
               {{"StyleLeft", "置左", nullptr, true},
                {"StyleCenter", "置中", nullptr, true, true},
                {"StyleRight", "置右", nullptr, true}},
               alignment);
    b.commands(style, {{"StyleDownSize", "字體遞減"}, {"StyleUPSize", "字體遞增"}});
    auto* size = new QComboBox(style);
    size->setObjectName(QStringLiteral("RibbonComboBox1"));
    size->setEditable(true);
    // NoInsert keeps typed sizes out of the list, and the validator accepts digits only, including
    // an empty text.
    size->setInsertPolicy(QComboBox::NoInsert);
    size->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), size));
    size->setFixedWidth(50);
    // Ten preset sizes: 8, 10, and so on up to 26.
    for (int s = 8; s <= 26; s += 2)
        size->addItem(QString::number(s));
    size->setCurrentText(QStringLiteral("10"));
    style->addWidget(size);
    // Stored so that other code can reach the box through RibbonActions.
    b.actions.fontSizeBox = size;

    b.commands(b.group(tab, 5, "表格儲存"), {{"SGtoDoc", "儲存為Word"},
                                             {"SGtoXLS", "儲存為Excel"},
                                             {"SGtoHTML", "儲存為HTML"},
                                             {"SGtoCSV", "儲存為CSV"}});
}

void buildItemsTab(Builder& b, int tab) {
    b.commands(b.group(tab, 6, "主項目異動"),
               {{"AddItem", "新增"}, {"ModiItem", "修改"}, {"DelItem", "刪除"}});
    b.commands(b.group(tab, 7, "次項目異動"),
               {{"SubItemAdd", "新增"}, {"ModiSubItem", "修改"}, {"DelSubItem", "刪除"}});
    b.commands(b.group(tab, 8, "設定異動"), {{"ItemSave", "儲存"}, {"ItemReLoad", "讀取"}});
    b.commands(b.group(tab, 9, "帳戶異動"),
               {{"AccMoneyAdd", "新增"}, {"AccMoneyModi", "修改"}, {"AccMoneyDel", "刪除"}});
    b.commands(b.group(tab, 22, "消費店家異動"),
               {{"CardPlaceAdd", "新增"}, {"CardPlaceModi", "修改"}, {"CardPlaceDel", "刪除"}});
    b.commands(b.group(tab, 23, "名片簿風格"),
               {{"Cardstyle1", "Office 2003", nullptr, true},
                {"Cardstyle2", "Office 2007", nullptr, true, true},
                {"Cardstyle3", "Windows 7", nullptr, true},
                {"Cardstyle4", "Windows 傳統", nullptr, true},
                {"Cardstyle5", "Mac OS", nullptr, true}},
               b.exclusiveGroup());
}

void buildChartTab(Builder& b, int tab) {
    RibbonGroup* basis = b.group(tab, 10, "圖例繪製依據");
    const Command pickers[] = {{"StatDateStart", "日期(起)"}, {"StatDateEnd", "日期(迄)"}};
    for (int i = 0; i < 2; ++i) {
        QToolButton* button = captionButton(basis, b.action(pickers[i]));
        auto* picker = new QDateEdit(basis);
        // Named DateTimePicker1 and DateTimePicker2; the sign-in code finds them by these names to
        // set the start date and today's date.
        picker->setObjectName(QStringLiteral("DateTimePicker%1").arg(i + 1));
        picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        picker->setCalendarPopup(true);
        basis->addWidget(labelled(basis, button, picker));
        b.actions.statDates[static_cast<size_t>(i)] = picker;
    }
    b.split(basis, {"StatisticsByDate", "日期"},
            {{"StatisticsByYear", "依年份"}, {"StatisticsByMonth", "依月份"}, {"StatisticsByDay", "依日"}});
    b.commands(basis, {{"StatisticsByItem", "主項目"},
                       {"StatisticsBySubItem", "次項目"},
                       {"StatisticsByPlace", "消費地"},
                       {"StatisticsByAccMoney", "帳戶"},
                       {"ChartExp", "例外設定"}});

    // The four view controls, two rows of caption and drop-down: each drop-down shows its
    // slider's value and opens the slider below it.
    RibbonGroup* look = b.group(tab, 11, "圖例樣式配置");
    auto* grid = new QWidget(look);
    auto* gl = new QGridLayout(grid);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(2);
    struct Track {
        Command cmd;
        int min, max, step, start;
    };
    // Each row gives the range, tick spacing and starting value; for example, ChartStyleE runs
    // from 270 to 360 with a tick every 1 and starts at 300.
    const Track tracks[] = {{{"ChartStyleX", "X軸校正"}, -300, 300, 3, 69},
                            {{"ChartStyleY", "Y軸校正"}, -300, 300, 3, -14},
                            {{"ChartStyleE", "視角"}, 270, 360, 1, 300},
                            {{"ChartStyleZoom", "倍率"}, 0, 200, 1, 100}};
    for (int i = 0; i < 4; ++i) {
        QToolButton* button = captionButton(grid, b.action(tracks[i].cmd));
        auto* popup = new QFrame(grid, Qt::Popup);
        popup->setFrameShape(QFrame::StyledPanel);
        auto* pl = new QHBoxLayout(popup);
        pl->setContentsMargins(8, 6, 8, 6);
        auto* slider = new QSlider(Qt::Horizontal, popup);
        slider->setObjectName(QStringLiteral("AdvTrackBarDropDown%1").arg(i + 1));
        slider->setRange(tracks[i].min, tracks[i].max);
        // The step sets only the tick spacing; keyboard and drag steps keep the slider's own
        // defaults.
        slider->setTickInterval(tracks[i].step);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setValue(tracks[i].start);
        slider->setMinimumWidth(220);
        pl->addWidget(slider);
        auto* drop = new QToolButton(grid);
        drop->setObjectName(QStringLiteral("AdvTrackBarDropDown%1Button").arg(i + 1));
        drop->setToolButtonStyle(Qt::ToolButtonTextOnly);
        drop->setFixedWidth(62);
        // The drop-down button shows the value at start, and the connection below updates it on
        // every later change.
        drop->setText(QStringLiteral("%1 ▾").arg(slider->value()));
        QObject::connect(slider, &QSlider::valueChanged, drop,
                         [drop](int v) { drop->setText(QStringLiteral("%1 ▾").arg(v)); });
        QObject::connect(drop, &QToolButton::clicked, popup, [drop, popup] {
            popup->adjustSize();
            // Placed just below the button in screen coordinates; adjustSize runs first so the
            // popup already has its final size.
            popup->move(drop->mapToGlobal(QPoint(0, drop->height())));
            popup->show();
        });
        b.actions.chartTracks[static_cast<size_t>(i)] = slider;
        // Two controls per row: i = 3 puts its caption at row 1, column 2 and its drop-down at
        // column 3.
        gl->addWidget(button, i / 2, (i % 2) * 2);
        gl->addWidget(drop, i / 2, (i % 2) * 2 + 1);
    }
    // The whole grid is the group's only item and is not a button, so arrange gives it one full
    // column.
    look->addWidget(grid);

    b.commands(b.group(tab, 12, "圖例匯出"), {{"ChartBMP", "儲存收入圖為BMP"},
                                              {"ChartJPEG", "儲存收入圖為JPEG"},
                                              {"Chart2SaveBMP", "儲存支出圖為BMP"},
                                              {"Chart2SaveJPG", "儲存支出圖為JPEG"}});
}

// The tab indices come from BuildRibbonMap; group numbers run through the whole ribbon and decide
// each group's object name and font.
void buildOtherTabs(Builder& b, int train, int note, int mining, int user) {
    b.commands(b.group(train, 13, "快速查詢異動"),
               {{"SearchTrainAdd", "新增"}, {"SearchTrainDel", "刪除"}, {"SearchTrainDelAll", "全部刪除"}});

    b.commands(b.group(note, 14, "記事異動"), {{"NoteAdd", "新增"}, {"NoteDel", "刪除"}});
    b.commands(b.group(note, 15, "記事頁風格"),
               {{"StyleNoteOlive0", "Office03橄欖色", nullptr, true},
                {"StyleNoteBlue2", "Office03藍色", nullptr, true},
                {"StyleNoteSilver3", "Office03銀色", nullptr, true},
                {"StyleNoteClassic1", "Office03經典", nullptr, true},
                {"StyleNoteObsidan5", "Office07黑曜石", nullptr, true},
                {"StyleNoteSilver6", "Office07灰銀", nullptr, true},
                {"StyleNoteLuna4", "Office&07 Luna", nullptr, true},
                {"StyleNoteXP7", "Windows XP", nullptr, true},
                {"StyleNoteVista8", "Windows Vista", nullptr, true},
                {"StyleNoteSeven9", "Windows 7", nullptr, true, true},
                {"StyleNoteTeminal10", "Windows傳統", nullptr, true}},
               b.exclusiveGroup());

    RibbonGroup* apriori = b.group(mining, 16, "關聯規則 Apriori");
    // One run command plus two captioned spin boxes: with a single button the group shows it
    // large, and each spin box gets its own column.
    b.commands(apriori, {{"AprioriRun", "執行"}});
    const Command spins[] = {{"AprioriMinSup", "最小支持個數"}, {"AprioriMinAlpha", "最小信心水準"}};
    for (int i = 0; i < 2; ++i) {
        QToolButton* button = captionButton(apriori, b.action(spins[i]));
        auto* spin = new QSpinBox(apriori);
        spin->setObjectName(QStringLiteral("RibbonSpinEdit%1").arg(i + 1));
        spin->setRange(1, 100);
        b.actions.aprioriSpins[static_cast<size_t>(i)] = spin;
        apriori->addWidget(labelled(apriori, button, spin));
    }
    // Groups 20 and 21 on this tab keep the designed font, while group 16 follows the window font.
    b.commands(b.group(mining, 20, "基本統計"), {{"BaseStat", "執行"}});
    b.commands(b.group(mining, 21, "資料儲存"), {{"DateMinSaveTXT", "儲存為TXT"}});

    b.commands(b.group(user, 17, "使用者異動"), {{"UserAdd", "新增"}, {"UserDel", "刪除"}});
    b.commands(b.group(user, 18, "選擇使用者"), {{"UserLogin", "登入"}, {"UserExit", "登出"}});
    b.commands(b.group(user, 19, "關於及幫助"),
               {{"AboutPro", "本程式"}, {"HelpWWW", "網頁"}, {"Help", "幫助"}, {"HelpA", "意見"}});
}

// A menu item that opens a sub-list is never triggered by Qt; a click on it triggers it here
// and closes the menu.
class HeaderClicks : public QObject {
public:
    // Parented to the menu, so it is deleted along with it.
    HeaderClicks(QMenu& menu, const std::array<QAction*, 5>& headers)
        : QObject(&menu), m_menu(menu), m_headers(headers) {
        menu.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        // Only a button release is handled; every other event reaches the menu unchanged.
        if (event->type() != QEvent::MouseButtonRelease) return false;
        QAction* action = m_menu.actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Releases over ordinary items or empty space go on to the menu's own handling.
        if (!action || std::find(m_headers.begin(), m_headers.end(), action) == m_headers.end()) return false;
        m_menu.close();
        action->trigger();
        // Returning true keeps the menu from also acting on the release.
        return true;
    }

private:
    QMenu& m_menu;
    // Copied in at construction, so all five headers must be filled before this filter is made.
    const std::array<QAction*, 5> m_headers;
};

void buildApplicationMenu(Builder& b) {
    QMenu* menu = b.ribbon.applicationMenu();
    b.actions.applicationMenu = menu;
    size_t headers = 0;
    // Each header is a submenu holding a section title and the same QAction the ribbon uses, so
    // both run one command; the header's own action is recorded, in order, in menuHeaders.
    auto header = [&](const char* name, const char* caption, QAction* quick) {
        auto* sub = new QMenu(QString::fromUtf8(caption), menu);
        sub->menuAction()->setObjectName(QString::fromLatin1(name));
        sub->setIcon(CommandIcon(name));
        sub->addSection(QStringLiteral("快速使用清單"));
        sub->addAction(quick);
        menu->addMenu(sub);
        // headers counts up to five, one per call below, matching the size of the array.
        b.actions.menuHeaders[headers++] = sub->menuAction();
    };
    header("MemuAcc", "帳目", b.actions.NewAcc);
    header("MemuItem", "主項目", b.actions.AddItem);
    header("MemuSubItem", "次項目", b.actions.SubItemAdd);
    menu->addSeparator();
    header("MemuNote", "記事本", b.actions.NoteAdd);
    header("MemuUser", "使用者", b.actions.UserAdd);
    menu->addSeparator();
    // The about command is captioned differently here; it runs the same command.
    QAction* about = menu->addAction(QStringLiteral("關於"));
    about->setObjectName(QStringLiteral("AboutProMenu"));
    about->setIcon(b.actions.AboutPro->icon());
    // The menu item forwards its trigger to AboutPro, so only AboutPro needs handlers connected.
    QObject::connect(about, &QAction::triggered, b.actions.AboutPro, &QAction::trigger);
    menu->addAction(b.actions.HelpA);
    menu->addSeparator();
    // Made through b.action, so the close command needs a slot in RibbonActions like any ribbon
    // command.
    menu->addAction(b.action({"MemuClose", "結束"}));
    // Made only after all five headers exist, since the filter copies the array.
    new HeaderClicks(*menu, b.actions.menuHeaders);
}

} // namespace

RibbonActions BuildRibbonMap(Ribbon& ribbon, QWidget& owner) {
    RibbonActions actions;
    Builder b{ribbon, owner, actions};
    // The indices passed below are positions in this list, so reordering the list means changing
    // those calls too.
    const char* tabs[] = {"帳務管理", "項目及帳戶設定", "統計圖例",    "火車時刻表",
                          "記事本",   "資料探勘",       "使用者及設定"};
    for (const char* t : tabs)
        ribbon.addTab(QString::fromUtf8(t));
    buildLedgerTab(b, 0);
    buildItemsTab(b, 1);
    buildChartTab(b, 2);
    buildOtherTabs(b, 3, 4, 5, 6);
    // The tabs must already be built, because the menu reuses their NewAcc, AddItem, SubItemAdd,
    // NoteAdd, UserAdd, AboutPro and HelpA actions.
    buildApplicationMenu(b);
    ribbon.arrangeGroups();
    return actions;
}
