/*
 * Drives the catalogue commands through the AppFixture window: adding, renaming and deleting main
 * and sub items, reloading, and saving Config/Item.txt. The helpers queue a typed answer on the
 * fake platform before triggering a command; std::nullopt stands for Cancel, and yes/no answers
 * can be queued too. Other helpers select list rows by their text. The checks compare the
 * catalogue's lines, the two lists on ItemMangPage, the saved ledger entries and the messages
 * shown.
 */
#include "catalogue/CatalogueController.h"
#include "ledger/LedgerController.h"
#include "store/TextCodec.h"
#include "support/AppFixture.h"

#include <QListWidget>
#include <QMenu>

namespace {

struct CatalogueCommandsTest : AppFixture {
    QListWidget* mains() const { return child<QListWidget>("ListBox1", child<QWidget>("ItemMangPage")); }
    QListWidget* subs() const { return child<QListWidget>("ListBox2", child<QWidget>("ItemMangPage")); }
    static QStringList texts(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    }
    QStringList lines() const { return window->session().catalogue().lines(); }
    // Each call pushes one prompt and replaces the whole answer queue, so answers left over from
    // an earlier command are dropped.
    void prompted(const char* command, const std::optional<QString>& typed, std::deque<bool> answers = {}) {
        platform.prompts.push_back(typed);
        platform.answers = answers;
        trigger(command);
    }
    // A name that is not in the list gives indexOf -1, and setCurrentRow(-1) clears the selection.
    void selectMain(const QString& name) const { mains()->setCurrentRow(texts(mains()).indexOf(name)); }
    void selectSub(const QString& name) const { subs()->setCurrentRow(texts(subs()).indexOf(name)); }
    // A small catalogue and one entry in each of its sub items.
    void signInSmall() {
        // Two blocks, each a ">" main line, "<" sub lines and a ";" end line, make seven catalogue
        // lines. The third entry's main item 其他 is not in the catalogue.
        dir.write("Config/Item.txt", ">餐飲\r\n<早餐\r\n<午餐\r\n;\r\n>交通\r\n<捷運\r\n;\r\n");
        signIn({"<帳戶 名稱=\"現金\"/>", DataXml("2026/01/01", "餐飲", "午餐", "1", "x"),
                DataXml("2026/01/02", "交通", "捷運", "2", "y"),
                DataXml("2026/01/03", "其他", "午餐", "3", "z")});
    }
};

TEST_F(CatalogueCommandsTest, AddingNeedsASignInAndUniqueNames) {
    start();
    for (const char* command : {"AddItem", "SubItemAdd"}) {
        trigger(command);
        EXPECT_EQ(takeMessages(), QStringList{"請先登入再執行其他操作"}) << command;
    }
    window.reset();
    signInSmall();
    prompted("AddItem", QStringLiteral("居家,水電"));
    // The typed ASCII comma is stored as a full-width comma. The new two-line block follows the
    // seven existing lines, and the sub list is emptied for it.
    EXPECT_EQ(lines().mid(7), QStringList({">居家，水電", ";"}));
    EXPECT_EQ(texts(mains()), QStringList({"餐飲", "交通", "居家，水電"}));
    EXPECT_EQ(subs()->count(), 0);
    prompted("AddItem", QStringLiteral("餐飲"));
    EXPECT_EQ(takeMessages(), QStringList{"已有此項目，無法新增。"});

    selectMain(QStringLiteral("交通"));
    prompted("SubItemAdd", QStringLiteral("公車"));
    // A new sub item goes first in its block, ahead of 捷運.
    EXPECT_EQ(texts(subs()), QStringList({"公車", "捷運"})); // first in its block
    prompted("SubItemAdd", QStringLiteral("午餐"));          // under another main item
    // Sub item names must be unique across the whole catalogue, not only under the selected main
    // item.
    EXPECT_EQ(takeMessages(), QStringList{"已有此次項目，無法新增。"});
    const QStringList before = lines();
    prompted("SubItemAdd", std::nullopt); // Cancel
    prompted("AddItem", QString());       // OK with nothing typed
    // Neither Cancel nor OK with an empty name changes the lines or shows a message.
    EXPECT_EQ(lines(), before);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(CatalogueCommandsTest, RenamesCarryIntoTheLedgerOnlyWhenAsked) {
    signInSmall();
    // A sub item renamed with Yes: every entry of that name, whatever its main item.
    selectMain(QStringLiteral("餐飲"));
    selectSub(QStringLiteral("午餐"));
    prompted("ModiSubItem", QStringLiteral("中餐"), {true});
    EXPECT_EQ(platform.questions.last(),
              QStringLiteral("修改？|您修改了次項目名稱，是否要將在帳目表內舊有的次項目名稱連帶修改?"));
    // saved() rows are '|'-separated, with the main item in field 1 and the sub item in field 2.
    // The third entry, under 其他, is renamed too.
    EXPECT_EQ(saved().at(0).section(u'|', 2, 2), QStringLiteral("中餐"));
    EXPECT_EQ(saved().at(2).section(u'|', 2, 2), QStringLiteral("中餐"));
    // The rename reaches Config/Item.txt at once, with no ItemSave.
    EXPECT_TRUE(TextCodec::readTextFile(dir.file("Config/Item.txt")).contains(QStringLiteral("<中餐")));

    // A main item renamed to another's name with No, then 讀取: nothing of it stays.
    selectMain(QStringLiteral("交通"));
    prompted("ModiItem", QStringLiteral("餐飲"), {false});
    // A rename accepts a name another main item already has. With No, the ledger keeps 交通, the
    // main selection is cleared and the sub list is left showing 捷運.
    EXPECT_EQ(texts(mains()), QStringList({"餐飲", "餐飲"}));
    EXPECT_EQ(mains()->currentRow(), -1);
    EXPECT_EQ(texts(subs()), QStringList({"捷運"})); // left as it was
    EXPECT_EQ(saved().at(1).section(u'|', 1, 1), QStringLiteral("交通"));
    trigger("ItemReLoad");
    // ItemReLoad reads the file back, which still held 交通, and makes the first sub row current.
    EXPECT_EQ(texts(mains()), QStringList({"餐飲", "交通"}));
    EXPECT_EQ(subs()->currentRow(), 0);
}

TEST_F(CatalogueCommandsTest, DeletesKeepLedgerNamesAndAnEmptyCatalogueStillSaves) {
    signInSmall();
    selectMain(QStringLiteral("餐飲"));
    selectSub(QStringLiteral("早餐"));
    trigger("DelSubItem");
    EXPECT_EQ(texts(subs()), QStringList{"午餐"});
    trigger("DelItem");
    EXPECT_EQ(texts(mains()), QStringList{"交通"});
    EXPECT_EQ(subs()->count(), 0);
    selectMain(QStringLiteral("交通"));
    trigger("DelItem");
    EXPECT_TRUE(lines().isEmpty());
    // No delete asks a question.
    EXPECT_TRUE(platform.questions.isEmpty());
    trigger("ItemSave");
    EXPECT_EQ(dir.read("Config/Item.txt"), QByteArray());
    // Deleting catalogue items leaves all three ledger entries.
    EXPECT_EQ(saved().size(), 3);
    // With no main items, the SearchByItem menu is empty. Saving the empty catalogue writes an
    // empty file and reports no error.
    EXPECT_TRUE(child<QAction>("SearchByItem")->menu()->actions().isEmpty());
    EXPECT_TRUE(platform.errors.isEmpty()) << platform.errors.value(0).toStdString();
}

TEST_F(CatalogueCommandsTest, ASavedCatalogueReadsBackTheSameAtTheNextStart) {
    signInSmall();
    prompted("AddItem", QStringLiteral("宵夜🍜"));
    trigger("ItemSave");
    const QStringList savedLines = lines();
    EXPECT_TRUE(dir.read("Config/Item.txt").startsWith("\xEF\xBB\xBF")); // no CP950 form for the emoji
    window.reset();
    start();
    EXPECT_EQ(lines(), savedLines);
    // The SearchByItem menu has one action per main item, three once 宵夜🍜 was added.
    EXPECT_EQ(child<QAction>("SearchByItem")->menu()->actions().size(), 3);

    selectMain(QStringLiteral("宵夜🍜"));
    trigger("DelItem");
    trigger("ItemSave");
    EXPECT_FALSE(dir.read("Config/Item.txt").startsWith("\xEF\xBB\xBF")); // CP950 again
    window.reset();
    start();
    // Only the first seven lines, the two original blocks, come back.
    EXPECT_EQ(lines(), savedLines.mid(0, 7));
}

} // namespace
