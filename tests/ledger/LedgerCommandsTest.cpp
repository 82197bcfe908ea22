/*
 * Runs the ledger commands against a signed-in session and checks both the file they write and the
 * table model shown afterwards. Adds and modifies go through LedgerController directly. Deletes go
 * through the AccDel command with a prepared answer to its confirmation. saved() lists what the
 * file then holds. The fixture reads cells by display text and finds rows by a column's text. It
 * can also rewrite the file behind the shown table, to test what the commands do when the two
 * disagree.
 */
#include "catalogue/SearchMenus.h"
#include "ledger/LedgerController.h"
#include "store/AppError.h"
#include "store/Users.h"
#include "support/AppFixture.h"
#include "support/FileSizeLimit.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QTableView>

namespace {

struct LedgerCommandsTest : AppFixture {
    LedgerController& ledger() const { return window->ledger(); }
    const QAbstractItemModel& model() const { return *ledger().grid().model(); }
    QString cell(int row, int column) const { return model().index(row, column).data().toString(); }
    void select(int row) const {
        ledger().grid().setCurrentIndex(model().index(row, 0));
        ledger().grid().selectRow(row);
    }
    // Returns the first row whose cell in that column equals the text, or -1 when none does.
    int rowWhere(int column, const QString& text) const {
        for (int r = 0; r < model().rowCount(); ++r)
            if (cell(r, column) == text) return r;
        return -1;
    }
    // Queues exactly one answer for the delete confirmation before triggering the command.
    void deleteRow(int row, bool answer) {
        select(row);
        platform.answers = {answer};
        trigger("AccDel");
    }
    // The document edited by hand after the table was filled; returns what the file holds.
    QByteArray editBehindTheTable(const QByteArray& data) {
        // The bytes go through Users::NormalizeDocumentBytes, so a later byte comparison shows
        // only whether the file was written again.
        const QByteArray bytes = Users::NormalizeDocumentBytes(UserXml({data.constData()}));
        dir.write("User/小明.xml", bytes);
        // Closing the session's open document makes the next command read the changed file instead
        // of the tree it holds.
        window->session().document().close();
        return bytes;
    }
};

TEST_F(LedgerCommandsTest, AddAppendsAndReloads) {
    // The Note element is not an entry and must survive the rewrite.
    signIn({DataXml("2026/01/05", "餐飲", "午餐", "120", "麵店"), "<Note 標題=\"n\"/>"});
    // The place's ASCII comma is stored full-width; the remark's space is kept.
    ledger().AddLedgerEntry({"2026/01/01", "交通", "捷運", "25", "台北,車站", "支出", "悠遊卡", "上班 通勤"});
    EXPECT_EQ(saved(), QStringList({"2026/01/05|餐飲|午餐|120|麵店|支出|現金|",
                                    "2026/01/01|交通|捷運|25|台北，車站|支出|悠遊卡|上班 通勤"}));
    EXPECT_TRUE(dir.read("User/小明.xml").contains("<Note"));
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(cell(0, 3), QStringLiteral("台北，車站"));
    EXPECT_EQ(cell(0, 7), QStringLiteral("上班 通勤"));
    // The new entry sorts first by date, yet the last row is the one selected after an add.
    EXPECT_EQ(ledger().selectedRow(), 1);
}

// An add puts the one new row into the table when it can; the table must be what reading
// the whole file again shows, whatever the sort or search before it.
TEST_F(LedgerCommandsTest, AnAddShowsWhatAReloadWouldShow) {
    signIn({DataXml("2026/01/05", "餐飲", "午餐", "120", "麵店"),
            DataXml("2026/01/03", "交通", "捷運", "25", "站"),
            DataXml("2026/01/05", "餐飲", "早餐", "60", "麵店"), "<Note 標題=\"n\"/>"});
    auto table = [&] {
        QStringList cells;
        for (int r = 0; r < model().rowCount(); ++r)
            for (int c = 0; c < LedgerTable::ColumnCount; ++c)
                cells.append(cell(r, c));
        return cells;
    };
    struct Case {
        const char* before; // a command, or "" for a search by main item
        LedgerEntry::Values entry;
    } cases[] = {
        {"SortByDate", {"2026/01/04", "餐飲", "午餐", "90", "麵店", "支出", "現金", ""}},
        {"SortByMoney", {"2026/01/09", "交通", "公車", "60", "站", "支出", "現金", ""}},
        {"SortByItem", {"2026/01/01", "交通", "捷運", "25", "站", "支出", "現金", ""}},
        {"", {"2026/01/02", "娛樂", "電影", "300", "影城", "支出", "現金", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // An empty command means a search by main item instead of a sort.
        if (*c.before)
            trigger(c.before);
        else
            ledger().search(SearchField::MainItem, QStringLiteral("餐飲"));
        ledger().AddLedgerEntry(c.entry);
        const QStringList shown = table();
        const int selected = ledger().selectedRow();
        EXPECT_TRUE(window->session().document().isOpen()); // the tree written is still in hand
        // Refilling from the document with the same sort or search gives what a reload shows. It
        // must match what the add left, with the last row selected.
        ledger().FillLedgerGrid();
        EXPECT_EQ(shown, table());
        EXPECT_EQ(selected, model().rowCount() - 1);
    }
    // Three seeded entries plus four added.
    EXPECT_EQ(saved().size(), 7);
}

TEST_F(LedgerCommandsTest, ModifyAndDeleteTakeTheFirstOfEqualEntries) {
    // The first two entries are equal: the same values, with the date written two ways.
    signIn({DataXml("2026/01/05", "餐飲", "午餐", "120", "麵店", "支出", "現金", "甲"),
            DataXml("2026/1/5", "餐飲", "午餐", "120", "麵店", "支出", "現金", "甲"),
            DataXml("2026/01/06", "x", "y", "1", "z")});
    select(1); // the second of the two equal rows
    ASSERT_TRUE(
        ledger().ModifyLedgerEntry({"2026/01/05", "餐飲", "晚餐", "130", "麵店", "支出", "現金", "乙"}));
    EXPECT_EQ(saved(),
              QStringList({"2026/01/05|餐飲|晚餐|130|麵店|支出|現金|乙",
                           "2026/1/5|餐飲|午餐|120|麵店|支出|現金|甲", "2026/01/06|x|y|1|z|支出|現金|"}));

    // The row with the original remark is the untouched equal entry, so the delete removes it.
    deleteRow(rowWhere(7, QStringLiteral("甲")), true);
    EXPECT_EQ(saved(),
              QStringList({"2026/01/05|餐飲|晚餐|130|麵店|支出|現金|乙", "2026/01/06|x|y|1|z|支出|現金|"}));
    EXPECT_EQ(model().rowCount(), 2);
}

TEST_F(LedgerCommandsTest, EntriesShownOtherwiseCanStillBeChanged) {
    signIn({DataXml("2026/01/05", "餐飲", "午餐", "120", "45JIEWQ3", "支出", "現金", "第一&amp;#xA;第二"),
            DataXml("2026/01/06", "餐飲", "午餐", "90", "店")});
    // Row 0 shows a blank place and a comma in its remark where the document holds other text.
    // Modifying through that row still finds the entry, and the values passed in are what is
    // written.
    ASSERT_EQ(cell(0, 3), QStringLiteral(" "));
    ASSERT_EQ(cell(0, 7), QStringLiteral("第一，第二"));
    select(0);
    ASSERT_TRUE(
        ledger().ModifyLedgerEntry({"2026/01/05", "餐飲", "午餐", "121", " ", "支出", "現金", "第一，第二"}));
    EXPECT_EQ(saved().first(), QStringLiteral("2026/01/05|餐飲|午餐|121| |支出|現金|第一，第二"));

    // A lower-case form of the same place text, deleted through its row.
    signIn({DataXml("2026/01/05", "餐飲", "午餐", "120", "45jiewq3")});
    deleteRow(0, true);
    EXPECT_TRUE(saved().isEmpty());
}

TEST_F(LedgerCommandsTest, DeletingTheLastEntryLeavesOneEmptyRow) {
    signIn({DataXml("2026/01/05", "餐飲", "午餐", "120", "麵店")});
    // Answering no keeps the entry, but the question was asked.
    deleteRow(0, false);
    EXPECT_EQ(saved().size(), 1);
    EXPECT_EQ(platform.questions.size(), 1);
    deleteRow(0, true);
    EXPECT_TRUE(saved().isEmpty());
    // With no entries left the table keeps one empty row and selects it.
    ASSERT_EQ(model().rowCount(), 1);
    EXPECT_EQ(cell(0, 0), QString());
    EXPECT_EQ(ledger().selectedRow(), 0);
    deleteRow(0, true);
    EXPECT_EQ(platform.questions.size(), 2); // the empty row asks nothing
}

TEST_F(LedgerCommandsTest, NothingHappensWhenSignedOutOrNothingMatches) {
    signIn({DataXml("2026/01/05", "餐飲", "午餐", "120", "麵店")});
    select(0);
    // The stored entry changed behind the table's back: modify finds nothing and writes nothing.
    const QByteArray edited = editBehindTheTable(DataXml("2026/01/05", "餐飲", "午餐", "999", "麵店"));
    EXPECT_FALSE(ledger().ModifyLedgerEntry({"2026/01/05", "a", "b", "1", "c", "支出", "", ""}));
    EXPECT_EQ(dir.read("User/小明.xml"), edited);
    // The table is not reloaded; it still shows the old amount.
    EXPECT_EQ(cell(0, 4), QStringLiteral("120"));

    // Signed out, the table still shows the last rows; Delete leaves them alone.
    window->users().UserExitExecute();
    const QByteArray afterSignOut = dir.read("User/小明.xml");
    deleteRow(0, true);
    EXPECT_TRUE(platform.questions.isEmpty());
    EXPECT_EQ(dir.read("User/小明.xml"), afterSignOut);
}

// A write that fails (here: the file size limit, which binds root too) leaves no trace,
// so trying again writes the entry once.
TEST_F(LedgerCommandsTest, FailedAddCanBeRetriedWithoutADuplicate) {
    signIn({DataXml("2026/01/05", "餐飲", "午餐", "120", "麵店")});
    const LedgerEntry::Values entry{"2026/01/06", "交通", "捷運", "25", "站", "支出", "現金", ""};
    // A 16-byte size limit makes the write throw AppError. The document must stay as before so the
    // retry below stores the entry once.
    WithFileSizeLimit(16, [&] { EXPECT_THROW(ledger().AddLedgerEntry(entry), AppError); });
    EXPECT_EQ(saved().size(), 1);
    ledger().AddLedgerEntry(entry);
    EXPECT_EQ(saved().size(), 2);
}

TEST_F(LedgerCommandsTest, CellsFollowTheAlignmentCommands) {
    signIn({DataXml("2026/01/05", "餐飲", "午餐", "120", "麵店")});
    auto action = [this](const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); };
    auto alignment = [this] {
        return Qt::Alignment(model().index(0, 2).data(Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    // Column 2 is centred by default. With left and right both checked left wins, and with none
    // checked it is centred again.
    EXPECT_EQ(alignment(), Qt::AlignHCenter);
    action("StyleRight")->setChecked(true);
    EXPECT_EQ(alignment(), Qt::AlignRight);
    action("StyleLeft")->setChecked(true); // left wins over right
    EXPECT_EQ(alignment(), Qt::AlignLeft);
    action("StyleLeft")->setChecked(false);
    action("StyleRight")->setChecked(false);
    action("StyleCenter")->setChecked(false);
    EXPECT_EQ(alignment(), Qt::AlignHCenter);
    // Rows alternate green and pink, counting the title row as row 0.
    EXPECT_EQ(model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 235, 245));
}

TEST_F(LedgerCommandsTest, StoredDateThatIsNotADateStopsTheCommand) {
    signIn({DataXml("2026/01/05", "餐飲", "午餐", "120", "麵店")});
    select(0);
    // The entry's stored date no longer reads as a date. The delete must report one error naming
    // that value and leave the file's bytes as written.
    const QByteArray broken = editBehindTheTable(DataXml("someday", "餐飲", "午餐", "120", "麵店"));
    platform.answers = {true};
    trigger("AccDel");
    ASSERT_EQ(platform.errors.size(), 1);
    EXPECT_TRUE(platform.errors.first().contains(QStringLiteral("someday")));
    EXPECT_EQ(dir.read("User/小明.xml"), broken);
}

} // namespace
