/*
 * Builds the basic-statistics report from the ledger table. For each grouping kind, rows are
 * grouped by a date label or a category cell's text. Each group's amounts are summed, with income
 * added and every other kind subtracted. The group sums are then listed with three averages.
 * Report calls AddStatisticsBlock once per kind in ReportKinds and ends each block with one more
 * CR LF.
 */
#include "BasicStatistics.h"

#include "ReportNumber.h"
#include "ledger/DateText.h"
#include "ledger/LedgerTable.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace BasicStatistics {

namespace {

using std::string_view;

QString fromUtf8(string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The label of a date cell for kinds 0 to 2: "2010", "2010/3" or "2010/3/5".
std::string dateLabel(string_view cell, int kind) {
    int y = 0, m = 0, d = 0;
    // A cell that is not a date throws here, so one bad date ends the whole report.
    DateText::ToYmd(DaysOrThrow(cell), y, m, d);
    std::string label = std::to_string(y);
    if (kind >= 1) label += '/' + std::to_string(m);
    if (kind >= 2) label += '/' + std::to_string(d);
    return label;
}

QString heading(int kind) {
    static const char* const kDateHeadings[] = {"依據： 年份", "依據： 月份", "依據： 日期"};
    if (kind < 3) return QString::fromUtf8(kDateHeadings[kind]);
    // Kinds from 3 on take the title of column kind - 2; for example, kind 7 uses column 5's
    // title.
    return QStringLiteral("依據： ") + QString::fromUtf8(LedgerTable::ColumnTitles[kind - 2]);
}

} // namespace

void AddStatisticsBlock(QStringList& blocks, const LedgerTable& table, int kind) {
    // Groups in order of first occurrence; a label is the cell's text or the date's form.
    std::vector<std::string> labels;
    std::vector<long long> sums;
    std::unordered_map<std::string, size_t> index;
    const string_view income = "收入";
    const int rows = table.isEmpty() ? 0 : table.rowCount();
    std::string label;
    // Because label is rebuilt only when the date text changes, consecutive rows with the same
    // date reuse it.
    string_view lastDate; // rows of one day usually stand together: their label is made once
    for (int r = 0; r < rows; ++r) {
        if (kind <= 2) {
            const string_view date = table.cellUtf8(r, LedgerTable::Date);
            // Rows with an empty date, or an empty category cell, belong to no group and their
            // amount is never read.
            if (date.empty()) continue;
            if (date != lastDate) {
                label = dateLabel(date, kind);
                lastDate = date;
            }
        } else {
            const string_view cell = table.cellUtf8(r, kind - 2);
            if (cell.empty()) continue;
            label.assign(cell);
        }
        const long long amount = WholeNumberOrThrow(table.cellUtf8(r, LedgerTable::Amount), true);
        // A new label gets the next index, and a repeated label returns its old one, so groups
        // keep first-occurrence order; for example, labels A, B, A give A index 0 and B index 1.
        auto [it, added] = index.try_emplace(label, labels.size());
        if (added) {
            labels.push_back(label);
            sums.push_back(0);
        }
        // Only the exact text 收入 counts as income; for example, 100 income and 30 of any other
        // kind give a net of 70.
        sums[it->second] += table.cellUtf8(r, LedgerTable::Kind) == income ? amount : -amount;
    }
    if (labels.empty()) return;

    // The averages are of the groups' net sums, added up in single precision.
    float all = 0, expense = 0, earned = 0;
    int expenseGroups = 0, incomeGroups = 0;
    QString block = heading(kind) + QStringLiteral("\r\n");
    const QString sumLabel = QStringLiteral(" 總和：");
    for (size_t g = 0; g < labels.size(); ++g) {
        const long long sum = sums[g];
        block += fromUtf8(labels[g]) + sumLabel + QString::number(sum) + QStringLiteral("\r\n");
        all += static_cast<float>(sum);
        // A group whose net is zero counts as an income group.
        if (sum < 0) {
            expense += static_cast<float>(sum);
            ++expenseGroups;
        } else {
            earned += static_cast<float>(sum);
            ++incomeGroups;
        }
    }
    // Example: sums -30, 70 and 0 give an item average of 40 / 3 = 13.3333, an expense average of
    // -30.0000 and an income average of 70 / 2 = 35.0000.
    const float itemAverage = all / static_cast<float>(labels.size());
    // A kind with no expense group, or no income group, reports 0 rather than dividing by zero.
    const float expenseAverage = expenseGroups ? expense / static_cast<float>(expenseGroups) : 0.0f;
    const float incomeAverage = incomeGroups ? earned / static_cast<float>(incomeGroups) : 0.0f;
    block += QStringLiteral("→項目平均： ") + FormatFourDecimals(itemAverage) + QStringLiteral("\r\n");
    block += QStringLiteral("→支出平均： ") + FormatFourDecimals(expenseAverage) + QStringLiteral("\r\n");
    block += QStringLiteral("→收入平均： ") + FormatFourDecimals(incomeAverage) + QStringLiteral("\r\n");
    block += QString(59, u'_') + QStringLiteral("\r\n");
    blocks.append(block);
}

QString Report(const LedgerTable& table) {
    QStringList blocks;
    for (int kind : ReportKinds)
        AddStatisticsBlock(blocks, table, kind);
    QString text;
    for (const QString& block : blocks)
        text += block + QStringLiteral("\r\n");
    return text;
}

} // namespace BasicStatistics
