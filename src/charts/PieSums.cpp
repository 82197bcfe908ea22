#include "PieSums.h"

#include "ledger/DateText.h"
#include "ledger/LedgerTable.h"
#include "store/AppError.h"
#include "store/FileErrors.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_map>

namespace {

using std::string_view;

const string_view kIncome = "收入";

// An amount as a number: digits with an optional sign and fraction, spaces around allowed.
double amountOrThrow(string_view s) {
    string_view t = s;
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::fixed);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size() && std::isfinite(value)) return value;
    throw AppError(QStringLiteral("「%1」不是有效的金額。")
                       .arg(ElideForMessage(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())))));
}

// Keys in order of first appearance with their running sums; K is what tells keys apart.
template <class K> class KeyList {
public:
    // The sum of `key`, added at the end when new.
    double& sumOf(const K& key) {
        const auto [it, added] = m_index.try_emplace(key, m_keys.size());
        if (added) {
            m_keys.push_back(key);
            m_sums.push_back(0);
        }
        return m_sums[it->second];
    }
    template <class Label> PieKeys take(Label label) const {
        PieKeys out;
        out.labels.reserve(static_cast<qsizetype>(m_keys.size()));
        for (size_t i = 0; i < m_keys.size(); ++i) {
            out.labels.append(label(m_keys[i]));
            out.sums.append(m_sums[i]);
        }
        return out;
    }

private:
    std::unordered_map<K, size_t> m_index;
    std::vector<K> m_keys;
    std::vector<double> m_sums;
};

// Every row dated inside the range, with its kind: `add(row, income)`. The table's empty
// row (an empty ledger) has no date and counts nowhere.
template <class F> void forRowsInRange(const LedgerTable& table, int firstDay, int lastDay, F&& add) {
    if (firstDay > lastDay) return;
    for (int row = 0; row < table.rowCount(); ++row) {
        const string_view date = table.cellUtf8(row, LedgerTable::Date);
        if (date.empty()) continue;
        const int days = DaysOrThrow(date);
        if (days < firstDay || days > lastDay) continue;
        add(row, table.cellUtf8(row, LedgerTable::Kind) == kIncome, days);
    }
}

QString fromUtf8(string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

PieSums SumByCategory(const LedgerTable& table, int keyColumn, int amountColumn, int firstDay, int lastDay) {
    // Each row in the range adds to its key's sum: the same as collecting the keys in a first
    // pass and summing in a second, in one walk.
    KeyList<string_view> income, expense;
    forRowsInRange(table, firstDay, lastDay, [&](int row, bool isIncome, int) {
        const string_view key = table.cellUtf8(row, keyColumn);
        if (key.empty()) return;
        const double amount = amountOrThrow(table.cellUtf8(row, amountColumn));
        (isIncome ? income : expense).sumOf(key) += amount;
    });
    return {income.take(fromUtf8), expense.take(fromUtf8)};
}

PeriodKind PeriodKindOf(int kind) {
    return kind == 0 ? PeriodKind::Year : kind == 1 ? PeriodKind::Month : PeriodKind::Day;
}

QString PeriodLabel(int days, PeriodKind kind) {
    int y = 0, m = 0, d = 0;
    DateText::ToYmd(days, y, m, d);
    const QString year = QStringLiteral("%1年").arg(y, 4, 10, QLatin1Char('0'));
    if (kind == PeriodKind::Year) return year;
    const QString month = year + QStringLiteral("%1月").arg(m, 2, 10, QLatin1Char('0'));
    if (kind == PeriodKind::Month) return month;
    return month + QStringLiteral("%1日").arg(d, 2, 10, QLatin1Char('0'));
}

PieSums SumByPeriod(const LedgerTable& table, PeriodKind kind, int firstDay, int lastDay) {
    // A period is known by its first day; its label is written once per key.
    KeyList<int> income, expense;
    forRowsInRange(table, firstDay, lastDay, [&](int row, bool isIncome, int days) {
        int period = days;
        if (kind != PeriodKind::Day) {
            int y = 0, m = 0, d = 0;
            DateText::ToYmd(days, y, m, d);
            period = DateText::FromYmd(y, kind == PeriodKind::Year ? 1 : m, 1);
        }
        const double amount = amountOrThrow(table.cellUtf8(row, LedgerTable::Amount));
        (isIncome ? income : expense).sumOf(period) += amount;
    });
    const auto label = [kind](int period) { return PeriodLabel(period, kind); };
    return {income.take(label), expense.take(label)};
}
