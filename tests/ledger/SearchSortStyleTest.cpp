/*
 * Drives the ledger window's search, sort and style commands through the app fixture, then checks
 * the grid's rows, the ribbon actions' check marks and the table font. Each test signs in with the
 * same three entries and triggers commands by object name. It reads the result back through
 * places(): the place text is unique per entry, so the list tells which rows are shown and in what
 * order. Answers to prompts are queued on the fixture's platform before the command that asks for
 * them. onExec decides how a modal dialog ends, and platform messages and errors are collected for
 * the asserts.
 */
#include "catalogue/CatalogueController.h"
#include "ledger/LedgerController.h"
#include "ledger/TForm6.h"
#include "support/AppFixture.h"

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

struct SearchSortStyleTest : AppFixture {
    // The ledger, as the table shows it: each row's place (the test documents make it unique).
    QStringList places() const {
        // Rows are read in the model's current order, so the list reflects both the active filter
        // and the active sort.
        const QAbstractItemModel& m = *window->ledger().grid().model();
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r)
            out.append(m.index(r, LedgerTable::Place).data().toString());
        return out;
    }
    // The three entries fall on 2026/12/12, 13 and 14 with amounts 99, 100 and 101. By amount they
    // run 昨天, 今天, 明天, and only 昨天 is booked on account 卡.
    void signInWithEntries() {
        signIn({"<帳戶 名稱=\"現金\"/>", "<帳戶 名稱=\"卡\"/>",
                DataXml("2026/12/13", "餐飲", "午餐", "100", "今天", "支出", "現金"),
                DataXml("2026/12/12", "交通", "捷運", "99", "昨天", "支出", "卡"),
                DataXml("2026/12/14", "餐飲", "晚餐", "101", "明天", "收入", "現金")});
    }
    // The answer is queued before the trigger so that the command's prompt finds it; an empty
    // optional stands for Cancel.
    void prompted(const char* command, const std::optional<QString>& typed) {
        platform.prompts.push_back(typed);
        trigger(command);
    }
    QFont tableFont() const { return window->ledger().grid().font(); }
    // The ribbon's font-size combo box, whose edit text sets the table's point size.
    QComboBox* sizeBox() const { return child<QComboBox>("RibbonComboBox1"); }
};

TEST_F(SearchSortStyleTest, SearchesFilterAndASortShowsEverythingAgain) {
    signInWithEntries();
    // Every case starts from the full table, because the SortByPlace at the end of the previous
    // iteration shows all three rows again.
    struct Case {
        const char* name;
        const char* command;
        std::optional<QString> typed;
        QStringList shown;
    } cases[] = {
        {"place", "SearchByPlace", QStringLiteral("今天"), {"今天"}},
        {"account", "SearchByAcc", QStringLiteral("卡"), {"昨天"}},
        {"amount at least 100 keeps 100", "SearchMoneyBig", QStringLiteral("100"), {"今天", "明天"}},
        {"amount below 100 drops 100", "SearchMoneySmall", QStringLiteral("100"), {"昨天"}},
        {"amount exactly", "SearchByMoney", QStringLiteral("99"), {"昨天"}},
        {"0100 is a number but no stored text", "SearchByMoney", QStringLiteral("0100"), {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "0100" is accepted as a number, so no message is raised, but it equals no stored amount
        // text, which is "100". The grid is then left with a single row whose place is empty.
        prompted(c.command, c.typed);
        EXPECT_EQ(places(), c.shown);
        trigger("SortByPlace");
        EXPECT_EQ(places().size(), 3);
    }
    // None of the searches above produced a message, including the leading-zero case.
    EXPECT_TRUE(platform.messages.isEmpty());

    // Not a number, Cancel and an empty text leave the table as it is.
    prompted("SearchByPlace", QStringLiteral("今天"));
    // "3000000000" is all digits yet is rejected like "12a". Cancel and an empty answer give no
    // message at all.
    for (const std::optional<QString>& typed :
         {std::optional<QString>(QStringLiteral("12a")), std::optional<QString>(QStringLiteral("3000000000")),
          std::optional<QString>(), std::optional<QString>(QString())})
        prompted("SearchMoneyBig", typed);
    EXPECT_EQ(places(), QStringList{"今天"});
    EXPECT_EQ(platform.messages, QStringList({"12a 並不是有效的數字。", "3000000000 並不是有效的數字。"}));
    // SearchRefresh drops the filter and brings back all three rows.
    trigger("SearchRefresh");
    EXPECT_EQ(places().size(), 3);

    // The drop-downs' entries.
    QAction* byAccount = child<QAction>("SearchByAcc");
    // The drop-down entries are triggered directly and no answer is queued here; entry 1 filters
    // on that account alone.
    window->catalogue().BuildSearchMenus();
    byAccount->menu()->actions().at(1)->trigger(); // 卡
    EXPECT_EQ(places(), QStringList{"昨天"});
}

TEST_F(SearchSortStyleTest, DateSearchesOnToday) {
    // The platform clock's date is 2026/12/13, the date the calendar must open on. So "from the
    // date on" keeps 13 and 14, and "before it" keeps 12.
    signInWithEntries();
    int shown = 0;
    platform.onExec = [&](QDialog& d) {
        ++shown;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("日期選擇"));
        EXPECT_EQ(d.findChild<QCalendarWidget*>()->selectedDate(), platform.clock.date());
        // Accepting the picker searches on its selected date.
        return int(QDialog::Accepted);
    };
    trigger("SearchDateBig");
    EXPECT_EQ(places(), QStringList({"今天", "明天"}));
    trigger("SearchDateSmall");
    EXPECT_EQ(places(), QStringList{"昨天"});
    // The replacement handler does not count, so shown stays at the two accepted runs. A rejected
    // picker leaves all three rows after the refresh.
    platform.onExec = [&](QDialog&) { return int(QDialog::Rejected); };
    trigger("SearchRefresh");
    trigger("SearchDateBig");
    EXPECT_EQ(places().size(), 3);
    EXPECT_EQ(shown, 2);
}

// In the date picker a year typed into the calendar's year editor and confirmed with Enter
// changes the date on show and keeps the picker open; its 確定 then searches on that day.
TEST_F(SearchSortStyleTest, DatePickerYearEditorTakesTheDayAlong) {
    signInWithEntries();
    bool stayedOpen = false;
    platform.onExec = [&](QDialog& d) {
        // onExec takes the place of the modal run, so the dialog is shown here for the clicks and
        // the isVisible check to act on a visible widget.
        d.show();
        auto* calendar = d.findChild<QCalendarWidget*>();
        // The year button opens the calendar's year spin box; typing a year and pressing Return
        // commits it.
        QTest::mouseClick(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")),
                          Qt::LeftButton);
        auto* yearEditor = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        yearEditor->selectAll();
        QTest::keyClicks(yearEditor, QStringLiteral("2027"));
        QTest::keyClick(yearEditor, Qt::Key_Return);
        stayedOpen = d.isVisible();
        // Only the year changes: 2026/12/13 becomes 2027/12/13.
        EXPECT_EQ(calendar->selectedDate(), QDate(2027, 12, 13));
        QTest::mouseClick(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")),
                          Qt::LeftButton);
        // The previous-month button moves the selection to 2027/11/13, keeping the day.
        EXPECT_EQ(calendar->selectedDate(), QDate(2027, 11, 13));
        d.accept();
        return int(QDialog::Accepted);
    };
    // SearchDateSmall on 2027/11/13 keeps every entry, since all three lie in 2026/12.
    trigger("SearchDateSmall");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(places().size(), 3);
}

TEST_F(SearchSortStyleTest, SortCommandsAndTitles) {
    signInWithEntries();
    trigger("SortByMoney");
    // The amounts 99, 100 and 101 give this order.
    EXPECT_EQ(places(), QStringList({"昨天", "今天", "明天"}));
    trigger("SortByMoney"); // clicking the checked one leaves it checked
    EXPECT_TRUE(child<QAction>("SortByMoney")->isChecked());
    QHeaderView* titles = window->ledger().grid().horizontalHeader();
    // Emitting sectionClicked stands in for a header click. The header picks the matching sort
    // action and unchecks the others.
    emit titles->sectionClicked(LedgerTable::Place);
    EXPECT_TRUE(child<QAction>("SortByPlace")->isChecked());
    EXPECT_FALSE(child<QAction>("SortByMoney")->isChecked());
    // The account column maps to the sort by account and then by money.
    emit titles->sectionClicked(LedgerTable::Account);
    EXPECT_TRUE(child<QAction>("SortByAccMoney")->isChecked());
    // Kind and Remark have no sort of their own, so the account sort stays checked.
    for (int column : {int(LedgerTable::Kind), int(LedgerTable::Remark)}) {
        emit titles->sectionClicked(column);
        EXPECT_TRUE(child<QAction>("SortByAccMoney")->isChecked()) << column;
    }
    // Within 現金, 今天 (100) comes before 明天 (101).
    EXPECT_EQ(places(), QStringList({"昨天", "今天", "明天"})); // 卡 before 現金
}

TEST_F(SearchSortStyleTest, StyleCommandsChangeTheTableFont) {
    signInWithEntries();
    trigger("StyleBold");
    trigger("StyleUnderLine");
    EXPECT_TRUE(tableFont().bold());
    EXPECT_TRUE(tableFont().underline());
    EXPECT_FALSE(tableFont().italic());
    // Unchecking the action without triggering it still updates the font, so the font follows the
    // action's checked state.
    child<QAction>("StyleBold")->setChecked(false); // as the view settings would
    EXPECT_FALSE(tableFont().bold());

    // Unchecking the centre leaves the cells centred.
    trigger("StyleCenter");
    EXPECT_FALSE(child<QAction>("StyleCenter")->isChecked());
    // Row 0, column 0 is read through the alignment role to see how the model reports the cell.
    const QVariant align = window->ledger().grid().model()->index(0, 0).data(Qt::TextAlignmentRole);
    EXPECT_TRUE(align.value<Qt::Alignment>() & Qt::AlignHCenter);
}

// Each press moves the size by 2. A press that would leave the allowed range changes nothing: 26
// goes up to 28 and stays there, and 10 and 9 go down to 8 and 7 and stay there. The row height
// follows as size + 14, for example 28 gives 42.
TEST_F(SearchSortStyleTest, FontSizeLimits) {
    signInWithEntries();
    QTableView& grid = window->ledger().grid();
    struct Case {
        const char* typed;
        const char* command;
        QList<int> sizes; // after each press
    } cases[] = {
        {"26", "StyleUPSize", {28, 28}},
        {"10", "StyleDownSize", {8, 8}},
        {"9", "StyleDownSize", {7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        sizeBox()->setEditText(QString::fromLatin1(c.typed));
        // Typing a size into the combo box applies it to the table font at once.
        EXPECT_EQ(tableFont().pointSize(), QString::fromLatin1(c.typed).toInt());
        for (int expected : c.sizes) {
            trigger(c.command);
            EXPECT_EQ(tableFont().pointSize(), expected);
            EXPECT_EQ(sizeBox()->currentText(), QString::number(expected));
            EXPECT_EQ(grid.verticalHeader()->defaultSectionSize(), expected + 14);
        }
    }
    // An empty size is reported as one error and the font keeps its last size of 7.
    sizeBox()->setEditText(QString());
    EXPECT_EQ(platform.errors.size(), 1);
    EXPECT_EQ(tableFont().pointSize(), 7);
    // The non-digit is not taken, so "1x2" becomes 12.
    QTest::keyClicks(sizeBox()->lineEdit(), QStringLiteral("1x2"));
    EXPECT_EQ(sizeBox()->currentText(), QStringLiteral("12"));
}

} // namespace
