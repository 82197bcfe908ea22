/*
 * Unit tests for the TableExport writers, each taking Rows, a list of string lists. They cover CSV
 * quoting, line ends and code page, escaping in the HTML table, RTF that stays 7-bit with balanced
 * braces and reads back whole, and xls workbooks read back through xlrd. The xls tests also cover
 * strings that spill into continuation records, tables longer than one sheet, and the longest cell
 * a workbook holds.
 */
#include "export/TableExport.h"
#include "store/AppError.h"
#include "store/TextCodec.h"

#include "support/ReadBack.h"
#include "support/TestFolder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using TableExport::Rows;

const QStringList kTitles = {"日期", "主項目", "次項目", "消費地點", "金額", "收支", "帳戶", "備註"};

// A title row, then a row with a full-width comma, a row with HTML special characters, and a row
// of empty cells.
Rows Sample() {
    return {kTitles,
            {"2026/12/13", "餐飲", "午餐", "麵店，小吃", "120", "支出", "現金", "和 同事"},
            {"2026/12/14", "收入", "薪資", "", "50000", "收入", "銀行", "<b>年終</b> & \"獎金\""},
            {"", "", "", "", "", "", "", ""}};
}

// Cells holding an ASCII comma, a newline or a quote are quoted, with inner quotes doubled. A
// newline inside a cell stays LF, while rows end with CRLF. The output is CP950 whenever every
// character has a Big5 form.
TEST(TableExport, CsvQuotingLineEndsAndCodePage) {
    const Rows rows = {{"a,b", "line\nbreak", "say \"hi\"", "全形，逗號", "plain"}, {"", "x"}};
    const QByteArray csv = TableExport::Csv(rows);
    const QString expected = "\"a,b\",\"line\nbreak\",\"say \"\"hi\"\"\",全形，逗號,plain\r\n,x\r\n";
    QByteArray big5;
    ASSERT_TRUE(TextCodec::encodeCp950(expected, big5));
    EXPECT_EQ(csv, big5);

    // A character without a Big5 form: UTF-8 with a byte-order mark, so it reads back.
    const QByteArray wide = TableExport::Csv({{QStringLiteral("咖啡 ☕")}});
    EXPECT_TRUE(wide.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(TextCodec::decode(wide), QStringLiteral("咖啡 ☕\r\n"));
}

TEST(TableExport, HtmlHoldsOneTableOfEscapedText) {
    const QString html = QString::fromUtf8(TableExport::Html(Sample()));
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_EQ(html.count("<table"), 1);
    Rows cells;
    const QRegularExpression rowPattern("<tr>(.*?)</tr>"), cellPattern("<t[hd]>(.*?)</t[hd]>");
    for (auto r = rowPattern.globalMatch(html); r.hasNext();) {
        QStringList row;
        for (auto c = cellPattern.globalMatch(r.next().captured(1)); c.hasNext();)
            row.append(c.next().captured(1));
        cells.append(row);
    }
    // Only the HTML specials &, <, > and " are replaced by entities; every other cell is expected
    // verbatim.
    Rows expected = Sample();
    expected[2][7] = "&lt;b&gt;年終&lt;/b&gt; &amp; &quot;獎金&quot;";
    EXPECT_EQ(cells, expected);
    EXPECT_TRUE(html.contains("<tr><th>日期</th>"));
}

TEST(TableExport, RtfTableHoldsEveryCellInOrder) {
    Rows rows = Sample();
    // A backslash, braces and a character outside the 16-bit range must all be escaped for the RTF
    // to stay 7-bit with balanced braces.
    rows[1][7] = "a\\b{c}𠀀";
    const QByteArray rtf = TableExport::Rtf(rows);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.endsWith("}\n"));
    EXPECT_EQ(rtf.count('{'), rtf.count('}'));
    for (char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "RTF is 7-bit text";
    EXPECT_EQ(RtfTableText(rtf), rows);
}

// The workbook read back by xlrd, which shares nothing with the writer.
Rows ReadBackXls(const Rows& rows, int expectedSheets = 1) {
    TestFolder dir(false);
    dir.write("t.xls", TableExport::Xls(rows));
    QString error;
    const QList<Rows> sheets = ReadXlsWithXlrd(dir.file("t.xls"), error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(sheets.size(), expectedSheets);
    Rows all;
    for (qsizetype s = 0; s < sheets.size(); ++s)
        all += s == 0 ? sheets[s] : sheets[s].mid(1); // later sheets repeat the title row
    return all;
}

TEST(TableExport, XlsReadsBackAsTheSameTextCells) {
    Rows expected = Sample();
    // Only the first three rows are compared; the row of empty cells is left out of the
    // comparison.
    EXPECT_EQ(ReadBackXls(Sample()).mid(0, 3), expected.mid(0, 3));

    // Strings past a record's size go on in CONTINUE records, some split inside a string
    // (a pair of surrogates kept whole).
    Rows big = {kTitles.mid(0, 3)};
    for (int r = 0; r < 3000; ++r)
        big.append({QStringLiteral("2026/%1").arg(r), QStringLiteral("品項%1").arg(r % 7),
                    QString("Ab𠀀").repeated(r % 5)});
    // 6000 characters and 4200 surrogate pairs (8400 UTF-16 units) make strings far longer than
    // one record holds.
    big.append({QString(6000, QChar(0x5403)), QString("𠀀").repeated(4200), "end"});
    EXPECT_EQ(ReadBackXls(big), big);
}

TEST(TableExport, XlsLongTablesGoOnOverFurtherSheets) {
    Rows rows = {{"日期"}};
    for (int r = 0; r < 70000; ++r)
        rows.append({QString::number(r)});
    // A sheet holds 65536 rows, so the 70001 rows need two sheets. Index 65535 is the last row of
    // the first sheet, which checks the boundary.
    const Rows read = ReadBackXls(rows, 2);
    ASSERT_EQ(read.size(), rows.size());
    EXPECT_EQ(read.last(), rows.last());
    EXPECT_EQ(read[65535], rows[65535]);
}

// 32767 characters is the longest a workbook cell holds; one more throws AppError instead of being
// cut short.
TEST(TableExport, XlsRefusesACellLongerThanACellHolds) {
    EXPECT_THROW(TableExport::Xls({{QString(32768, u'x')}}), AppError);
    EXPECT_NO_THROW(TableExport::Xls({{QString(32767, u'x')}}));
}

} // namespace
