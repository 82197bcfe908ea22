/*
 * Drives the four table export commands through the application fixture and a fake platform. The
 * fake platform supplies queued save paths, prompt texts and yes/no answers, and records the
 * filters offered, the questions asked, the messages shown and the errors. The tests check file
 * contents after decoding, the code page, the extension added to the chosen name, the question
 * before replacing a file, and how failures are reported for each format.
 */
#include "store/TextCodec.h"
#include "support/AppFixture.h"
#include "support/ReadBack.h"

namespace {

// The title row in the column order of every export, ending with CRLF like each data row.
const QString kTitleLine = QStringLiteral("日期,主項目,次項目,消費地點,金額,收支,帳戶,備註\r\n");

struct ExportCommandsTest : AppFixture {
    // The entries are stored out of date order, and one memo holds a full-width comma and another
    // an escaped tag, so the tests can see sorting, quoting and HTML escaping.
    void signInWithEntries() {
        signIn({"<帳戶 名稱=\"現金\"/>",
                DataXml("2026/12/13", "餐飲", "午餐", "100", "麵店", "支出", "現金", "好吃，便宜"),
                DataXml("2026/12/12", "交通", "捷運", "99", "車站", "支出", "現金", "&lt;b&gt;"),
                DataXml("2026/12/14", "餐飲", "晚餐", "101", "麵店", "支出", "現金")});
    }
    // Saves through `command` under the name `chosen`.
    void save(const char* command, const QString& chosen) {
        // The path is queued before the command runs, so the command's save dialog receives it.
        platform.savePaths.push_back(dir.file(chosen));
        trigger(command);
    }
    QString text(const QString& name) const { return TextCodec::decode(dir.read(name)); }
};

// Only the rows the place search found are exported, in date order. The extension is added even
// though the typed name already ends in .csv, so only report.csv.csv is written. A full-width
// comma needs no quotes.
TEST_F(ExportCommandsTest, CsvOfASearchHoldsTheTitleAndTheRowsFound) {
    signInWithEntries();
    platform.prompts.push_back(QStringLiteral("麵店"));
    trigger("SearchByPlace");
    save("SGtoCSV", "report.csv");
    EXPECT_EQ(platform.saveFilters, QStringList{"逗號分隔檔案 (*.csv)|*.csv"});
    EXPECT_FALSE(dir.exists("report.csv"));
    EXPECT_EQ(text("report.csv.csv"), kTitleLine + "2026/12/13,餐飲,午餐,麵店,100,支出,現金,好吃，便宜\r\n"
                                                   "2026/12/14,餐飲,晚餐,麵店,101,支出,現金,\r\n");
    // Big5, as the program's other legacy files.
    QByteArray big5;
    ASSERT_TRUE(TextCodec::encodeCp950(text("report.csv.csv"), big5));
    EXPECT_EQ(dir.read("report.csv.csv"), big5);

    // Cancel writes nothing; an existing file is replaced once the user says so.
    trigger("SGtoCSV");
    // Refreshing the search brings back all three entries, so the replaced file holds the title
    // line and 3 rows, 4 line ends in all.
    trigger("SearchRefresh");
    platform.answers.push_back(true);
    save("SGtoCSV", "report.csv");
    EXPECT_EQ(text("report.csv.csv").count("\r\n"), 4);
    EXPECT_TRUE(platform.errors.isEmpty());
}

// An empty ledger still exports one row of 8 empty cells after the title.
TEST_F(ExportCommandsTest, AnEmptyLedgerExportsTheTitleAndOneEmptyRow) {
    signIn({"<帳戶 名稱=\"現金\"/>"});
    save("SGtoCSV", "空");
    EXPECT_EQ(text("空.csv"), kTitleLine + ",,,,,,,\r\n");
    save("SGtoDoc", "空");
    EXPECT_EQ(RtfTableText(dir.read("空.doc")),
              QList<QStringList>({kTitleLine.chopped(2).split(u','), QStringList(8, QString())}));
}

// The stored "&lt;b&gt;" is the text <b> once the XML is parsed. The HTML export must escape it
// again, while the other formats keep it as plain text.
TEST_F(ExportCommandsTest, HtmlXlsAndDocHoldTheTableInOrder) {
    signInWithEntries();
    const QList<QStringList> table = {
        kTitleLine.chopped(2).split(u','),
        {"2026/12/12", "交通", "捷運", "車站", "99", "支出", "現金", "<b>"},
        {"2026/12/13", "餐飲", "午餐", "麵店", "100", "支出", "現金", "好吃，便宜"},
        {"2026/12/14", "餐飲", "晚餐", "麵店", "101", "支出", "現金", ""}};

    save("SGtoHTML", "表");
    const QString html = text("表.html");
    EXPECT_TRUE(html.contains("<td>&lt;b&gt;</td>"));
    EXPECT_FALSE(html.contains("<b>"));

    save("SGtoXLS", "表");
    QString error;
    const QList<QList<QStringList>> sheets = ReadXlsWithXlrd(dir.file("表.xls"), error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0], table);

    save("SGtoDoc", "表");
    EXPECT_EQ(RtfTableText(dir.read("表.doc")), table);
    EXPECT_EQ(platform.saveFilters,
              QStringList({"HTML 檔案 (*.html)|*.html", "MicroSoft Excel檔案 (*.xls)|*.xls",
                           "MicroSoft Word檔案 (*.doc)|*.doc"}));
    EXPECT_TRUE(platform.messages.isEmpty());
}

// A path inside a folder that does not exist makes every format fail. The xls and doc exports show
// one fixed message each, CSV and HTML report the file layer's error, and the missing folder is
// not created.
TEST_F(ExportCommandsTest, FailuresOfTheOfficeFormatsShowOneMessage) {
    signInWithEntries();
    save("SGtoXLS", "沒有/表");
    save("SGtoDoc", "沒有/表");
    EXPECT_EQ(takeMessages(), QStringList({"此功能僅支援Office2003。", "此功能僅支援Office2003。"}));
    EXPECT_TRUE(platform.errors.isEmpty());

    // CSV and HTML show the file layer's error.
    save("SGtoCSV", "沒有/表");
    save("SGtoHTML", "沒有/表");
    EXPECT_EQ(platform.errors.size(), 2);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_FALSE(dir.exists("沒有"));
}

// The question is about report.csv.csv, the name with the extension added. Without a queued yes
// the older export stays, and the file named exactly as typed is never touched. The later HTML
// save asks nothing, so the count stays at 2.
TEST_F(ExportCommandsTest, AFileThatHoldsTheNameWrittenIsReplacedOnlyWhenTheUserSaysSo) {
    signInWithEntries();
    dir.write("report.csv", "typed name");
    dir.write("report.csv.csv", "older export");
    save("SGtoCSV", "report.csv");
    EXPECT_EQ(platform.questions.size(), 1);
    EXPECT_EQ(dir.read("report.csv.csv"), "older export");
    platform.answers.push_back(true);
    save("SGtoCSV", "report.csv");
    EXPECT_TRUE(text("report.csv.csv").startsWith(kTitleLine));
    EXPECT_EQ(dir.read("report.csv"), "typed name");
    // A new name asks nothing.
    save("SGtoHTML", "new");
    EXPECT_EQ(platform.questions.size(), 2);
    EXPECT_TRUE(dir.exists("new.html"));
}

} // namespace
