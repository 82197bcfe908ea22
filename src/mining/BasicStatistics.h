#pragma once

#include <QStringList>

class LedgerTable;

// The basic statistics: the ledger's net amounts summed by year, month, day and by each
// category column, with three averages per grouping.
namespace BasicStatistics {

// The grouping kinds in report order: 0 year, 1 month, 2 day; from 3 on the table column
// kind - 2 (主項目, 次項目, 消費地點, 收支, 帳戶).
inline constexpr int ReportKinds[] = {0, 1, 2, 3, 4, 5, 7, 8};

// Appends the block of one kind to `blocks`: one text whose lines each end with CR LF; nothing
// when the kind has no group. Throws AppError when an amount it needs is not a whole number
// or a date cell is not a date.
void AddStatisticsBlock(QStringList& blocks, const LedgerTable& table, int kind);

// The whole report: every kind's block followed by one more CR LF. Empty for an empty ledger.
QString Report(const LedgerTable& table);

} // namespace BasicStatistics
