/*
 * Builds the main window over a TestFolder and a FakePlatform and checks start-up and shell
 * behaviour. It covers the signed-out start page, the version file that decides the update notice
 * and the message ticker, and settings read from and written to Config.ini. It also covers the
 * ribbon's commands and groups, font propagation, help files and Qt's translations. Each test
 * calls start() to build a fresh window. child() looks up a named object, searching the window
 * unless a scope is given, and records a failure naming it when nothing is found.
 */
#include "app/MainWindow.h"
#include "app/ShellController.h"
#include "app/Startup.h"
#include "session/Session.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct MainWindowTest : ::testing::Test {
    TestFolder dir;
    FakePlatform platform;
    std::unique_ptr<MainWindow> window;

    MainWindow& start() {
        // Replaces any earlier window, so tests that loop over cases rebuild from the folder's
        // current files each round.
        window = std::make_unique<MainWindow>(dir.path(), platform);
        return *window;
    }
    template <class T> T* child(const char* name, QObject* scope = nullptr) const {
        T* found = (scope ? scope : window.get())->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QObject* page(const char* name) const { return child<QWidget>(name); }
    QLabel* notice() const { return child<QLabel>("UpdateNotice"); }
    QLineEdit* messageLine() const { return child<QLineEdit>("Edit1", page("LoginPage")); }
    QTabBar* ribbon() const { return child<QTabBar>("Ribbon"); }
    QStackedWidget* pages() const { return child<QStackedWidget>("PageArea"); }
};

TEST_F(MainWindowTest, StartsSignedOutOnTheUserPage) {
    // The history file starts with a UTF-8 byte-order mark, which must not appear in the shown
    // text.
    dir.write("更新紀錄.txt", QByteArray("\xEF\xBB\xBF") + QStringLiteral("2.0.7 版更新").toUtf8());
    MainWindow& w = start();
    // "1" is the current user while nobody is signed in.
    EXPECT_EQ(w.session().CurrentUser(), QStringLiteral("1"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sorvanta 2 Ribbon"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(platform.errors.isEmpty()) << platform.errors.join(u'\n').toStdString();
    EXPECT_TRUE(platform.messages.isEmpty());

    QStringList captions;
    for (int i = 0; i < ribbon()->count(); ++i)
        captions.append(ribbon()->tabText(i));
    EXPECT_EQ(captions, QStringList({"帳務管理", "項目及帳戶設定", "統計圖例", "火車時刻表", "記事本",
                                     "資料探勘", "使用者及設定"}));
    // Tab 6, the last caption, is the user page where start-up lands.
    EXPECT_EQ(ribbon()->currentIndex(), 6);
    EXPECT_EQ(pages()->currentWidget()->objectName(), QStringLiteral("LoginPage"));
    EXPECT_EQ(child<QPlainTextEdit>("UpdateHistory")->toPlainText(), QStringLiteral("2.0.7 版更新"));

    // Start-up values of the ribbon's controls.
    EXPECT_EQ(child<QSpinBox>("RibbonSpinEdit1")->value(), 3);
    EXPECT_EQ(child<QSpinBox>("RibbonSpinEdit2")->value(), 70);
    // The four track bars' start values, in the order of their number suffix.
    const int tracks[] = {69, -14, 300, 100};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(child<QSlider>(QStringLiteral("AdvTrackBarDropDown%1").arg(i + 1).toLatin1())->value(),
                  tracks[i]);

    // The catalogue lists: first main item selected, its sub items shown.
    auto* mains = child<QListWidget>("ListBox1", page("ItemMangPage"));
    auto* subs = child<QListWidget>("ListBox2", page("ItemMangPage"));
    ASSERT_GT(mains->count(), 0);
    EXPECT_EQ(mains->currentRow(), 0);
    QStringList expected;
    // The sub list must hold exactly what the catalogue lists for the first main item.
    w.session().catalogue().ListSubItems(expected, mains->item(0)->text());
    ASSERT_EQ(subs->count(), expected.size());
    EXPECT_EQ(subs->item(0)->text(), expected.first());

    // The search menus follow the catalogue.
    EXPECT_EQ(child<QAction>("SearchByItem")->menu()->actions().size(), mains->count());
    EXPECT_EQ(child<QAction>("SearchBySubItem")->menu()->actions().first()->menu()->actions().size(),
              expected.size());

    // No browser engine is paid for at start.
    EXPECT_EQ(platform.browsersCreated, 0);
}

TEST_F(MainWindowTest, VersionFileDecidesNoticeAndTicker) {
    struct Case {
        const char* name;
        const char* ver; // nullptr: no file
        bool notice;
        QStringList ticker;
        bool timer;
        bool error;
    } cases[] = {
        {"same version", "207\r\n", false, {"w"}, false, false},
        {"newer version", "208\r\n", true, {"w"}, false, false},
        {"one line", "208", true, {"w"}, false, false},
        {"three lines",
         "207\r\n第一則\r\n第二則\r\n",
         false,
         {"w", "訊息：第一則", "訊息：第二則"},
         true,
         false},
        {"empty", "", false, {"w"}, false, false},
        {"not a number", "abc\r\nx\r\n", false, {"w"}, false, true},
        {"missing", nullptr, false, {"w"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.errors.clear();
        if (c.ver)
            dir.write("Config/Ver.txt", c.ver);
        else
            dir.remove("Config/Ver.txt");
        MainWindow& w = start();
        EXPECT_EQ(notice()->isVisibleTo(&w), c.notice);
        QStringList ticker = w.shell().ticker().items();
        // The welcome text is swapped for "w", so the cases need not spell it out.
        ticker.replace(0, ticker.value(0) == kWelcomeMessage ? "w" : ticker.value(0));
        EXPECT_EQ(ticker, c.ticker);
        EXPECT_EQ(w.shell().tickerTimer()->isActive(), c.timer);
        EXPECT_EQ(w.shell().tickerTimer()->interval(), 3000);
        EXPECT_EQ(platform.errors.size(), c.error ? 1 : 0);
        // The message line starts empty whatever the file holds.
        EXPECT_EQ(messageLine()->text(), QString());
    }
}

TEST_F(MainWindowTest, TickerWritesTheMessagesInTurn) {
    dir.write("Config/Ver.txt", "207\n甲\n乙\n");
    MainWindow& w = start();
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        w.shell().showNextMessage();
        shown.append(messageLine()->text());
    }
    // The ticker cycles welcome, 甲, 乙, then back to welcome. Bare \n line endings split messages
    // too.
    EXPECT_EQ(shown, QStringList({kWelcomeMessage, "訊息：甲", "訊息：乙", kWelcomeMessage}));
}

TEST_F(MainWindowTest, DownloadedVersionFileReplacesTheOldOne) {
    dir.write("Config/Ver.txt", "207\r\n");
    // The download writes the new file. Its 300 then shows the notice, and its second line becomes
    // ticker item 1.
    platform.onDownload = [](const QUrl& from, const QString& to) {
        EXPECT_TRUE(from.isValid());
        QFile f(to);
        f.open(QIODevice::WriteOnly);
        f.write("300\r\n新版本上線\r\n");
        return true;
    };
    MainWindow& w = start();
    EXPECT_EQ(platform.downloads, 1);
    EXPECT_TRUE(notice()->isVisibleTo(&w));
    EXPECT_EQ(w.shell().ticker().items().value(1), QStringLiteral("訊息：新版本上線"));
}

TEST_F(MainWindowTest, TabsStayClosedUntilSignIn) {
    start();
    // Each of these tabs refuses before sign-in with one message, and the ribbon and page area
    // return to the user page.
    for (int tab : {0, 2, 3, 5}) {
        SCOPED_TRACE(tab);
        platform.messages.clear();
        ribbon()->setCurrentIndex(tab);
        EXPECT_EQ(platform.messages, QStringList{"請先登入再進行其他操作。"});
        EXPECT_EQ(ribbon()->currentIndex(), 6);
        EXPECT_EQ(pages()->currentWidget()->objectName(), QStringLiteral("LoginPage"));
    }
    EXPECT_EQ(platform.browsersCreated, 0);
}

TEST_F(MainWindowTest, EmptyCatalogueStillCompletesStartUp) {
    dir.write("Config/Item.txt", "");
    MainWindow& w = start();
    EXPECT_TRUE(platform.errors.isEmpty());
    // An empty Item.txt is no error: both lists and the search menu are empty.
    EXPECT_EQ(child<QListWidget>("ListBox1", page("ItemMangPage"))->count(), 0);
    EXPECT_EQ(child<QListWidget>("ListBox2", page("ItemMangPage"))->count(), 0);
    EXPECT_TRUE(child<QAction>("SearchByItem")->menu()->actions().isEmpty());
    // The ticker holding only the welcome item shows that the update check ran.
    EXPECT_EQ(w.shell().ticker().items().size(), 1); // the update check ran
}

TEST_F(MainWindowTest, MissingCatalogueEndsTheProgram) {
    dir.remove("Config/Item.txt");
    MainWindow& w = start();
    // A missing Item.txt gives one error naming it and skips the download. CreateDialogs then
    // returns false and shows the missing-catalogue message.
    ASSERT_EQ(platform.errors.size(), 1);
    EXPECT_TRUE(platform.errors.first().contains(QStringLiteral("Item.txt")));
    EXPECT_EQ(platform.downloads, 0); // the rest of start-up is skipped
    EXPECT_FALSE(w.CreateDialogs());
    EXPECT_EQ(platform.messages, QStringList{"會計項目清單不存在！請檢查Config資料夾下的Item.txt是否存在。"});
}

TEST_F(MainWindowTest, SettingsAreReadAtStartAndWrittenAtClose) {
    // 自動記錄=0 leaves the check box unchecked, and 字型 sets both the window font and the selector.
    // The unrelated [其他] section must survive the rewrite at close.
    dir.write("Config/Config.ini", "[程式設定]\r\n自動記錄=0\r\n字型=標楷體\r\n[其他]\r\n鍵=值\r\n");
    MainWindow& w = start();
    auto* box = child<QCheckBox>("AutoSaveSettings");
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(w.font().family(), QStringLiteral("標楷體"));
    EXPECT_EQ(child<QComboBox>("AdvOfficeFontSelector1")->currentText(), QStringLiteral("標楷體"));

    // Unchecked at close: the font keeps its value from the file.
    QFont f = w.font();
    // With the box unchecked, a font changed after start is not written; the file keeps 標楷體.
    f.setFamily(QStringLiteral("新細明體"));
    w.setFont(f);
    w.close();
    QString ini = QString::fromUtf8(dir.read("Config/Config.ini"));
    EXPECT_TRUE(ini.contains(QStringLiteral("自動記錄=0")));
    EXPECT_TRUE(ini.contains(QStringLiteral("字型=標楷體")));
    EXPECT_TRUE(ini.contains(QStringLiteral("鍵=值")));

    // Checked: the current font is written.
    MainWindow& again = start();
    // Checked: both the flag and the current family are written at close.
    child<QCheckBox>("AutoSaveSettings")->setChecked(true);
    QFont g = again.font();
    g.setFamily(QStringLiteral("新細明體"));
    again.setFont(g);
    again.close();
    ini = QString::fromUtf8(dir.read("Config/Config.ini"));
    EXPECT_TRUE(ini.contains(QStringLiteral("自動記錄=1")));
    EXPECT_TRUE(ini.contains(QStringLiteral("字型=新細明體")));
}

TEST_F(MainWindowTest, RibbonMapNamesEveryCommand) {
    start();
    struct Cmd {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool checkable;
    } cmds[] = {
        {"NewAcc", "新增", "Ctrl+N", false},
        {"AccModify", "修改", "Ctrl+E", false},
        {"AccDel", "刪除", "Del", false},
        {"AccCopy", "複製", "Ctrl+C", false},
        {"SearchDateBig", "大於等於(≧)", "", false},
        {"SearchRefresh", "讀取全部", "", false},
        {"SortByDate", "日期", "", true},
        {"SortByAccMoney", "帳戶", "", true},
        {"StyleItaic", "斜體", "", true},
        {"SGtoCSV", "儲存為CSV", "", false},
        {"ItemReLoad", "讀取", "", false},
        {"Cardstyle4", "Windows 傳統", "", true},
        {"StatisticsByDay", "依日", "", false},
        {"Chart2SaveJPG", "儲存支出圖為JPEG", "", false},
        {"SearchTrainDelAll", "全部刪除", "", false},
        {"StyleNoteLuna4", "Office&07 Luna", "", true},
        {"AprioriMinAlpha", "最小信心水準", "", false},
        {"DateMinSaveTXT", "儲存為TXT", "", false},
        {"UserExit", "登出", "", false},
        {"HelpA", "意見", "", false},
        {"MemuClose", "結束", "", false},
    };
    // Each listed action must exist with the given caption, shortcut and checkability. An empty
    // shortcut string must give an empty key sequence.
    for (const Cmd& c : cmds) {
        SCOPED_TRACE(c.name);
        auto* a = child<QAction>(c.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.shortcut)));
        EXPECT_EQ(a->isCheckable(), c.checkable);
    }
    // Date sorting and centred alignment are the checked defaults.
    EXPECT_TRUE(child<QAction>("SortByDate")->isChecked());
    EXPECT_TRUE(child<QAction>("StyleCenter")->isChecked());
    for (int g = 1; g <= 23; ++g)
        EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("RibbonGroup%1").arg(g)), nullptr) << g;
    auto* size = child<QComboBox>("RibbonComboBox1");
    // The size combo has ten items with 10 current.
    EXPECT_EQ(size->count(), 10);
    EXPECT_EQ(size->currentText(), QStringLiteral("10"));
    // These application menu headers each carry a submenu.
    for (const char* header : {"MemuAcc", "MemuItem", "MemuSubItem", "MemuNote", "MemuUser"})
        EXPECT_NE(child<QAction>(header)->menu(), nullptr) << header;
}

TEST_F(MainWindowTest, FontSelectorSetsTheWindowFont) {
    MainWindow& w = start();
    auto* selector = child<QComboBox>("AdvOfficeFontSelector1");
    emit selector->textActivated(QStringLiteral("標楷體"));
    EXPECT_EQ(w.font().family(), QStringLiteral("標楷體"));
    emit selector->textActivated(QString()); // an empty selector changes nothing
    EXPECT_EQ(w.font().family(), QStringLiteral("標楷體"));
    // The family chosen through the selector reaches Config.ini on close.
    w.close();
    EXPECT_TRUE(QString::fromUtf8(dir.read("Config/Config.ini")).contains(QStringLiteral("字型=標楷體")));
}

TEST_F(MainWindowTest, HelpReportsAMissingFile) {
    start();
    child<QAction>("Help")->trigger();
    // Without Help.doc there is a message and nothing is opened. Once the file exists it is opened
    // as a local file, and HelpA starts Feedback.exe.
    EXPECT_EQ(platform.messages, QStringList{"幫助檔案不存在。"});
    EXPECT_TRUE(platform.opened.isEmpty());
    dir.write("Help.doc", "doc");
    child<QAction>("Help")->trigger();
    ASSERT_EQ(platform.opened.size(), 1);
    EXPECT_EQ(platform.opened.first().toLocalFile(), dir.file("Help.doc"));
    child<QAction>("HelpA")->trigger();
    EXPECT_EQ(platform.started, QStringList{"Feedback.exe"});
    EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(MainWindowTest, RibbonGroupsAndTheApplicationMenuFollowTheWindowFont) {
    dir.write("Config/Config.ini", "[程式設定]\r\n字型=DejaVu Serif\r\n");
    start();
    auto check = [&](const QString& family) {
        for (int g = 1; g <= 23; ++g) {
            auto* group = child<QWidget>(QStringLiteral("RibbonGroup%1").arg(g).toLatin1().constData());
            SCOPED_TRACE(g);
            // Groups 1 to 19 and every widget in them follow the window font, while groups 20 to
            // 23 keep a different family. The application menu follows too, and it is checked
            // again after a second font change.
            if (g <= 19) {
                EXPECT_EQ(group->font().family(), family);
                for (QWidget* w : group->findChildren<QWidget*>()) {
                    if (w->window() != window.get()) continue; // a drop-down's own popup
                    EXPECT_EQ(w->font().family(), family) << w->metaObject()->className();
                }
            } else {
                EXPECT_NE(group->font().family(), family);
            }
        }
        EXPECT_EQ(child<QMenu>("ApplicationMenu")->font().family(), family);
    };
    check(QStringLiteral("DejaVu Serif"));
    emit child<QComboBox>("AdvOfficeFontSelector1")->textActivated(QStringLiteral("DejaVu Sans Mono"));
    check(QStringLiteral("DejaVu Sans Mono"));
}

TEST_F(MainWindowTest, AtMostOneAlignmentIsChecked) {
    start();
    QAction* align[] = {child<QAction>("StyleLeft"), child<QAction>("StyleCenter"),
                        child<QAction>("StyleRight")};
    // The order 0, 2, 1, 0 covers switching between each pair. After each trigger, only the chosen
    // alignment is checked.
    for (int chosen : {0, 2, 1, 0}) {
        SCOPED_TRACE(chosen);
        align[chosen]->trigger();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(align[i]->isChecked(), i == chosen) << i;
    }
}

// Qt's own buttons and dialogs speak the program's language (the system's Qt translations,
// installed by the set-up).
TEST_F(MainWindowTest, QtsOwnTextsAreInChinese) {
    // The translator is removed and deleted at the end, so the Chinese texts do not leak into
    // later tests in the same process.
    QTranslator* translator = LoadQtTranslations();
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("是(&Y)"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
