/*
 * Checks AccountSummary::Compute on documents parsed from strings: per-account balances, the
 * total, the entry count, and how bad or overflowing amounts are reported. lines() flattens a
 * summary into "name=balance" or "name=bad text" lines for each account, then one total-and-count
 * line, so each case compares as a list.
 */
#include "accounts/AccountSummary.h"
#include "store/AppError.h"
#include "support/QtPrinters.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// The tree as lines: each account with its balance, then the total and the count.
QStringList lines(const char* xml) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    const AccountSummary s = AccountSummary::Compute(doc.document_element());
    QStringList out;
    for (const auto& a : s.accounts)
        out.append(a.name + u'=' +
                   (a.badAmount ? QStringLiteral("bad ") + *a.badAmount : QString::number(a.balance)));
    out.append(QStringLiteral("total=%1 count=%2").arg(s.total).arg(s.entryCount));
    return out;
}

// Traces: 1000 in and 300 out give 700. Any 收支 other than 收入, or none, subtracts, so 50 and 20
// give −70. Unknown accounts raise only the count, even with amount x. Two headers of one name
// each show the full 10, doubling the total to 20. Two 2147483647 sum to 4294967294 without 32-bit
// wrap. B's 1.5 is bad, C after it gets no line, and the total keeps only A's 7.
TEST(AccountSummary, BalancesFollowTheEntries) {
    struct Case {
        const char* name;
        const char* xml;
        QStringList expected;
    } cases[] = {
        {"nothing", "<Account/>", {"total=0 count=0"}},
        {"in and out",
         "<Account><帳戶 名稱=\"現金\"/><Data 金額=\"1000\" 收支=\"收入\" 帳戶=\"現金\"/>"
         "<Data 金額=\"300\" 收支=\"支出\" 帳戶=\"現金\"/></Account>",
         {"現金=700", "total=700 count=2"}},
        {"negative, and anything but 收入 is spent",
         "<Account><帳戶 名稱=\"卡\"/><Data 金額=\"50\" 收支=\"其他\" 帳戶=\"卡\"/><Data 金額=\"20\" "
         "帳戶=\"卡\"/></Account>",
         {"卡=-70", "total=-70 count=2"}},
        {"unknown account only counts",
         "<Account><帳戶 名稱=\"現金\"/><Data 金額=\"5\" 收支=\"收入\" 帳戶=\"舊帳戶\"/>"
         "<Data 金額=\"x\" 收支=\"收入\" 帳戶=\"舊帳戶\"/></Account>",
         {"現金=0", "total=0 count=2"}},
        {"same name twice shows the full balance twice",
         "<Account><帳戶 名稱=\"A\"/><Data 金額=\"10\" 收支=\"收入\" 帳戶=\"A\"/><帳戶 "
         "名稱=\"A\"/></Account>",
         {"A=10", "A=10", "total=20 count=1"}},
        {"names are exact",
         "<Account><帳戶 名稱=\"a\"/><Data 金額=\"10\" 收支=\"收入\" 帳戶=\"A\"/></Account>",
         {"a=0", "total=0 count=1"}},
        {"no name", "<Account><帳戶/><Data 金額=\"4\" 收支=\"收入\"/></Account>", {"=4", "total=4 count=1"}},
        {"sums past 32 bits",
         "<Account><帳戶 名稱=\"A\"/><Data 金額=\"2147483647\" 收支=\"收入\" 帳戶=\"A\"/>"
         "<Data 金額=\"2147483647\" 收支=\"收入\" 帳戶=\"A\"/></Account>",
         {"A=4294967294", "total=4294967294 count=2"}},
        {"a bad amount stops at its account",
         "<Account><帳戶 名稱=\"A\"/><帳戶 名稱=\"B\"/><帳戶 名稱=\"C\"/><Data 金額=\"7\" 收支=\"收入\" "
         "帳戶=\"A\"/>"
         "<Data 金額=\"1.5\" 帳戶=\"B\"/></Account>",
         {"A=7", "B=bad 1.5", "total=7 count=2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(c.xml), c.expected);
    }
}

// The cases are: one account summed past the maximum, two accounts whose total passes it, and
// −9223372036854775808 spent, whose subtraction would give +9223372036854775808, one past the
// maximum.
TEST(AccountSummary, SumsThatPassSixtyFourBitsAreAnError) {
    for (const char* xml :
         {"<Account><帳戶 名稱=\"A\"/><Data 金額=\"9000000000000000000\" 收支=\"收入\" 帳戶=\"A\"/>"
          "<Data 金額=\"9000000000000000000\" 收支=\"收入\" 帳戶=\"A\"/></Account>",
          "<Account><帳戶 名稱=\"A\"/><帳戶 名稱=\"B\"/>"
          "<Data 金額=\"9000000000000000000\" 收支=\"收入\" 帳戶=\"A\"/>"
          "<Data 金額=\"9000000000000000000\" 收支=\"收入\" 帳戶=\"B\"/></Account>",
          "<Account><帳戶 名稱=\"A\"/><Data 金額=\"-9223372036854775808\" 收支=\"支出\" "
          "帳戶=\"A\"/></Account>"}) {
        SCOPED_TRACE(xml);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml));
        EXPECT_THROW(AccountSummary::Compute(doc.document_element()), AppError);
    }
}

TEST(AccountSummary, TheFirstSumPastTheRangeInTheEntriesOrderIsNamed) {
    // In entry order B reaches 18000000000000000000 at the fifth entry, before A does at the
    // sixth. B's header comes after all entries, yet its entries still count.
    const char* xml = "<Account><帳戶 名稱=\"A\"/>"
                      "<Data 金額=\"9000000000000000000\" 收支=\"收入\" 帳戶=\"舊\"/>"
                      "<Data 金額=\"9000000000000000000\" 收支=\"收入\" 帳戶=\"舊\"/>"
                      "<Data 金額=\"9000000000000000000\" 收支=\"收入\" 帳戶=\"B\"/>"
                      "<Data 金額=\"9000000000000000000\" 收支=\"收入\" 帳戶=\"A\"/>"
                      "<Data 金額=\"9000000000000000000\" 收支=\"收入\" 帳戶=\"B\"/>"
                      "<Data 金額=\"9000000000000000000\" 收支=\"收入\" 帳戶=\"A\"/>"
                      "<帳戶 名稱=\"B\"/></Account>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml));
    try {
        AccountSummary::Compute(doc.document_element());
        FAIL();
    } catch (const AppError& e) {
        // B passes the range first; 舊, which is no account, does not count.
        EXPECT_TRUE(e.text().contains(QStringLiteral("帳戶「B」"))) << e.text().toStdString();
    }
}

} // namespace
