/*
 * Tests the report building blocks directly, without a window: FormatFourDecimals, the
 * BasicStatistics blocks and report, and TApriori's itemset and rule reports. Table turns E
 * records into pugixml Data nodes and fills a LedgerTable with an empty filter and a chosen sort
 * column, as the grid does. Golden loads an expected report and converts it to CR LF. AprioriText
 * runs the miner the way the page does, joining its lines with CR LF, or returns "(none)" when
 * Mine finds nothing.
 */
#include "ledger/LedgerTable.h"
#include "mining/BasicStatistics.h"
#include "mining/ReportNumber.h"
#include "mining/TApriori.h"
#include "store/AppError.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// One ledger entry in table terms.
struct E {
    // Date has no default, so every entry must name it; the other fields default to a 100 lunch
    // paid in cash.
    const char* date;
    const char* sub = "午餐";
    const char* amount = "100";
    const char* kind = "支出";
    const char* main = "餐飲";
    const char* place = "麵店";
    const char* account = "現金";
};

// The ledger table of these entries, sorted by `sortColumn` as the grid sorts it.
LedgerTable Table(std::initializer_list<E> entries, int sortColumn = LedgerTable::Date) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Account");
    for (const E& e : entries) {
        pugi::xml_node n = root.append_child("Data");
        // The brace order of E (date, sub, amount, kind, main, place, account) differs from the
        // attribute order used here, so this array does the mapping. The trailing attribute is
        // left empty.
        const char* values[] = {e.date, e.main, e.sub, e.amount, e.place, e.kind, e.account, ""};
        for (int f = 0; f < LedgerEntry::FieldCount; ++f)
            n.append_attribute(LedgerEntry::AttributeNames[f]) = values[f];
    }
    LedgerTable table;
    // The sort column sets the row order, and TApriori follows that order when listing frequent
    // items.
    table.Fill(root, LedgerFilter(), sortColumn);
    return table;
}

// A golden report: the file's lines with CR LF after each, as the report writes them.
QString Golden(const char* name) {
    QString text = QString::fromUtf8(ReadFixture(QStringLiteral("mining/") + QLatin1String(name)));
    EXPECT_FALSE(text.isEmpty()) << name;
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

QString AprioriText(const LedgerTable& table, int minSupport, int minConfidencePercent) {
    // The percent becomes a fraction, for example 70 gives 0.7f.
    TApriori miner(table, minSupport, static_cast<float>(minConfidencePercent) / 100.0f);
    if (!miner.Mine()) return QStringLiteral("(none)");
    return miner.ReportLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

TEST(ReportNumber, FourDecimalsRoundedToTheNearest) {
    // Halves round away from zero: 0.03125 gives 0.0313 and -0.03125 gives -0.0313. A negative
    // that rounds to zero prints without a sign, and a float argument is formatted like a double.
    const std::pair<double, const char*> cases[] = {
        {225, "225.0000"},    {-50, "-50.0000"},     {2.0 / 3, "0.6667"},       {0.00005, "0.0001"},
        {0.03125, "0.0313"},  {-0.03125, "-0.0313"}, {0.99995, "1.0000"},       {9.99995, "10.0000"},
        {-0.00001, "0.0000"}, {0, "0.0000"},         {1234567, "1234567.0000"}, {-183.33333f, "-183.3333"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(FormatFourDecimals(value), QString::fromLatin1(text));
    }
}

// ---- Basic statistics ----

TEST(BasicStatistics, ReportOfTheTwoYearExample) {
    const LedgerTable table = Table({
        {"2010/03/05", "獎金", "1000", "收入", "薪資", "公司", "銀行"},
        {"2010/03/05", "午餐", "300", "支出", "餐飲", "麵店", "現金"},
        {"2010/10/01", "晚餐", "200", "支出", "餐飲", "", "現金"},
        {"2011/01/02", "捷運", "50", "支出", "交通", "車站", "悠遊卡"},
    });
    EXPECT_EQ(BasicStatistics::Report(table), Golden("statistics_2010_2011.txt"));
}

TEST(BasicStatistics, GroupsSumsAndAverages) {
    // A main item whose income equals its expenses sums to 0 and counts among the incomes;
    // 2010/1 and 2010/10 are two months.
    const LedgerTable table = Table({
        {"2010/01/05", "午餐", "100", "收入", "餐飲"},
        {"2010/10/05", "午餐", "100", "支出", "餐飲"},
        {"2010/10/06", "捷運", "50", "支出", "交通"},
        {"2010/10/07", "獎金", "300", "收入", "薪資"},
    });
    QStringList blocks;
    // The third argument selects the grouping; 3, 1 and 7 give the main-item, month and
    // income/expense blocks. By main item the sums are 0, -50 and 300, so the item average is
    // 250/3 = 83.3333. The only negative group gives an expense average of -50, and the income
    // average is (0+300)/2 = 150. By month, 2010/10 sums to -100-50+300 = 150. With no negative
    // month the expense average is 0.0000.
    BasicStatistics::AddStatisticsBlock(blocks, table, 3);
    BasicStatistics::AddStatisticsBlock(blocks, table, 1);
    BasicStatistics::AddStatisticsBlock(blocks, table, 7);
    // Every block ends with a rule of 59 underscores and CR LF.
    const QString line(59, u'_');
    EXPECT_EQ(blocks, QStringList({
                          "依據： 主項目\r\n餐飲 總和：0\r\n交通 總和：-50\r\n薪資 總和：300\r\n"
                          "→項目平均： 83.3333\r\n→支出平均： -50.0000\r\n→收入平均： 150.0000\r\n" +
                              line + "\r\n",
                          "依據： 月份\r\n2010/1 總和：100\r\n2010/10 總和：150\r\n"
                          "→項目平均： 125.0000\r\n→支出平均： 0.0000\r\n→收入平均： 125.0000\r\n" +
                              line + "\r\n",
                          "依據： 收支\r\n收入 總和：400\r\n支出 總和：-150\r\n"
                          "→項目平均： 125.0000\r\n→支出平均： -150.0000\r\n→收入平均： 400.0000\r\n" +
                              line + "\r\n",
                      }));
}

TEST(BasicStatistics, EmptyLedgerEmptyColumnsAndBadAmounts) {
    EXPECT_EQ(BasicStatistics::Report(Table({})), QString());

    // No place at all: the place block is left out and nothing else changes.
    QStringList blocks;
    // The place column is empty in every row here.
    BasicStatistics::AddStatisticsBlock(blocks, Table({{"2010/01/05", "午餐", "100", "支出", "餐飲", ""}}),
                                        5);
    EXPECT_TRUE(blocks.isEmpty());

    // Amounts must be whole numbers within a signed 32-bit int: 2147483648 throws while
    // -2147483648 passes. An empty amount throws as well.
    for (const char* amount : {"12a", "", "2147483648", "1.5"}) {
        SCOPED_TRACE(amount);
        EXPECT_THROW(BasicStatistics::Report(Table({{"2010/01/05", "午餐", amount}})), AppError);
    }
    EXPECT_NO_THROW(BasicStatistics::Report(Table({{"2010/01/05", "午餐", "-2147483648"}})));
}

// ---- Association rules ----

// Four days {A, B}, {A, B, C}, {B, C}, {A, C}; A is booked twice on the first day.
LedgerTable FourDays() {
    return Table({{"2020/01/01", "A"},
                  {"2020/01/01", "B"},
                  {"2020/01/01", "A", "250"},
                  {"2020/01/02", "A"},
                  {"2020/01/02", "B"},
                  {"2020/01/02", "C"},
                  {"2020/01/03", "B"},
                  {"2020/01/03", "C"},
                  {"2020/01/04", "A"},
                  {"2020/01/04", "C"}});
}

// Each case builds its own table and compares the whole joined report with its golden file.
TEST(TApriori, GoldenReports) {
    struct Case {
        const char* golden;
        LedgerTable table;
        int minSupport, minConfidence;
    } cases[] = {
        {"apriori_four_days_c70.txt", FourDays(), 2, 70},
        {"apriori_four_days_c60.txt", FourDays(), 2, 60},
        // One frequent item: the empty levels and rules still have their headings.
        {"apriori_one_item.txt",
         Table({{"2020/01/01", "午餐"},
                {"2020/01/02", "午餐"},
                {"2020/01/03", "午餐"},
                {"2020/01/03", "晚餐"}}),
         3, 70},
        // A pair on 2 days is below the support of 3, yet gives its rules (2 of 3 days).
        {"apriori_pair_below_support.txt",
         Table({{"2020/01/01", "X"},
                {"2020/01/01", "Y"},
                {"2020/01/02", "X"},
                {"2020/01/02", "Y"},
                {"2020/01/03", "X"},
                {"2020/01/04", "Y"}}),
         3, 60},
        // Bx is frequent but in no frequent pair: the triples are made without it.
        {"apriori_four_levels.txt",
         Table({{"2020/01/01", "A"},
                {"2020/01/01", "B"},
                {"2020/01/01", "Bx"},
                {"2020/01/01", "C"},
                {"2020/01/01", "D"},
                {"2020/01/02", "A"},
                {"2020/01/02", "B"},
                {"2020/01/02", "C"},
                {"2020/01/02", "D"},
                {"2020/01/03", "Bx"}}),
         2, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        EXPECT_EQ(AprioriText(c.table, c.minSupport, c.minConfidence), Golden(c.golden));
    }
}

TEST(TApriori, NoFrequentItem) {
    EXPECT_EQ(AprioriText(Table({}), 1, 70), "(none)");
    // Support 4 finds nothing. That holds only if A's second booking on 2020/01/01 counts once, so
    // A is on 3 days rather than 4 entries.
    EXPECT_EQ(AprioriText(FourDays(), 4, 70), "(none)");
    TApriori miner(FourDays(), 4, 0.7f);
    EXPECT_FALSE(miner.Mine());
    // Even a failed run keeps the level-1 heading in the itemset report.
    EXPECT_EQ(miner.itemsetReport(), QStringList{"1-項目集："});
}

TEST(TApriori, ConfidenceEqualToTheMinimumPasses) {
    // 7 of 10 days at 70 %, 3 of 5 at 60 %: both rules shown, one fewer day and neither is.
    for (const auto& [days, together, percent] : {std::tuple{10, 7, 70}, std::tuple{5, 3, 60}}) {
        SCOPED_TRACE(percent);
        for (int fewer : {0, 1}) {
            pugi::xml_document doc;
            pugi::xml_node root = doc.append_child("Account");
            // P is booked every day and Q on the first together - fewer days. The confidence of P
            // → Q is Q's days over P's days: 7/10 = 0.7 and 3/5 = 0.6 meet their minimums, while
            // 6/10 and 2/5 do not.
            for (int d = 0; d < days; ++d)
                for (const char* sub : {"P", "Q"}) {
                    if (*sub == 'Q' && d >= together - fewer) continue;
                    pugi::xml_node n = root.append_child("Data");
                    // Starting at day 10 gives dates 2020/01/10 onwards, all with two-digit days.
                    const std::string date = "2020/01/" + std::to_string(10 + d);
                    const char* values[] = {date.c_str(), "餐飲", sub, "1", "", "支出", "現金", ""};
                    for (int f = 0; f < LedgerEntry::FieldCount; ++f)
                        n.append_attribute(LedgerEntry::AttributeNames[f]) = values[f];
                }
            LedgerTable table;
            table.Fill(root, LedgerFilter(), 0);
            TApriori miner(table, 1, static_cast<float>(percent) / 100.0f);
            ASSERT_TRUE(miner.Mine());
            // Only lines containing an arrow are rules; the count tells whether P → Q was
            // reported.
            const QStringList rules = miner.ruleReport().filter(QStringLiteral(" → "));
            EXPECT_EQ(rules.filter(QStringLiteral("P → Q")).size(), fewer ? 0 : 1)
                << rules.join(u'|').toStdString();
        }
    }
}

TEST(TApriori, SpacesAndThePlaceholderShowAsSpaces) {
    const LedgerTable table =
        Table({{"2020/01/01", "熱 咖啡"}, {"2020/01/01", "a12RFQQFb"}, {"2020/01/02", "熱 咖啡"}});
    TApriori miner(table, 1, 0.5f);
    ASSERT_TRUE(miner.Mine());
    const QStringList lines = miner.ReportLines();
    // Support 1 of 2 days gives 0.5000. The second entry's sub item is written with the
    // placeholder and prints with a space, as "a b".
    EXPECT_EQ(lines.mid(0, 3), QStringList({"1-項目集：", "[a b]\t支持個數：1，支持度：0.5000",
                                            "[熱 咖啡]\t支持個數：2，支持度：1.0000"}));
    EXPECT_TRUE(lines.contains("[a b,熱 咖啡] 支持個數：1，支持度：0.5000"))
        << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains("a b → 熱 咖啡 ：1.0000"));
    // While mining the space is held by the placeholder.
    EXPECT_EQ(miner.itemsetReport().value(2), "[熱12rfqqf咖啡]\t支持個數：2，支持度：1.0000");
}

TEST(TApriori, TheTableOrderDecidesTheOrderOfTheFrequentItems) {
    // By date A, B, C; by place (丙 < 乙 < 甲) B, A, C.
    const std::initializer_list<E> entries = {{"2020/01/01", "A", "1", "支出", "餐飲", "乙"},
                                              {"2020/01/02", "B", "1", "支出", "餐飲", "丙"},
                                              {"2020/01/03", "C", "1", "支出", "餐飲", "甲"}};
    // Each item is on 1 of 3 days, so each has support 0.3333 and all pass support 1; only the
    // table order differs between the two runs.
    const QString byDate = AprioriText(Table(entries, LedgerTable::Date), 1, 50);
    const QString byPlace = AprioriText(Table(entries, LedgerTable::Place), 1, 50);
    EXPECT_TRUE(
        byDate.contains("[A]\t支持個數：1，支持度：0.3333\r\n[B]\t支持個數：1，支持度：0.3333\r\n[C]"));
    EXPECT_TRUE(
        byPlace.contains("[B]\t支持個數：1，支持度：0.3333\r\n[A]\t支持個數：1，支持度：0.3333\r\n[C]"));
}

} // namespace
