/*
 * Exercises the place-card commands through the application fixture. CardPlaceAdd and
 * CardPlaceModi open the TForm8 dialog, whose LabeledEdit1 to LabeledEdit8 fill a card's values in
 * stored order. CardPlaceDel asks before removing the selected card. After each command the
 * CardList is rebuilt, and the card titles feed the place suggestions of the ledger entry dialog.
 * Further cases cover opening a card's web address, double-click editing, keys in that suggestion
 * popup and card looks set by command or by stored name.
 */
#include "ledger/TForm2.h"
#include "places/CardList.h"
#include "places/PlacesController.h"
#include "places/TForm8.h"
#include "support/AppFixture.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// Type, address, phone, score and hours are fixed; only title, tax id and web vary, pasted in
// unescaped.
QByteArray CardXml(const char* title, const char* taxId = "123", const char* web = "") {
    return QByteArray("<PlaceCard 標題=\"") + title +
           "\" 類型=\"小吃\" 地址=\"台北\" 電話=\"02\" 分數=\"80\" 網址=\"" + web +
           "\" 時間=\"9-5\" 統編=\"" + taxId + "\"/>";
}

struct PlaceCardCommandsTest : AppFixture {
    TForm8* dialog() const { return child<TForm8>("TForm8"); }
    CardList* cards() const { return child<CardList>("AdvCardList1"); }
    // Field n is LabeledEditn inside the dialog; n runs from 1 to 8.
    QLineEdit* field(int n) const {
        return child<QLineEdit>(QStringLiteral("LabeledEdit%1").arg(n).toLatin1().constData(), dialog());
    }
    void click(const char* button) const { child<QPushButton>(button, dialog())->click(); }
    // ClearAndSelect leaves only that card selected, as a click would.
    void select(int row) const {
        cards()->selectionModel()->select(cards()->model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect);
    }
    QStringList titles() const {
        QStringList out;
        for (int i = 0; i < cards()->count(); ++i)
            out.append(cards()->card(i)[PlaceCardRecord::Title]);
        return out;
    }
    // Item texts of the entry dialog's LabeledEdit2 combo box, which lists the card titles.
    QStringList suggestions() const {
        auto* place = child<QComboBox>("LabeledEdit2", window->entryDialog());
        QStringList out;
        for (int i = 0; i < place->count(); ++i)
            out.append(place->itemText(i));
        return out;
    }
    // Runs the dialog with `script` as the user.
    void onShow(std::function<void()> script) {
        // Starting at Rejected means only an accepting click changes the result that is handed
        // back.
        platform.onExec = [this, script](QDialog& d) {
            EXPECT_EQ(&d, dialog());
            d.setResult(QDialog::Rejected);
            script();
            return d.result();
        };
    }
};

TEST_F(PlaceCardCommandsTest, AddRequiresANameAndStoresFullWidthCommas) {
    signIn({CardXml("早餐店").constData()});
    // Suggestions are filled from the cards at sign-in.
    EXPECT_EQ(suggestions(), QStringList{"早餐店"});
    onShow([this] {
        EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("新增消費店家名片"));
        // A type with a comma but no title is refused, and the dialog keeps what was typed.
        field(2)->setText(QStringLiteral("麵,飯"));
        click("Button1");
        EXPECT_EQ(takeMessages(), QStringList{"消費店家標題是必填項目。"});
        EXPECT_EQ(dialog()->result(), QDialog::Rejected);
        EXPECT_EQ(field(2)->text(), QStringLiteral("麵,飯"));
        // The score takes digits only.
        QTest::keyClicks(field(5), QStringLiteral("9a-8"));
        EXPECT_EQ(field(5)->text(), QStringLiteral("98"));
        field(1)->setText(QStringLiteral("A,B"));
        field(6)->setText(QStringLiteral("www.example.com"));
        click("Button1");
        EXPECT_EQ(dialog()->result(), QDialog::Accepted);
        // Accepting empties all eight fields for the next opening.
        for (int n = 1; n <= 8; ++n)
            EXPECT_TRUE(field(n)->text().isEmpty()) << n;
    });
    trigger("CardPlaceAdd");
    // Commas in title and type are stored full-width at once; empty fields stay empty between the
    // bars.
    EXPECT_EQ(saved("PlaceCard").last(), QStringLiteral("A，B|麵，飯|||98|www.example.com||"));
    EXPECT_EQ(titles(), QStringList({"早餐店", "A，B"}));
    EXPECT_EQ(suggestions(), QStringList({"早餐店", "A，B"}));
    // The rebuilt list has no card selected.
    EXPECT_EQ(cards()->selectedRow(), -1);

    // 取消 empties the fields too; the list is rebuilt however the dialog closed.
    onShow([this] {
        field(1)->setText(QStringLiteral("X"));
        click("Button2");
        EXPECT_TRUE(field(1)->text().isEmpty());
    });
    trigger("CardPlaceAdd");
    // Closing with Button2 stores nothing, so the count stays at two.
    EXPECT_EQ(saved("PlaceCard").size(), 2);
}

// A name of nothing but characters a document cannot hold is no name.
TEST_F(PlaceCardCommandsTest, ANameOfUnstorableCharactersIsNoName) {
    signIn({});
    onShow([this] {
        // U+0001 cannot be held in an XML 1.0 document, so it is dropped and leaves the title
        // empty.
        field(1)->setText(QString(QChar(0x1)));
        click("Button1");
        EXPECT_EQ(takeMessages(), QStringList{"消費店家標題是必填項目。"});
        EXPECT_EQ(dialog()->result(), QDialog::Rejected);
    });
    trigger("CardPlaceAdd");
    EXPECT_TRUE(saved("PlaceCard").isEmpty());
}

TEST_F(PlaceCardCommandsTest, ModifyAndDeleteTakeTheFirstOfTwoEqualCards) {
    // Two cards are equal in every value, and a third has the same title but tax id 999. The
    // account element between them is not a card.
    signIn({CardXml("甲", "999").constData(), CardXml("甲").constData(), "<帳戶 名稱=\"現金\"/>",
            CardXml("甲").constData()});
    // Nothing selected: neither opens nor asks.
    int shown = 0;
    platform.onExec = [&](QDialog&) { return ++shown, 0; };
    trigger("CardPlaceModi");
    trigger("CardPlaceDel");
    // With no selection, neither command shows a dialog or asks.
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(platform.questions.isEmpty());

    // Row 2 is the later of the two equal cards.
    select(2);
    onShow([this] {
        EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("修改消費店家名片"));
        EXPECT_EQ(field(1)->text(), QStringLiteral("甲"));
        EXPECT_EQ(field(8)->text(), QStringLiteral("123"));
        field(1)->setText(QStringLiteral("乙"));
        click("Button1");
    });
    trigger("CardPlaceModi");
    // The first card equal to the selection, row 1, is the one changed; row 2 keeps 甲.
    EXPECT_EQ(saved("PlaceCard"), QStringList({"甲|小吃|台北|02|80||9-5|999", "乙|小吃|台北|02|80||9-5|123",
                                               "甲|小吃|台北|02|80||9-5|123"}));
    EXPECT_EQ(titles(), QStringList({"甲", "乙", "甲"}));

    // An unchanged card is rewritten as it was.
    select(0);
    const QStringList before = saved("PlaceCard");
    // Tax id 999 makes this card unique, so saving it unchanged rewrites the same values in place.
    onShow([this] { click("Button1"); });
    trigger("CardPlaceModi");
    EXPECT_EQ(saved("PlaceCard"), before);

    // No keeps the card; Yes removes the first equal one.
    select(2);
    // With no answer queued, the question comes back as No and all three cards stay.
    trigger("CardPlaceDel");
    // The question is recorded as caption|text.
    EXPECT_EQ(platform.questions, QStringList{"刪除？|刪除後將無法復原此資料，確定要將這筆資料刪除嗎？"});
    EXPECT_EQ(saved("PlaceCard").size(), 3);
    // Queues one Yes for the next question.
    platform.answers = {true};
    trigger("CardPlaceDel");
    EXPECT_EQ(saved("PlaceCard"),
              QStringList({"甲|小吃|台北|02|80||9-5|999", "乙|小吃|台北|02|80||9-5|123"}));
    // The suggestions are rebuilt without the removed card.
    EXPECT_EQ(suggestions(), QStringList({"甲", "乙"}));
}

TEST_F(PlaceCardCommandsTest, AnOldCardShowsEmptyHoursAndTaxId) {
    // A card stored without 時間 and 統編 attributes.
    signIn({"<PlaceCard 標題=\"舊店\" 類型=\"a\" 地址=\"b\" 電話=\"c\" 分數=\"1\" 網址=\"d\"/>"});
    ASSERT_EQ(cards()->count(), 1);
    const PlaceCardRecord::Values card = cards()->card(0);
    EXPECT_EQ(card[PlaceCardRecord::Web], QStringLiteral("d"));
    EXPECT_EQ(card[PlaceCardRecord::Hours], QString());
    EXPECT_EQ(card[PlaceCardRecord::TaxId], QString());
    // Still found again for a change.
    select(0);
    platform.answers = {true};
    // The card read with two empty values still matches its stored element, so it is removed.
    trigger("CardPlaceDel");
    EXPECT_TRUE(saved("PlaceCard").isEmpty());
}

TEST_F(PlaceCardCommandsTest, TheWebLineOpensTheAddressWithHttpAndADoubleClickOpensTheCard) {
    signIn({CardXml("甲", "1", "www.example.com/a?b=1").constData(), CardXml("乙").constData()});
    // Showing the window and switching to ribbon tab 1 lays out the card list, so the card
    // rectangles are real.
    window->show();
    child<QTabBar>("Ribbon")->setCurrentIndex(1);
    QApplication::processEvents();
    const QModelIndex first = cards()->model()->index(0, 0);
    // linkRect is the clickable web line of a card; it is empty when the card has no address.
    const QRect link = cards()->linkRect(first);
    ASSERT_FALSE(link.isEmpty());
    EXPECT_TRUE(cards()->linkRect(cards()->model()->index(1, 0)).isEmpty()); // no address, no link
    QTest::mouseClick(cards()->viewport(), Qt::LeftButton, {}, link.center());
    EXPECT_EQ(platform.opened, QList<QUrl>{QUrl("http://www.example.com/a?b=1")});
    EXPECT_EQ(cards()->selectedRow(), 0);
    // Elsewhere on the card: selects, opens nothing.
    QTest::mouseClick(cards()->viewport(), Qt::LeftButton, {},
                      cards()->cardRect(first).topLeft() + QPoint(20, 10));
    EXPECT_EQ(platform.opened.size(), 1);

    QStringList titles;
    // Records each dialog's title and ends it as rejected.
    platform.onExec = [&](QDialog& d) { return titles.append(d.windowTitle()), 0; };
    // A double click opens the modify dialog for the card under it.
    QTest::mouseDClick(cards()->viewport(), Qt::LeftButton, {}, cards()->cardRect(first).center());
    EXPECT_EQ(titles, QStringList{"修改消費店家名片"});
    // The cards use the session's font family with 12-point captions.
    EXPECT_EQ(cards()->fontFamily(), window->session().fontFamily());
    EXPECT_EQ(cards()->captionPointSize(), 12);
}

// The tip says the scheme need not be typed; one that was typed anyway is not doubled.
TEST_F(PlaceCardCommandsTest, AnAddressTypedWithItsSchemeOpensAsTyped) {
    signIn({});
    const struct {
        const char* stored;
        const char* opened;
    } cases[] = {{"www.example.com", "http://www.example.com"},
                 {"https://example.com/a", "https://example.com/a"},
                 {"http://example.com", "http://example.com"},
                 {"HTTPS://Example.com", "https://example.com"},
                 {"httpbin.org/get", "http://httpbin.org/get"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        platform.opened.clear();
        // Emitting the signal directly tests only how the address is opened, with no layout
        // needed.
        emit cards()->linkClicked(QString::fromUtf8(c.stored));
        EXPECT_EQ(platform.opened, QList<QUrl>{QUrl(QString::fromUtf8(c.opened))});
    }
}

TEST_F(PlaceCardCommandsTest, KeysInTheSuggestionListPickOrCloseOnlyTheList) {
    signIn({"<帳戶 名稱=\"現金\"/>", CardXml("甲").constData(), CardXml("乙").constData()});
    TForm2* entry = window->entryDialog();
    auto* place = child<QComboBox>("LabeledEdit2", entry);
    bool stayedOpen = false;
    platform.onExec = [&](QDialog& d) {
        d.setResult(QDialog::Rejected);
        // Showing the dialog lets the popup and focus behave as they do for a user.
        d.show();
        child<QLineEdit>("LabeledEdit1", entry)->setText(QStringLiteral("5"));
        place->setFocus();
        place->showPopup();
        QAbstractItemView* view = place->view();
        view->setCurrentIndex(view->model()->index(1, 0));
        // Return inside the popup picks the item without confirming the dialog.
        QTest::keyClick(view, Qt::Key_Return);
        EXPECT_EQ(place->currentText(), QStringLiteral("乙"));
        place->showPopup();
        QTest::keyClick(view, Qt::Key_Escape);
        EXPECT_FALSE(view->isVisible());
        // After both keys the dialog is still open and unaccepted, nothing is saved and the amount
        // is kept.
        stayedOpen = d.isVisible() && d.result() != QDialog::Accepted && saved().isEmpty() &&
                     child<QLineEdit>("LabeledEdit1", entry)->text() == QStringLiteral("5");
        // Enter outside the list still confirms.
        QTest::keyClick(place, Qt::Key_Return);
        return d.result();
    };
    trigger("NewAcc");
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(saved().size(), 1);
    EXPECT_TRUE(saved().first().contains(QStringLiteral("|乙|"))) << saved().first().toStdString();
}

TEST_F(PlaceCardCommandsTest, LooksByCommandAndByStoredName) {
    start();
    // Cardstyle2, whose look is clsOffice2007Luna, is checked before any command runs.
    EXPECT_TRUE(child<QAction>("Cardstyle2")->isChecked());
    EXPECT_EQ(cards()->lookName(), QStringLiteral("clsOffice2007Luna"));
    const char* names[] = {"clsOffice2003", "clsOffice2007Luna", "clsWindows7", "clsTerminal", "clsMacOS"};
    const auto commands = window->places().lookCommands();
    // The five commands map in order onto the names above.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        commands[i]->trigger();
        EXPECT_TRUE(commands[i]->isChecked());
        EXPECT_EQ(cards()->lookName(), QString::fromLatin1(names[i]));
        EXPECT_EQ(window->places().cardLookName(), QString::fromLatin1(names[i]));
        // The captions stay 12 points in every look.
        EXPECT_EQ(cards()->captionPointSize(), 12);
    }
    window->places().setCardLookByName(QStringLiteral("clsWindows7"));
    EXPECT_TRUE(child<QAction>("Cardstyle3")->isChecked());
    EXPECT_EQ(cards()->lookName(), QStringLiteral("clsWindows7"));
    // An unknown name falls back to Cardstyle4, whose look is clsTerminal.
    window->places().setCardLookByName(QStringLiteral("unknown"));
    EXPECT_TRUE(child<QAction>("Cardstyle4")->isChecked());
    EXPECT_EQ(cards()->lookName(), QStringLiteral("clsTerminal"));
    // Index 9 is past the five looks and gives clsOffice2003.
    window->places().SetCardStyle(9);
    EXPECT_EQ(cards()->lookName(), QStringLiteral("clsOffice2003"));
}

} // namespace
