#pragma once

#include "LedgerEntry.h"

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UserDocument;
namespace pugi {
class xml_node;
}

// The one filter a reload applies (at most one of FillLedgerGrid's arguments acts).
// A cell's amount as a whole number: a stored one in the 64-bit range, a typed one in the
// signed 32-bit range. Anything else throws AppError naming the text.
long long WholeNumberOrThrow(std::string_view s, bool typed = false);
// A cell's date (YYYY/MM/DD) as days; anything else throws AppError naming the text.
int DaysOrThrow(std::string_view s);

struct LedgerFilter {
    // FillLedgerGrid's eight text arguments, by position.
    using Arguments = std::array<QString, 8>;

    enum Kind {
        None,
        DateFrom,
        DateBefore,
        DateText,
        MainItem,
        SubItem,
        AmountAtLeast,
        AmountBelow,
        AmountText,
        Place,
        Account
    };
    Kind kind = None;
    long long number = 0; // days for dates, the amount for amounts
    std::string text;     // UTF-8, for the equality filters

    // From FillLedgerGrid's eight arguments: the first non-empty one of positions 1, 2, 3,
    // 4, 5 and 7 is used. Throws AppError when its date or number cannot be read.
    static LedgerFilter FromArguments(const Arguments& args);
    // What an amount search takes: a whole number in the signed 32-bit range.
    static bool IsSearchableAmount(const QString& text);
};

// The rows of the ledger table: every entry that passes the filter, in the table's column
// order, sorted. Cells live in one UTF-8 buffer; the view converts only what it shows.
class LedgerTable {
public:
    static constexpr int ColumnCount = 8;
    enum Column { Date, MainItem, SubItem, Place, Amount, Kind, Account, Remark };
    // The storage field shown in each column.
    static constexpr LedgerEntry::Field ColumnField[ColumnCount] = {
        LedgerEntry::Date,   LedgerEntry::MainItem, LedgerEntry::SubItem, LedgerEntry::Place,
        LedgerEntry::Amount, LedgerEntry::Kind,     LedgerEntry::Account, LedgerEntry::Remark};
    // The columns' titles (UTF-8), as the grid's title row shows them.
    static constexpr const char* ColumnTitles[ColumnCount] = {"日期", "主項目", "次項目", "消費地點",
                                                              "金額", "收支",   "帳戶",   "備註"};

    // One row as the grid shows it, in column order; a stored entry (LedgerEntry::Values)
    // is in storage order.
    struct GridRow {
        std::array<QString, ColumnCount> cells;
        const QString& operator[](Column c) const { return cells[static_cast<size_t>(c)]; }
    };

    // Rebuilds from every Data child of `root`. A date that is not a date, or an amount
    // that is not a whole number while an amount filter applies, throws AppError; the
    // rows are then left with their texts cleared.
    void Fill(const pugi::xml_node& root, const LedgerFilter& filter, int sortColumn);
    void Fill(const UserDocument& document, const LedgerFilter& filter, int sortColumn);
    // Adds the entry just appended as the document's last Data element where Fill would
    // put it, without reading the other entries again. Only for a table filled without a
    // filter and sorted by `sortColumn`, from the tree the entry was appended to; false
    // (nothing changed) when it cannot tell the place for certain: a date that is not a
    // date, or a compared column mixing numbers, dates and texts that begin like them,
    // whose order only the full sort decides. Then Fill again.
    bool InsertAppended(const pugi::xml_node& element, int sortColumn);
    // Empties every cell; the number of rows stays.
    void clearTexts();
    // No rows at all (the grid shows its one empty row).
    void clear();

    // Data rows; an empty ledger still has one empty row.
    int rowCount() const { return m_rows.empty() ? 1 : static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty() || cellUtf8(0, Date).empty(); }
    std::string_view cellUtf8(int row, int column) const;
    QString cell(int row, int column) const;
    GridRow gridRow(int row) const;
    // The entry's values as the document holds them (storage order), for finding it again.
    LedgerEntry::Stored storedValues(int row) const;

private:
    struct Row {
        uint32_t offset[ColumnCount + 1];
        int32_t stored; // index into m_stored when a shown value differs from the stored one
    };
    // Appends one entry's cells (and its stored values when shown otherwise).
    Row appendRow(const std::string_view (&values)[LedgerEntry::FieldCount], const char (&date)[10]);
    // The kinds of value (SortKinds bits) each column holds, for InsertAppended.
    void learnKinds();

    std::string m_text;
    std::vector<Row> m_rows;
    std::vector<LedgerEntry::Stored> m_stored;
    bool m_whole = false; // filled without a filter
    int m_sortColumn = 0;
    bool m_kindsKnown = false;
    std::array<uint8_t, ColumnCount> m_kinds{};
};

// UTF-16 code unit order on UTF-8 text: negative, zero or positive.
int CompareUtf16Order(std::string_view a, std::string_view b);

// Finds the first Data child of `root` whose values match `row` (storage order): the date
// compared as a day, then 主項目, 次項目, 消費地點, 收支, 金額, 帳戶 and 備註 exactly.
// Throws AppError when a stored date on the way is not a date.
pugi::xml_node FindLedgerEntry(const pugi::xml_node& root, const LedgerEntry::Stored& row);
