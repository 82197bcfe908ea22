/*
 * Drives the exclusion dialog TForm9 through the application fixture. Each test signs in with a
 * small catalogue and user document children, triggers menu commands, ticks list items, clicks
 * buttons or presses keys, and then checks the dialog's state, the saved user file and the labels
 * of Chart2. ListBox1 lists the main items and ListBox2 the sub items of the chosen one. Button1
 * shows a tip, Button2 stores the ticks and Button3 leaves without storing.
 */
#include "support/AppFixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// A small catalogue: y belongs to both main items.
const QByteArray kCatalogue = ">A\n<x\n<y\n;\n>B\n<y\n<z\n;\n>C\n;\n";

struct ExclusionDialogTest : AppFixture {
    // The catalogue file is written before signing in so that it is there when the user is signed
    // in.
    void signInWith(std::initializer_list<const char*> children) {
        dir.write("Config/Item.txt", kCatalogue);
        signIn(children);
        child<QDateEdit>("DateTimePicker1")->setDate(QDate(2010, 1, 1));
    }
    // Sub item y sits under both A and B. The first entry's place is also "y", so the place chart
    // shows whether the sub item list is applied to places.
    void signInWithEntries() {
        signInWith({DataXml("2010/05/01", "A", "x", "1", "y"), DataXml("2010/05/02", "B", "y", "2", "p"),
                    DataXml("2010/05/03", "B", "z", "3", "q"), DataXml("2010/05/04", "A", "y", "4", "p")});
    }
    QDialog* dialog() const { return child<QDialog>("TForm9"); }
    QListWidget* list(const char* name) const { return child<QListWidget>(name, dialog()); }
    // The list's items, ticked ones marked "+".
    QStringList items(const char* name) const {
        QStringList out;
        QListWidget* l = list(name);
        for (int i = 0; i < l->count(); ++i)
            out.append((l->item(i)->checkState() == Qt::Checked ? QStringLiteral("+") : QString()) +
                       l->item(i)->text());
        return out;
    }
    void tick(const char* name, int row, bool on = true) const {
        list(name)->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    void choose(int mainRow) const { list("ListBox1")->setCurrentRow(mainRow); }
    void click(const char* button) const { child<QPushButton>(button, dialog())->click(); }
    QStringList labels(const char* chart) const {
        return child<QWidget>(chart)->property("labels").toStringList();
    }
    QByteArray file() const { return dir.read("User/小明.xml"); }
};

// The stored sub list uses LF alone, which still splits into y and q; q is not in the catalogue
// and is simply not shown. Sub items are ticked by name, so y shows as ticked under A and again
// under B.
TEST_F(ExclusionDialogTest, ShowsTheCatalogueWithTheStoredTicksWithoutBlocking) {
    signInWith({"<ChartExpMain>B\r\n</ChartExpMain>", "<ChartExpSub>y\nq\n</ChartExpSub>"});
    trigger("ChartExp");
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_FALSE(dialog()->isModal());
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("圖例繪製例外設定"));
    EXPECT_EQ(dialog()->size(), QSize(325, 339));
    EXPECT_EQ(items("ListBox1"), QStringList({"A", "+B", "C"}));
    EXPECT_EQ(list("ListBox1")->currentRow(), 0);
    EXPECT_EQ(items("ListBox2"), QStringList({"x", "+y"}));
    // Choosing a main item shows its sub items, ticked as the list says, the first selected.
    choose(1);
    EXPECT_EQ(items("ListBox2"), QStringList({"+y", "z"}));
    EXPECT_EQ(list("ListBox2")->currentRow(), 0);
    choose(2);
    EXPECT_TRUE(items("ListBox2").isEmpty());
    // Button1 only shows the tip; the EnterAndEsc cases show that the dialog stays open.
    click("Button1");
    EXPECT_EQ(takeMessages(), QStringList({QStringLiteral(
                                  "Tip：當您設定主項目例外時，僅在主項目繪製時有效。\n"
                                  "   \u3000\u3000若您要讓特定主項目例外時，請勾選它全部的次項目。")}));
}

TEST_F(ExclusionDialogTest, ConfirmStoresTheTicksAndTheChartsLeaveThemOut) {
    signInWithEntries();
    // Until the dialog has been shown nothing is left out.
    trigger("StatisticsByItem");
    EXPECT_EQ(labels("Chart2"), QStringList({"A", "B"}));
    trigger("ChartExp");
    // The tick on y made under A is still there when B is chosen, which shows that sub item ticks
    // are kept by name across main items. The stored sub list then holds y and z in that order,
    // each ending with CRLF.
    tick("ListBox1", 0);
    tick("ListBox2", 1); // y under A
    choose(1);
    EXPECT_EQ(items("ListBox2"), QStringList({"+y", "z"}));
    tick("ListBox2", 1); // z under B
    click("Button2");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_TRUE(file().contains("<ChartExpMain>A\r\n</ChartExpMain>")) << file().constData();
    EXPECT_TRUE(file().contains("<ChartExpSub>y\r\nz\r\n</ChartExpSub>")) << file().constData();

    // The main item list only for the main-item chart; every other chart compares its labels
    // with the sub items, places included.
    const struct {
        const char* command;
        QStringList expense;
    } cases[] = {
        {"StatisticsByItem", {"B"}},
        {"StatisticsBySubItem", {"x"}},
        {"StatisticsByPlace", {"p", "q"}},
        {"StatisticsByAccMoney", {"現金"}},
    };
    // Each chart leaves out its own labels: A is dropped from the main item chart, y and z from
    // the sub item chart, and place y from the place chart. The account chart's only label is not
    // in either list and stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        trigger(c.command);
        EXPECT_EQ(labels("Chart2"), c.expense);
    }
    // Untick everything: both elements stay, empty.
    trigger("ChartExp");
    // Showing the dialog again reloads the ticks from the file: A is ticked, and y under A.
    EXPECT_EQ(items("ListBox1"), QStringList({"+A", "B", "C"}));
    EXPECT_EQ(items("ListBox2"), QStringList({"x", "+y"}));
    tick("ListBox1", 0, false);
    tick("ListBox2", 1, false);
    choose(1);
    tick("ListBox2", 1, false);
    click("Button2");
    // Confirming a second time rewrites the element that is already there instead of adding
    // another one, and it stays present even though it is now empty.
    EXPECT_EQ(saved("ChartExpMain").size(), 1);
    EXPECT_TRUE(file().contains("<ChartExpMain />") || file().contains("<ChartExpMain></ChartExpMain>"))
        << file().constData();
    EXPECT_TRUE(file().contains("<ChartExpSub />") || file().contains("<ChartExpSub></ChartExpSub>"));
}

// Cancel stores nothing and drops the main item tick, but the sub item tick on x still applies to
// the charts. It is undone only when the dialog is shown again, because the ticks are then
// reloaded from the unchanged file.
TEST_F(ExclusionDialogTest, CancelKeepsSubItemTicksUntilTheNextShowingAndStoresNothing) {
    signInWithEntries();
    const QByteArray before = file();
    trigger("ChartExp");
    tick("ListBox1", 0);
    tick("ListBox2", 0); // x
    click("Button3");
    EXPECT_FALSE(dialog()->isVisible());
    EXPECT_EQ(file(), before);
    trigger("StatisticsBySubItem");
    EXPECT_EQ(labels("Chart2"), QStringList({"y", "z"}));
    trigger("StatisticsByItem"); // the main item tick was not confirmed
    EXPECT_EQ(labels("Chart2"), QStringList({"A", "B"}));
    trigger("ChartExp");
    EXPECT_EQ(items("ListBox2"), QStringList({"x", "y"}));
    trigger("StatisticsBySubItem");
    EXPECT_EQ(labels("Chart2"), QStringList({"x", "y", "z"}));
}

// A sub item entry that matches a period label, such as a year, is left out of the period charts
// too. Showing the dialog and cancelling it is enough to make the stored list apply.
TEST_F(ExclusionDialogTest, APeriodLabelInTheSubItemListIsLeftOut) {
    signInWith({DataXml("2010/05/01", "A", "x", "1", ""), DataXml("2011/05/01", "A", "x", "1", ""),
                "<ChartExpSub>2010年\r\n</ChartExpSub>"});
    trigger("ChartExp");
    click("Button3");
    trigger("StatisticsByYear");
    EXPECT_EQ(labels("Chart2"), QStringList({"2011年"}));
}

// Enter presses the focused button, and 確定 anywhere else; Esc is 取消 wherever it is pressed.
TEST_F(ExclusionDialogTest, EnterAndEscInEveryControl) {
    // Each case starts from a user file with no exclusions, ticks A and sends one key to one
    // control. The stored flag shows whether confirm ran, open shows whether the dialog stayed
    // visible, and helped shows whether the tip appeared.
    signInWith({});
    const QString help = QStringLiteral("Tip：當您設定主項目例外時，僅在主項目繪製時有效。\n"
                                        "   \u3000\u3000若您要讓特定主項目例外時，請勾選它全部的次項目。");
    const struct {
        const char* control;
        Qt::Key key;
        bool stored, open, helped;
    } cases[] = {
        {"ListBox1", Qt::Key_Return, true, false, false},  {"ListBox2", Qt::Key_Enter, true, false, false},
        {"Button1", Qt::Key_Return, false, true, true},    {"Button2", Qt::Key_Return, true, false, false},
        {"Button3", Qt::Key_Return, false, false, false},  {"ListBox1", Qt::Key_Escape, false, false, false},
        {"ListBox2", Qt::Key_Escape, false, false, false}, {"Button1", Qt::Key_Escape, false, false, false},
        {"Button2", Qt::Key_Escape, false, false, false},  {"Button3", Qt::Key_Escape, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.key == Qt::Key_Escape ? " Esc" : " Enter"));
        dir.write("User/小明.xml", UserXml({}));
        trigger("ChartExp");
        tick("ListBox1", 0);
        QWidget* control = child<QWidget>(c.control, dialog());
        // The dialog is made the active window first so that the focus and the key event reach the
        // chosen control.
        QApplication::setActiveWindow(dialog());
        control->setFocus();
        // Key_Enter is sent with KeypadModifier, as the keypad's Enter key produces it, while
        // Key_Return is the main Enter key.
        QTest::keyClick(control, c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(file().contains("<ChartExpMain>A\r\n</ChartExpMain>"), c.stored) << file().constData();
        EXPECT_EQ(dialog()->isVisible(), c.open);
        EXPECT_EQ(takeMessages(), c.helped ? QStringList{help} : QStringList());
        // Hiding the dialog lets the next case open it again from a closed state.
        dialog()->hide();
    }
}

// Signing out hides the dialog even though it was not closed by the user.
TEST_F(ExclusionDialogTest, SignOutClosesTheDialog) {
    signInWith({});
    trigger("ChartExp");
    trigger("UserExit");
    EXPECT_FALSE(dialog()->isVisible());
}

} // namespace
