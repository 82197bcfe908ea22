/*
 * Tests the ledger's table model and its helpers on documents built in memory with pugixml, with
 * no window. Each Ledger holds one account element, the given Data entries and a trailing Note
 * that must never become a row. fill runs LedgerTable::Fill with a filter built from eight
 * positional arguments and a sort column. The tests cover how cells show stored values, the sort
 * and its tie order, the filters, and finding a row's entry with FindLedgerEntry. They also cover
 * DateText, UTF-16 text order, and InsertAppended, which must either leave a table exactly as a
 * refill would or refuse.
 */
#include "ledger/LedgerTable.h"
#include "ledger/DateText.h"
#include "store/AppError.h"

#include "support/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <random>

namespace {

using Args = std::array<QString, 8>;

// A Data element from its values in storage order; "-" leaves an attribute out.
struct E {
    // The only field without a default: every entry gets the date it is given.
    const char* date;
    const char* main = "餐飲";
    const char* sub = "午餐";
    const char* amount = "100";
    const char* place = "麵店";
    const char* kind = "支出";
    const char* account = "現金";
    const char* remark = "";
};

struct Ledger {
    pugi::xml_document doc;
    // Builds the root, one account, the entries in the order given, then a Note element.
    explicit Ledger(std::initializer_list<E> entries) {
        pugi::xml_node root = doc.append_child("Account");
        root.append_child("帳戶").append_attribute("名稱") = "現金";
        for (const E& e : entries) {
            pugi::xml_node n = root.append_child("Data");
            const char* values[] = {e.date, e.main, e.sub, e.amount, e.place, e.kind, e.account, e.remark};
            // AttributeNames is indexed in storage order, so f walks from date to remark.
            for (int f = 0; f < 8; ++f)
                if (std::string_view(values[f]) != "-")
                    n.append_attribute(LedgerEntry::AttributeNames[f]) = values[f];
        }
        root.append_child("Note").append_attribute("標題") = "不是帳目";
    }
    pugi::xml_node root() const { return doc.document_element(); }
};

QStringList column(const LedgerTable& t, int c) {
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out.append(t.cell(r, c));
    return out;
}

// Returns a table sorted by sortColumn; all-empty Args means no filter.
LedgerTable fill(const Ledger& l, const Args& args = {}, int sortColumn = 0) {
    LedgerTable t;
    t.Fill(l.root(), LedgerFilter::FromArguments(args), sortColumn);
    return t;
}

TEST(LedgerTable, CellsShowTheStoredValuesInColumnOrder) {
    const Ledger l({
        {"2010/4/1", "餐飲", "午餐", "120", "麵店，小吃", "支出", "現金", "和 同事 吃"},
        {"2011/01/02", "交通", "捷運", "-", "a 45JiEwQ3b", "支出", "-", "第一&#Xa;第二&#xA;"},
        {"2011/01/03", "\"引號", "tab\there", "7", "&#xA;", "收入", "銀行", "x"},
    });
    const LedgerTable t = fill(l);
    ASSERT_EQ(t.rowCount(), 3);
    // Dates show zero-padded, and the cells put the place before the amount, unlike storage order.
    // A missing amount or account shows empty. The remark's encoded line breaks, in either letter
    // case, show as full-width commas, while the same text in a place shows as is. A certain token
    // in a place is dropped from the cell.
    const QStringList row0 = {"2010/04/01", "餐飲", "午餐", "麵店，小吃",
                              "120",        "支出", "現金", "和 同事 吃"};
    const QStringList row1 = {"2011/01/02", "交通", "捷運", "a  b", "", "支出", "", "第一，第二，"};
    const QStringList row2 = {"2011/01/03", "\"引號", "tab\there", "&#xA;", "7", "收入", "銀行", "x"};
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(t.cell(0, c), row0[c]) << c;
        EXPECT_EQ(t.cell(1, c), row1[c]) << c;
        EXPECT_EQ(t.cell(2, c), row2[c]) << c;
    }
    // What the document holds stays known for rows shown otherwise.
    EXPECT_EQ(t.storedValues(1)[LedgerEntry::Place], "a 45JiEwQ3b");
    EXPECT_EQ(t.storedValues(1)[LedgerEntry::Remark], "第一&#Xa;第二&#xA;");
    // The date is the exception: storedValues holds it in its padded form.
    EXPECT_EQ(t.storedValues(0)[LedgerEntry::Date], "2010/04/01");
}

TEST(LedgerTable, EmptyLedgerHasOneEmptyRow) {
    // An empty ledger still has one row with empty cells, and isEmpty tells it apart.
    const LedgerTable t = fill(Ledger({}));
    EXPECT_EQ(t.rowCount(), 1);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.cell(0, 0), QString());
}

TEST(LedgerTable, SortsByColumnWithTiesToTheRight) {
    const Ledger l({
        {"2026/01/02", "交通", "捷運", "10", "a", "支出", "現金", "3"},
        {"2026/01/01", "餐飲", "午餐", "10", "b", "支出", "現金", "1"},
        {"2026/01/02", "交通", "捷運", "9", "a", "支出", "現金", "2"},
        {"2026/01/02", "交通", "公車", "50", "a", "支出", "現金", "4"},
        {"2025/12/31", "Ｚ", "x", "1", "a", "收入", "B", "5"},
        {"2025/12/31", "z", "x", "1", "a", "收入", "A", "6"},
    });
    struct Case {
        int column;
        QStringList remarks; // the rows' order, by their remark
    } cases[] = {
        {0, {"6", "5", "1", "4", "2", "3"}}, // same day: main item, sub item, place, then amount as numbers
        {1, {"6", "4", "2", "3", "1", "5"}}, // UTF-16 code units: z < 交 < 餐 < Ｚ
        {4, {"6", "5", "2", "1", "3", "4"}}, // 1, 1, 9, 10, 10, 50; the 10s by 收支, 帳戶, 備註
        {6, {"6", "5", "1", "2", "3", "4"}}, // A, B, then 現金 by remark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Ties look only to the right of the sort column. For column 0, the two earliest rows
        // order by main item, z before Ｚ. The last day's rows put 公車 before 捷運 by sub item, then
        // order the two 捷運 rows by amount, 9 before 10. That gives 6, 5, 1, 4, 2, 3.
        EXPECT_EQ(column(fill(l, {}, c.column), 7), c.remarks);
    }
}

TEST(LedgerTable, SortComparesNumbersAsNumbersAndDatesAsDays) {
    // Remarks hold numbers, places hold dates.
    const Ledger l({{"2026/01/01", "-", "-", "-", "2026/1/10", "-", "-", "10"},
                    {"2026/01/01", "-", "-", "-", "2026/01/9", "-", "-", "9.5"},
                    {"2026/01/01", "-", "-", "-", "2025/12/31", "-", "-", "-3"}});
    // Numbers compare by value, -3, 9.5, 10, rather than as text. The place's dates, padded and
    // unpadded, order by day.
    EXPECT_EQ(column(fill(l, {}, 7), 7), QStringList({"-3", "9.5", "10"}));
    EXPECT_EQ(column(fill(l, {}, 3), 3), QStringList({"2025/12/31", "2026/01/9", "2026/1/10"}));
}

// Positions are date, main item, sub item, amount, place, an unused slot and account. A leading >
// means on or after or at least, and < means strictly before or less. Any other text must equal
// the shown cell exactly. Only the first non-empty argument filters, and no match leaves one empty
// row.
TEST(LedgerTable, AppliesTheFirstFilterGiven) {
    const Ledger l({
        {"2010/03/31", "餐飲", "午餐", "99", "麵店", "支出", "現金"},
        {"2010/04/01", "交通", "捷運", "100", "捷運站", "支出", "悠遊卡"},
        {"2010/4/2", "餐飲", "晚餐", "101", "麵店", "收入", "銀行"},
    });
    struct Case {
        const char* name;
        Args args;
        QStringList dates;
    } cases[] = {
        {"no filter", {}, {"2010/03/31", "2010/04/01", "2010/04/02"}},
        {"date on or after", {">2010/04/01"}, {"2010/04/01", "2010/04/02"}},
        {"date strictly before", {"<2010/04/01"}, {"2010/03/31"}},
        {"date text", {"2010/04/02"}, {"2010/04/02"}},
        {"date text must match as shown", {"2010/4/2"}, {""}},
        {"main item", {"", "餐飲"}, {"2010/03/31", "2010/04/02"}},
        {"sub item", {"", "", "捷運"}, {"2010/04/01"}},
        {"amount at least", {"", "", "", ">100"}, {"2010/04/01", "2010/04/02"}},
        {"amount strictly less", {"", "", "", "<100"}, {"2010/03/31"}},
        {"amount text", {"", "", "", "101"}, {"2010/04/02"}},
        {"place", {"", "", "", "", "麵店"}, {"2010/03/31", "2010/04/02"}},
        {"position 6 is never used",
         {"", "", "", "", "", "收入"},
         {"2010/03/31", "2010/04/01", "2010/04/02"}},
        {"account", {"", "", "", "", "", "", "銀行"}, {"2010/04/02"}},
        {"main item wins over place", {"", "交通", "", "", "麵店"}, {"2010/04/01"}},
        {"exact, with case", {"", "餐"}, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LedgerTable t = fill(l, c.args);
        EXPECT_EQ(column(t, 0), c.dates);
    }
}

TEST(LedgerTable, BadValuesStopTheReloadAndClearTheRows) {
    const Ledger good({{"2026/01/01"}, {"2026/01/02"}});
    LedgerTable t = fill(good);
    ASSERT_EQ(t.rowCount(), 2);

    const Ledger badDate({{"2026/01/01"}, {"2026/13/01"}});
    // A month 13 throws AppError during Fill; the table keeps two rows, but their cells are empty.
    EXPECT_THROW(t.Fill(badDate.root(), {}, 0), AppError);
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_EQ(column(t, 0), QStringList({"", ""}));

    // A stored amount is read as a number only while an amount filter is applied.
    const Ledger badAmount({{"2026/01/01", "餐飲", "午餐", "12.5"}, {"2026/01/02", "餐飲", "午餐", "abc"}});
    // Without a filter, or with a text match on the amount, abc is never read as a number; a >
    // filter reads every amount and throws on it.
    EXPECT_EQ(fill(badAmount).rowCount(), 2);
    EXPECT_EQ(fill(badAmount, {"", "", "", "12.5"}).rowCount(), 1);
    EXPECT_THROW(fill(badAmount, {"", "", "", ">5"}), AppError);
    // Filter arguments are checked when the filter is built: a day that does not exist and a
    // non-number both throw.
    EXPECT_THROW(LedgerFilter::FromArguments({">2026/02/30"}), AppError);
    EXPECT_THROW(LedgerFilter::FromArguments({"", "", "", "<x"}), AppError);
}

TEST(LedgerTable, FindsTheFirstEntryWithTheRowsValues) {
    const Ledger l({
        {"2010/4/1", "餐飲", "午餐", "80", "麵店"},
        {"2010/04/01", "餐飲", "午餐", "80", "麵店"},
        {"2010/04/01", "餐飲", "午餐", "80", "a 45jiewq3"},
    });
    const LedgerTable t = fill(l);
    const pugi::xml_node first = l.root().child("Data");
    const pugi::xml_node third = first.next_sibling("Data").next_sibling("Data");
    // Both plain rows write into plain, so it ends on the later one; the row whose place cell lost
    // its token goes to shownOtherwise.
    int plain = -1, shownOtherwise = -1;
    for (int r = 0; r < t.rowCount(); ++r)
        (t.cell(r, LedgerTable::Place) == QStringLiteral("a  ") ? shownOtherwise : plain) = r;
    ASSERT_GE(shownOtherwise, 0);
    // Either of the two equal rows finds the first of them in the document.
    EXPECT_EQ(FindLedgerEntry(l.root(), t.storedValues(plain)), first);
    // Found by what it holds, not by what the cell shows.
    EXPECT_EQ(FindLedgerEntry(l.root(), t.storedValues(shownOtherwise)), third);

    // A changed remark matches no entry, giving a null node.
    LedgerEntry::Stored missing = t.storedValues(plain);
    missing[LedgerEntry::Remark] = "別的";
    EXPECT_FALSE(FindLedgerEntry(l.root(), missing));

    const Ledger bad({{"not a date"}});
    // The lookup reads the stored dates it compares, so an unreadable one throws.
    EXPECT_THROW(FindLedgerEntry(bad.root(), t.storedValues(plain)), AppError);
}

TEST(DateText, ReadsTheProgramsFormat) {
    struct Case {
        const char* text;
        const char* shown; // nullptr: not a date
    } cases[] = {
        {"2010/04/01", "2010/04/01"},
        {"2010/4/1", "2010/04/01"},
        {" 2024/2/29 ", "2024/02/29"},
        {"2023/2/29", nullptr},
        {"2010-04-01", nullptr},
        {"2010/04/01 10:00", nullptr},
        {"", nullptr},
        {"2010/13/01", nullptr},
        {"10/4/1", "2010/04/01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto days = DateText::ParseDays(QString::fromUtf8(c.text));
        ASSERT_EQ(days.has_value(), c.shown != nullptr);
        if (days) {
            EXPECT_EQ(DateText::Format(*days), QString::fromLatin1(c.shown));
        }
    }
    // Days count from the Unix epoch as day 0, so consecutive dates differ by one.
    EXPECT_EQ(DateText::FromYmd(1970, 1, 1), 0);
    EXPECT_EQ(*DateText::ParseDays(QStringLiteral("2010/04/01")) -
                  *DateText::ParseDays(QStringLiteral("2010/03/31")),
              1);
}

TEST(LedgerTable, TextOrderIsUtf16CodeUnits) {
    // U+1F35C (a surrogate pair) sorts before U+FF3A in UTF-16, after it in UTF-8 bytes.
    EXPECT_LT(CompareUtf16Order("🍜", "Ｚ"), 0);
    EXPECT_GT(CompareUtf16Order("Ｚ", "🍜"), 0);
    EXPECT_LT(CompareUtf16Order("a", "ab"), 0);
    // No case folding: Z is below a by code unit.
    EXPECT_LT(CompareUtf16Order("Z", "a"), 0);
    EXPECT_LT(CompareUtf16Order("交", "餐"), 0);
    EXPECT_EQ(CompareUtf16Order("同", "同"), 0);
}

TEST(LedgerTable, AmountFiltersReadStoredAmountsAsSixtyFourBitNumbers) {
    const Ledger l({{"2026/01/01", "a", "b", "3000000000"}, {"2026/01/02", "a", "b", "50"}});
    // 3000000000 is beyond the 32-bit range yet compares as a number against 100.
    EXPECT_EQ(column(fill(l, {"", "", "", ">100"}), 0), QStringList{"2026/01/01"});
    EXPECT_EQ(column(fill(l, {"", "", "", "<100"}), 0), QStringList{"2026/01/02"});
    // What is typed keeps its 32-bit range.
    EXPECT_THROW(LedgerFilter::FromArguments({"", "", "", ">3000000000"}), AppError);
}

// Every cell of every row, and the values each row finds its entry by.
QStringList everything(const LedgerTable& t) {
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r) {
        out.append(column(t, 0).value(r));
        for (int c = 1; c < LedgerTable::ColumnCount; ++c)
            out.append(t.cell(r, c));
        for (const std::string& v : t.storedValues(r))
            out.append(QString::fromStdString(v));
    }
    return out;
}

// An entry appended to the document and put into the table on its own must leave the table
// exactly as filling it again would; where the place is not certain it must refuse.
TEST(LedgerTable, AnAppendedEntryTakesThePlaceAFullSortGivesIt) {
    // Per column: values of one kind each (the usual ledger), and a mix that leaves the
    // order of some rows to the sort's own steps.
    const std::vector<const char*> usual[8] = {
        {"2026/1/1", "2026/01/02", "2025/12/31", "26/1/2"},
        {"餐飲", "交通", "z", "Ｚ", ""},
        {"午餐", "捷運", "🍜"},
        {"100", "9", "10", "-3", "1.0", "1", "+5"},
        {"麵店", "a 45jiewq3", "捷運站", ""},
        {"支出", "收入"},
        {"現金", "銀行"},
        {"", "和同事", "第一&#xA;第二", "1", "20"},
    };
    // In a mixing round one column draws from these: numbers beside non-numbers, a date beside
    // text, an empty value.
    const std::vector<const char*> mixed = {"10", "9", "2026/1/1", "1a", "7-11", "", "餐飲", " 5", "-"};
    // A fixed seed makes the 400 rounds the same on every run.
    std::mt19937 random(7);
    int inserted = 0, refused = 0;
    for (int round = 0; round < 400; ++round) {
        const bool mixing = round % 4 == 3;
        // Drawn from 1 to 7, so the date column always holds dates.
        const int mixedField = static_cast<int>(random() % 7) + 1;
        auto value = [&](int field) {
            const std::vector<const char*>& pool = mixing && field == mixedField ? mixed : usual[field];
            return pool[random() % pool.size()];
        };
        Ledger l({});
        pugi::xml_node root = l.root();
        auto append = [&] {
            pugi::xml_node n = root.append_child("Data");
            for (int f = 0; f < 8; ++f)
                n.append_attribute(LedgerEntry::AttributeNames[f]) = value(f);
            return n;
        };
        // 0 to 24 entries, so some rounds start from the empty table's single row.
        const int count = static_cast<int>(random() % 25);
        for (int i = 0; i < count; ++i)
            append();
        const int sortColumn = static_cast<int>(random() % 8);
        LedgerTable t;
        t.Fill(root, {}, sortColumn);
        const pugi::xml_node added = append();
        const QStringList before = everything(t);
        // A refusal must leave every cell and stored value untouched and may happen only in a
        // mixing round. An insert must equal a fresh fill of the same document with the same sort
        // column.
        if (!t.InsertAppended(added, sortColumn)) {
            ++refused;
            EXPECT_EQ(everything(t), before) << round; // nothing changed
            EXPECT_TRUE(mixing) << round;              // the usual ledger always takes it
            continue;
        }
        ++inserted;
        LedgerTable again;
        again.Fill(root, {}, sortColumn);
        EXPECT_EQ(everything(t), everything(again)) << round;
    }
    // Both outcomes must occur often enough for the run to exercise each.
    EXPECT_GT(inserted, 300);
    EXPECT_GT(refused, 10);
}

TEST(LedgerTable, AnAppendedEntryIsRefusedByAFilteredOrOtherwiseSortedTable) {
    Ledger l({{"2026/01/01"}, {"2026/01/02"}});
    LedgerTable filtered = fill(l, {"", "餐飲"});
    // byItem is sorted by column 1 but asked to insert for column 0, a mismatch it must refuse.
    LedgerTable byItem = fill(l, {}, 1);
    LedgerTable byDate = fill(l);
    LedgerTable empty = fill(Ledger({}));
    pugi::xml_node added = l.root().append_child("Data");
    added.append_attribute("日期") = "2026/13/01"; // the fill reports it
    // The unreadable date is refused and the two rows stay.
    EXPECT_FALSE(byDate.InsertAppended(added, 0));
    EXPECT_EQ(byDate.rowCount(), 2);
    added.attribute("日期") = "2026/1/3";
    // A filtered table refuses even a readable entry.
    EXPECT_FALSE(filtered.InsertAppended(added, 0));
    EXPECT_FALSE(byItem.InsertAppended(added, 0));
    // The date-sorted table takes it in day order, here at the end.
    ASSERT_TRUE(byDate.InsertAppended(added, 0));
    EXPECT_EQ(column(byDate, 0), QStringList({"2026/01/01", "2026/01/02", "2026/01/03"}));
    // The empty table's placeholder row is replaced, leaving one row.
    ASSERT_TRUE(empty.InsertAppended(added, 0));
    EXPECT_EQ(column(empty, 0), QStringList{"2026/01/03"});
}

} // namespace
