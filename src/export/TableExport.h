#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

class LedgerTable;

// The ledger table written as files other programs open. Each writer takes the rows as
// the table shows them, the title row first, and returns the whole file.
namespace TableExport {

using Rows = QList<QStringList>;

// The title row and every row of the table as it stands, in table order; an empty ledger
// gives the title row and the table's one empty row.
Rows LedgerRows(const LedgerTable& table);

// Comma-separated values, CR LF after each line, in the legacy code page. A cell holding a
// comma, a line break or a double quote is quoted, its double quotes doubled.
QByteArray Csv(const Rows& rows);

// An HTML page, UTF-8, with one table; the title row as header cells. Every cell is text.
QByteArray Html(const Rows& rows);

// A Word-readable RTF document holding one table; the title row repeats on each page.
QByteArray Rtf(const Rows& rows);

// An Excel 97-2003 workbook (BIFF8 in an OLE2 compound file), every cell as text. A sheet
// holds at most 65,536 rows; longer tables go on over further sheets, each starting with the
// title row. Throws AppError when the workbook cannot be made (a cell longer than the
// 32,767 characters a cell can hold).
QByteArray Xls(const Rows& rows);

} // namespace TableExport
