/*
 * Tests AccountRecords' edits of the 帳戶 elements directly on a document that the fixture writes to
 * disk and opens. children() turns the root's children into "element:values" lines, so one
 * expectation checks the whole document after an edit.
 */
#include "accounts/AccountRecords.h"
#include "store/UserDocument.h"
#include "support/Documents.h"
#include "support/OpenDocument.h"
#include "support/QtPrinters.h"
#include "support/TestFolder.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// A user document on disk with these children, open for one change.
struct AccountRecordsTest : OpenDocumentTest {
    // The children as "element:value|value" in document order.
    QStringList children() const {
        // Only the attribute values are kept, in attribute order; their names are dropped.
        QStringList out;
        for (pugi::xml_node n : doc.documentElement().children()) {
            QStringList values;
            for (pugi::xml_attribute a : n.attributes())
                values.append(QString::fromUtf8(a.value()));
            out.append(QString::fromUtf8(n.name()) + u':' + values.join(u'|'));
        }
        return out;
    }
};

TEST_F(AccountRecordsTest, AddAppendsAnAccountAndTheListFollowsDocumentOrder) {
    // The Data element and the processing instruction named 帳戶 are not accounts. The list follows
    // document order, B then A, with the new account appended last.
    write({"<帳戶 名稱=\"B\"/>", "<Data 帳戶=\"B\"/>", "<帳戶 名稱=\"A\"/>", "<?帳戶 名稱=\"pi\"?>"});
    AccountRecords::Add(doc, QStringLiteral("C，D"));
    EXPECT_EQ(LoadAccountList(doc), QStringList({"B", "A", "C，D"}));
    EXPECT_EQ(children().last(), QStringLiteral("帳戶:C，D"));
}

TEST_F(AccountRecordsTest, RenameCarriesEntriesOverOnlyWhenAsked) {
    for (bool carryOver : {false, true}) {
        SCOPED_TRACE(carryOver);
        write({"<帳戶 名稱=\"現金\"/>", "<Data 日期=\"2026/01/01\" 帳戶=\"現金\"/>", "<Data 帳戶=\"銀行\"/>",
               "<PlaceCard 名稱=\"現金\"/>", "<帳戶 名稱=\"現金\"/>"});
        // Both 現金 headers are renamed. The Data entry follows only when carryOver is set, and the
        // PlaceCard never does.
        AccountRecords::Rename(doc, QStringLiteral("現金"), QStringLiteral("錢包"), carryOver);
        EXPECT_EQ(children(),
                  QStringList({"帳戶:錢包", carryOver ? "Data:2026/01/01|錢包" : "Data:2026/01/01|現金",
                               "Data:銀行", "PlaceCard:現金", "帳戶:錢包"}));
        // Closed so that the next round's write reopens a fresh document.
        doc.close();
    }
}

TEST_F(AccountRecordsTest, RemoveTakesOnlyAccountsOfThatName) {
    write({"<帳戶 名稱=\"現金\"/>", "<帳戶 名稱=\"卡\"/>", "<Data 帳戶=\"現金\"/>",
           "<PlaceCard 名稱=\"現金\"/>", "<帳戶 名稱=\"現金\"/>", "<帳戶/>"});
    // Both 現金 headers go; the Data, the PlaceCard and the nameless 帳戶 stay.
    AccountRecords::Remove(doc, QStringLiteral("現金"));
    EXPECT_EQ(children(), QStringList({"帳戶:卡", "Data:現金", "PlaceCard:現金", "帳戶:"}));
    AccountRecords::Remove(doc, QString()); // an account without 名稱 is not one named ""
    EXPECT_EQ(children().size(), 4);
}

} // namespace
