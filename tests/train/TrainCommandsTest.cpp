/*
 * Drives the train page and its query dialog TForm4 through AppFixture: each test signs in with
 * chosen user-document children, runs commands by name with trigger, and scripts the modal dialog
 * through platform.onExec, which gets the dialog and returns its result. A small station table and
 * the service address are written before sign-in so the page loads them. Outcomes are checked in
 * the page's query list, in the TrainData elements of the user's file on disk and in the address
 * sent to the browser pane, beside the messages, questions and errors the platform records.
 */
#include "support/AppFixture.h"
#include "support/FileSizeLimit.h"
#include "train/TForm4.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QUrl>

namespace {

// A small station table: 八堵 is a junction listed again at the head of 平溪線.
const QByteArray kStations = "台北地區\r\n福隆\r\n7290\r\n八堵\r\n0920\r\n臺北\r\n1000\r\n"
                             "平溪線\r\n八堵\r\n0921\r\n菁桐\r\n0935\r\n"
                             "新竹地區\r\n北湖\r\n1150\r\n新竹\r\n1210\r\n";
// Matches the address written to Config.ini, without its closing slash, so expected addresses can
// be built from it.
const QString kService = QStringLiteral("http://127.0.0.1:8080");
// A single delete and a delete of all entries both ask this same question.
const QString kDelete = QStringLiteral("刪除？|刪除後將無法復原此資料，確定要將這筆資料刪除嗎？");

// Region and station numbers as the dialog lists them.
enum Region { Taipei = 0, Hsinchu = 2, Pingxi = 15 };

QString Address(const char* query) {
    return kService + QStringLiteral("/twrail/search_result.aspx") + QString::fromUtf8(query);
}

struct TrainCommandsTest : AppFixture {
    // Written before any test signs in, so the page and dialog read these files; a test may still
    // remove Train.txt before signIn.
    TrainCommandsTest() {
        dir.write("Config/Train.txt", kStations);
        dir.write("Config/Config.ini", "[網路設定]\r\n火車查詢網址=http://127.0.0.1:8080/\r\n");
    }

    QWidget* page() const { return child<QWidget>("TrainPage"); }
    QListWidget* queries() const { return child<QListWidget>("ListBox4", page()); }
    TForm4* dialog() const { return child<TForm4>("TForm4"); }
    template <class T> T* field(const char* name) const { return child<T>(name, dialog()); }
    // The address the browser pane was sent to, percent-decoded (Qt writes "|" as %7C).
    QString browserUrl() const {
        auto* browser = child<QWidget>("WebBrowser1", page());
        // Empty while no browser pane exists; decoding lets expected addresses keep a literal |.
        return browser ? QUrl::fromPercentEncoding(browser->property("url").toUrl().toEncoded()) : QString();
    }
    void showTrainPage() const { window->findChild<QTabBar*>(QStringLiteral("Ribbon"))->setCurrentIndex(3); }

    static void press(QListWidget* list, int row) {
        // A negative row presses at x 5, three pixels above the viewport's bottom, to hit empty
        // space below the items. Real mouse events are used because the dialog follows mouse
        // presses only, not current-row changes.
        const QPoint at = row < 0 ? QPoint(5, list->viewport()->height() - 3)
                                  : list->visualItemRect(list->item(row)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList stations() const {
        QStringList out;
        auto* list = field<QListWidget>("ListBox2");
        for (int i = 0; i < list->count(); ++i)
            out.append(list->item(i)->text());
        return out;
    }
    // Presses the region, selects the station and moves it with the arrow button.
    void pick(int region, int station, const char* arrow) const {
        // Region first: the station list is refilled from the pressed region, and the station row
        // indexes that refilled list.
        press(field<QListWidget>("ListBox1"), region);
        press(field<QListWidget>("ListBox2"), station);
        field<QPushButton>(arrow)->click();
    }
    struct Query {
        int startRegion, startStation, arrivalRegion, arrivalStation;
        QDate date = QDate(2010, 4, 8);
        // Aggregate order matters: {Taipei, 2, Hsinchu, 1, date, 8, 24, 0} picks from-combo index
        // 8 and to-combo index 24, which come out as STime=0800|2359, and class radio 0.
        int from = 0, to = 24, trainClass = -1; // -1: as the dialog has it
        bool confirm = true;
    };
    // Scripts the next query dialog: picks, then 確定 or 取消.
    void script(const Query& q) {
        // q is captured by value because script returns before the dialog runs; the lambda fires
        // when the next command execs a dialog.
        platform.onExec = [this, q](QDialog& d) {
            d.show();
            pick(q.startRegion, q.startStation, "Button1");
            pick(q.arrivalRegion, q.arrivalStation, "Button2");
            field<QCalendarWidget>("MonthCalendar1")->setSelectedDate(q.date);
            field<QComboBox>("ComboBox1")->setCurrentIndex(q.from);
            field<QComboBox>("ComboBox2")->setCurrentIndex(q.to);
            // A negative class leaves the radio group as the dialog has it, so an earlier choice
            // can carry over.
            if (q.trainClass >= 0)
                field<QGroupBox>("RadioGroup1")
                    ->findChildren<QRadioButton*>()
                    .at(q.trainClass)
                    ->setChecked(true);
            field<QPushButton>(q.confirm ? "Button3" : "Button4")->click();
            // Button3 confirms and Button4 cancels; a confirm that fails the dialog's checks
            // leaves it open, so the result is read after the click.
            return d.result();
        };
    }
    void add(const Query& q) {
        script(q);
        trigger("SearchTrainAdd");
    }
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < queries()->count(); ++i)
            out.append(queries()->item(i)->text());
        return out;
    }
    QStringList savedEntries() const {
        pugi::xml_document doc;
        // Read from disk rather than the open document, so this shows what the command saved.
        const QByteArray bytes = dir.read("User/小明.xml");
        EXPECT_TRUE(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
        QStringList out;
        for (pugi::xml_node n : doc.document_element().children("TrainData"))
            out.append(QString::fromUtf8(n.text().get()));
        return out;
    }
    void signInAgain() {
        // Signs out and back in as the same user through the main window's name box, so the page
        // reloads from the file.
        trigger("UserExit");
        child<QComboBox>("ComboBox1")->setEditText(QStringLiteral("小明"));
        trigger("UserLogin");
    }
};

// Taipei row 2 is 臺北 with code 1000 and Hsinchu row 1 is 新竹 with 1210; the index parameters carry
// those rows and SEndCityCode the region number 2. The entry puts both names and a full-width
// comma before the address.
const QString kTaipeiHsinchu =
    QStringLiteral("臺北 到 新竹，") +
    Address(
        "?SBeginStation=1000&SBeginStationName=&SEndStation=1210&SEndStationName=&SClass=0&STime=0800|2359"
        "&SearchType=0&SBeginCityCode=0&SEndCityCode=2&BStationIndex=2&EStationIndex=1&SDateTime=");

TEST_F(TrainCommandsTest, AddedQueryIsStoredAndOpensForItsDateThenForThePageDate) {
    // One stored query, with & escaped in the XML, plus an unrelated element, so the new query
    // lands at row 1.
    signIn({"<TrainData>甲 到 乙，http://h/q?a=1&amp;SDateTime=</TrainData>", "<帳戶 名稱=\"現金\"/>"});
    showTrainPage();
    add({Taipei, 2, Hsinchu, 1, QDate(2010, 4, 8), 8, 24, 0});
    EXPECT_EQ(listed().last(), kTaipeiHsinchu);
    EXPECT_EQ(savedEntries(), listed());
    // The query date 2010-04-08 shows as Minguo year 2010 - 1911 = 99.
    EXPECT_EQ(field<QLineEdit>("Edit1")->text(), QStringLiteral("99/04/08"));
    EXPECT_EQ(browserUrl(),
              kTaipeiHsinchu.mid(kTaipeiHsinchu.indexOf(u'，') + 1) + QStringLiteral("99/04/08"));
    EXPECT_EQ(queries()->currentRow(), 1);

    // Pressing an entry later runs it for the page calendar's date, not the date it was added
    // with: 2011-12-31 gives 100/12/31.
    child<QCalendarWidget>("MonthCalendar1", page())->setSelectedDate(QDate(2011, 12, 31));
    press(queries(), 1);
    EXPECT_TRUE(browserUrl().endsWith(QStringLiteral("&EStationIndex=1&SDateTime=100/12/31")));
    press(queries(), 0);
    EXPECT_EQ(browserUrl(), QStringLiteral("http://h/q?a=1&SDateTime=100/12/31"));
    // Before the first Minguo year the calendar goes no further than its first day.
    child<QCalendarWidget>("MonthCalendar1", page())->setSelectedDate(QDate(1911, 12, 31));
    press(queries(), 0);
    // 1912 - 1911 = 1, written without leading zeros.
    EXPECT_EQ(browserUrl(), QStringLiteral("http://h/q?a=1&SDateTime=1/01/01"));
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(TrainCommandsTest, JunctionTakesItsLastCodeAndThePositionItWasPickedFrom) {
    signIn({});
    // 八堵 is picked from Taipei row 1, yet its code is 0921 from the later 平溪線 listing while
    // BStationIndex keeps row 1; SClass=2 is the radio the dialog starts with.
    add({Taipei, 1, Pingxi, 1});
    EXPECT_EQ(listed(), QStringList(QStringLiteral("八堵 到 菁桐，") +
                                    Address("?SBeginStation=0921&SBeginStationName=&SEndStation=0935"
                                            "&SEndStationName=&SClass=2&STime=0000|2359&SearchType=0"
                                            "&SBeginCityCode=0&SEndCityCode=15&BStationIndex=1"
                                            "&EStationIndex=1&SDateTime=")));
    // The train class chosen stays for the next query.
    add({Hsinchu, 1, Taipei, 0, QDate(2012, 1, 5), 0, 24, 1});
    // Sets no class, so it inherits class 1 from the query before; the browser shows this last
    // query at its default date.
    add({Hsinchu, 1, Taipei, 0});
    EXPECT_TRUE(listed().at(1).contains(QStringLiteral("&SClass=1&")));
    EXPECT_TRUE(listed().at(2).contains(QStringLiteral("&SClass=1&")));
    EXPECT_TRUE(browserUrl().endsWith(QStringLiteral("&SDateTime=99/04/08")));
}

TEST_F(TrainCommandsTest, RegionStationsFollowMousePressesOnlyAndTheDialogStartsAfresh) {
    signIn({});
    platform.onExec = [this](QDialog& d) {
        d.show();
        auto* regions = field<QListWidget>("ListBox1");
        EXPECT_EQ(regions->count(), 18);
        EXPECT_EQ(regions->item(17)->text(), QStringLiteral("集集線"));
        EXPECT_TRUE(stations().isEmpty());
        // Only a mouse press fills the stations; the arrow key below moves the current row without
        // refilling them.
        press(regions, Taipei);
        EXPECT_EQ(stations(), QStringList({"福隆", "八堵", "臺北"}));
        QTest::keyClick(regions, Qt::Key_Down);
        EXPECT_EQ(regions->currentRow(), 1);
        EXPECT_EQ(stations(), QStringList({"福隆", "八堵", "臺北"}));
        press(regions, 1); // 桃園地區 is not in the table
        EXPECT_TRUE(stations().isEmpty());
        field<QPushButton>("Button1")->click(); // nothing selected: nothing picked
        EXPECT_TRUE(field<QLineEdit>("LabeledEdit1")->text().isEmpty());
        pick(Taipei, 0, "Button1");
        EXPECT_EQ(field<QLineEdit>("LabeledEdit1")->text(), QStringLiteral("福隆"));
        EXPECT_TRUE(field<QLineEdit>("LabeledEdit1")->isReadOnly());
        return QDialog::Rejected;
    };
    trigger("SearchTrainAdd");
    // A second opening shows nothing of the first: no stations, no region, no picked name, and the
    // default date, times and class.
    platform.onExec = [this](QDialog&) {
        EXPECT_TRUE(stations().isEmpty());
        EXPECT_TRUE(field<QListWidget>("ListBox1")->selectedItems().isEmpty());
        EXPECT_TRUE(field<QLineEdit>("LabeledEdit1")->text().isEmpty());
        EXPECT_EQ(field<QCalendarWidget>("MonthCalendar1")->selectedDate(), QDate(2026, 12, 13));
        EXPECT_EQ(field<QComboBox>("ComboBox1")->currentText(), QStringLiteral("00:00"));
        EXPECT_EQ(field<QComboBox>("ComboBox2")->currentText(), QStringLiteral("23:59"));
        EXPECT_EQ(field<QComboBox>("ComboBox2")->count(), 25);
        EXPECT_TRUE(field<QGroupBox>("RadioGroup1")->findChildren<QRadioButton*>().at(2)->isChecked());
        return QDialog::Rejected;
    };
    trigger("SearchTrainAdd");
}

TEST_F(TrainCommandsTest, ConfirmNeedsTwoDifferentStationsAndCancelKeepsNothing) {
    signIn({});
    const QByteArray before = dir.read("User/小明.xml");
    // Each case leaves a different gap before Button3; the dialog must stay open and show exactly
    // one message.
    const struct {
        const char* name;
        std::function<void()> picks;
        const char* message;
    } cases[] = {
        {"nothing picked", [] {}, "請選擇起迄站點。"},
        {"no arrival", [this] { pick(Taipei, 0, "Button1"); }, "請選擇起迄站點。"},
        {"the same station",
         [this] {
             pick(Taipei, 1, "Button1");
             // Taipei row 1 and Pingxi row 0 are both 八堵, so this is the same station.
             pick(Pingxi, 0, "Button2");
         },
         "起迄站點不可相同。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // c is captured by reference, which holds because trigger runs the dialog before the loop
        // moves on; d.reject() ends the exec for the next case.
        platform.onExec = [&](QDialog& d) {
            d.show();
            c.picks();
            field<QPushButton>("Button3")->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(takeMessages(), QStringList(QString::fromUtf8(c.message)));
            d.reject();
            return d.result();
        };
        trigger("SearchTrainAdd");
    }
    // Valid picks but cancelled: no entry, no date in Edit1, the file byte for byte unchanged and
    // no browser created.
    add({Taipei, 2, Hsinchu, 1, QDate(2010, 4, 8), 0, 24, -1, false});
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(field<QLineEdit>("Edit1")->text().isEmpty());
    EXPECT_EQ(dir.read("User/小明.xml"), before);
    EXPECT_EQ(platform.browsersCreated, 0);
}

TEST_F(TrainCommandsTest, EqualEntriesAreKeptTwiceAndDeletedOneAtATime) {
    signIn({});
    add({Taipei, 2, Hsinchu, 1, QDate(2010, 4, 8), 8, 24, 0});
    add({Taipei, 2, Hsinchu, 1, QDate(2010, 4, 8), 8, 24, 0});
    EXPECT_EQ(listed(), QStringList({kTaipeiHsinchu, kTaipeiHsinchu}));
    EXPECT_EQ(savedEntries(), listed());

    // Deleting needs a selected row; with none the command asks nothing.
    queries()->clearSelection();
    trigger("SearchTrainDel"); // nothing selected
    EXPECT_TRUE(platform.questions.isEmpty());
    queries()->setCurrentRow(1);
    // With no queued answers the platform answers No, so both entries stay.
    trigger("SearchTrainDel"); // answered No
    EXPECT_EQ(platform.questions, QStringList(kDelete));
    EXPECT_EQ(savedEntries().size(), 2);
    platform.answers = {true};
    trigger("SearchTrainDel");
    // Only one of the two equal entries goes.
    EXPECT_EQ(listed(), QStringList(kTaipeiHsinchu));
    EXPECT_EQ(savedEntries(), listed());
}

TEST_F(TrainCommandsTest, DeleteAllAsksEmptiesAndStaysEmptyAfterSignIn) {
    // A Data element sits between the queries; clearing all must keep it in the file.
    signIn({"<TrainData>A 到 B，http://h/1&amp;SDateTime=</TrainData>",
            DataXml("2026/01/01", "a", "b", "1", ""),
            "<TrainData>C 到 D，http://h/2&amp;SDateTime=</TrainData>"});
    EXPECT_EQ(listed(), QStringList({"A 到 B，http://h/1&SDateTime=", "C 到 D，http://h/2&SDateTime="}));
    EXPECT_EQ(child<QCalendarWidget>("MonthCalendar1", page())->selectedDate(), QDate(2026, 12, 13));

    trigger("SearchTrainDelAll"); // answered No
    EXPECT_EQ(listed().size(), 2);
    platform.answers = {true};
    trigger("SearchTrainDelAll");
    EXPECT_EQ(platform.questions, QStringList({kDelete, kDelete}));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(savedEntries().isEmpty());
    EXPECT_EQ(saved("Data").size(), 1);
    // The list is already empty, so no question is asked and the count stays at 2.
    trigger("SearchTrainDelAll"); // empty: not asked
    EXPECT_EQ(platform.questions.size(), 2);

    // Moved away so the sign-in below shows the calendar is reset to 2026-12-13 rather than kept.
    child<QCalendarWidget>("MonthCalendar1", page())->setSelectedDate(QDate(2011, 12, 31));
    signInAgain();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(child<QCalendarWidget>("MonthCalendar1", page())->selectedDate(), QDate(2026, 12, 13));
    EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(TrainCommandsTest, PressWithNothingSelectedOpensNothing) {
    signIn({"<TrainData>A 到 B，http://h/1&amp;SDateTime=</TrainData>"});
    showTrainPage();
    const QString start = browserUrl();
    // Row -1 presses empty space, which must not run any query.
    press(queries(), -1);
    EXPECT_EQ(browserUrl(), start);
    press(queries(), 0);
    // The page's date year 2026 becomes 2026 - 1911 = 115.
    EXPECT_EQ(browserUrl(), QStringLiteral("http://h/1&SDateTime=115/12/13"));
}

TEST_F(TrainCommandsTest, AQueryThatCannotBeStoredIsNeitherListedNorOpened) {
    signIn({});
    script({Taipei, 2, Hsinchu, 1});
    // A 64-byte file limit makes writing the user's file fail; the command reports one error and
    // neither lists nor opens the query it could not store.
    WithFileSizeLimit(64, [&] { trigger("SearchTrainAdd"); });
    EXPECT_EQ(platform.errors.size(), 1);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(savedEntries().isEmpty());
    EXPECT_EQ(platform.browsersCreated, 0);
}

// The calendar's year editor: Enter there finishes the year, it does not confirm the dialog;
// Esc there drops the edit and keeps the dialog. The query is then for the day on show.
TEST_F(TrainCommandsTest, EnterAndEscInTheCalendarStayInTheCalendar) {
    signIn({});
    showTrainPage();
    platform.onExec = [this](QDialog& d) {
        d.show();
        pick(Taipei, 2, "Button1");
        pick(Hsinchu, 1, "Button2");
        auto* calendar = field<QCalendarWidget>("MonthCalendar1");
        auto* yearButton = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
        auto* yearEditor = calendar->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"));
        // Esc drops the typed year and leaves 2026; Return keeps 2010. Either way month and day
        // 12-13 stay selected and the dialog stays open.
        for (const auto& [key, year] : {std::pair{Qt::Key_Escape, 2026}, std::pair{Qt::Key_Return, 2010}}) {
            SCOPED_TRACE(key);
            QTest::mouseClick(yearButton, Qt::LeftButton);
            EXPECT_TRUE(yearEditor->isVisible());
            yearEditor->selectAll();
            QTest::keyClicks(yearEditor, QStringLiteral("2010"));
            QTest::keyClick(yearEditor, key);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(calendar->yearShown(), year);
            EXPECT_EQ(calendar->selectedDate(), QDate(year, 12, 13));
        }
        // The month buttons take the chosen day along too.
        QTest::mouseClick(calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")),
                          Qt::LeftButton);
        // The previous-month button moves 2010-12-13 to 2010-11-13, which runs as 99/11/13.
        EXPECT_EQ(calendar->selectedDate(), QDate(2010, 11, 13));
        field<QPushButton>("Button3")->click();
        return d.result();
    };
    trigger("SearchTrainAdd");
    EXPECT_EQ(listed().size(), 1);
    EXPECT_TRUE(browserUrl().endsWith(QStringLiteral("&SDateTime=99/11/13"))) << browserUrl().toStdString();

    // The page's calendar: the query runs for the day on show.
    auto* calendar = child<QCalendarWidget>("MonthCalendar1", page());
    calendar->setSelectedDate(QDate(2011, 1, 31));
    calendar->showNextMonth();
    // Next month from January 31 lands on February 28 of 2011, and that day is the one the query
    // runs for: 100/02/28.
    EXPECT_EQ(calendar->selectedDate(), QDate(2011, 2, 28));
    press(queries(), 0);
    EXPECT_TRUE(browserUrl().endsWith(QStringLiteral("&SDateTime=100/02/28"))) << browserUrl().toStdString();
    EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.value(0).toStdString();
}

TEST_F(TrainCommandsTest, MissingStationTableIsToldAndTheProgramGoesOn) {
    dir.remove("Config/Train.txt");
    signIn({});
    // Told once at sign-in; the dialog still opens with empty station lists and nothing counts as
    // an error.
    EXPECT_EQ(takeMessages(), QStringList(QStringLiteral("火車站點資料不存在。")));
    platform.onExec = [this](QDialog& d) {
        d.show();
        press(field<QListWidget>("ListBox1"), Taipei);
        EXPECT_TRUE(stations().isEmpty());
        return QDialog::Rejected;
    };
    trigger("SearchTrainAdd");
    EXPECT_TRUE(platform.errors.isEmpty());
}

} // namespace
