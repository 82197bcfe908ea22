/*
 * Tests the chart commands through the AppFixture window. It covers category and period pie charts
 * over the range set in DateTimePicker1 and 2, and the charts' reset for the next user. It also
 * covers a backward range, empty data and a bad amount, the four sliders that set the chart view,
 * and saving a chart as BMP or JPEG. Chart1 shows income and Chart2 shows expenses. The helpers
 * read their title, labels, values and colours through Qt properties, set the range, and count the
 * ledger table rows.
 */
#include "charts/ChartsController.h"
#include "charts/PieChart.h"
#include "ledger/LedgerController.h"
#include "support/AppFixture.h"

#include <QDateEdit>
#include <QImage>
#include <QImageReader>
#include <QSlider>
#include <QTableView>
#include <QToolButton>

namespace {

struct ChartCommandsTest : AppFixture {
    // Any n other than 1 gives Chart2.
    QWidget* chart(int n) const { return child<QWidget>(n == 1 ? "Chart1" : "Chart2"); }
    QString title(int n) const { return chart(n)->property("title").toString(); }
    // "label=value" per slice.
    QStringList slices(int n) const {
        const QStringList labels = chart(n)->property("labels").toStringList();
        const auto values = chart(n)->property("values").value<QList<double>>();
        QStringList out;
        for (qsizetype i = 0; i < labels.size(); ++i)
            out.append(labels[i] + u'=' + QString::number(values.value(i)));
        return out;
    }
    void range(QDate from, QDate to) const {
        child<QDateEdit>("DateTimePicker1")->setDate(from);
        child<QDateEdit>("DateTimePicker2")->setDate(to);
    }
    // Entries around May 2010, of every kind of key.
    void signInToLedger() {
        // Only the May entries fall in the main range: expenses of 10 and 20 under 現金, and income
        // of 500 under 銀行. The 1 on 04/30 and the 100 on 06/01 lie just outside.
        signIn({"<帳戶 名稱=\"現金\"/>", DataXml("2010/04/30", "餐飲", "午餐", "1", "店"),
                DataXml("2010/05/01", "餐飲", "午餐", "10", "店"),
                DataXml("2010/05/31", "交通", "公車", "20", ""),
                DataXml("2010/06/01", "餐飲", "晚餐", "100", "店"),
                DataXml("2010/05/15", "薪資", "月薪", "500", "", "收入", "銀行")});
    }
    int tableRows() const { return child<QTableView>("StringGrid1")->model()->rowCount(); }
};

TEST_F(ChartCommandsTest, CategoryCommandsDrawTheRangeWithTheirTitles) {
    signInToLedger();
    // Before any command, the first chart has the plain title.
    EXPECT_EQ(title(1), QStringLiteral("圓餅圖"));
    range(QDate(2010, 5, 1), QDate(2010, 5, 31));
    const struct {
        const char* command;
        const char* basis;
        QStringList income, expense;
    } cases[] = {
        {"StatisticsByItem", "主項目", {"薪資=500"}, {"餐飲=10", "交通=20"}},
        {"StatisticsBySubItem", "次項目", {"月薪=500"}, {"午餐=10", "公車=20"}},
        {"StatisticsByPlace", "消費地點", {}, {"店=10"}},
        {"StatisticsByAccMoney", "帳戶", {"銀行=500"}, {"現金=30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        trigger(c.command);
        EXPECT_EQ(title(1), QStringLiteral("收入圓餅圖 - 依據") + QString::fromUtf8(c.basis));
        EXPECT_EQ(title(2), QStringLiteral("支出圓餅圖 - 依據") + QString::fromUtf8(c.basis));
        EXPECT_EQ(slices(1), c.income);
        EXPECT_EQ(slices(2), c.expense);
        const auto colours = chart(2)->property("colors").value<QList<QColor>>();
        // One colour per expense slice.
        EXPECT_EQ(colours.size(), c.expense.size());
    }
    EXPECT_EQ(takeMessages(), QStringList());
    EXPECT_EQ(platform.errors, QStringList());
    // The same data again: the same slices in the same order.
    trigger("StatisticsByItem");
    EXPECT_EQ(slices(2), QStringList({"餐飲=10", "交通=20"}));
    // Only expenses in the range: the income chart is emptied.
    range(QDate(2010, 6, 1), QDate(2010, 6, 30));
    trigger("StatisticsByItem");
    EXPECT_TRUE(slices(1).isEmpty());
    EXPECT_EQ(slices(2), QStringList({"餐飲=100"}));
}

// The next user signed in sees no chart of the user before.
TEST_F(ChartCommandsTest, TheNextUserSeesNoChartOfTheUserBefore) {
    signInToLedger();
    range(QDate(2010, 5, 1), QDate(2010, 5, 31));
    trigger("StatisticsByItem");
    ASSERT_FALSE(slices(2).isEmpty());
    trigger("UserExit");
    // 小華's document is written before the combo box names it, so the sign-in finds it.
    dir.write("User/小華.xml", UserXml());
    child<QComboBox>("ComboBox1")->setEditText(QStringLiteral("小華"));
    trigger("UserLogin");
    for (int n : {1, 2}) {
        // Both charts are back to the plain title with no slices.
        EXPECT_EQ(title(n), QStringLiteral("圓餅圖"));
        EXPECT_TRUE(slices(n).isEmpty());
    }
    EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(ChartCommandsTest, PeriodCommandsDrawTheRangeWithTheirTitles) {
    signInToLedger();
    range(QDate(2010, 5, 1), QDate(2010, 5, 31));
    const struct {
        const char* command;
        const char* basis;
        QStringList expense;
    } cases[] = {
        {"StatisticsByDate", "年份", {"2010年=30"}},
        {"StatisticsByYear", "年份", {"2010年=30"}},
        {"StatisticsByMonth", "月份", {"2010年05月=30"}},
        {"StatisticsByDay", "日期", {"2010年05月01日=10", "2010年05月31日=20"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        trigger(c.command);
        EXPECT_EQ(title(1), QStringLiteral("收入圓餅圖 - 依據") + QString::fromUtf8(c.basis));
        EXPECT_EQ(title(2), QStringLiteral("支出圓餅圖 - 依據") + QString::fromUtf8(c.basis));
        EXPECT_EQ(slices(2), c.expense);
        // Every period puts the single income entry, the 500 of 05/15, in one slice.
        EXPECT_EQ(slices(1).size(), 1);
    }
}

TEST_F(ChartCommandsTest, ABackwardRangeOrNoDataKeepsTheChartsButNotTheTitles) {
    signInToLedger();
    range(QDate(2010, 5, 1), QDate(2010, 5, 31));
    trigger("StatisticsByItem");
    const QStringList drawn = slices(2);
    // An entry written by someone else meanwhile: the category charts reload the table before
    // they test the range, the period charts after.
    dir.write("User/小明.xml", UserXml({DataXml("2010/05/01", "餐飲", "午餐", "10", "店"),
                                        DataXml("2010/05/02", "餐飲", "午餐", "10", "店")}));
    range(QDate(2010, 6, 1), QDate(2010, 5, 31));
    trigger("StatisticsByMonth");
    EXPECT_EQ(takeMessages(), QStringList({"日期設定有誤，請重新設定。"}));
    EXPECT_EQ(title(1), QStringLiteral("收入圓餅圖 - 依據月份"));
    // The period command stopped at the range check before reloading, so the table still shows the
    // five entries from sign-in.
    EXPECT_EQ(tableRows(), 5);
    trigger("StatisticsBySubItem");
    EXPECT_EQ(takeMessages(), QStringList({"日期設定有誤，請重新設定。"}));
    EXPECT_EQ(title(2), QStringLiteral("支出圓餅圖 - 依據次項目"));
    // The category command reloaded first, so the table holds the two entries now in the file,
    // though the range check then stopped it.
    EXPECT_EQ(tableRows(), 2);
    // Neither failed command redrew the charts; only the titles changed.
    EXPECT_EQ(slices(2), drawn);

    range(QDate(2011, 1, 1), QDate(2011, 1, 1));
    for (const char* command : {"StatisticsByPlace", "StatisticsByDay"}) {
        trigger(command);
        // A range with no entries is reported by both kinds of command, and the earlier slices
        // stay.
        EXPECT_EQ(takeMessages(), QStringList({"無資料可以顯示。"}));
        EXPECT_EQ(slices(2), drawn);
    }
    // The title follows the last command tried, here StatisticsByDay.
    EXPECT_EQ(title(1), QStringLiteral("收入圓餅圖 - 依據日期"));
    EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(ChartCommandsTest, AnAmountThatIsNoNumberIsAnErrorAndChangesNoChart) {
    signIn({DataXml("2010/05/01", "a", "b", "12x", "")});
    range(QDate(2010, 1, 1), QDate(2010, 12, 31));
    trigger("StatisticsByItem");
    // The "12x" amount gives exactly one error, and the expense chart stays empty.
    EXPECT_EQ(platform.errors.size(), 1);
    EXPECT_TRUE(slices(2).isEmpty());
}

TEST_F(ChartCommandsTest, SlidersStartAtTheirValuesAndTiltTheIncomeChartAtOnce) {
    signIn({});
    // These match the defaults stored in Config.
    const int starts[] = {69, -14, 300, 100};
    for (int i = 0; i < 4; ++i) {
        auto* slider =
            child<QSlider>(QStringLiteral("AdvTrackBarDropDown%1").arg(i + 1).toLatin1().constData());
        EXPECT_EQ(slider->value(), starts[i]);
    }
    auto* income = child<PieChart>("Chart1");
    auto* expense = child<PieChart>("Chart2");
    // grab paints each chart. The expense chart takes a new view only when it is painted again,
    // while the income chart takes it at once.
    income->grab();
    expense->grab();
    EXPECT_EQ(expense->view().elevation, 300);
    child<QSlider>("AdvTrackBarDropDown3")->setValue(280);
    EXPECT_EQ(window->charts().chartView().elevation, 280);
    EXPECT_EQ(income->view().elevation, 280);
    EXPECT_EQ(expense->view().elevation, 300);
    expense->grab();
    EXPECT_EQ(expense->view().elevation, 280);
    // The horizontal offset still follows slider 1 at 69.
    EXPECT_EQ(expense->view().horizontalOffset, 69);
    // The drop-down shows the value and opens the slider.
    auto* drop = child<QToolButton>("AdvTrackBarDropDown3Button");
    EXPECT_EQ(drop->text(), QStringLiteral("280 ▾"));
    drop->click();
    EXPECT_TRUE(child<QSlider>("AdvTrackBarDropDown3")->isVisible());
    child<QSlider>("AdvTrackBarDropDown3")->window()->hide();
    // A view command applies its slider's value as it stands.
    {
        // The blocker keeps the change from reaching the charts, so zoom stays at 100 until
        // ChartStyleZoom reads the slider.
        const QSignalBlocker quiet(child<QSlider>("AdvTrackBarDropDown4"));
        child<QSlider>("AdvTrackBarDropDown4")->setValue(40);
    }
    EXPECT_EQ(income->view().zoom, 100);
    trigger("ChartStyleZoom");
    EXPECT_EQ(income->view().zoom, 40);
    // setChartView takes the horizontal offset, vertical offset, elevation and zoom in that order,
    // and moves the sliders to match.
    window->charts().setChartView({-3, 6, 333, 150});
    EXPECT_EQ(child<QSlider>("AdvTrackBarDropDown4")->value(), 150);
    EXPECT_EQ(window->charts().chartView().verticalOffset, 6);
}

TEST_F(ChartCommandsTest, PicturesAreWrittenAsBmpAndJpegWithTheExtensionAppended) {
    signInToLedger();
    const struct {
        const char* command;
        const char* chosen;
        const char* file;
        const char* filter;
        const char* format;
        int chart;
    } cases[] = {
        {"ChartBMP", "in", "in.bmp", "Bitmaps (*.bmp)|*.bmp", "bmp", 1},
        {"ChartJPEG", "in.jpg", "in.jpg.jpg", "JPEG Image File (*.jpg)|*.jpg", "jpeg", 1},
        {"Chart2SaveBMP", "out.bmp", "out.bmp.bmp", "Bitmaps (*.bmp)|*.bmp", "bmp", 2},
        {"Chart2SaveJPG", "out", "out.jpg", "JPEG Image File (*.jpg)|*.jpg", "jpeg", 2},
    };
    // Never drawn, then drawn.
    for (bool drawn : {false, true}) {
        if (drawn) trigger("StatisticsByItem");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.command);
            platform.savePaths.push_back(dir.file(QString::fromUtf8(c.chosen)));
            trigger(c.command);
            // Each request is the starting folder and the filter joined by '|'. It is cleared so
            // the next case reads its own request.
            EXPECT_EQ(platform.saveRequests.value(0), dir.path() + u'|' + QString::fromUtf8(c.filter));
            platform.saveRequests.clear();
            ASSERT_TRUE(platform.errors.isEmpty()) << platform.errors.first().toStdString();
            QImageReader reader(dir.file(QString::fromUtf8(c.file)));
            EXPECT_EQ(reader.format(), QByteArray(c.format));
            const QImage image = reader.read();
            // The picture has the chart widget's size, whether or not the chart was drawn.
            EXPECT_EQ(image.size(), chart(c.chart)->size());
            // The title's blue is in the top left.
            bool titleShown = false;
            // A strongly blue pixel in this 55 by 20 patch near the top left shows that the title
            // was painted into the picture.
            for (int x = 5; x < 60 && !titleShown; ++x)
                for (int y = 5; y < 25 && !titleShown; ++y) {
                    const QColor p = image.pixelColor(x, y);
                    titleShown = p.blue() > 200 && p.red() < 80;
                }
            EXPECT_TRUE(titleShown);
        }
    }
    // Cancel writes nothing; the save dialog opens in the program's folder.
    dir.remove("in.bmp");
    // No path is queued any more, which the fake dialog treats as Cancel.
    trigger("ChartBMP");
    EXPECT_FALSE(dir.exists("in.bmp"));
    // A folder that cannot be written is an error; nothing is left behind.
    platform.savePaths.push_back(dir.file("missing/x"));
    trigger("ChartJPEG");
    // The missing folder gives exactly one error.
    EXPECT_EQ(platform.errors.size(), 1);
}

} // namespace
