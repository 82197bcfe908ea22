/*
 * Drives the ledger entry dialog through the main window's commands and checks what it stores.
 * Each test signs in with some accounts and entries, then installs a script with onShow that plays
 * the user while the dialog runs. It then triggers a command such as NewAcc, AccModify or AccCopy.
 * The script finds widgets under the dialog by object name, types into them and clicks their
 * buttons. Afterwards the test reads saved(), the messages, questions and errors the platform
 * collected, and the dialog's own state. Per the assertions, Button1 stores and closes, Button3
 * stores and keeps the dialog open for another entry, and Button4 holds the first half of a
 * transfer.
 */
#include "ledger/LedgerController.h"
#include "ledger/TForm2.h"
#include "support/AppFixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Account elements in stored form for signIn; a transfer test passes both, so a second account is
// there to bind.
const char* kAccounts[] = {"<帳戶 名稱=\"現金\"/>", "<帳戶 名稱=\"銀行\"/>"};

struct EntryDialogTest : AppFixture {
    TForm2* dialog() const { return window->entryDialog(); }
    // Looks a widget up by object name among the dialog's children, so each name used below must
    // exist on the dialog.
    template <class T> T* field(const char* name) const { return child<T>(name, dialog()); }
    void click(const char* button) const { field<QPushButton>(button)->click(); }
    // Sets the amount and the place together, and leaving out the place clears it, so every call
    // replaces both fields.
    void type(const QString& amount, const QString& place = QString()) const {
        field<QLineEdit>("LabeledEdit1")->setText(amount);
        // The place is an editable combo box despite its edit-like name.
        field<QComboBox>("LabeledEdit2")->setEditText(place);
    }
    // findText gives -1 for a name not in the list, which leaves no account chosen.
    void chooseAccount(const QString& name) const {
        auto* box = field<QComboBox>("ComboBox2");
        box->setCurrentIndex(box->findText(name));
    }
    // Runs the dialog with `script` as the user; returns the dialog's result.
    void onShow(std::function<void()> script) {
        // When a command executes a dialog, the check proves it is the entry dialog, the script
        // plays the user on it, and whatever result the script leaves becomes the exec result. An
        // example is Accepted after Button1. Each call replaces the previous script.
        platform.onExec = [this, script](QDialog& d) {
            EXPECT_EQ(&d, dialog());
            script();
            return d.result();
        };
    }
    // Moves the current index and selects the whole row, as a click on the table would, before a
    // modify, copy or delete command reads the row.
    void selectRow(int row) const {
        QTableView& grid = window->ledger().grid();
        grid.setCurrentIndex(grid.model()->index(row, 0));
        grid.selectRow(row);
    }
    QDate calendar() const { return field<QCalendarWidget>("MonthCalendar1")->selectedDate(); }
    // An empty string means nothing in ListBox2 is selected, as when the stored sub item is not
    // among its items.
    QString subItem() const {
        const auto items = field<QListWidget>("ListBox2")->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text();
    }
};

// Two refusals in turn. Without a sign-in the command only reports that. After signing in with no
// accounts it reports the missing account and moves the ribbon to its second page.
TEST_F(EntryDialogTest, NewEntryNeedsASignInAndAnAccount) {
    start();
    trigger("NewAcc");
    EXPECT_EQ(takeMessages(), QStringList{"請先登入再執行其他操作"});
    window.reset();
    signIn({});
    trigger("NewAcc");
    EXPECT_EQ(takeMessages(), QStringList{"您至少需要新增一個帳戶才能夠新增帳目資料。"});
    EXPECT_EQ(child<QTabBar>("Ribbon")->currentIndex(), 1);
}

TEST_F(EntryDialogTest, AddStoresTheFieldsAndRefreshesTheBalances) {
    signIn({kAccounts[0], kAccounts[1]});
    // A new entry starts from the first main item, the expense kind, no account, the clock's day
    // and an enabled continue button.
    onShow([this] {
        EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("新增帳目"));
        EXPECT_EQ(field<QListWidget>("ListBox1")->currentRow(), 0);
        EXPECT_EQ(field<QComboBox>("ComboBox1")->currentText(), QStringLiteral("支出"));
        EXPECT_EQ(field<QComboBox>("ComboBox2")->currentIndex(), -1);
        EXPECT_EQ(calendar(), platform.clock.date());
        EXPECT_TRUE(field<QPushButton>("Button3")->isEnabled());
        // The place holds an ASCII comma and the remark a line break. The stored line shows the
        // comma turned full-width and the break removed.
        type("120", "麵店,小吃");
        field<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("第一行\n第二行"));
        click("Button1");
    });
    trigger("NewAcc");
    // The item texts come from the catalogue the fixture loads, so the expected line reads them
    // from the lists instead of naming them.
    const QString main = field<QListWidget>("ListBox1")->item(0)->text();
    ASSERT_EQ(saved().size(), 1);
    EXPECT_EQ(saved().first(), QStringLiteral("2026/12/13|%1|%2|120|麵店，小吃|支出||第一行第二行")
                                   .arg(main, field<QListWidget>("ListBox2")->item(0)->text()));
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(dialog()->result(), QDialog::Accepted);
    EXPECT_TRUE(platform.messages.isEmpty());
}

// Each pass sets a date, stores amount 1 with Button3, 2 with Ctrl+Return and 3 with Button1 in
// one showing of the dialog. With the checkbox on, all three keep the chosen day. With it off,
// only the first does, and 2 and 3 take the clock's day, giving the six pairs checked at the end.
TEST_F(EntryDialogTest, ContinueKeepsTheDateOnlyWhenAsked) {
    signIn({kAccounts[0]});
    const QDate chosen(2026, 3, 4);
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        onShow([&] {
            field<QCheckBox>("AdvOfficeCheckBox1")->setChecked(keep);
            field<QCalendarWidget>("MonthCalendar1")->setSelectedDate(chosen);
            type("1");
            click("Button3");
            // Button3 stores and keeps the dialog open with the amount cleared; the chosen date
            // survives only when the checkbox is on.
            EXPECT_EQ(calendar(), keep ? chosen : platform.clock.date());
            EXPECT_EQ(field<QLineEdit>("LabeledEdit1")->text(), QString());
            type("2");
            // Ctrl+Return in the amount box does what Button3 does.
            QTest::keyClick(field<QLineEdit>("LabeledEdit1"), Qt::Key_Return, Qt::ControlModifier);
            type("3");
            click("Button1");
        });
        trigger("NewAcc");
    }
    // Pairs each stored date with its amount, fields 0 and 3 of the |-separated line.
    QStringList dates;
    for (const QString& e : saved())
        dates.append(e.section(u'|', 0, 0) + u':' + e.section(u'|', 3, 3));
    EXPECT_EQ(dates, QStringList({"2026/03/04:1", "2026/03/04:2", "2026/03/04:3", "2026/03/04:1",
                                  "2026/12/13:2", "2026/12/13:3"}));
}

TEST_F(EntryDialogTest, TransferWritesTwoEntriesWithTheOtherKind) {
    signIn({kAccounts[0], kAccounts[1]});
    // Counts the dialog's finished signals, showing that Button4 keeps the dialog open and Button1
    // closes it once.
    int closed = 0;
    onShow([&] {
        QObject::connect(dialog(), &QDialog::finished, [&] { ++closed; });
        type("500", "ATM");
        // Binding with no account chosen only gives a message.
        click("Button4");
        EXPECT_EQ(takeMessages(), QStringList{"必須有帳戶才能夠進行繫結。"});
        field<QComboBox>("ComboBox1")->setCurrentText(QStringLiteral("收入"));
        chooseAccount(QStringLiteral("銀行"));
        // The bind holds the income half on the second account. The kind then flips to the other
        // kind and the account is cleared. Continue and bind are disabled, so only confirming
        // remains.
        click("Button4");
        EXPECT_EQ(closed, 0);
        EXPECT_EQ(field<QComboBox>("ComboBox1")->currentText(), QStringLiteral("支出"));
        EXPECT_EQ(field<QComboBox>("ComboBox2")->currentIndex(), -1);
        EXPECT_FALSE(field<QPushButton>("Button3")->isEnabled());
        EXPECT_FALSE(field<QPushButton>("Button4")->isEnabled());
        chooseAccount(QStringLiteral("現金"));
        // Confirming writes both halves, the held one first, each with the amount and place typed
        // once.
        click("Button1");
    });
    trigger("NewAcc");
    EXPECT_EQ(closed, 1);
    const QStringList entries = saved();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].section(u'|', 3), QStringLiteral("500|ATM|收入|銀行|"));
    EXPECT_EQ(entries[1].section(u'|', 3), QStringLiteral("500|ATM|支出|現金|"));
    // The continue button disabled by the bind is enabled again afterwards.
    EXPECT_TRUE(field<QPushButton>("Button3")->isEnabled());
}

TEST_F(EntryDialogTest, ValidationKeepsTheDialogOpenAndItsFields) {
    signIn({kAccounts[0]});
    onShow([this] {
        // Confirm with no amount, then continue with an empty amount. Each gives the
        // incomplete-data message, the typed place stays, and the continue request is recorded as
        // pending.
        click("Button1");
        type("", "店");
        click("Button3");
        EXPECT_EQ(takeMessages(), QStringList({"資料不完整，無法新增。", "資料不完整，無法新增。"}));
        EXPECT_EQ(field<QComboBox>("LabeledEdit2")->currentText(), QStringLiteral("店"));
        EXPECT_EQ(dialog()->pending(), TForm2::Pending::Continue);
        // Digits only, typed or pasted.
        QTest::keyClicks(field<QLineEdit>("LabeledEdit1"), QStringLiteral("1a2-"));
        // A paste holding any non-digit is refused whole, so the 3 of 3x is lost too; the typed
        // letters and minus were dropped one key at a time.
        field<QLineEdit>("LabeledEdit1")->insert(QStringLiteral("3x"));
        EXPECT_EQ(field<QLineEdit>("LabeledEdit1")->text(), QStringLiteral("12"));
        // Enter in the remark is a line break there, not a confirm.
        QTest::keyClick(field<QPlainTextEdit>("Memo1"), Qt::Key_A);
        QTest::keyClick(field<QPlainTextEdit>("Memo1"), Qt::Key_Return);
        QTest::keyClick(field<QPlainTextEdit>("Memo1"), Qt::Key_B);
        EXPECT_EQ(field<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("a\nb"));
        QTest::keyClick(field<QLineEdit>("LabeledEdit1"), Qt::Key_Return); // continue still pending
        // Return in the amount box carried out the pending continue, storing 12 with the place
        // kept, and the dialog stayed open.
        EXPECT_EQ(saved().size(), 1);
        QTest::keyClick(field<QLineEdit>("LabeledEdit1"), Qt::Key_Escape);
    });
    trigger("NewAcc");
    ASSERT_EQ(saved().size(), 1);
    // The remark's line break is not in the stored line.
    EXPECT_TRUE(saved().first().endsWith(QStringLiteral("|12|店|支出||ab")));
    EXPECT_FALSE(dialog()->isVisible());
}

TEST_F(EntryDialogTest, ModifyAndCopyStartFromTheSelectedRow) {
    signIn({kAccounts[0], kAccounts[1],
            DataXml("2025/05/06", "餐飲", "午餐", "80", "麵店", "收入", "銀行", "備")});
    selectRow(0);
    onShow([this] {
        // Modify shows the row's stored date, sub item and account, and continue is disabled.
        EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("修改帳目"));
        EXPECT_EQ(calendar(), QDate(2025, 5, 6));
        EXPECT_EQ(subItem(), QStringLiteral("午餐"));
        EXPECT_EQ(field<QComboBox>("ComboBox2")->currentText(), QStringLiteral("銀行"));
        EXPECT_FALSE(field<QPushButton>("Button3")->isEnabled());
        QTest::keyClick(field<QLineEdit>("LabeledEdit1"), Qt::Key_Return,
                        Qt::ControlModifier); // nothing here
        EXPECT_EQ(saved().size(), 1);
        type("85", "麵店");
        click("Button1");
    });
    trigger("AccModify");
    // The one entry is replaced in place: amount and place changed, every other field kept.
    EXPECT_EQ(saved(), QStringList{"2025/05/06|餐飲|午餐|85|麵店|收入|銀行|備"});

    selectRow(0);
    onShow([this] {
        // Copy starts from the same row but with the clock's day, and Ctrl+Return stores a copy
        // without closing.
        EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("複製帳目"));
        EXPECT_EQ(calendar(), platform.clock.date());
        QTest::keyClick(field<QLineEdit>("LabeledEdit1"), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(saved().size(), 2); // the copy is added and the dialog stays open
        EXPECT_EQ(field<QLineEdit>("LabeledEdit1")->text(), QString());
        click("Button2");
    });
    trigger("AccCopy");
    // The copy keeps every field of the row except its date.
    EXPECT_EQ(saved().last(), QStringLiteral("2026/12/13|餐飲|午餐|85|麵店|收入|銀行|備"));
}

TEST_F(EntryDialogTest, ModifyOfAnEntryOutsideTheCatalogueIsIncomplete) {
    signIn({kAccounts[0], DataXml("2025/05/06", "餐飲", "已刪除的次項目", "80", "x"),
            DataXml("2025/05/07", "已刪除的主項目", "y", "80", "x")});
    // Row 0's sub item and row 1's main item are not in the catalogue. Each opens for modify with
    // no sub item selected, so confirming reports incomplete data. The dialog stays open, and the
    // main item list is still filled.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        selectRow(row);
        onShow([this] {
            EXPECT_EQ(subItem(), QString());
            click("Button1");
            EXPECT_EQ(takeMessages(), QStringList{"資料不完整，無法新增。"});
            EXPECT_TRUE(field<QListWidget>("ListBox1")->count() > 0);
        });
        trigger("AccModify");
    }
    // Both entries are still stored unchanged, and nothing was added.
    EXPECT_EQ(saved().size(), 2);
}

TEST_F(EntryDialogTest, ShortcutsWorkFromTheTable) {
    signIn({kAccounts[0], DataXml("2025/05/06", "餐飲", "午餐", "80", "x")});
    // Shortcuts are only dispatched to a shown, active window.
    window->show();
    window->activateWindow();
    QTableView& grid = window->ledger().grid();
    grid.setFocus();
    selectRow(0);
    QStringList titles;
    // Records each dialog's title and returns 0, so every dialog ends rejected without storing.
    platform.onExec = [&](QDialog& d) { return titles.append(d.windowTitle()), 0; };
    QTest::keyClick(&grid, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(titles, QStringList({"新增帳目", "修改帳目", "複製帳目"}));
    // Delete asked one question instead of opening a dialog.
    EXPECT_EQ(platform.questions.size(), 1);
}

TEST_F(EntryDialogTest, SignedOutShortcutsTouchNoDocument) {
    signIn({kAccounts[0], DataXml("2025/05/06", "餐飲", "午餐", "80", "x")});
    // After sign-out the table can still have a selected row. The commands must open no dialog,
    // ask nothing and leave the file's bytes as they were.
    window->users().UserExitExecute();
    const QByteArray before = dir.read("User/小明.xml");
    selectRow(0);
    int shown = 0;
    platform.onExec = [&](QDialog&) { return ++shown, 0; };
    for (const char* command : {"AccModify", "AccCopy", "AccDel"})
        trigger(command);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(platform.questions.isEmpty());
    EXPECT_EQ(dir.read("User/小明.xml"), before);
}

TEST_F(EntryDialogTest, EntryShortcutsActOnlyOnTheLedgerPage) {
    signIn({kAccounts[0], DataXml("2025/05/06", "餐飲", "午餐", "80", "x")});
    window->show();
    window->activateWindow();
    selectRow(0);
    QStringList titles;
    platform.onExec = [&](QDialog& d) { return titles.append(d.windowTitle()), 0; };
    // Focus is in the account list on the ribbon's second page. Delete, Ctrl+E and Ctrl+C must not
    // reach the ledger row selected on the other page.
    child<QTabBar>("Ribbon")->setCurrentIndex(1);
    auto* accounts = child<QListWidget>("ListBox3", child<QWidget>("ItemMangPage"));
    accounts->setFocus();
    accounts->setCurrentRow(0);
    for (auto [key, modifier] : {std::pair{Qt::Key_Delete, Qt::NoModifier},
                                 {Qt::Key_E, Qt::ControlModifier},
                                 {Qt::Key_C, Qt::ControlModifier},
                                 {Qt::Key_N, Qt::ControlModifier}})
        QTest::keyClick(accounts, key, modifier);
    // Only the new entry reaches past its own page.
    EXPECT_EQ(titles, QStringList{"新增帳目"});
    EXPECT_TRUE(platform.questions.isEmpty());
    // Delete asked nothing and the one entry is still stored.
    EXPECT_EQ(saved().size(), 1);
}

TEST_F(EntryDialogTest, TypedDatesAreReadAndEnterInTheCalendarFinishesTheEdit) {
    signIn({kAccounts[0]});
    // Each case types into the day grid from the same starting day, so an unreadable entry shows
    // as that day kept. Eight digits, slashes and dashes are read. A day before the calendar's
    // minimum, a day that does not exist and a bare year keep the day.
    struct Case {
        const char* typed;
        QDate date; // invalid: the calendar keeps its date
    } cases[] = {{"20240105", QDate(2024, 1, 5)}, {"2024/01/05", QDate(2024, 1, 5)},
                 {"2024-1-5", QDate(2024, 1, 5)}, {"18991231", QDate()},
                 {"20240230", QDate()},           {"2024", QDate()}};
    onShow([&] {
        dialog()->show(); // the year editor opens only on screen
        auto* calendarWidget = field<QCalendarWidget>("MonthCalendar1");
        EXPECT_EQ(calendarWidget->minimumDate(), QDate(1900, 1, 1));
        EXPECT_EQ(calendarWidget->maximumDate(), QDate(9999, 12, 31));
        // The calendar's day grid is its QTableView child; keys typed there reach the date typing
        // this test checks.
        QWidget* days = calendarWidget->findChild<QTableView*>();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            calendarWidget->setSelectedDate(QDate(2026, 12, 13));
            days->setFocus();
            QTest::keyClicks(days, QString::fromLatin1(c.typed));
            QTest::keyClick(days, Qt::Key_Return);
            EXPECT_EQ(calendar(), c.date.isValid() ? c.date : QDate(2026, 12, 13));
            EXPECT_TRUE(saved().isEmpty()); // Enter finished the typing; it did not confirm
        }
        // The year editor: Enter sets the year and leaves the dialog open.
        calendarWidget->setSelectedDate(QDate(2026, 12, 13));
        // qt_calendar_yearbutton and qt_calendar_yearedit are the object names Qt gives the
        // calendar's year button and year spin box.
        QTest::mouseClick(calendarWidget->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")),
                          Qt::LeftButton);
        auto* year = calendarWidget->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        ASSERT_TRUE(year->isVisible());
        year->selectAll();
        QTest::keyClicks(year, QStringLiteral("2024"));
        QTest::keyClick(year, Qt::Key_Return);
        // Only the year changed; month and day stay.
        EXPECT_EQ(calendar(), QDate(2024, 12, 13));
        EXPECT_TRUE(saved().isEmpty());
        EXPECT_TRUE(platform.messages.isEmpty());
        // Esc in the year editor drops that edit and leaves the dialog as it is.
        QTest::mouseClick(calendarWidget->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")),
                          Qt::LeftButton);
        // An amount is typed first so that a cancel of the whole dialog would show as a cleared
        // box.
        type("7");
        QTest::keyClick(year, Qt::Key_Escape);
        EXPECT_FALSE(year->isVisible());
        EXPECT_EQ(field<QLineEdit>("LabeledEdit1")->text(), QStringLiteral("7"));
        type("5");
        click("Button1");
    });
    trigger("NewAcc");
    ASSERT_EQ(saved().size(), 1);
    // The year chosen in the year editor is the year stored.
    EXPECT_TRUE(saved().first().startsWith(QStringLiteral("2024/12/13|"))) << saved().first().toStdString();
}

TEST_F(EntryDialogTest, ModifyAndCopyDropAnUnfinishedContinue) {
    signIn({kAccounts[0], DataXml("2025/05/06", "餐飲", "午餐", "80", "甲"),
            DataXml("2025/05/07", "餐飲", "午餐", "90", "乙")});
    onShow([this] {
        click("Button3"); // no amount: incomplete, continue stays pending
        return;           // closed by the window frame
    });
    trigger("NewAcc");
    // The abandoned continue request outlives the closed dialog.
    ASSERT_EQ(dialog()->pending(), TForm2::Pending::Continue);
    for (const char* command : {"AccModify", "AccCopy"}) {
        SCOPED_TRACE(command);
        selectRow(0);
        bool closed = false;
        onShow([&] {
            // Rejected is set first so that Accepted afterwards proves Button1 closed the dialog.
            dialog()->setResult(QDialog::Rejected);
            // Modify and copy start with no pending request, so the one the new entry left is not
            // carried out when they confirm.
            EXPECT_EQ(dialog()->pending(), TForm2::Pending::None);
            type("81", "甲");
            click("Button1");
            closed = dialog()->result() == QDialog::Accepted;
        });
        trigger(command);
        EXPECT_TRUE(closed);
    }
    // Row 0 is modified to 81 and the second entry is untouched. The copy of row 0 is appended
    // with the clock's day, and nothing comes from the abandoned new entry.
    EXPECT_EQ(saved(),
              QStringList({"2025/05/06|餐飲|午餐|81|甲|支出|現金|", "2025/05/07|餐飲|午餐|90|乙|支出|現金|",
                           "2026/12/13|餐飲|午餐|81|甲|支出|現金|"}));
}

TEST_F(EntryDialogTest, AmountBoxTakesAtMostFifteenDigits) {
    signIn({kAccounts[0]});
    onShow([this] {
        // Twenty nines are typed; the box keeps fifteen.
        QTest::keyClicks(field<QLineEdit>("LabeledEdit1"), QStringLiteral("99999999999999999999"));
        EXPECT_EQ(field<QLineEdit>("LabeledEdit1")->text(), QStringLiteral("999999999999999"));
        click("Button2");
    });
    trigger("NewAcc");
}

TEST_F(EntryDialogTest, AFailedReloadAfterAWrittenEntryClosesTheDialogOnce) {
    // The file is written before start with an entry whose stored date does not exist, so every
    // reading of it reports an error.
    dir.write("User/小明.xml", UserXml({kAccounts[0], DataXml("2024/02/30", "餐飲", "午餐", "1", "x")}));
    start();
    child<QComboBox>("ComboBox1")->setEditText(QStringLiteral("小明"));
    trigger("UserLogin");
    ASSERT_EQ(platform.errors.size(), 1); // the stored date cannot be read
    platform.errors.clear();
    bool closedBeforeTheError = false;
    onShow([&] {
        // Rejected is set first so that Accepted afterwards shows Button1 closed the dialog.
        dialog()->setResult(QDialog::Rejected);
        type("5");
        click("Button1");
        // Checked right after the click. The dialog is already accepted, and the reload after the
        // write has already reported its one error.
        closedBeforeTheError = dialog()->result() == QDialog::Accepted && platform.errors.size() == 1;
    });
    trigger("NewAcc");
    EXPECT_TRUE(closedBeforeTheError);
    EXPECT_EQ(dialog()->result(), QDialog::Accepted);
    // The new entry was written even though the reload failed.
    EXPECT_EQ(saved().size(), 2);
    // The error is reported once, not again when the dialog returns.
    ASSERT_EQ(platform.errors.size(), 1);
    EXPECT_TRUE(platform.errors.first().contains(QStringLiteral("2024/02/30")));
}

TEST_F(EntryDialogTest, ALongRemarkWithoutBreaksWrapsAnywhere) {
    // A 200000-character remark with no break point in it.
    const QByteArray remark(200000, 'x');
    signIn(
        {kAccounts[0], DataXml("2025/05/06", "餐飲", "午餐", "80", "x", "支出", "現金", remark.constData())});
    selectRow(0);
    onShow([&] {
        auto* memo = field<QPlainTextEdit>("Memo1");
        EXPECT_EQ(memo->toPlainText().size(), remark.size());
        // While such a remark is shown the memo wraps anywhere; after Button2 it is back to
        // word-boundary wrapping.
        EXPECT_EQ(memo->wordWrapMode(), QTextOption::WrapAnywhere);
        click("Button2");
        EXPECT_EQ(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    });
    trigger("AccModify");
}

TEST_F(EntryDialogTest, EscOnTheCalendarsButtonsCancelsLikeEverywhereElse) {
    signIn({kAccounts[0]});
    bool reset = false;
    onShow([&] {
        dialog()->show();
        type("5");
        auto* previous = field<QCalendarWidget>("MonthCalendar1")
                             ->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth"));
        // Esc with focus on the calendar's previous-month button cancels the dialog as Esc does
        // elsewhere, clearing the amount box and storing nothing.
        QTest::keyClick(previous, Qt::Key_Escape);
        reset = field<QLineEdit>("LabeledEdit1")->text().isEmpty();
    });
    trigger("NewAcc");
    EXPECT_TRUE(reset);
    EXPECT_TRUE(saved().isEmpty());
}

} // namespace
