/*
 * Mines association rules from the ledger. Each distinct date becomes a transaction holding the
 * distinct sub items of its rows, and each item keeps the ascending list of transactions that hold
 * it. Mine keeps the items whose transaction count reaches the minimum support. It then tests
 * itemsets made only of runs of consecutive items in that order, up to size four, and writes a
 * rule line for each adjacent pair direction that reaches the minimum confidence. Support counts
 * come from intersecting holder lists. ReportLines joins the itemset and rule lines and turns the
 * placeholder back into spaces.
 */
#include "TApriori.h"

#include "ReportNumber.h"
#include "ledger/LedgerTable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

const QString kClosingLine = QStringLiteral("Apriori 功能仍為測試中，若有任何問題請通知我。");

// The number of values common to sorted lists.
int commonCount(const std::vector<const std::vector<int>*>& lists) {
    // Counts values of the first list that appear in every other list, using one forward-only
    // cursor per list; this works only because every list is ascending. Example: {1,3,5} and
    // {3,4,5} give 2. With a single list, the count is its length.
    if (lists.empty()) return 0;
    std::vector<size_t> at(lists.size(), 0);
    int count = 0;
    const std::vector<int>& first = *lists[0];
    for (int value : first) {
        bool inAll = true;
        for (size_t l = 1; l < lists.size() && inAll; ++l) {
            const std::vector<int>& list = *lists[l];
            // The cursor is a reference, so the next value resumes where this one stopped.
            size_t& i = at[l];
            while (i < list.size() && list[i] < value)
                ++i;
            inAll = i < list.size() && list[i] == value;
        }
        if (inAll) ++count;
    }
    return count;
}

} // namespace

TApriori::TApriori(const LedgerTable& table, int minSupport, float minConfidence)
    : m_minSupport(minSupport), m_minConfidence(minConfidence) {
    BuildTransactions(table);
}

void TApriori::BuildTransactions(const LedgerTable& table) {
    // Items and days are numbered as first seen; the texts are compared exactly.
    std::unordered_map<std::string, int> itemNumbers;
    std::unordered_map<std::string_view, int> dayNumbers; // views into the table's cells
    const int rows = table.isEmpty() ? 0 : table.rowCount();
    std::string item;
    for (int r = 0; r < rows; ++r) {
        const std::string_view date = table.cellUtf8(r, LedgerTable::Date);
        // Rows without a date join no transaction and add no item.
        if (date.empty()) continue;
        // The item as mined: every space holds the placeholder.
        item.clear();
        for (char c : table.cellUtf8(r, LedgerTable::SubItem)) {
            if (c == ' ')
                item.append(SpacePlaceholder);
            else
                item.push_back(c);
        }
        // A new item's number is the current size of m_names, which keeps m_names and m_holders
        // parallel and indexed by item number.
        const auto [itemAt, newItem] = itemNumbers.try_emplace(item, static_cast<int>(m_names.size()));
        if (newItem) {
            m_names.push_back(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
            m_holders.emplace_back();
        }
        const int number = itemAt->second;
        const auto [dayAt, newDay] = dayNumbers.try_emplace(date, static_cast<int>(m_transactions.size()));
        if (newDay) m_transactions.emplace_back();
        ItemSet& day = m_transactions[static_cast<size_t>(dayAt->second)];
        // A sub item repeated on the same day is stored once, so support counts days, not rows.
        if (std::find(day.begin(), day.end(), number) == day.end()) day.push_back(number);
    }

    // The item list: items in order of the transactions and of their items; which
    // transactions hold each item.
    std::vector<bool> listed(m_names.size(), false);
    // Transactions are visited in ascending index, so each holder list is built in ascending
    // order, as commonCount needs.
    for (size_t t = 0; t < m_transactions.size(); ++t)
        for (int item : m_transactions[t]) {
            m_holders[static_cast<size_t>(item)].push_back(static_cast<int>(t));
            if (!listed[static_cast<size_t>(item)]) {
                listed[static_cast<size_t>(item)] = true;
                // Items are listed in first-seen order: for example, days [x,y] and [z,x] give the
                // list x, y, z.
                m_items.push_back(item);
            }
        }
}

int TApriori::supportCount(const ItemSet& items) const {
    std::vector<const std::vector<int>*> lists;
    for (int item : items)
        lists.push_back(&m_holders[static_cast<size_t>(item)]);
    return commonCount(lists);
}

QString TApriori::support(int count) const {
    // Example: a count of 5 over 25 days gives 0.2000.
    return FormatFourDecimals(static_cast<double>(count) / static_cast<double>(m_transactions.size()));
}

QString TApriori::joined(const ItemSet& items) const {
    QString text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) text += u',';
        text += m_names[static_cast<size_t>(items[i])];
    }
    return text;
}

bool TApriori::passes(int together, int alone) const {
    // The minimum is a whole percent; compared exactly, a confidence equal to it passes
    // (60 % as a float lies a little above 3 / 5).
    const long long percent = std::lround(static_cast<double>(m_minConfidence) * 100.0);
    // Example: a 60 % minimum gives percent 60. Then 3 of 5 passes (300 >= 300), while 2 of 4
    // fails (200 < 240).
    return static_cast<long long>(together) * 100 >= percent * alone;
}

// The candidates are the windows of size consecutive items: for example, a, b, c, d at size 3 give
// only [a,b,c] and [b,c,d]. The heading line is written even when no window passes.
std::vector<TApriori::ItemSet> TApriori::frequentNeighbours(const std::vector<int>& items, int size) {
    m_itemsetReport.append(QString());
    m_itemsetReport.append(QStringLiteral("%1-項目集：").arg(size));
    std::vector<ItemSet> frequent;
    for (size_t k = 0; k + static_cast<size_t>(size) <= items.size(); ++k) {
        const ItemSet candidate(items.begin() + static_cast<std::ptrdiff_t>(k),
                                items.begin() + static_cast<std::ptrdiff_t>(k) + size);
        const int count = supportCount(candidate);
        if (count < m_minSupport) continue;
        m_itemsetReport.append(u'[' + joined(candidate) + QStringLiteral("] 支持個數：") +
                               QString::number(count) + QStringLiteral("，支持度：") + support(count));
        frequent.push_back(candidate);
    }
    return frequent;
}

std::vector<int> TApriori::itemsIn(const std::vector<ItemSet>& sets) const {
    std::vector<int> out;
    // Walks m_items, so the next level's windows keep the same item order.
    for (int item : m_items)
        if (std::any_of(sets.begin(), sets.end(),
                        [item](const ItemSet& s) { return std::find(s.begin(), s.end(), item) != s.end(); }))
            out.push_back(item);
    return out;
}

bool TApriori::Mine() {
    m_itemsetReport.clear();
    m_ruleReport.clear();

    // Level 1: the frequent items, in the item list's order.
    std::vector<int> frequent;
    for (int item : m_items)
        if (static_cast<int>(m_holders[static_cast<size_t>(item)].size()) >= m_minSupport)
            frequent.push_back(item);
    // From here, m_items holds only the frequent items; the rules and the later levels all work
    // from this list.
    m_items = frequent;
    m_itemsetReport.append(QStringLiteral("1-項目集："));
    for (int item : m_items) {
        const int count = static_cast<int>(m_holders[static_cast<size_t>(item)].size());
        m_itemsetReport.append(u'[' + m_names[static_cast<size_t>(item)] + QStringLiteral("]\t支持個數：") +
                               QString::number(count) + QStringLiteral("，支持度：") + support(count));
    }
    // False makes MiningController show its too-few-entries message; the level-1 heading is still
    // in the report.
    if (m_items.empty()) return false;

    // Level 2, and the rules from every pair of neighbours, frequent or not.
    const std::vector<ItemSet> pairs = frequentNeighbours(m_items, 2);
    m_ruleReport.append(QString());
    m_ruleReport.append(QStringLiteral("信心水準："));
    const QString arrow = QStringLiteral(" → ");
    const QString colon = QStringLiteral(" ：");
    // For example, if a and b share 3 days and a appears on 4, the rule a → b has confidence
    // 0.7500.
    for (size_t k = 0; k + 1 < m_items.size(); ++k) {
        const int a = m_items[k], b = m_items[k + 1];
        const int both = supportCount({a, b});
        const int countA = static_cast<int>(m_holders[static_cast<size_t>(a)].size());
        const int countB = static_cast<int>(m_holders[static_cast<size_t>(b)].size());
        const QString& nameA = m_names[static_cast<size_t>(a)];
        const QString& nameB = m_names[static_cast<size_t>(b)];
        if (passes(both, countA))
            m_ruleReport.append(nameA + arrow + nameB + colon + FormatFourDecimals(double(both) / countA));
        if (passes(both, countB))
            m_ruleReport.append(nameB + arrow + nameA + colon + FormatFourDecimals(double(both) / countB));
    }
    // Level 3 runs only when at least two pairs were frequent, and level 4 only when at least two
    // triples were.
    if (pairs.size() < 2) return true;

    // Levels 3 and 4 from the items that are still in a frequent set.
    const std::vector<ItemSet> triples = frequentNeighbours(itemsIn(pairs), 3);
    if (triples.size() < 2) return true;
    frequentNeighbours(itemsIn(triples), 4);
    return true;
}

QStringList TApriori::ReportLines() const {
    QStringList lines = m_itemsetReport + m_ruleReport;
    lines.append(QString());
    lines.append(kClosingLine);
    const QString placeholder = QString::fromLatin1(SpacePlaceholder);
    // Every line gets the placeholder turned back into a space, including item names in both
    // itemsets and rules.
    for (QString& line : lines)
        line.replace(placeholder, QStringLiteral(" "), Qt::CaseInsensitive);
    return lines;
}
