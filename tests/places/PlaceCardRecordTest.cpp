/*
 * Tests PlaceCardRecord on a document with a pugixml tree. Add writes the eight attributes in a
 * fixed order with ASCII commas turned full-width. Modify and Remove act on the first card equal
 * in every value. AddMissingCardFields gives older cards empty hours and tax id. stored() reads
 * attributes straight from the tree, so their order is checked, not only the values List returns.
 */
#include "places/PlaceCardRecord.h"
#include "store/UserDocument.h"
#include "support/Documents.h"
#include "support/OpenDocument.h"
#include "support/QtPrinters.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Only title and web vary; the other six values are fixed.
PlaceCardRecord::Values card(const char* title, const char* web = "") {
    return {QString::fromUtf8(title), "小吃", "台北", "02", "80", QString::fromUtf8(web), "9-5", "123"};
}

struct PlaceCardRecordTest : OpenDocumentTest {
    // The cards' attributes as "name=value" in stored order.
    QStringList stored() const {
        QStringList out;
        // Only elements named kElement count; other children are skipped.
        for (pugi::xml_node n : doc.documentElement().children(PlaceCardRecord::kElement)) {
            QStringList values;
            for (pugi::xml_attribute a : n.attributes())
                values.append(QString::fromUtf8(a.name()) + u'=' + QString::fromUtf8(a.value()));
            out.append(values.join(u'|'));
        }
        return out;
    }
};

TEST_F(PlaceCardRecordTest, AddWritesEightAttributesInOrderWithFullWidthCommas) {
    write({"<Data/>"});
    // The comma in the web address is turned full-width too.
    PlaceCardRecord::Add(doc, card("A,B", "a.com/x,y"));
    EXPECT_EQ(stored(),
              QStringList{"標題=A，B|類型=小吃|地址=台北|電話=02|分數=80|網址=a.com/x，y|時間=9-5|統編=123"});
    EXPECT_EQ(PlaceCardRecord::List(doc).first()[PlaceCardRecord::Title], QStringLiteral("A，B"));
}

TEST_F(PlaceCardRecordTest, ModifyAndRemoveTakeTheFirstOfEqualCards) {
    const char* same = "<PlaceCard 標題=\"甲\" 類型=\"小吃\" 地址=\"台北\" 電話=\"02\" 分數=\"80\" 網址=\"\" "
                       "時間=\"9-5\" 統編=\"123\"/>";
    const char* other = "<PlaceCard 標題=\"甲\" 類型=\"小吃\" 地址=\"台北\" 電話=\"02\" 分數=\"80\" "
                        "網址=\"\" 時間=\"9-5\" 統編=\"999\"/>";
    // The 999 card comes first, so a match must skip it. Two equal cards sit around an unrelated
    // element.
    write({other, same, "<Data/>", same});
    // The first equal card, at index 1, takes the new values with its comma turned full-width.
    EXPECT_TRUE(PlaceCardRecord::Modify(doc, card("甲"), card("乙,丙")));
    QList<PlaceCardRecord::Values> cards = PlaceCardRecord::List(doc);
    EXPECT_EQ(cards[0][PlaceCardRecord::TaxId], QStringLiteral("999"));
    EXPECT_EQ(cards[1][PlaceCardRecord::Title], QStringLiteral("乙，丙"));
    EXPECT_EQ(cards[2], card("甲"));

    // Of the two equal cards, only the unchanged one at index 2 still matches the old values, so
    // it is the one removed.
    EXPECT_TRUE(PlaceCardRecord::Remove(doc, card("甲")));
    cards = PlaceCardRecord::List(doc);
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[1][PlaceCardRecord::Title], QStringLiteral("乙，丙"));
    // No equal card is left, so both calls return false and change nothing.
    EXPECT_FALSE(PlaceCardRecord::Remove(doc, card("甲")));
    EXPECT_FALSE(PlaceCardRecord::Modify(doc, card("甲"), card("丁")));
    EXPECT_EQ(PlaceCardRecord::List(doc).size(), 2);
}

TEST_F(PlaceCardRecordTest, OldCardsGetEmptyHoursAndTaxId) {
    write(
        {"<PlaceCard 標題=\"舊\" 類型=\"\" 地址=\"\" 電話=\"\" 分數=\"\" 網址=\"\"/>",
         "<PlaceCard 標題=\"新\" 類型=\"\" 地址=\"\" 電話=\"\" 分數=\"\" 網址=\"\" 時間=\"1\" 統編=\"2\"/>"});
    // The first call adds the missing attributes and reports true; the second finds nothing to
    // add.
    EXPECT_TRUE(AddMissingCardFields(doc));
    EXPECT_FALSE(AddMissingCardFields(doc));
    const QList<PlaceCardRecord::Values> cards = PlaceCardRecord::List(doc);
    EXPECT_EQ(cards[0][PlaceCardRecord::Hours], QString());
    EXPECT_EQ(cards[0][PlaceCardRecord::TaxId], QString());
    EXPECT_EQ(cards[1][PlaceCardRecord::TaxId], QStringLiteral("2"));
    // The old card now stores all eight attributes.
    EXPECT_EQ(stored()[0].count(u'='), 8);
}

} // namespace
