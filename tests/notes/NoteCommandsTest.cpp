/*
 * Exercises the notebook commands end to end through the application fixture. NoteAdd opens the
 * TForm5 dialog. Its Button1 checks the title and body and, if they pass, stores a Note in the
 * signed-in user's document, rebuilds the NoteListBox and shows the note in the SmoothPanel.
 * NoteDel removes the note behind the selected row. Each dialog's script runs inside
 * platform.onExec, and the value it returns is taken as the dialog's result. Further cases cover
 * comma repair at the next sign-in, the panel's looks, and a panel that loads nothing a note
 * names.
 */
#include "notes/NoteListBox.h"
#include "notes/NotesController.h"
#include "notes/SmoothPanel.h"
#include "notes/TForm5.h"
#include "support/AppFixture.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Seven full-width spaces that the panel puts before a note's body in its html property, so every
// expected html value starts with it.
const QString kIndent = QStringLiteral("　　　　　　　");

// Values are pasted in unescaped, so they must hold no quote or ampersand.
QByteArray NoteXml(const char* date, const char* title, const char* body) {
    return QByteArray("<Note 日期=\"") + date + "\" 標題=\"" + title + "\" 內文=\"" + body + "\"/>";
}

struct NoteCommandsTest : AppFixture {
    // Widgets are found by object name; the dialog's own fields are searched under the dialog.
    TForm5* dialog() const { return child<TForm5>("TForm5"); }
    NoteListBox* list() const { return child<NoteListBox>("NoteListBox"); }
    SmoothPanel* panel() const { return child<SmoothPanel>("AdvSmoothPanel1"); }
    // Sets both fields directly; nothing is checked until confirm().
    void type(const QString& title, const QString& body) const {
        child<QLineEdit>("LabeledEdit1", dialog())->setText(title);
        child<QPlainTextEdit>("Memo1", dialog())->setPlainText(body);
    }
    // On a valid note the dialog becomes Accepted; otherwise a message is queued and the result
    // stays as it was set.
    void confirm() const { child<QPushButton>("Button1", dialog())->click(); }
    // A note's row reads title|date|body, while saved("Note") gives date|title|body, so
    // expectations below use both orders.
    QStringList captions() const {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out.append(list()->caption(i) + u'|' + list()->info(i) + u'|' + list()->notes(i));
        return out;
    }
    void select(int row) const { list()->setCurrentRow(row); }
    // NoteAdd as the application menu's 記事本 entry offers it.
    QAction* quickNoteAdd() const {
        // Returns the last action of the MemuNote submenu, or null when the menu has no such
        // entry.
        for (QAction* a : window->actions().applicationMenu->actions())
            if (a->objectName() == QLatin1String("MemuNote")) return a->menu()->actions().last();
        return nullptr;
    }
};

TEST_F(NoteCommandsTest, AddFromTheApplicationMenuNeedsASignIn) {
    start();
    ASSERT_NE(quickNoteAdd(), nullptr);
    EXPECT_EQ(quickNoteAdd()->objectName(), QStringLiteral("NoteAdd"));
    int shown = 0;
    // Counts any dialog shown; returning 0 ends it as rejected.
    platform.onExec = [&](QDialog&) { return ++shown, 0; };
    quickNoteAdd()->trigger();
    EXPECT_EQ(takeMessages(), QStringList{"請先登入再執行其他操作"});
    EXPECT_EQ(shown, 0);

    // Signed in, from another page: the notebook comes to the front and the dialog opens empty.
    window.reset();
    // A new window signed in to a user document with no extra elements.
    signIn({});
    platform.onExec = [&](QDialog& d) {
        EXPECT_EQ(&d, dialog());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("記事新增"));
        EXPECT_EQ(child<QTabBar>("Ribbon")->currentIndex(), 4);
        EXPECT_TRUE(child<QLineEdit>("LabeledEdit1", dialog())->text().isEmpty());
        // Text typed here and then dropped must not reach the second opening, which checks again
        // that the title is empty.
        type(QStringLiteral("left"), QStringLiteral("over"));
        return ++shown, 0; // closed without 確定
    };
    quickNoteAdd()->trigger();
    quickNoteAdd()->trigger();
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(saved("Note").isEmpty());
}

TEST_F(NoteCommandsTest, DialogChecksLimitsThenEmptinessAndAddsTheNote) {
    signIn({"<帳戶 名稱=\"現金\"/>"});
    // Bodies count after line feeds become CR LF. For example, 498 x plus a break plus b is 500 as
    // typed but 501 stored, so it is too long. The last case, 497 + 2 + 1, is exactly 500.
    struct Case {
        QString title, body;
        const char* message; // null: added
    } cases[] = {
        {QString(21, u'題'), QString(), "標題或內文超過限制字數。"},
        {QStringLiteral("t"), QString(498, u'x') + "\nb", "標題或內文超過限制字數。"},
        {QString(), QStringLiteral("x"), "標題或內文不得為空。"},
        {QStringLiteral("t"), QString(), "標題或內文不得為空。"},
        {QString(20, u'題'), QString(497, u'x') + "\nb", nullptr},
    };
    // All cases run in one showing of the dialog. The result is reset to Rejected so that only the
    // last, valid case can turn it Accepted.
    platform.onExec = [&](QDialog& d) {
        d.setResult(QDialog::Rejected);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.title.size());
            type(c.title, c.body);
            confirm();
            EXPECT_EQ(takeMessages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
            EXPECT_EQ(d.result(), c.message ? QDialog::Rejected : QDialog::Accepted);
            // The dialog keeps what was typed.
            EXPECT_EQ(child<QLineEdit>("LabeledEdit1", dialog())->text(), c.title);
        }
        // Handing back Accepted is what makes the command store the note.
        return d.result();
    };
    trigger("NoteAdd");
    // The stored body carries CR LF where a line feed was typed.
    const QString body = QString(497, u'x') + "\r\nb";
    EXPECT_EQ(saved("Note"), QStringList{"2026/12/13|" + QString(20, u'題') + u'|' + body});
    EXPECT_EQ(captions(), QStringList{QString(20, u'題') + "|2026/12/13|" + body});
    // The new note is shown in the panel although no row is selected.
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_EQ(panel()->property("caption").toString(), QString(20, u'題'));
    EXPECT_EQ(panel()->property("html").toString(), kIndent + body);
}

// A character a document cannot hold is not part of the note: a title of nothing else is
// empty; otherwise the note is stored, listed and shown without it, and emoji are kept.
TEST_F(NoteCommandsTest, CharactersADocumentCannotHoldAreLeftOutBeforeTheChecks) {
    signIn({});
    // U+0001 is such a character: XML 1.0 allows no control character below U+0020 other than tab,
    // line feed and carriage return.
    const QString control = QString(QChar(0x1));
    platform.onExec = [&](QDialog& d) {
        d.setResult(QDialog::Rejected);
        // Once the control character is dropped, the title is empty, so the emptiness message
        // appears although a character was typed.
        type(control, QStringLiteral("x"));
        confirm();
        EXPECT_EQ(takeMessages(), QStringList{"標題或內文不得為空。"});
        // The emoji's surrogate pair survives; only the control character is dropped from the
        // title and the body.
        type(QStringLiteral("a") + control + QStringLiteral("b"), QStringLiteral("c😀") + control);
        confirm();
        EXPECT_TRUE(takeMessages().isEmpty());
        return d.result();
    };
    trigger("NoteAdd");
    EXPECT_EQ(saved("Note"), QStringList{"2026/12/13|ab|c😀"});
    EXPECT_EQ(captions(), QStringList{"ab|2026/12/13|c😀"});
    EXPECT_EQ(panel()->property("caption").toString(), QStringLiteral("ab"));
    EXPECT_EQ(panel()->property("html").toString(), kIndent + QStringLiteral("c😀"));
}

TEST_F(NoteCommandsTest, SameTitleAndDayShowTheLaterAndDeleteTheMatchingBody) {
    signIn({NoteXml("2026/01/05", "買菜", "first").constData(), "<帳戶 名稱=\"現金\"/>",
            NoteXml("2026/01/05", "買菜", "second").constData(),
            NoteXml("2026/01/06", "買菜", "other").constData()});
    // The account element is not a note, so only three rows are listed.
    ASSERT_EQ(list()->count(), 3);
    select(0);
    // Row 0 holds "first", yet the panel shows "second". Showing looks notes up by date and title,
    // and the later match wins.
    EXPECT_EQ(panel()->property("html").toString(), kIndent + "second");
    select(2);
    EXPECT_EQ(panel()->property("html").toString(), kIndent + "other");

    // Deleting the first item removes the note whose body matches; the panel keeps its note.
    select(0);
    // NoteDel matches on date, title and body, so the "first" note goes although the panel shows
    // "second".
    trigger("NoteDel");
    EXPECT_EQ(saved("Note"), QStringList({"2026/01/05|買菜|second", "2026/01/06|買菜|other"}));
    EXPECT_EQ(captions(), QStringList({"買菜|2026/01/05|second", "買菜|2026/01/06|other"}));
    EXPECT_EQ(panel()->property("html").toString(), kIndent + "second");
    // Deleting a note asks no question.
    EXPECT_TRUE(platform.questions.isEmpty());

    // Nothing selected: nothing changes.
    const QByteArray before = dir.read("User/小明.xml");
    trigger("NoteDel");
    EXPECT_EQ(dir.read("User/小明.xml"), before);
    // Row 1 is now the "other" note. The panel is not cleared by the delete, so it still shows
    // that note.
    select(1);
    trigger("NoteDel");
    EXPECT_EQ(saved("Note"), QStringList{"2026/01/05|買菜|second"});
    EXPECT_EQ(panel()->property("caption").toString(), QStringLiteral("買菜"));
    EXPECT_EQ(panel()->property("html").toString(), kIndent + "other");
}

TEST_F(NoteCommandsTest, CommasAreStoredAsTypedAndFullWidthAfterTheNextSignIn) {
    signIn({});
    platform.onExec = [&](QDialog& d) {
        type(QStringLiteral("a,b"), QStringLiteral("<b>1,2</b>"));
        confirm();
        return d.result();
    };
    trigger("NoteAdd");
    EXPECT_EQ(saved("Note"), QStringList{"2026/12/13|a,b|<b>1,2</b>"});
    // Signs out and back in through the login commands, with the user named in ComboBox1.
    window->users().UserExitExecute();
    child<QComboBox>("ComboBox1")->setEditText(QStringLiteral("小明"));
    window->users().UserLoginExecute();
    ASSERT_TRUE(platform.errors.isEmpty());
    ASSERT_TRUE(window->session().isSignedIn());
    // A new sign-in starts with an empty panel.
    EXPECT_EQ(panel()->property("caption").toString(), QString());
    EXPECT_EQ(panel()->property("html").toString(), QString());
    // Signing in has turned each ASCII comma full-width in both title and body; the markup is
    // kept.
    EXPECT_EQ(captions(), QStringList{"a，b|2026/12/13|<b>1，2</b>"});
    select(0);
    EXPECT_EQ(panel()->property("html").toString(), kIndent + "<b>1，2</b>");
    // The delete finds the repaired note because the list and the document now agree.
    trigger("NoteDel");
    EXPECT_TRUE(saved("Note").isEmpty());
}

TEST_F(NoteCommandsTest, LooksChangeOnlyTheNotePanel) {
    start();
    // Another themed panel that must keep its look.
    auto* other = new SmoothPanel(window.get());
    other->setObjectName(QStringLiteral("AdvSmoothPanel2"));
    EXPECT_TRUE(child<QAction>("StyleNoteSeven9")->isChecked());
    EXPECT_EQ(panel()->lookName(), QStringLiteral("Designed"));

    const auto commands = window->notes().lookCommands();
    QSet<QString> names;
    QSet<QRgb> captions;
    for (QAction* command : commands) {
        command->trigger();
        EXPECT_TRUE(command->isChecked());
        EXPECT_EQ(window->notes().noteLookName(), command->objectName());
        names.insert(panel()->lookName());
        // The caption colour is collected as well, to show that the looks differ in colour as well
        // as in name.
        captions.insert(panel()->look().captionBottom.rgb());
    }
    EXPECT_EQ(names.size(), 11);
    EXPECT_EQ(captions.size(), 11);
    // The last command in the list sets Whidbey.
    EXPECT_EQ(panel()->lookName(), QStringLiteral("Whidbey")); // Windows傳統
    EXPECT_EQ(other->lookName(), QStringLiteral("Designed"));

    // By stored name, as the view settings restore it; an unknown name is Windows傳統.
    window->notes().setNoteLookByName(QStringLiteral("StyleNoteObsidan5"));
    EXPECT_TRUE(child<QAction>("StyleNoteObsidan5")->isChecked());
    EXPECT_EQ(panel()->lookName(), QStringLiteral("Office2007Obsidian"));
    window->notes().setNoteLookByName(QStringLiteral("StyleNoteSomething"));
    // The unknown name checks StyleNoteTeminal10, whose look is Whidbey.
    EXPECT_TRUE(child<QAction>("StyleNoteTeminal10")->isChecked());
    EXPECT_EQ(window->notes().noteLookName(), QStringLiteral("StyleNoteTeminal10"));
    EXPECT_EQ(panel()->lookName(), QStringLiteral("Whidbey"));
    // An index out of range does not move the panel off Whidbey.
    window->notes().SetNoteStyle(42);
    EXPECT_EQ(panel()->lookName(), QStringLiteral("Whidbey"));
}

TEST_F(NoteCommandsTest, ThePanelFetchesNothingNamedInANote) {
    start();
    // The body names a local file and a local address; neither may be read.
    window->notes().ShowNote(QStringLiteral("t"),
                             QStringLiteral("<img src=\"file:///etc/hostname\">"
                                            "<link rel=stylesheet href=\"http://127.0.0.1:9/x\">"));
    // The view's own loadResource returns an empty variant for the file, so drawing the note
    // cannot pull it in.
    EXPECT_FALSE(panel()
                     ->textView()
                     ->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname"))
                     .isValid());
    // Links in a note do not navigate the view.
    EXPECT_FALSE(panel()->textView()->openLinks());
}

} // namespace
