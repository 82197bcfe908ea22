/*
 * Checks the mining page's ribbon commands end to end on a signed-in window. BaseStat and
 * AprioriRun write their reports into the Memo1 box, which is compared with golden files. The two
 * spin boxes supply Apriori's minimum support and confidence percent, and DateMinSaveTXT writes
 * the box to a file chosen through the platform's save dialog. Prompts, messages, errors and save
 * paths are queued or collected on the fixture's platform. Other tests cover clearing the box when
 * the user changes and the text of the explanation panel.
 */
#include "ledger/LedgerController.h"
#include "mining/MiningPage.h"
#include "store/TextCodec.h"
#include "support/AppFixture.h"

#include <QAbstractItemModel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>

namespace {

struct MiningCommandsTest : AppFixture {
    QPlainTextEdit* memo() const { return child<QPlainTextEdit>("Memo1"); }
    QSpinBox* spin(const char* name) const { return child<QSpinBox>(name); }
    int tableRows() const { return window->ledger().grid().model()->rowCount(); }
    // A golden report as the box shows it.
    static QString Golden(const char* name) {
        // The box holds LF line ends, so the golden file is compared as read, without the CR LF
        // the report test adds.
        return QString::fromUtf8(ReadFixture(QStringLiteral("mining/") + QLatin1String(name)));
    }
    // This is the same four-entry ledger as the two-year example in the report test, so both
    // compare against statistics_2010_2011.txt.
    void signInWithTwoYears() {
        signIn({"<帳戶 名稱=\"現金\"/>",
                DataXml("2010/03/05", "薪資", "獎金", "1000", "公司", "收入", "銀行"),
                DataXml("2010/03/05", "餐飲", "午餐", "300", "麵店", "支出", "現金"),
                DataXml("2010/10/01", "餐飲", "晚餐", "200", "", "支出", "現金"),
                DataXml("2011/01/02", "交通", "捷運", "50", "車站", "支出", "悠遊卡")});
    }
};

TEST_F(MiningCommandsTest, BaseStatReportsTheWholeLedgerAfterASearch) {
    signInWithTwoYears();
    platform.prompts.push_back(QStringLiteral("車站"));
    trigger("SearchByPlace");
    // The search leaves only the 車站 entry in the grid.
    ASSERT_EQ(tableRows(), 1);

    // The report covers all four entries, not just the filtered row, and the grid shows every row
    // again afterwards.
    trigger("BaseStat");
    EXPECT_EQ(memo()->toPlainText(), Golden("statistics_2010_2011.txt"));
    EXPECT_EQ(tableRows(), 4);
    EXPECT_TRUE(platform.errors.isEmpty());
}

// The next user signed in sees no report of the user before.
TEST_F(MiningCommandsTest, TheNextUserSeesNoReportOfTheUserBefore) {
    signInWithTwoYears();
    trigger("BaseStat");
    ASSERT_FALSE(memo()->toPlainText().isEmpty());
    trigger("UserExit");
    // A second user's file is written before signing in so that UserLogin can find it.
    dir.write("User/小華.xml", UserXml());
    child<QComboBox>("ComboBox1")->setEditText(QStringLiteral("小華"));
    trigger("UserLogin");
    EXPECT_EQ(memo()->toPlainText(), QString());
    EXPECT_TRUE(platform.errors.isEmpty());
}

TEST_F(MiningCommandsTest, BaseStatStopsOnAnAmountThatIsNoNumberAndLeavesTheBoxEmpty) {
    signInWithTwoYears();
    memo()->setPlainText(QStringLiteral("舊的報告"));
    // Changed by another program since sign-in.
    dir.write("User/小明.xml",
              UserXml({"<帳戶 名稱=\"現金\"/>", DataXml("2010/03/05", "餐飲", "午餐", "12a", "麵店")}));
    trigger("BaseStat");
    EXPECT_EQ(platform.errors, QStringList{"「12a」不是有效的整數金額。"});
    // On that error the old text is removed rather than kept.
    EXPECT_EQ(memo()->toPlainText(), QString());
}

TEST_F(MiningCommandsTest, AprioriRunUsesTheSpinBoxesAndKeepsTheBoxWhenThereIsTooLittle) {
    // Nine entries over four days give the day sets {A,B}, {A,B,C}, {B,C} and {A,C}.
    signIn({"<帳戶 名稱=\"現金\"/>", DataXml("2020/01/01", "餐飲", "A", "1", ""),
            DataXml("2020/01/01", "餐飲", "B", "1", ""), DataXml("2020/01/02", "餐飲", "A", "1", ""),
            DataXml("2020/01/02", "餐飲", "B", "1", ""), DataXml("2020/01/02", "餐飲", "C", "1", ""),
            DataXml("2020/01/03", "餐飲", "B", "1", ""), DataXml("2020/01/03", "餐飲", "C", "1", ""),
            DataXml("2020/01/04", "餐飲", "A", "1", ""), DataXml("2020/01/04", "餐飲", "C", "1", "")});
    // The starting values are support 3 and confidence 70.
    EXPECT_EQ(spin("RibbonSpinEdit1")->value(), 3);
    EXPECT_EQ(spin("RibbonSpinEdit2")->value(), 70);
    spin("RibbonSpinEdit1")->setValue(2);
    spin("RibbonSpinEdit2")->setValue(60);
    trigger("AprioriRun");
    EXPECT_EQ(memo()->toPlainText(), Golden("apriori_four_days_c60.txt"));

    // Support 4 is too high: A, B and C each appear on only 3 days. The run reports too little
    // data and the previous report stays in the box.
    spin("RibbonSpinEdit1")->setValue(4);
    trigger("AprioriRun");
    EXPECT_EQ(takeMessages(), QStringList{"您的資料數不足以進行資料探勘。"});
    EXPECT_EQ(memo()->toPlainText(), Golden("apriori_four_days_c60.txt"));
}

TEST_F(MiningCommandsTest, TheResetCommandsPutTheSpinBoxesBack) {
    // An empty ledger; the spin-box ranges and resets do not depend on data.
    signIn({});
    for (const char* name : {"RibbonSpinEdit1", "RibbonSpinEdit2"}) {
        EXPECT_EQ(spin(name)->minimum(), 1);
        EXPECT_EQ(spin(name)->maximum(), 100);
        spin(name)->setValue(55);
    }
    // Each reset touches only its own box: support goes back to 3, and confidence stays at 55
    // until AprioriMinAlpha sets it to 70.
    trigger("AprioriMinSup");
    EXPECT_EQ(spin("RibbonSpinEdit1")->value(), 3);
    EXPECT_EQ(spin("RibbonSpinEdit2")->value(), 55);
    trigger("AprioriMinAlpha");
    EXPECT_EQ(spin("RibbonSpinEdit2")->value(), 70);

    // An empty ledger has nothing to mine.
    trigger("AprioriRun");
    EXPECT_EQ(takeMessages(), QStringList{"您的資料數不足以進行資料探勘。"});
}

TEST_F(MiningCommandsTest, DateMinSaveTXTWritesTheBoxLinesWithCrLfInTheLegacyCodePage) {
    signInWithTwoYears();
    trigger("BaseStat");
    const QString path = dir.file("報告");
    platform.savePaths.push_back(path);
    trigger("DateMinSaveTXT");
    EXPECT_EQ(platform.saveFilters, QStringList{"純文字文件|*.txt"});
    QByteArray big5;
    // The expected bytes are the golden report with each LF turned into CR LF, encoded with
    // encodeCp950. The ASSERT stops the test if that encoding fails.
    ASSERT_TRUE(
        TextCodec::encodeCp950(QString(Golden("statistics_2010_2011.txt")).replace("\n", "\r\n"), big5));
    EXPECT_EQ(dir.read("報告"), big5);

    // Whatever the user typed, each line with CR LF, over the old file; no extension added.
    // A line break typed with Shift+Enter is a line break too.
    memo()->setPlainText(QStringLiteral("自己寫的\n第二行"));
    memo()->moveCursor(QTextCursor::End);
    // QChar::LineSeparator is what Shift+Enter inserts. The saved file turns it into CR LF like
    // any other line break, and the last line gets one too.
    memo()->insertPlainText(QString(QChar::LineSeparator) + QStringLiteral("第三行"));
    platform.savePaths.push_back(path);
    trigger("DateMinSaveTXT");
    EXPECT_EQ(TextCodec::decode(dir.read("報告")), QStringLiteral("自己寫的\r\n第二行\r\n第三行\r\n"));

    // Cancel writes nothing; a folder that is not there is the file layer's error.
    trigger("DateMinSaveTXT");
    platform.savePaths.push_back(dir.file("沒有/報告.txt"));
    trigger("DateMinSaveTXT");
    // Only the missing folder raised an error; it is not created, and the box keeps the user's
    // text.
    EXPECT_EQ(platform.errors.size(), 1);
    EXPECT_FALSE(dir.exists("沒有"));
    EXPECT_TRUE(memo()->toPlainText().startsWith(QStringLiteral("自己寫的")));
}

TEST_F(MiningCommandsTest, TheExplanationPanel) {
    // start() without signing in is enough for the panel and its text.
    start();
    const QObject* panel = child<QObject>("AdvSmoothPanel2");
    EXPECT_EQ(panel->property("caption").toString(), QStringLiteral("資料探勘及基本統計說明"));
    const QStringList lines = MiningPage::ExplanationLines();
    ASSERT_EQ(lines.size(), 16);
    EXPECT_TRUE(lines[6].isEmpty());
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("基本統計篇："));
    EXPECT_EQ(lines[15].trimmed(), QStringLiteral("代表在帳目集中如果出現午餐，那麼有70%的機率出現飲料。"));
    const QString html = panel->property("html").toString();
    // Each line must appear HTML-escaped in the panel's html property.
    for (const QString& line : lines)
        EXPECT_TRUE(html.contains(line.toHtmlEscaped())) << line.toStdString();
    EXPECT_FALSE(memo()->isReadOnly());
}

} // namespace
