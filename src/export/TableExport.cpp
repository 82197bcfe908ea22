#include "TableExport.h"

#include "ledger/LedgerTable.h"
#include "store/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace TableExport {

Rows LedgerRows(const LedgerTable& table) {
    Rows rows;
    // One row per table row, plus the title row.
    rows.reserve(table.rowCount() + 1);
    QStringList titles;
    for (const char* title : LedgerTable::ColumnTitles)
        titles.append(QString::fromUtf8(title));
    rows.append(titles);
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        cells.reserve(LedgerTable::ColumnCount);
        for (int c = 0; c < LedgerTable::ColumnCount; ++c)
            cells.append(table.cell(r, c));
        rows.append(cells);
    }
    return rows;
}

QByteArray Csv(const Rows& rows) {
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c) text += u',';
            const QString& cell = row[c];
            // A cell needing no quotes is copied as it is; otherwise a"b,c becomes "a""b,c", and a
            // line break stays inside the quotes.
            const bool quote =
                cell.contains(u',') || cell.contains(u'\n') || cell.contains(u'\r') || cell.contains(u'"');
            if (!quote) {
                text += cell;
                continue;
            }
            text += u'"';
            text += QString(cell).replace(QStringLiteral("\""), QStringLiteral("\"\""));
            text += u'"';
        }
        text += QStringLiteral("\r\n");
    }
    // The text is built as a QString and converted to the legacy code page only once, for the
    // whole file.
    return TextCodec::encodeLegacy(text);
}

namespace {

QString htmlText(const QString& cell) {
    static const QString kSpecial = QStringLiteral("<>&\"'\r\n");
    // Cells holding none of these characters are returned unchanged, skipping the escaping.
    if (std::none_of(cell.begin(), cell.end(), [](QChar c) { return kSpecial.contains(c); })) return cell;
    QString out = cell.toHtmlEscaped();
    // toHtmlEscaped covers <, >, & and " but leaves the apostrophe, so it is replaced here.
    out.replace(u'\'', QStringLiteral("&#39;"));
    // CR LF is replaced before lone LF and CR, so a Windows line break gives one <br>, not two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    out.replace(u'\n', QStringLiteral("<br>"));
    out.replace(u'\r', QStringLiteral("<br>"));
    return out;
}

} // namespace

QByteArray Html(const Rows& rows) {
    QString html =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>Sorvanta 2 Ribbon</title>\n<style>\n"
                       "table { border-collapse: collapse; }\n"
                       "th, td { border: 1px solid #a0a0a0; padding: 2px 6px; white-space: pre-wrap; }\n"
                       "th { background: #e8eef7; }\n"
                       "</style>\n</head>\n<body>\n<table>\n");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        // Row 0 is the title row and gets header cells; every later row gets data cells.
        const QLatin1String open(r == 0 ? "<th>" : "<td>"), close(r == 0 ? "</th>" : "</td>");
        html += QLatin1String("<tr>");
        for (const QString& cell : rows[r]) {
            html += open;
            html += htmlText(cell);
            html += close;
        }
        html += QLatin1String("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    // Encoded as UTF-8 to match the meta charset in the head.
    return html.toUtf8();
}

namespace {

// RTF text: ASCII as it is (with \, { and } escaped), everything else as \uN? with N the
// UTF-16 unit as a signed 16-bit number; line breaks as \line.
void appendRtfText(QByteArray& out, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\r') {
            // A CR followed by LF is one line break: the LF is skipped so it does not add a second
            // \line.
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out += "\\line ";
        } else if (u == '\n') {
            out += "\\line ";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            // other control characters have no place in a document
        } else if (u < 0x80) {
            out += static_cast<char>(u);
        } else {
            char number[16] = "\\u";
            char* end = std::to_chars(number + 2, number + sizeof number - 1, static_cast<int16_t>(u)).ptr;
            *end++ = '?';
            out.append(number, end - number);
        }
    }
}

// Column widths in twips for the ledger's eight columns (A4 portrait, half-inch margins);
// any further column takes the remark's width.
int columnWidth(qsizetype column) {
    // The eight widths add up to 10,400 twips, which fits inside the 10,466 left by an 11,906-twip
    // page width with two 720-twip margins.
    static const int widths[] = {1250, 1150, 1150, 1500, 1000, 700, 1150, 2500};
    return column < 8 ? widths[column] : widths[7];
}

} // namespace

QByteArray Rtf(const Rows& rows) {
    QByteArray out = "{\\rtf1\\ansi\\ansicpg950\\deff0\\uc1\n"
                     "{\\fonttbl{\\f0\\fnil\\fcharset136 PMingLiU;}}\n"
                     "\\paperw11906\\paperh16838\\margl720\\margr720\\margt720\\margb720\n"
                     "\\pard\\plain\\f0\\fs20\n";
    qsizetype columns = 0;
    // The widest row sets the column count, so every row gets the same cell definitions.
    for (const QStringList& row : rows)
        columns = std::max(columns, row.size());
    // The row definition is the same for every row; the title row repeats on each page.
    QByteArray cellDefs;
    int right = 0;
    for (qsizetype c = 0; c < columns; ++c) {
        // \cellx takes each cell's right edge, so the widths are summed: 1250, then 2400, then
        // 3550, and so on.
        right += columnWidth(c);
        cellDefs += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                    "\\clbrdrr\\brdrs\\brdrw10\\cellx" +
                    QByteArray::number(right);
    }
    for (qsizetype r = 0; r < rows.size(); ++r) {
        out += "\\trowd\\trgaph60\\trleft0";
        if (r == 0) out += "\\trhdr";
        out += cellDefs;
        out += '\n';
        for (qsizetype c = 0; c < columns; ++c) {
            out += r == 0 ? "\\pard\\intbl\\b " : "\\pard\\intbl ";
            // Rows shorter than the widest get empty cells, so each \row still closes as many
            // cells as cellDefs defines.
            if (c < rows[r].size()) appendRtfText(out, rows[r][c]);
            out += r == 0 ? "\\b0\\cell " : "\\cell ";
        }
        out += "\\row\n";
    }
    // A closing paragraph after the table ends the document outside it.
    out += "\\pard\\par\n}\n";
    return out;
}

} // namespace TableExport
