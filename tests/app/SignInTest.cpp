/*
 * Drives the sign-in page of a MainWindow over a temporary program folder. A fake platform records
 * messages, errors and questions, answers confirmations from a list and counts the browsers it
 * creates. Each test lays out User documents, starts the window, types a name into the user box
 * and triggers UserAdd, UserLogin, UserDel or UserExit. It then checks the messages, the user
 * list, the files on disk and what the ledger views show. The cases cover name rules, loading and
 * rewriting a ledger, failed loads that leave the file as it was and show nothing of an earlier
 * user, and deletion behind a confirmation.
 */
#include "app/MainWindow.h"
#include "app/UsersController.h"
#include "ledger/LedgerController.h"
#include "ledger/TForm2.h"
#include "session/Session.h"
#include "store/Users.h"
#include "support/Documents.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct SignInTest : ::testing::Test {
    TestFolder dir;
    FakePlatform platform;
    std::unique_ptr<MainWindow> window;

    // Start after the test has laid out its files: the user list is read at start.
    void start() { window = std::make_unique<MainWindow>(dir.path(), platform); }
    // ComboBox1 is both the list of users found at start and the box a name is typed into.
    QComboBox* userBox() const { return window->findChild<QComboBox*>(QStringLiteral("ComboBox1")); }
    QStringList listedUsers() const {
        QStringList names;
        for (int i = 0; i < userBox()->count(); ++i)
            names.append(userBox()->itemText(i));
        // The names are sorted so the checks do not depend on the order in which the folder scan
        // lists files.
        names.sort();
        return names;
    }
    // The command reads the typed text when its action fires, so the text is set first.
    void run(const char* command, const QString& typed) {
        userBox()->setEditText(typed);
        window->findChild<QAction*>(QString::fromLatin1(command))->trigger();
    }
    // Clearing after each read lets each step check only the messages it caused.
    QStringList takeMessages() {
        QStringList m = platform.messages;
        platform.messages.clear();
        return m;
    }
};

TEST_F(SignInTest, AddRefusesBadNamesWithTheirMessages) {
    start();
    struct Case {
        QString name;
        QString message;
    } cases[] = {
        {"", "請在下面的使用者名稱文字方塊中輸入您要新增的使用者名稱。"},
        {"1", "請在下面的使用者名稱文字方塊中輸入您要新增的使用者名稱。"},
        {"a/b", "使用者名稱不能包含特殊符號。"},
        {"a\"b", "使用者名稱不能包含特殊符號。"},
        {"a?", "使用者名稱不能包含特殊符號。"},
        {"a,b", "使用者 a,b 新增完成。"},
        {"a.b", "使用者 a.b 新增完成。"},
        {"a,b", "使用者 a,b 已存在。"},
    };
    // The cases run in order. "1" gets the same prompt as an empty name, and "1" is also the user
    // the signed-out session reports. The second a,b hits the name an earlier case added.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        run("UserAdd", c.name);
        EXPECT_EQ(takeMessages(), QStringList{c.message});
    }
    // A comma or a dot is allowed in a name and appears in the file name as typed.
    EXPECT_TRUE(dir.exists("User/a,b.xml"));
    EXPECT_EQ(listedUsers(), QStringList({"a,b", "a.b"}));
    // A successful add clears the typed name.
    EXPECT_EQ(userBox()->currentText(), QString());
    EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(SignInTest, AddRefusesANameFoundInASubfolder) {
    dir.write("User/old/小華.xml", UserXml());
    start();
    run("UserAdd", "小華");
    EXPECT_EQ(takeMessages(), QStringList{"使用者 小華 已存在。"});
    EXPECT_EQ(userBox()->currentText(), QString());
    EXPECT_FALSE(dir.exists("User/小華.xml"));
    // Listed by its bare name, but there is no document of that name to sign in with.
    EXPECT_EQ(listedUsers(), QStringList{"小華"});
    run("UserLogin", "小華");
    EXPECT_EQ(takeMessages(), QStringList{"使用者名稱不能為空或找不到這個使用者。"});
}

TEST_F(SignInTest, SignInLoadsTheLedgerAndRepairsCommas) {
    // The two rows are stored out of date order, one with an unpadded month and one whose last
    // field holds an ASCII comma, and the PlaceCard lacks the 統編 and 時間 attributes.
    dir.write("User/小明.xml",
              UserXml({"<帳戶 名稱=\"現金\"/>", DataXml("2026/01/05", "餐飲", "午餐", "120", "麵店,小吃"),
                       DataXml("2026/1/2", "交通", "捷運", "25", "捷運站"), "<PlaceCard 名稱=\"早餐店\"/>"}));
    start();
    run("UserLogin", "小明");
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_TRUE(platform.errors.isEmpty()) << platform.errors.value(0).toStdString();
    EXPECT_EQ(window->session().CurrentUser(), QStringLiteral("小明"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sorvanta 2 Ribbon - 小明的記帳本"));
    EXPECT_EQ(window->findChild<QTabBar*>(QStringLiteral("Ribbon"))->currentIndex(), 0);
    EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("PageArea"))->currentWidget()->objectName(),
              QStringLiteral("AccMangPage"));
    EXPECT_EQ(window->session().accountList(), QStringList{"現金"});
    EXPECT_EQ(userBox()->currentText(), QString());

    const QAbstractItemModel* m = window->ledger().grid().model();
    ASSERT_EQ(m->rowCount(), 2);
    // Rows come back sorted by date, with 2026/1/2 padded to 2026/01/02, so it sorts ahead of
    // 2026/01/05.
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("2026/01/02"));
    // In the grid the ASCII comma in the field has become a full-width comma.
    EXPECT_EQ(m->index(1, 3).data().toString(), QStringLiteral("麵店，小吃"));
    // After loading, the last row is selected.
    EXPECT_EQ(window->ledger().selectedRow(), 1);

    // Signing in rewrites the document at once: it starts with the UTF-8 byte order mark, holds no
    // ASCII comma, and gains the missing attributes as empty values.
    EXPECT_TRUE(dir.read("User/小明.xml").startsWith("\xEF\xBB\xBF"));
    const QString file = QString::fromUtf8(dir.read("User/小明.xml"));
    EXPECT_FALSE(file.contains(u','));
    EXPECT_TRUE(file.contains(QStringLiteral("統編=\"\"")) && file.contains(QStringLiteral("時間=\"\"")));

    // Signing in again, with and without a name typed.
    run("UserLogin", "小明");
    run("UserLogin", "");
    EXPECT_EQ(takeMessages(), QStringList({"已經登入了。", "使用者名稱不能為空或找不到這個使用者。"}));
    // While signed in, adding and deleting users are refused with a prompt to sign out first.
    run("UserAdd", "新人");
    run("UserDel", "小明");
    EXPECT_EQ(takeMessages(), QStringList({"請先登出再新增使用者。", "請先登出再刪除使用者。"}));

    run("UserExit", "");
    EXPECT_EQ(takeMessages(), QStringList{"已經登出了。"});
    // Signed out, the session reports "1" as its user and the title drops the user's name.
    EXPECT_EQ(window->session().CurrentUser(), QStringLiteral("1"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Sorvanta 2 Ribbon"));
    run("UserExit", "");
    EXPECT_EQ(takeMessages(), QStringList{"目前尚未登入。"});
}

TEST_F(SignInTest, NamesThatLeaveTheUserFolderAreRefused) {
    dir.write("outside.xml", UserXml());
    dir.write("User/sub/x.xml", UserXml());
    start();
    // Each name points outside User, into a subfolder with either slash, or at a dot entry.
    for (const char* name : {"../outside", "sub/x", "sub\\x", "..", "."}) {
        SCOPED_TRACE(name);
        // A yes is queued so that if UserDel found a file it would go on to delete it; the checks
        // below show both files survive.
        platform.answers = {true};
        run("UserDel", name);
        EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("找不到這個使用者 %1。").arg(name)});
        run("UserLogin", name);
        EXPECT_EQ(takeMessages(), QStringList{"使用者名稱不能為空或找不到這個使用者。"});
    }
    EXPECT_TRUE(dir.exists("outside.xml"));
    EXPECT_TRUE(dir.exists("User/sub/x.xml"));
    EXPECT_EQ(window->session().CurrentUser(), QStringLiteral("1"));
}

TEST_F(SignInTest, DeleteAsksFirst) {
    dir.write("User/甲.xml", UserXml());
    start();
    run("UserDel", "甲");
    // The question is asked with no yes queued, and the file, the typed name and the list entry
    // all stay.
    EXPECT_EQ(platform.questions, QStringList{"刪除？|刪除後將無法復原此資料，確定要將這筆資料刪除嗎？"});
    EXPECT_TRUE(dir.exists("User/甲.xml"));
    EXPECT_EQ(userBox()->currentText(), QStringLiteral("甲"));
    EXPECT_EQ(listedUsers(), QStringList{"甲"});

    platform.answers = {true};
    run("UserDel", "甲");
    EXPECT_FALSE(dir.exists("User/甲.xml"));
    EXPECT_EQ(takeMessages(), QStringList{"使用者 甲 刪除完成。"});
    EXPECT_TRUE(listedUsers().isEmpty());
    run("UserDel", "甲");
    EXPECT_EQ(takeMessages(), QStringList{"找不到這個使用者 甲。"});
}

TEST_F(SignInTest, MalformedDocumentStopsSignInWithoutWriting) {
    const QByteArray bad =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<Account>\r\n<Data 日期=\"2026/01/01\">\r\n</Account>\r\n";
    dir.write("User/壞.xml", bad);
    start();
    run("UserLogin", "壞");
    ASSERT_EQ(platform.errors.size(), 1);
    EXPECT_TRUE(platform.errors.first().contains(dir.file("User/壞.xml")));
    EXPECT_TRUE(platform.errors.first().contains(QStringLiteral("第 4 行")))
        << platform.errors.first().toStdString();
    // The failed load still leaves the session on that user's name.
    EXPECT_EQ(window->session().CurrentUser(), QStringLiteral("壞"));
    // The bytes are unchanged, so nothing was written back.
    EXPECT_EQ(dir.read("User/壞.xml"), bad);
}

// A sign-in whose document cannot be read shows nothing of the user signed in before.
TEST_F(SignInTest, AnUnreadableDocumentShowsNothingOfTheUserBefore) {
    dir.write("User/甲.xml",
              UserXml({"<帳戶 名稱=\"甲的錢包\"/>",
                       DataXml("2026/01/02", "餐飲", "午餐", "80", "甲的店").constData(),
                       "<Note 日期=\"2026/01/02\" 標題=\"甲的記事\" 內文=\"秘密\"/>",
                       "<PlaceCard 標題=\"甲的店\" 類型=\"\" 地址=\"\" 電話=\"\" 分數=\"\" 網址=\"\" "
                       "時間=\"\" 統編=\"\"/>",
                       "<TrainData>A 到 B，http://h/q?SDateTime=</TrainData>"}));
    dir.write("User/壞.xml", "<?xml version=\"1.0\"?>\r\n<Account>\r\n<Note 日期=\"x\"\r\n");
    start();
    // CreateDialogs builds the dialogs, such as the entry dialog, whose views are checked below.
    ASSERT_TRUE(window->CreateDialogs());
    run("UserLogin", "甲");
    // One note shows for 甲, so the zero counts after the failed load show the views were emptied.
    ASSERT_EQ(window->findChild<QAbstractItemView*>(QStringLiteral("NoteListBox"))->model()->rowCount(), 1);
    run("UserExit", "");
    run("UserLogin", "壞");
    ASSERT_EQ(platform.errors.size(), 1);
    auto rows = [&](const char* name) {
        auto* view = window->findChild<QAbstractItemView*>(QString::fromLatin1(name));
        EXPECT_NE(view, nullptr) << name;
        // A missing view gives -1, so the count check fails along with the null check.
        return view ? view->model()->rowCount() : -1;
    };
    for (const char* view : {"NoteListBox", "AdvCardList1", "ListBox4", "ListBox3", "TreeView1"}) {
        SCOPED_TRACE(view);
        EXPECT_EQ(rows(view), 0);
    }
    const QAbstractItemModel* grid = window->findChild<QTableView*>(QStringLiteral("StringGrid1"))->model();
    // The grid may keep blank rows, so each cell is checked for an empty value instead of the row
    // count.
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
            EXPECT_EQ(grid->index(row, column).data().toString(), QString()) << row << "," << column;
    auto* places = window->entryDialog()->findChild<QComboBox*>(QStringLiteral("LabeledEdit2"));
    EXPECT_EQ(places->count(), 0);
}

TEST_F(SignInTest, BadDateStopsTheLoadAndWritesNothing) {
    const QByteArray xml =
        Users::NormalizeDocumentBytes(UserXml({DataXml("2026/02/30", "餐飲", "午餐", "1", "x")}));
    dir.write("User/乙.xml", xml);
    start();
    // February 30 does not exist; the error quotes the date, the grid stays empty and the file
    // keeps its bytes.
    run("UserLogin", "乙");
    ASSERT_EQ(platform.errors.size(), 1);
    EXPECT_TRUE(platform.errors.first().contains(QStringLiteral("2026/02/30")));
    EXPECT_EQ(window->ledger().grid().model()->index(0, 0).data().toString(), QString());
    EXPECT_EQ(dir.read("User/乙.xml"), xml);
}

TEST_F(SignInTest, TrainTabCreatesTheBrowserOnceAndReloadsItsPage) {
    dir.write("User/丙.xml", UserXml());
    start();
    run("UserLogin", "丙");
    auto* ribbon = window->findChild<QTabBar*>(QStringLiteral("Ribbon"));
    QWidget* browser = nullptr;
    for (int i = 0; i < 2; ++i) {
        // Index 3 is the train tab. Clearing the url before leaving makes the second pass prove
        // the page is loaded again.
        ribbon->setCurrentIndex(3);
        browser = window->findChild<QWidget*>(QStringLiteral("WebBrowser1"));
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->property("url").toUrl(), QUrl::fromLocalFile(dir.file("Config/train.htm")));
        browser->setProperty("url", QUrl());
        ribbon->setCurrentIndex(0);
    }
    // Two visits to the tab create a single browser.
    EXPECT_EQ(platform.browsersCreated, 1);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(SignInTest, ClosingWritesTheSignedInDocumentOnly) {
    dir.write("User/丁.xml", UserXml());
    start();
    // Closing while signed out leaves the document byte for byte unchanged.
    window->close();
    EXPECT_EQ(dir.read("User/丁.xml"), UserXml());

    // start() replaces the window, and the unique_ptr destroys the first one.
    start();
    run("UserLogin", "丁");
    window->close();
    // After a sign-in, closing writes the document with a UTF-8 byte order mark and an XML
    // declaration naming UTF-8.
    EXPECT_TRUE(dir.read("User/丁.xml").startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(SignInTest, EveryUserThatCanBeAddedCanBeUsed) {
    start();
    const QString tooLong(83, QChar(0x5F88)); // 249 bytes in UTF-8
    struct Case {
        QString name;
        QString message;
    } cases[] = {
        {".", "使用者名稱不能包含特殊符號。"},
        {"..", "使用者名稱不能包含特殊符號。"},
        {".隱藏", "使用者名稱不能包含特殊符號。"},
        {QString::fromUtf16(u"a\0b", 3), "使用者名稱不能包含特殊符號。"},
        {"a\tb", "使用者名稱不能包含特殊符號。"},
        {"a\x7f", "使用者名稱不能包含特殊符號。"},
        {tooLong, "使用者名稱太長，無法建立使用者檔案。"},
    };
    // Names that are only dots, start with a dot, or hold NUL, tab or DEL are refused as special
    // characters, and the 249-byte name is refused for its length.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        run("UserAdd", c.name);
        EXPECT_EQ(takeMessages(), QStringList{c.message});
    }
    // The refusals leave nothing at all in User, hidden entries included.
    EXPECT_TRUE(
        QDir(dir.file("User")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    // The longest name that is taken can be listed, signed in, written and deleted.
    const QString longest(77, QChar(0x5F88)); // 231 bytes
    run("UserAdd", longest);
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("使用者 %1 新增完成。").arg(longest)});
    EXPECT_EQ(listedUsers(), QStringList{longest});
    run("UserLogin", longest);
    run("UserExit", "");
    // The queued yes answers the delete confirmation.
    platform.answers = {true};
    run("UserDel", longest);
    EXPECT_TRUE(platform.errors.isEmpty()) << platform.errors.value(0).toStdString();
    EXPECT_TRUE(listedUsers().isEmpty());
}

TEST_F(SignInTest, SignInAndDeleteUseTheFileTheScanFound) {
    // The extension is upper case, and the scan still lists the user as Bob.
    dir.write("User/Bob.XML", UserXml({DataXml("2026/01/01", "餐飲", "午餐", "1", "x")}));
    start();
    EXPECT_EQ(listedUsers(), QStringList{"Bob"});
    run("UserLogin", "Bob");
    EXPECT_TRUE(platform.errors.isEmpty()) << platform.errors.value(0).toStdString();
    EXPECT_EQ(window->ledger().grid().model()->index(0, 0).data().toString(), QStringLiteral("2026/01/01"));
    run("UserExit", "");
    EXPECT_TRUE(dir.exists("User/Bob.XML"));
    // Signing in and out keeps to Bob.XML and makes no Bob.xml.
    EXPECT_FALSE(dir.exists("User/Bob.xml"));
    platform.answers = {true};
    run("UserDel", "Bob");
    // Delete removes the file under its upper-case name.
    EXPECT_FALSE(dir.exists("User/Bob.XML"));
    EXPECT_TRUE(platform.errors.isEmpty()) << platform.errors.value(0).toStdString();
}

TEST_F(SignInTest, SignOutAfterAFailedSignInWritesNothing) {
    // The Data element is left open, so the load fails.
    const QByteArray bad = Users::NormalizeDocumentBytes("<Account><Data></Account>\n");
    dir.write("User/壞.xml", bad);
    start();
    run("UserLogin", "壞");
    ASSERT_EQ(platform.errors.size(), 1);
    // The failed sign-in's messages are dropped so the sign-out message is checked alone.
    takeMessages();
    run("UserExit", "");
    EXPECT_EQ(takeMessages(), QStringList{"已經登出了。"});
    // Neither signing out nor closing adds an error, and the file keeps its bytes.
    EXPECT_EQ(platform.errors.size(), 1);
    EXPECT_EQ(window->session().CurrentUser(), QStringLiteral("1"));
    window->close();
    EXPECT_EQ(platform.errors.size(), 1);
    EXPECT_EQ(dir.read("User/壞.xml"), bad);
}

TEST_F(SignInTest, AMenuHeaderClickedOpensItsTabOnlyWhenSignedIn) {
    dir.write("User/小明.xml", UserXml());
    start();
    auto* menu = window->findChild<QMenu*>(QStringLiteral("ApplicationMenu"));
    auto* pages = window->findChild<QStackedWidget*>(QStringLiteral("PageArea"));
    auto click = [&](const char* header) {
        // The menu is opened for each click and must be closed once a header is clicked.
        menu->popup(QPoint(0, 0));
        auto* action = window->findChild<QAction*>(QString::fromLatin1(header));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        EXPECT_FALSE(menu->isVisible()) << header;
        return pages->currentIndex();
    };
    // Signed out, MemuAcc opens the user page, not the ledger.
    EXPECT_EQ(click("MemuAcc"), int(Page::User));
    EXPECT_TRUE(takeMessages().isEmpty());
    run("UserLogin", "小明");
    takeMessages();
    const std::pair<const char*, Page> headers[] = {{"MemuItem", Page::Items},
                                                    {"MemuNote", Page::Note},
                                                    {"MemuAcc", Page::Ledger},
                                                    {"MemuSubItem", Page::Items},
                                                    {"MemuUser", Page::User}};
    for (const auto& [header, page] : headers)
        EXPECT_EQ(click(header), int(page)) << header;
    // The ribbon's tab follows the page, its index matching the Page value.
    EXPECT_EQ(window->findChild<QTabBar*>(QStringLiteral("Ribbon"))->currentIndex(), int(Page::User));
}

} // namespace
