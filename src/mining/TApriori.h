#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class LedgerTable;

// The association miner: sub items booked on the same day, level by level up to four items.
// Candidates are made only from neighbours in the list of frequent items, and rules only
// between the two items of each two-item candidate. Lives for one run.
class TApriori {
public:
    // What stands in for a space inside an item while mining; shown as a space.
    static constexpr char SpacePlaceholder[] = "12rfqqf";

    // Builds the transactions (one per day) and the item list from the table as it stands.
    // `minConfidence` is the minimum confidence in percent divided by 100.
    TApriori(const LedgerTable& table, int minSupport, float minConfidence);

    // Runs the levels and fills the two reports. False when no item reached the minimum
    // support count.
    bool Mine();

    const QStringList& itemsetReport() const { return m_itemsetReport; }
    const QStringList& ruleReport() const { return m_ruleReport; }
    // The report as shown: the itemsets, the rules, an empty line and the closing line, with
    // every placeholder (in any letter case) shown as a space.
    QStringList ReportLines() const;

    int transactionCount() const { return static_cast<int>(m_transactions.size()); }

private:
    using ItemSet = std::vector<int>;

    void BuildTransactions(const LedgerTable& table);
    int supportCount(const ItemSet& items) const;
    QString support(int count) const;
    QString joined(const ItemSet& items) const;
    // The candidates of `size` neighbouring items of `items`; the frequent ones are written
    // under the level's heading and returned.
    std::vector<ItemSet> frequentNeighbours(const std::vector<int>& items, int size);
    // The items of L1 that occur in one of `sets`, in L1 order.
    std::vector<int> itemsIn(const std::vector<ItemSet>& sets) const;
    bool passes(int together, int alone) const;

    // Transactions as item numbers, each item once, in order of first occurrence; for each
    // item the transactions that hold it, in order.
    std::vector<ItemSet> m_transactions;
    std::vector<std::vector<int>> m_holders;
    std::vector<QString> m_names; // by item number, with the placeholder for spaces
    std::vector<int> m_items;     // the item list; after level 1 the frequent items (L1)
    QStringList m_itemsetReport;
    QStringList m_ruleReport;
    int m_minSupport;
    float m_minConfidence;
};
