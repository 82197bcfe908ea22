/*
 * Drives the account commands through the main window's actions and checks that the account tree,
 * the account list box, the entry dialog's account combo and the saved document agree afterwards.
 * Each test signs in with a user document built from the given elements. It queues typed text or
 * yes/no answers on the fake platform before triggering a command, then reads back widgets and
 * saved elements. The helpers flatten widgets into string lists, so a whole state compares in one
 * expectation.
 */
#include "ledger/TForm2.h"
#include "store/AppError.h"
#include "support/AppFixture.h"
#include "support/FileSizeLimit.h"

#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

namespace {

struct AccountCommandsTest : AppFixture {
    // Looked up inside ItemMangPage, so only a ListBox3 under that page is found.
    QListWidget* accountBox() const { return child<QListWidget>("ListBox3", child<QWidget>("ItemMangPage")); }
    QStringList dialogAccounts() const {
        // The entry dialog's account combo, read item by item so it can be compared with the
        // session's account list.
        auto* box = child<QComboBox>("ComboBox2", window->entryDialog());
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out.append(box->itemText(i));
        return out;
    }
    // Each top-level node becomes one line: its text, then each child's text after a slash. For
    // example, a 現金 node with the child 餘額： 700 gives "現金/餘額： 700".
    QStringList tree() const {
        QStringList out;
        auto* t = child<QTreeWidget>("TreeView1");
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = t->topLevelItem(i);
            QString line = item->text(0);
            for (int c = 0; c < item->childCount(); ++c)
                line += u'/' + item->child(c)->text(0);
            // The marker makes a collapsed account node fail every expectation below, since none
            // of them expect it.
            if (item->childCount() > 0 && !item->isExpanded()) line += QStringLiteral(" (closed)");
            out.append(line);
        }
        return out;
    }
    // The name is queued before the trigger because the command reads it from a prompt that the
    // fake platform answers from this queue.
    void add(const QString& typed) {
        platform.prompts.push_back(typed);
        trigger("AccMoneyAdd");
    }
    void selectAccount(int row) const { accountBox()->setCurrentRow(row); }
};

TEST_F(AccountCommandsTest, TreeShowsBalancesTotalAndCount) {
    signIn({"<帳戶 名稱=\"現金\"/>", "<帳戶 名稱=\"信用卡\"/>",
            DataXml("2026/01/01", "a", "b", "1000", "", "收入", "現金"),
            DataXml("2026/01/02", "a", "b", "300", "", "支出", "現金"),
            DataXml("2026/01/03", "a", "b", "50", "", "支出", "信用卡"),
            DataXml("2026/01/03", "a", "b", "9", "", "支出", "舊")});
    // 現金 gets 1000 − 300 = 700 and 信用卡 gets −50, so the total is 650. The 9 spent from 舊, which
    // has no 帳戶 element, only raises the count to 4.
    EXPECT_EQ(tree(), QStringList({"現金/餘額： 700", "信用卡/餘額： -50", "帳戶總額： 650", "帳目數： 4"}));
    EXPECT_EQ(window->session().accountList(), QStringList({"現金", "信用卡"}));
    EXPECT_EQ(dialogAccounts(), QStringList({"現金", "信用卡"}));
}

TEST_F(AccountCommandsTest, EmptyUserHasTwoNodes) {
    signIn({});
    // With no accounts and no entries, only the total and count nodes remain, both 0.
    EXPECT_EQ(tree(), QStringList({"帳戶總額： 0", "帳目數： 0"}));
}

TEST_F(AccountCommandsTest, AddKeepsNamesUniqueWithCaseAndSavesAtOnce) {
    signIn({});
    // Trace: the first add stores "Cash，Card", with the comma made full-width. The second and
    // third are duplicates of it, giving the two messages. "cash，card" differs only in case and is
    // added. The cancelled prompt and the empty text add nothing and show no message.
    add("Cash,Card");
    add("Cash,Card");
    add("Cash，Card");
    add("cash，card");
    platform.prompts.push_back(std::nullopt);
    trigger("AccMoneyAdd");
    add("");
    EXPECT_EQ(takeMessages(), QStringList({"此帳戶已存在。", "此帳戶已存在。"}));
    EXPECT_EQ(window->session().accountList(), QStringList({"Cash，Card", "cash，card"}));
    EXPECT_EQ(dialogAccounts(), window->session().accountList());
    EXPECT_EQ(accountBox()->count(), 2);
    // saved() reads the file, so both names being there shows that each add is saved at once.
    EXPECT_EQ(saved("帳戶"), QStringList({"Cash，Card", "cash，card"}));
    EXPECT_EQ(tree(),
              QStringList({"Cash，Card/餘額： 0", "cash，card/餘額： 0", "帳戶總額： 0", "帳目數： 0"}));
}

TEST_F(AccountCommandsTest, RenameCarriesEntriesOverOnlyWhenAsked) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        // The Other element named 現金 shows that the rename touches only 帳戶 elements.
        signIn({"<帳戶 名稱=\"現金\"/>", DataXml("2026/01/01", "a", "b", "100", "", "收入", "現金"),
                "<Other 名稱=\"現金\"/>"});
        selectAccount(0);
        platform.prompts.push_back(QStringLiteral("錢包,零用"));
        // The single answer is for the question asking whether entries should follow the rename.
        platform.answers = {yes};
        trigger("AccMoneyModi");
        EXPECT_EQ(platform.questions.last(),
                  QStringLiteral("修改？|您修改了帳戶名稱，是否要將在帳目表內舊有的帳戶名稱連帶修改?\n"));
        EXPECT_EQ(window->session().accountList(), QStringList{"錢包，零用"});
        EXPECT_EQ(saved("帳戶"), QStringList{"錢包，零用"});
        EXPECT_EQ(saved("Other"), QStringList{"現金"});
        // Field 6 of the saved entry is its 帳戶. It follows the rename only on yes. Otherwise the
        // entry keeps the old name and the renamed account's balance shows 0.
        EXPECT_EQ(saved().first().section(u'|', 6, 6),
                  yes ? QStringLiteral("錢包，零用") : QStringLiteral("現金"));
        EXPECT_EQ(tree().first(),
                  yes ? QStringLiteral("錢包，零用/餘額： 100") : QStringLiteral("錢包，零用/餘額： 0"));
        EXPECT_TRUE(dir.exists("Config/Item.txt")); // the catalogue's Save ran
        EXPECT_TRUE(platform.errors.isEmpty());
        // Cleared so that the next round's last() is its own question.
        platform.questions.clear();
    }
}

TEST_F(AccountCommandsTest, DeleteKeepsTheEntriesAndOtherElements) {
    signIn({"<帳戶 名稱=\"現金\"/>", "<帳戶 名稱=\"卡\"/>",
            DataXml("2026/01/01", "a", "b", "100", "", "收入", "現金"), "<PlaceCard 名稱=\"現金\"/>"});
    accountBox()->clearSelection();
    trigger("AccMoneyDel"); // nothing selected: nothing happens
    EXPECT_EQ(saved("帳戶").size(), 2);
    selectAccount(0);
    trigger("AccMoneyDel");
    // Deleting asks nothing. It leaves the entry and the PlaceCard of the same name, and the tree
    // still counts the orphaned entry.
    EXPECT_TRUE(platform.questions.isEmpty());
    EXPECT_EQ(window->session().accountList(), QStringList{"卡"});
    EXPECT_EQ(dialogAccounts(), QStringList{"卡"});
    EXPECT_EQ(saved("帳戶"), QStringList{"卡"});
    EXPECT_EQ(saved("PlaceCard").size(), 1);
    EXPECT_EQ(saved().size(), 1);
    EXPECT_EQ(tree(), QStringList({"卡/餘額： 0", "帳戶總額： 0", "帳目數： 1"}));
}

TEST_F(AccountCommandsTest, BadAmountStopsTheTreeAtItsAccount) {
    signIn(
        {"<帳戶 名稱=\"A\"/>", "<帳戶 名稱=\"B\"/>", DataXml("2026/01/01", "a", "b", "5", "", "收入", "A")});
    // The file is rewritten under the open session with an amount 五 that is no number. The
    // document is then closed so that the refresh reads the new file.
    dir.write("User/小明.xml", UserXml({"<帳戶 名稱=\"A\"/>", "<帳戶 名稱=\"B\"/>",
                                        DataXml("2026/01/01", "a", "b", "5", "", "收入", "A"),
                                        DataXml("2026/01/01", "a", "b", "五", "", "收入", "B")}));
    window->session().document().close();
    EXPECT_THROW(window->accounts().RefreshAccountSummary(), AppError);
    // The refresh throws, yet the tree keeps A with its balance and B as a bare node, with no
    // total or count nodes.
    EXPECT_EQ(tree(), QStringList({"A/餘額： 5", "B"}));
}

TEST_F(AccountCommandsTest, AFailedRenameLeavesTheListsAsTheFileHasThem) {
    signIn({"<帳戶 名稱=\"現金\"/>", "<帳戶 名稱=\"銀行\"/>"});
    selectAccount(0);
    platform.prompts.push_back(QStringLiteral("改名"));
    platform.answers = {true};
    // The size limit makes the rename's write fail. One error reaches the platform, and both lists
    // still show the names the file holds.
    WithFileSizeLimit(16, [&] { trigger("AccMoneyModi"); });
    EXPECT_EQ(platform.errors.size(), 1);
    EXPECT_EQ(saved("帳戶"), QStringList({"現金", "銀行"}));
    EXPECT_EQ(accountBox()->item(0)->text(), QStringLiteral("現金"));
    EXPECT_EQ(dialogAccounts(), QStringList({"現金", "銀行"}));
}

// 9000000000000000000 twice passes the 64-bit maximum of 9223372036854775807. Sign-in reports one
// error naming 「A」, and no tree line carries the minus sign a wrapped sum would show.
TEST_F(AccountCommandsTest, BalancesPastSixtyFourBitsAreAnErrorNotAWrongFigure) {
    dir.write("User/小明.xml",
              UserXml({"<帳戶 名稱=\"A\"/>",
                       DataXml("2026/01/01", "a", "b", "9000000000000000000", "", "收入", "A"),
                       DataXml("2026/01/02", "a", "b", "9000000000000000000", "", "收入", "A")}));
    start();
    child<QComboBox>("ComboBox1")->setEditText(QStringLiteral("小明"));
    trigger("UserLogin");
    ASSERT_EQ(platform.errors.size(), 1);
    EXPECT_TRUE(platform.errors.first().contains(QStringLiteral("「A」")))
        << platform.errors.first().toStdString();
    for (const QString& line : tree())
        EXPECT_FALSE(line.contains(u'-')) << line.toStdString();
}

TEST_F(AccountCommandsTest, SubItemsFollowTheMainItemHoweverItIsSelected) {
    signIn({"<帳戶 名稱=\"現金\"/>"});
    window->show();
    child<QTabBar>("Ribbon")->setCurrentIndex(1);
    auto* mains = child<QListWidget>("ListBox1", child<QWidget>("ItemMangPage"));
    auto* subs = child<QListWidget>("ListBox2", child<QWidget>("ItemMangPage"));
    // The catalogue's first sub item of a main row, or an empty string when it has none.
    auto firstSub = [&](int main) {
        QStringList names;
        window->session().catalogue().ListSubItems(names, mains->item(main)->text());
        return names.value(0);
    };
    for (Qt::MouseButton button : {Qt::RightButton, Qt::LeftButton}) {
        SCOPED_TRACE(button);
        const int row = button == Qt::RightButton ? 2 : 1;
        // A right press on row 2 and a left press on row 1 both move the current row, and the sub
        // list must already match before the release.
        QTest::mousePress(mains->viewport(), button, {}, mains->visualItemRect(mains->item(row)).center());
        ASSERT_EQ(mains->currentRow(), row);
        EXPECT_EQ(subs->item(0)->text(), firstSub(row));
        QTest::mouseRelease(mains->viewport(), button, {}, mains->visualItemRect(mains->item(row)).center());
    }
    mains->setFocus();
    // The keyboard path: Down moves from row 1 to row 2, and the sub list follows.
    QTest::keyClick(mains, Qt::Key_Down);
    ASSERT_EQ(mains->currentRow(), 2);
    EXPECT_EQ(subs->item(0)->text(), firstSub(2));
}

} // namespace
