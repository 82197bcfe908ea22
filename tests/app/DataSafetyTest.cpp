/*
 * Checks that the user document survives two programs sharing one folder, broken files and unusual
 * text. It covers one sign-in per user across programs, rereading a file changed elsewhere before
 * writing, and a dated backup copy on the first write of each day. It also covers Big5 input
 * rewritten as UTF-8 and characters XML cannot hold being dropped. A second MainWindow with its
 * own FakePlatform plays the other program; run() types a user name into the sign-in combo and
 * triggers a window action by name.
 */
#include "app/ShellController.h"
#include "ledger/LedgerController.h"
#include "store/AppError.h"
#include "store/TextCodec.h"
#include "store/Users.h"
#include "support/AppFixture.h"
#include "support/FileSizeLimit.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QTableView>

namespace {

// A program folder shared by two programs: the fixture's window and a second one.
struct DataSafetyTest : AppFixture {
    FakePlatform otherPlatform;
    // The second program, built only when a test calls startOther().
    std::unique_ptr<MainWindow> other;

    void startOther() { other = std::make_unique<MainWindow>(dir.path(), otherPlatform); }
    static void run(MainWindow& w, const char* command, const QString& typed) {
        w.findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(typed);
        // Only actions that are direct children of the window are searched.
        w.findChild<QAction*>(QString::fromLatin1(command), Qt::FindDirectChildrenOnly)->trigger();
    }
    QStringList backups() const {
        // Sorted by name; with yyyy-MM-dd in the name, this is also by day.
        return QDir(dir.file("User/.backup/小明")).entryList(QDir::Files, QDir::Name);
    }
    void addEntry(const char* amount) {
        // One spent entry on a fixed date; only the amount varies between calls.
        window->ledger().AddLedgerEntry({"2026/01/02", "餐飲", "午餐", amount, "店", "支出", "現金", ""});
    }
};

TEST_F(DataSafetyTest, OneProgramPerUser) {
    signIn({"<帳戶 名稱=\"現金\"/>"});
    startOther();
    // While the first program holds 小明, the second is refused both sign-in and deletion, and the
    // file stays.
    run(*other, "UserLogin", QStringLiteral("小明"));
    EXPECT_EQ(otherPlatform.messages, QStringList{"使用者 小明 目前已在另一個程式中登入。"});
    EXPECT_FALSE(other->session().isSignedIn());
    otherPlatform.messages.clear();
    otherPlatform.answers = {true};
    run(*other, "UserDel", QStringLiteral("小明"));
    EXPECT_EQ(otherPlatform.messages, QStringList{"使用者 小明 目前已在另一個程式中登入。"});
    EXPECT_TRUE(dir.exists("User/小明.xml"));

    // Signing out releases the user, so the other program's sign-in now succeeds.
    window->users().UserExitExecute();
    otherPlatform.messages.clear();
    run(*other, "UserLogin", QStringLiteral("小明"));
    EXPECT_TRUE(other->session().isSignedIn());
    EXPECT_TRUE(otherPlatform.errors.isEmpty()) << otherPlatform.errors.value(0).toStdString();
    // Closing releases it too.
    other->close();
    platform.messages.clear();
    run(*window, "UserLogin", QStringLiteral("小明"));
    EXPECT_TRUE(window->session().isSignedIn());
}

TEST_F(DataSafetyTest, AChangeMadeElsewhereIsReadBeforeTheNextWriteAndNeverOverwritten) {
    signIn({"<帳戶 名稱=\"現金\"/>", DataXml("2026/01/01", "餐飲", "午餐", "1", "甲")});
    // Another program adds an entry while this one holds the document open.
    dir.write("User/小明.xml", Users::NormalizeDocumentBytes(UserXml(
                                   {"<帳戶 名稱=\"現金\"/>", DataXml("2026/01/01", "餐飲", "午餐", "1", "甲"),
                                    DataXml("2026/01/03", "餐飲", "午餐", "3", "乙")})));
    // The add rereads the file first, so the entry written elsewhere survives: three saved entries
    // and three grid rows.
    addEntry("2");
    EXPECT_EQ(saved().size(), 3);
    EXPECT_EQ(window->ledger().grid().model()->rowCount(), 3);

    // A save over a file changed after the tree was read writes nothing.
    UserDocument& document = window->session().document();
    // Reopened, then changed on disk, so that the save finds the file different from what was
    // read. The save throws, and the file keeps the other program's bytes.
    document.setFileName(dir.file("User/小明.xml"));
    document.open();
    const QByteArray elsewhere = Users::NormalizeDocumentBytes(UserXml({"<帳戶 名稱=\"現金\"/>"}));
    dir.write("User/小明.xml", elsewhere);
    EXPECT_THROW(document.save(), AppError);
    EXPECT_EQ(dir.read("User/小明.xml"), elsewhere);
}

TEST_F(DataSafetyTest, TheFirstWriteOfEachDayKeepsACopy) {
    signIn({"<帳戶 名稱=\"現金\"/>"}); // the sign-in pass rewrites it: the first write of the day
    addEntry("1");
    addEntry("2");
    // Two more writes that day keep one copy, holding the file as it was before the day's first
    // write.
    EXPECT_EQ(backups(), QStringList{"小明-2026-12-13.xml"});
    EXPECT_EQ(dir.read("User/.backup/小明/小明-2026-12-13.xml"), UserXml({"<帳戶 名稱=\"現金\"/>"}));
    // Ten more days, one write each. Only ten copies are kept, so the 12-13 copy is dropped,
    // leaving 14 through 23.
    for (int day = 1; day <= 10; ++day) {
        platform.clock = platform.clock.addDays(1);
        addEntry("3");
    }
    const QStringList kept = backups();
    ASSERT_EQ(kept.size(), 10);
    EXPECT_EQ(kept.first(), QStringLiteral("小明-2026-12-14.xml"));
    EXPECT_EQ(kept.last(), QStringLiteral("小明-2026-12-23.xml"));
    // The backup folder under User does not show up as a user in the sign-in combo.
    window->users().RefreshUserList();
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->count(), 1);
}

TEST_F(DataSafetyTest, NoCopiesWhenTurnedOff) {
    // 備份天數=0 turns the copies off.
    dir.write("Config/Config.ini", "[程式設定]\r\n備份天數=0\r\n");
    signIn({"<帳戶 名稱=\"現金\"/>"});
    addEntry("1");
    EXPECT_FALSE(dir.exists("User/.backup/小明"));
}

TEST_F(DataSafetyTest, AFailedSignInNamesTheNewestCopy) {
    signIn({"<帳戶 名稱=\"現金\"/>"});
    addEntry("1");
    window->users().UserExitExecute();
    // Data is left unclosed, so sign-in fails. The error quotes the parser's reason and ends with
    // the path of the newest copy.
    dir.write("User/小明.xml", Users::NormalizeDocumentBytes("<Account><Data></Account>\n"));
    platform.errors.clear();
    run(*window, "UserLogin", QStringLiteral("小明"));
    ASSERT_EQ(platform.errors.size(), 1);
    EXPECT_TRUE(platform.errors.first().endsWith(QStringLiteral("最近的備份：") +
                                                 dir.file("User/.backup/小明/小明-2026-12-13.xml")))
        << platform.errors.first().toStdString();
    EXPECT_TRUE(platform.errors.first().contains(QStringLiteral("開始與結束標籤不相符")));
}

TEST_F(DataSafetyTest, ABig5DocumentSignsInAndKeepsEveryCharacter) {
    const QString text =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"Big5\"?>\n<Account>\n<帳戶 名稱=\"現金\"/>\n"
                       "<Data 日期=\"2026/01/01\" 主項目=\"餐飲\" 次項目=\"午餐\" 金額=\"80\" "
                       "消費地點=\"麵店\" 收支=\"支出\" 帳戶=\"現金\" 備註=\"\uF303造字\"/>\n</Account>\n");
    QByteArray big5;
    ASSERT_TRUE(TextCodec::encodeCp950(text, big5));
    ASSERT_TRUE(big5.contains("\x88\x40"));
    dir.write("User/小明.xml", big5);
    start();
    run(*window, "UserLogin", QStringLiteral("小明"));
    EXPECT_TRUE(platform.errors.isEmpty()) << platform.errors.value(0).toStdString();
    EXPECT_EQ(window->ledger().table().cell(0, LedgerTable::Place), QStringLiteral("麵店"));
    EXPECT_EQ(window->ledger().table().cell(0, LedgerTable::Remark), QStringLiteral("\uF303造字"));
    const QByteArray now = dir.read("User/小明.xml");
    // Sign-in rewrites the file as UTF-8 with a byte-order mark, while the day's copy keeps the
    // Big5 bytes.
    EXPECT_TRUE(now.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
        << now.left(60).toStdString();
    // The copy of the day keeps the file as it was.
    EXPECT_EQ(dir.read("User/.backup/小明/小明-2026-12-13.xml"), big5);
}

TEST_F(DataSafetyTest, WhatXmlCannotHoldNeverReachesTheFile) {
    signIn({});
    // Five UTF-16 units: a, NUL, b, U+0001 and U+FFFE. Only a and b survive, in the list and in
    // the file.
    platform.prompts.push_back(QString::fromUtf16(u"a\0b\x01\xFFFE", 5));
    trigger("AccMoneyAdd");
    EXPECT_EQ(window->session().accountList(), QStringList{"ab"});
    EXPECT_EQ(saved("帳戶"), QStringList{"ab"});
    window->ledger().AddLedgerEntry(
        {"2026/01/02", "餐飲", "午餐", "1", "店\x1b", "支出", "ab", QString(QChar(0xFFFF))});
    EXPECT_EQ(saved(), QStringList{"2026/01/02|餐飲|午餐|1|店|支出|ab|"});
}

TEST_F(DataSafetyTest, AnEntryHoldingBytesThatAreNotUtf8CanBeDeleted) {
    // The place holds bytes that are not valid UTF-8. Deleting must still find and remove the
    // entry without an error.
    dir.write("User/小明.xml",
              "\xEF\xBB\xBF<Account>\r\n<Data 日期=\"2026/01/01\" 主項目=\"a\" 次項目=\"b\" 金額=\"1\" "
              "消費地點=\"\xB1\xC0\" 收支=\"支出\" 帳戶=\"\" 備註=\"\"/>\r\n</Account>\r\n");
    start();
    run(*window, "UserLogin", QStringLiteral("小明"));
    QTableView& grid = window->ledger().grid();
    // Both the current index and the row selection are set, so AccDel sees a selected row. The
    // queued yes confirms it.
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.selectRow(0);
    platform.answers = {true};
    trigger("AccDel");
    EXPECT_TRUE(saved().isEmpty());
    EXPECT_TRUE(platform.errors.isEmpty()) << platform.errors.value(0).toStdString();
}

TEST_F(DataSafetyTest, FileErrorsSayWhyInTheProgramsLanguage) {
    signIn({"<帳戶 名稱=\"現金\"/>"});
    QString why;
    // The size limit makes the write fail. The message gives the reason in Chinese, names the
    // document's path, and carries no "Unknown error" text.
    WithFileSizeLimit(64, [&] {
        try {
            addEntry("2"); // today's copy exists: only the document is written
        } catch (const AppError& e) {
            why = e.text();
        }
    });
    EXPECT_TRUE(why.contains(QStringLiteral("寫入沒有完成")) ||
                why.contains(QStringLiteral("檔案超過系統允許的大小")))
        << why.toStdString();
    EXPECT_TRUE(why.contains(dir.file("User/小明.xml")));
    EXPECT_FALSE(why.contains(QStringLiteral("Unknown error")));

    // A very long line of the version file is cut short in its message.
    dir.write("Config/Ver.txt", QByteArray(100000, 'x'));
    try {
        window->shell().CheckForUpdate();
        ADD_FAILURE() << "a first line that is no number is an error";
    } catch (const AppError& e) {
        EXPECT_LT(e.text().size(), 200);
        EXPECT_TRUE(e.text().contains(QStringLiteral("…")));
    }
}

} // namespace
