#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class LedgerTable;

// One chart's keys (slice labels) in the order they first occur in the table, each with the
// sum of its amounts.
struct PieKeys {
    QStringList labels;
    QList<double> sums;
    bool isEmpty() const { return labels.isEmpty(); }
};

// What one drawing sums: incomes (收支 exactly "收入") and everything else.
struct PieSums {
    PieKeys income, expense;
    bool isEmpty() const { return income.isEmpty() && expense.isEmpty(); }
};

// The period a period chart splits by, and the label it writes each date as.
enum class PeriodKind { Year, Month, Day };
// 0 year, 1 month, anything else day.
PeriodKind PeriodKindOf(int kind);
// "2010年", "2010年03月" or "2010年03月05日".
QString PeriodLabel(int days, PeriodKind kind);

// The rows of the table dated from `firstDay` to `lastDay` (both included, days as DateText
// counts them), split by the text of `keyColumn`; rows whose key is empty count nowhere.
// Throws AppError when an amount that counts is not a number.
PieSums SumByCategory(const LedgerTable& table, int keyColumn, int amountColumn, int firstDay, int lastDay);
// The same split by the period each row's date falls in; the amount is column 金額.
PieSums SumByPeriod(const LedgerTable& table, PeriodKind kind, int firstDay, int lastDay);

// A slice as the chart draws it: label, value and colour (0xRRGGBB).
struct PieSlice {
    QString label;
    double value = 0;
    uint32_t rgb = 0;
};

// The slices of one chart: every key not excluded, in key order, each with a colour of three
// numbers drawn from `nextRandom` (red, green, blue). Each is reduced to 30..225 of 0..255:
// no slice comes out so light that it fades into the chart or so dark that it looks black.
template <class Random>
std::vector<PieSlice> MakeSlices(const PieKeys& keys, const QStringList& excluded, Random& nextRandom) {
    constexpr uint32_t kLow = 30, kSpan = 196;
    std::vector<PieSlice> slices;
    for (qsizetype i = 0; i < keys.labels.size(); ++i) {
        if (excluded.contains(keys.labels[i])) continue;
        const uint32_t r = kLow + static_cast<uint32_t>(nextRandom()) % kSpan;
        const uint32_t g = kLow + static_cast<uint32_t>(nextRandom()) % kSpan;
        const uint32_t b = kLow + static_cast<uint32_t>(nextRandom()) % kSpan;
        slices.push_back({keys.labels[i], keys.sums[i], (r << 16) | (g << 8) | b});
    }
    return slices;
}
