#include "LedgerTable.h"

#include "DateText.h"
#include "store/AppError.h"
#include "store/FileErrors.h"
#include "store/UserDocument.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <numeric>
#include <pugixml.hpp>

namespace {

using LedgerEntry::FieldCount;
using std::string_view;

// What a value holds in place of a space while the row is split; shown as a space.
constexpr char kPlaceholder[] = "45jiewq3";

bool matchesAsciiNoCase(string_view s, size_t i, string_view lowerPattern) {
    if (i + lowerPattern.size() > s.size()) return false;
    for (size_t k = 0; k < lowerPattern.size(); ++k) {
        char c = s[i + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        if (c != lowerPattern[k]) return false;
    }
    return true;
}

// Appends the text a cell shows for a stored value: the placeholder (any letter case)
// shows as a space and, in the remark, the text "&#xA;" (any letter case) as "，".
// Returns whether the shown text differs from the value.
bool appendShown(std::string& out, string_view v, bool remark) {
    if (v.empty()) return false; // a missing attribute's view has no data to search
    const bool maybe =
        std::memchr(v.data(), '4', v.size()) || (remark && std::memchr(v.data(), '&', v.size()));
    if (!maybe) {
        out.append(v);
        return false;
    }
    bool changed = false;
    for (size_t i = 0; i < v.size();) {
        if (remark && v[i] == '&' && matchesAsciiNoCase(v, i, "&#xa;")) {
            out.append("，");
            i += 5;
            changed = true;
        } else if (v[i] == '4' && matchesAsciiNoCase(v, i, kPlaceholder)) {
            out.push_back(' ');
            i += sizeof(kPlaceholder) - 1;
            changed = true;
        } else {
            out.push_back(v[i++]);
        }
    }
    return changed;
}

inline bool sameName(const char* a, const char* b) {
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}

// The eight attribute values of a Data element (storage order); a missing one is empty.
// Attributes usually come in storage order, so the expected name is tried first.
void readValues(const pugi::xml_node& element, string_view (&values)[FieldCount]) {
    for (auto& v : values)
        v = string_view();
    int expected = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute(), ++expected) {
        const char* name = a.name();
        int field = -1;
        if (expected < FieldCount && sameName(name, LedgerEntry::AttributeNames[expected])) {
            field = expected;
        } else {
            for (int f = 0; f < FieldCount; ++f)
                if (std::strcmp(name, LedgerEntry::AttributeNames[f]) == 0) {
                    field = f;
                    break;
                }
        }
        if (field >= 0 && values[field].empty()) values[field] = a.value();
    }
}

bool passes(const LedgerFilter& filter, int days, const char (&dateText)[10],
            const string_view (&v)[FieldCount]) {
    switch (filter.kind) {
    case LedgerFilter::None:
        return true;
    case LedgerFilter::DateFrom:
        return days >= filter.number;
    case LedgerFilter::DateBefore:
        return days < filter.number;
    case LedgerFilter::DateText:
        return string_view(dateText, 10) == filter.text;
    case LedgerFilter::MainItem:
        return v[LedgerEntry::MainItem] == filter.text;
    case LedgerFilter::SubItem:
        return v[LedgerEntry::SubItem] == filter.text;
    case LedgerFilter::AmountAtLeast:
        return WholeNumberOrThrow(v[LedgerEntry::Amount]) >= filter.number;
    case LedgerFilter::AmountBelow:
        return WholeNumberOrThrow(v[LedgerEntry::Amount]) < filter.number;
    case LedgerFilter::AmountText:
        return v[LedgerEntry::Amount] == filter.text;
    case LedgerFilter::Place:
        return v[LedgerEntry::Place] == filter.text;
    case LedgerFilter::Account:
        return v[LedgerEntry::Account] == filter.text;
    }
    return true;
}

// How two cells compare: as numbers when both are numbers, as dates when both are dates,
// otherwise as text. Worked out once per cell, when a comparison first needs it.
struct SortKey {
    enum Kind : uint8_t { Unknown, Number, Date, Text };
    double value = 0;
    Kind kind = Unknown;
};

SortKey classify(string_view s) {
    SortKey k;
    k.kind = SortKey::Text;
    if (s.empty()) return k;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    double number = 0;
    const auto [end, ec] = std::from_chars(b, e, number, std::chars_format::fixed);
    const char* digit = b != e && *b == '-' ? b + 1 : b;
    if (ec == std::errc() && end == e && digit != e && *digit >= '0' && *digit <= '9') {
        k.kind = SortKey::Number;
        k.value = number;
    } else if (const auto days = DateText::ParseDays(s)) {
        k.kind = SortKey::Date;
        k.value = *days;
    }
    return k;
}

// How two cells compare in the sort, each worked out on the spot.
int compareCells(string_view a, string_view b);

// A cell's part in whether a column's order is certain. Cells of one kind order among
// themselves; a number or a date begins with a byte up to '9' and so comes before every
// text beginning above it, and after an empty text. Mixing numbers, dates and texts that
// begin with such bytes may leave the order to the sort's own steps.
enum SortKinds : uint8_t { kOtherText = 0, kNumber = 1, kDate = 2, kLowText = 4 };

uint8_t kindOf(string_view s) {
    if (s.empty() || static_cast<unsigned char>(s[0]) > '9') return kOtherText;
    switch (classify(s).kind) {
    case SortKey::Number:
        return kNumber;
    case SortKey::Date:
        return kDate;
    default:
        return kLowText;
    }
}

// Whether a column of these kinds orders the same whatever the sort's steps.
bool certainOrder(uint8_t kinds) {
    return (kinds & (kinds - 1)) == 0; // at most one of the three
}

} // namespace

long long WholeNumberOrThrow(std::string_view s, bool typed) {
    const auto n = LedgerEntry::ParseWholeNumber(s);
    if (n && (!typed || (*n >= INT32_MIN && *n <= INT32_MAX))) return *n;
    throw AppError(QStringLiteral("「%1」不是有效的整數金額。")
                       .arg(ElideForMessage(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())))));
}

int DaysOrThrow(std::string_view s) {
    if (const auto d = DateText::ParseDays(s)) return *d;
    throw AppError(QStringLiteral("帳目的日期「%1」不是有效的日期（格式應為 YYYY/MM/DD）。")
                       .arg(ElideForMessage(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())))));
}

int CompareUtf16Order(string_view a, string_view b) {
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n) return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    // Equal prefixes put both at the start of a character or both inside one. Characters
    // beyond U+FFFF (4-byte leads) are surrogate pairs in UTF-16 and come before U+E000..U+FFFF.
    const bool aHigh = ca >= 0xF0, bHigh = cb >= 0xF0;
    if (aHigh && !bHigh && cb >= 0xEE) return -1;
    if (bHigh && !aHigh && ca >= 0xEE) return 1;
    return ca < cb ? -1 : 1;
}

namespace {
int compareCells(string_view a, string_view b) {
    const SortKey ka = classify(a);
    const SortKey kb = classify(b);
    if (ka.kind == kb.kind && ka.kind != SortKey::Text)
        return ka.value < kb.value ? -1 : (kb.value < ka.value ? 1 : 0);
    return CompareUtf16Order(a, b);
}
} // namespace

bool LedgerFilter::IsSearchableAmount(const QString& text) {
    const auto n = LedgerEntry::ParseWholeNumber(text.toStdString());
    return n && *n >= INT32_MIN && *n <= INT32_MAX;
}

LedgerFilter LedgerFilter::FromArguments(const Arguments& args) {
    // Positions 1 to 5 and 7, in this order; the first one given is the filter.
    static constexpr std::pair<int, Kind> kPositions[] = {{0, DateText},   {1, MainItem}, {2, SubItem},
                                                          {3, AmountText}, {4, Place},    {6, Account}};
    LedgerFilter f;
    for (const auto& [pos, kind] : kPositions) {
        const QString& t = args[static_cast<size_t>(pos)];
        if (t.isEmpty()) continue;
        f.kind = kind;
        f.text = t.toStdString();
        const qsizetype gt = t.indexOf(u'>');
        const qsizetype lt = t.indexOf(u'<');
        if (gt < 0 && lt < 0) return f;
        // The comparing filters: a date from the second character on, an amount after the mark.
        if (kind == DateText) {
            f.kind = gt >= 0 ? DateFrom : DateBefore;
            f.number = DateText::ParseDaysOrThrow(t.mid(1));
        } else if (kind == AmountText) {
            f.kind = gt >= 0 ? AmountAtLeast : AmountBelow;
            f.number = WholeNumberOrThrow(t.mid((gt >= 0 ? gt : lt) + 1).toStdString(), true);
        }
        return f;
    }
    return f;
}

void LedgerTable::clear() {
    m_text.clear();
    m_rows.clear();
    m_stored.clear();
}

void LedgerTable::clearTexts() {
    m_whole = false;
    m_kindsKnown = false;
    m_text.clear();
    m_stored.clear();
    for (Row& r : m_rows) {
        std::fill(std::begin(r.offset), std::end(r.offset), 0u);
        r.stored = -1;
    }
}

void LedgerTable::Fill(const pugi::xml_node& root, const LedgerFilter& filter, int sortColumn) {
    // The new rows are written over the old ones, in the memory they had: a failed reload
    // leaves only cleared rows anyway, and a large ledger is never held twice.
    const size_t oldCount = m_rows.size();
    std::string& text = m_text;
    std::vector<Row>& rows = m_rows;
    m_whole = false;
    m_kindsKnown = false;
    text.clear();
    rows.clear();
    m_stored.clear();
    try {
        string_view v[FieldCount];
        char date[10];
        for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element || std::strcmp(n.name(), LedgerEntry::kElement) != 0) continue;
            readValues(n, v);
            const int days = DaysOrThrow(v[LedgerEntry::Date]);
            DateText::FormatUtf8(days, date);
            if (!passes(filter, days, date, v)) continue;

            rows.push_back(appendRow(v, date));
        }
    } catch (...) {
        m_rows.assign(oldCount, Row{});
        clearTexts();
        throw;
    }

    // Sort the rows by the column, ties going to the next column to the right.
    const size_t n = rows.size();
    sortColumn = std::clamp(sortColumn, 0, ColumnCount - 1);
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::vector<SortKey> keys[ColumnCount]; // a column's keys are made when a comparison first needs them
    auto cellOf = [&](uint32_t r, int c) {
        return string_view(text.data() + rows[r].offset[c], rows[r].offset[c + 1] - rows[r].offset[c]);
    };
    auto keyOf = [&](uint32_t r, int c) -> const SortKey& {
        if (keys[c].empty()) keys[c].resize(n);
        SortKey& k = keys[c][r];
        if (k.kind == SortKey::Unknown) k = classify(cellOf(r, c));
        return k;
    };
    auto less = [&](uint32_t a, uint32_t b) {
        for (int c = sortColumn; c < ColumnCount; ++c) {
            const SortKey& ka = keyOf(a, c);
            const SortKey& kb = keyOf(b, c);
            if (ka.kind == kb.kind && ka.kind != SortKey::Text) {
                if (ka.value != kb.value) return ka.value < kb.value;
                continue;
            }
            const int r = CompareUtf16Order(cellOf(a, c), cellOf(b, c));
            if (r != 0) return r < 0;
        }
        return false;
    };
    std::stable_sort(order.begin(), order.end(), less);
    m_whole = filter.kind == LedgerFilter::None;
    m_sortColumn = sortColumn;
    for (auto& k : keys)
        std::vector<SortKey>().swap(k);

    // Put the rows in sorted order where they are, one cycle of the permutation at a time.
    for (size_t i = 0; i < n; ++i) {
        if (order[i] == i) continue;
        const Row first = rows[i];
        size_t j = i;
        while (order[j] != i) {
            const size_t next = order[j];
            rows[j] = rows[next];
            order[j] = static_cast<uint32_t>(j);
            j = next;
        }
        rows[j] = first;
        order[j] = static_cast<uint32_t>(j);
    }
}

LedgerTable::Row LedgerTable::appendRow(const string_view (&v)[FieldCount], const char (&date)[10]) {
    Row row;
    row.stored = -1;
    row.offset[0] = static_cast<uint32_t>(m_text.size());
    m_text.append(date, 10);
    bool changed = false;
    for (int c = 1; c < ColumnCount; ++c) {
        row.offset[c] = static_cast<uint32_t>(m_text.size());
        changed |= appendShown(m_text, v[ColumnField[c]], c == Remark);
    }
    row.offset[ColumnCount] = static_cast<uint32_t>(m_text.size());
    if (changed) {
        LedgerEntry::Stored s;
        for (int f = 0; f < FieldCount; ++f)
            s[f].assign(v[f]);
        s[LedgerEntry::Date].assign(date, 10);
        row.stored = static_cast<int32_t>(m_stored.size());
        m_stored.push_back(std::move(s));
    }
    return row;
}

void LedgerTable::learnKinds() {
    m_kinds.fill(kOtherText);
    m_kinds[Date] = kDate; // shown as YYYY/MM/DD: always a date
    for (int c = Date + 1; c < ColumnCount; ++c)
        for (size_t r = 0; r < m_rows.size(); ++r)
            m_kinds[static_cast<size_t>(c)] |= kindOf(cellUtf8(static_cast<int>(r), c));
    m_kindsKnown = true;
}

bool LedgerTable::InsertAppended(const pugi::xml_node& element, int sortColumn) {
    sortColumn = std::clamp(sortColumn, 0, ColumnCount - 1);
    if (!m_whole || sortColumn != m_sortColumn) return false;
    string_view v[FieldCount];
    readValues(element, v);
    const auto days = DateText::ParseDays(v[LedgerEntry::Date]);
    if (!days) return false; // Fill reports it
    char date[10];
    DateText::FormatUtf8(*days, date);
    if (!m_kindsKnown) learnKinds();

    const size_t textSize = m_text.size();
    const size_t storedSize = m_stored.size();
    auto undo = [&] {
        m_text.resize(textSize);
        m_stored.resize(storedSize);
    };
    try {
        const Row row = appendRow(v, date);
        auto cellOf = [&](const Row& r, int c) {
            return string_view(m_text.data() + r.offset[c], r.offset[c + 1] - r.offset[c]);
        };
        std::array<uint8_t, ColumnCount> kinds = m_kinds;
        for (int c = Date + 1; c < ColumnCount; ++c)
            kinds[static_cast<size_t>(c)] |= kindOf(cellOf(row, c));
        for (int c = sortColumn; c < ColumnCount; ++c)
            if (!certainOrder(kinds[static_cast<size_t>(c)])) {
                undo();
                return false;
            }
        // The order is a strict weak one: the stable sort puts the last entry of the
        // document after every row it does not come before.
        const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row, [&](const Row& a, const Row& b) {
            for (int c = sortColumn; c < ColumnCount; ++c)
                if (const int r = compareCells(cellOf(a, c), cellOf(b, c))) return r < 0;
            return false;
        });
        m_rows.insert(at, row);
        m_kinds = kinds;
        return true;
    } catch (...) {
        undo();
        throw;
    }
}

void LedgerTable::Fill(const UserDocument& document, const LedgerFilter& filter, int sortColumn) {
    Fill(document.documentElement(), filter, sortColumn);
}

std::string_view LedgerTable::cellUtf8(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size()) || column < 0 || column >= ColumnCount) return {};
    const Row& r = m_rows[static_cast<size_t>(row)];
    return string_view(m_text.data() + r.offset[column], r.offset[column + 1] - r.offset[column]);
}

QString LedgerTable::cell(int row, int column) const {
    const string_view s = cellUtf8(row, column);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

LedgerTable::GridRow LedgerTable::gridRow(int row) const {
    GridRow r;
    for (int c = 0; c < ColumnCount; ++c)
        r.cells[static_cast<size_t>(c)] = cell(row, c);
    return r;
}

LedgerEntry::Stored LedgerTable::storedValues(int row) const {
    if (row >= 0 && row < static_cast<int>(m_rows.size()) && m_rows[static_cast<size_t>(row)].stored >= 0)
        return m_stored[static_cast<size_t>(m_rows[static_cast<size_t>(row)].stored)];
    // Shown as stored: the cell's bytes are the value's bytes.
    LedgerEntry::Stored v;
    for (int c = 0; c < ColumnCount; ++c)
        v[ColumnField[c]].assign(cellUtf8(row, c));
    return v;
}

pugi::xml_node FindLedgerEntry(const pugi::xml_node& root, const LedgerEntry::Stored& row) {
    using namespace LedgerEntry;
    const int days = DaysOrThrow(row[Date]);
    const std::string* want = row.data();
    static constexpr Field order[] = {MainItem, SubItem, Place, Kind, Amount, Account, Remark};
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || std::strcmp(n.name(), LedgerEntry::kElement) != 0) continue;
        if (DaysOrThrow(n.attribute(AttributeNames[Date]).value()) != days) continue;
        bool match = true;
        for (Field f : order)
            if (want[f] != n.attribute(AttributeNames[f]).value()) {
                match = false;
                break;
            }
        if (match) return n;
    }
    return {};
}
