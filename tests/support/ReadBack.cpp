/*
 * Two readers for checking exported files. ReadXlsWithXlrd runs the system's Python with xlrd on
 * an .xls file and rebuilds the JSON it prints into sheets of rows of cell texts. RtfTableText
 * walks RTF bytes once, gathering characters into a cell, cells into a row and rows into the
 * table. Neither function keeps state between calls, and a failed Python run comes back as an
 * empty result with the reason in `error`.
 */
#include "ReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <cctype>

QList<QList<QStringList>> ReadXlsWithXlrd(const QString& path, QString& error) {
    // The system's Python, which has the Debian package python3-xlrd.
    static const char* const kScript = R"(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
out = []
for sheet in book.sheets():
    rows = []
    for r in range(sheet.nrows):
        row = []
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype not in (xlrd.XL_CELL_TEXT, xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                raise SystemExit("cell %d,%d is not text" % (r, c))
            row.append(cell.value)
        rows.append(row)
    out.append({"name": sheet.name, "rows": rows})
sys.stdout.write(json.dumps(out))
)";
    QProcess python;
    // The script goes in with -c and the workbook path becomes sys.argv[1]; stdout then carries
    // one JSON object per sheet with its name and rows.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kScript), path});
    // Waits up to 120000 ms. A non-text cell makes the script raise SystemExit, which prints the
    // message to stderr and exits with 1, so that text becomes the error; if python3 never starts,
    // stderr is empty and the fixed text is used.
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        error = QString::fromUtf8(python.readAllStandardError());
        if (error.isEmpty()) error = QStringLiteral("python3 did not run");
        return {};
    }
    QList<QList<QStringList>> sheets;
    for (const QJsonValue& sheet : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QList<QStringList> rows;
        for (const QJsonValue& row : sheet[QStringLiteral("rows")].toArray()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells.append(cell.toString());
            rows.append(cells);
        }
        sheets.append(rows);
    }
    return sheets;
}

QList<QStringList> RtfTableText(const QByteArray& rtf) {
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    int depth = 0;
    int skipDepth = -1; // inside a destination that holds no text (font table, ...)
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i];
        if (c == '{') {
            ++depth;
            ++i;
            // A group opening with \fonttbl or \* starts skipping at its own depth; nested groups
            // leave skipDepth alone, so in {\fonttbl{\f0 Arial;}} skipping starts at depth 1 and
            // the inner brace at depth 2 does not end it.
            if (rtf.mid(i, 8) == "\\fonttbl" || rtf.mid(i, 2) == "\\*") {
                if (skipDepth < 0) skipDepth = depth;
            }
            continue;
        }
        if (c == '}') {
            // Compared before the decrement, so only the brace closing the group that started
            // skipping turns it off.
            if (depth == skipDepth) skipDepth = -1;
            --depth;
            ++i;
            continue;
        }
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (skipDepth < 0) cell += QChar::fromLatin1(c);
            ++i;
            continue;
        }
        // A control symbol or word.
        const char next = i + 1 < rtf.size() ? rtf[i + 1] : '\0';
        if (next == '\\' || next == '{' || next == '}') {
            if (skipDepth < 0) cell += QChar::fromLatin1(next);
            i += 2;
            continue;
        }
        // A control word is its letters, an optional sign and digits as parameter, then one
        // delimiting space that belongs to the word: for "\fs20 x" the word is fs, the parameter
        // 20, and i lands on x.
        qsizetype j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
            ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        qsizetype k = j;
        if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) ++k;
        while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
            ++k;
        const int parameter = rtf.mid(j, k - j).toInt();
        if (k < rtf.size() && rtf[k] == ' ') ++k;
        i = k;
        if (skipDepth >= 0) continue;
        if (word == "u") {
            cell += QChar(static_cast<char16_t>(static_cast<uint16_t>(parameter)));
            if (i < rtf.size() && rtf[i] != '\\' && rtf[i] != '{' && rtf[i] != '}') ++i; // the ? stand-in
        } else if (word == "cell") {
            row.append(cell);
            cell.clear();
        } else if (word == "row") {
            rows.append(row);
            row.clear();
        } else if (word == "line") {
            cell += u'\n';
        } else if (word == "tab") {
            cell += u'\t';
        } else if (word == "par" || word == "pard" || word == "trowd") {
            cell.clear(); // text outside the cells is not part of the table
        }
    }
    return rows;
}
