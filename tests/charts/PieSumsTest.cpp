/*
 * Tests the sums behind the pie charts. SumByCategory totals the amounts per distinct text of one
 * column for entries whose day falls inside an inclusive range, keeping expense and income apart.
 * SumByPeriod totals per year, month or day label. MakeSlices turns keys into coloured slices and
 * drops the excluded labels. The Table helper builds a LedgerTable from generated user XML, sorted
 * by date, which fixes the order in which keys first appear.
 */
#include "charts/PieSums.h"
#include "ledger/DateText.h"
#include "ledger/LedgerTable.h"
#include "store/AppError.h"
#include "support/Documents.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <random>

namespace {

// The table of a ledger with these entries, sorted by date as the default sort does.
struct Table {
    pugi::xml_document doc;
    LedgerTable table;
    // A load failure is reported but the table is still filled, so a later test sees an empty
    // table rather than stopping.
    explicit Table(std::initializer_list<const char*> children) {
        const QByteArray xml = UserXml(children);
        EXPECT_TRUE(doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
        table.Fill(doc.document_element(), {}, LedgerTable::Date);
    }
};

// Day numbers from DateText are what the sum functions compare against the range ends.
int day(int y, int m, int d) {
    return DateText::FromYmd(y, m, d);
}

// "label=sum" per key, in key order.
QStringList pairs(const PieKeys& keys) {
    // labels and sums are parallel lists, and they are paired by index.
    QStringList out;
    for (qsizetype i = 0; i < keys.labels.size(); ++i)
        out.append(keys.labels[i] + u'=' + QString::number(keys.sums[i]));
    return out;
}

// Both range ends are inclusive, while 04/30 and 06/01 fall outside. Expenses give 餐飲 = 10 + 30 =
// 40, listed before 交通 because 05/01 comes first in date order. Income gives 薪資 = 500 and then 餐飲
// = 7.5.
TEST(PieSumsTest, CategoryCountsTheRangeWithBothEndsOnlyAndSplitsByKind) {
    const Table t(
        {DataXml("2010/04/30", "餐飲", "午餐", "1", "店"), DataXml("2010/05/01", "餐飲", "午餐", "10", "店"),
         DataXml("2010/05/31", "交通", "公車", "20", "站"), DataXml("2010/05/31", "餐飲", "晚餐", "30", ""),
         DataXml("2010/06/01", "餐飲", "午餐", "100", "店"),
         DataXml("2010/05/15", "薪資", "月薪", "500", "", "收入"),
         DataXml("2010/05/16", "餐飲", "退款", "7.5", "店", "收入")});
    const PieSums byItem =
        SumByCategory(t.table, LedgerTable::MainItem, LedgerTable::Amount, day(2010, 5, 1), day(2010, 5, 31));
    EXPECT_EQ(pairs(byItem.expense), QStringList({"餐飲=40", "交通=20"}));
    EXPECT_EQ(pairs(byItem.income), QStringList({"薪資=500", "餐飲=7.5"}));
    // An empty place makes no key, and its amount counts nowhere.
    const PieSums byPlace =
        SumByCategory(t.table, LedgerTable::Place, LedgerTable::Amount, day(2010, 5, 1), day(2010, 5, 31));
    EXPECT_EQ(pairs(byPlace.expense), QStringList({"店=10", "站=20"}));
    EXPECT_EQ(pairs(byPlace.income), QStringList({"店=7.5"}));
    // Only expenses in the range: the income chart has nothing.
    const PieSums june =
        SumByCategory(t.table, LedgerTable::MainItem, LedgerTable::Amount, day(2010, 6, 1), day(2010, 6, 30));
    EXPECT_TRUE(june.income.isEmpty());
    EXPECT_EQ(pairs(june.expense), QStringList({"餐飲=100"}));
    // A year with no entries leaves both sides empty, so isEmpty holds for the whole result.
    EXPECT_TRUE(SumByCategory(t.table, 1, 4, day(2011, 1, 1), day(2011, 12, 31)).isEmpty());
    // A range that runs backwards holds nothing.
    EXPECT_TRUE(SumByCategory(t.table, 1, 4, day(2010, 5, 31), day(2010, 5, 1)).isEmpty());
}

// Keys are compared exactly, so case matters: Food = 1 + 3 = 4 and food = 2, with Food first
// because it appears first.
TEST(PieSumsTest, KeysAreExactAndAnEmptyLedgerHasNone) {
    const Table t({DataXml("2010/05/01", "Food", "a", "1", ""), DataXml("2010/05/02", "food", "a", "2", ""),
                   DataXml("2010/05/03", "Food", "a", "3", "")});
    EXPECT_EQ(pairs(SumByCategory(t.table, 1, 4, day(2010, 1, 1), day(2010, 12, 31)).expense),
              QStringList({"Food=4", "food=2"}));
    const Table empty({});
    EXPECT_TRUE(SumByCategory(empty.table, 1, 4, day(2000, 1, 1), day(2030, 1, 1)).isEmpty());
    EXPECT_TRUE(SumByPeriod(empty.table, PeriodKind::Year, day(2000, 1, 1), day(2030, 1, 1)).isEmpty());
}

// "12x" cannot be read as a number, so the sum throws AppError instead of skipping the entry or
// counting it as zero.
TEST(PieSumsTest, AnAmountThatIsNoNumberStopsTheSums) {
    const Table t({DataXml("2010/05/01", "a", "b", "12x", "")});
    EXPECT_THROW(SumByCategory(t.table, 1, 4, day(2010, 1, 1), day(2010, 12, 31)), AppError);
    // Outside the range it is never read.
    EXPECT_NO_THROW(SumByCategory(t.table, 1, 4, day(2011, 1, 1), day(2011, 12, 31)));
}

// The 02/28 and 04/01 entries fall outside the range, so the March expenses total 10 + 20 + 30 =
// 60 and the income is 5. Day labels list each day that has entries, in table order.
TEST(PieSumsTest, PeriodsSumTheirEntriesInsideTheRange) {
    const Table t({DataXml("2010/02/28", "a", "b", "1", ""), DataXml("2010/03/01", "a", "b", "10", ""),
                   DataXml("2010/03/05", "a", "b", "20", ""),
                   DataXml("2010/03/05", "a", "b", "5", "", "收入"),
                   DataXml("2010/03/31", "a", "b", "30", ""), DataXml("2010/04/01", "a", "b", "100", "")});
    const int first = day(2010, 3, 1), last = day(2010, 3, 31);
    struct Case {
        PeriodKind kind;
        QStringList expense, income;
    } cases[] = {
        {PeriodKind::Year, {"2010年=60"}, {"2010年=5"}},
        {PeriodKind::Month, {"2010年03月=60"}, {"2010年03月=5"}},
        {PeriodKind::Day,
         {"2010年03月01日=10", "2010年03月05日=20", "2010年03月31日=30"},
         {"2010年03月05日=5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const PieSums sums = SumByPeriod(t.table, c.kind, first, last);
        EXPECT_EQ(pairs(sums.expense), c.expense);
        EXPECT_EQ(pairs(sums.income), c.income);
    }
    EXPECT_EQ(PeriodKindOf(0), PeriodKind::Year);
    EXPECT_EQ(PeriodKindOf(1), PeriodKind::Month);
    EXPECT_EQ(PeriodKindOf(7), PeriodKind::Day);
    // Years are zero-padded to four digits, so year 987 is written as 0987.
    EXPECT_EQ(PeriodLabel(day(987, 1, 2), PeriodKind::Day), QStringLiteral("0987年01月02日"));
}

// With the table sorted by main item, entry "a" (2011) comes before "z" (2010). The period labels
// follow the table's row order, not the calendar.
TEST(PieSumsTest, PeriodsFollowTheTableOrder) {
    pugi::xml_document doc;
    const QByteArray xml =
        UserXml({DataXml("2011/01/01", "a", "b", "5", ""), DataXml("2010/01/01", "z", "b", "1", "")});
    ASSERT_TRUE(doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
    LedgerTable byItem;
    byItem.Fill(doc.document_element(), {}, LedgerTable::MainItem);
    EXPECT_EQ(SumByPeriod(byItem, PeriodKind::Year, day(2000, 1, 1), day(2030, 1, 1)).expense.labels,
              QStringList({"2011年", "2010年"}));
}

// An excluded label is dropped wherever it stands in the exclusion list, and labels in that list
// that match no key have no effect. The slices that remain keep their order and values, and each
// colour channel lies between 30 and 225.
TEST(PieSumsTest, SlicesLeaveExcludedKeysOutWhereverTheyStandAndGetColours) {
    PieKeys keys;
    keys.labels = {"A", "B", "C"};
    keys.sums = {1, 2, 3};
    // The fixed seed makes every run draw the same colours.
    std::mt19937 random(42);
    for (const QStringList& excluded :
         {QStringList{"B"}, QStringList{"B", "x"}, QStringList{"x", "y", "B"}}) {
        const std::vector<PieSlice> slices = MakeSlices(keys, excluded, random);
        ASSERT_EQ(slices.size(), 2u);
        EXPECT_EQ(slices[0].label, QStringLiteral("A"));
        EXPECT_EQ(slices[1].label, QStringLiteral("C"));
        EXPECT_EQ(slices[1].value, 3);
        for (int shift : {0, 8, 16}) {
            const uint32_t part = (slices[1].rgb >> shift) & 0xFF;
            EXPECT_TRUE(part >= 30 && part <= 225) << part;
        }
    }
    // The same keys in the same order on another drawing; the colours come from the numbers.
    auto counting = [n = 0u]() mutable { return n++ * 196 + 7; };
    const std::vector<PieSlice> again = MakeSlices(keys, {}, counting);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].rgb, 0x252525u);
    EXPECT_EQ(again[2].label, QStringLiteral("C"));
}

} // namespace
