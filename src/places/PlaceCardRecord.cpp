/*
 * Reads and writes PlaceCard elements one attribute at a time, in AttributeNames order. Modify and
 * Remove find a card only by all eight of the values it shows, so the values must come unchanged
 * from List. With duplicate cards the first one in the document is used. AddMissingCardFields
 * brings older cards up to the full set of attributes.
 */
#include "PlaceCardRecord.h"

#include "store/UserDocument.h"
#include "store/XmlRecords.h"

namespace PlaceCardRecord {

const char* const AttributeNames[FieldCount] = {"標題", "類型", "地址", "電話",
                                                "分數", "網址", "時間", "統編"};
const char* const LineLabels[FieldCount - 1] = {"營業項目：", "店家地址：", "店家電話：", "店家評分：",
                                                "店家網址：", "營業時間：", "統一編號："};

namespace {
Values read(const pugi::xml_node& n) {
    Values v;
    for (int f = 0; f < FieldCount; ++f)
        v[f] = AttrText(n, AttributeNames[f]);
    return v;
}

void write(pugi::xml_node n, const Values& values) {
    for (int f = 0; f < FieldCount; ++f)
        SetAttr(n, AttributeNames[f], WithFullWidthCommas(values[f]));
}

// The first card holding exactly these values, compared in storage order.
pugi::xml_node find(const UserDocument& document, const Values& shown) {
    const pugi::xml_node root = document.documentElement();
    for (pugi::xml_node n = root.child(kElement); n; n = n.next_sibling(kElement)) {
        if (n.type() != pugi::node_element) continue;
        int f = 0;
        // The comparison stops at the first attribute that differs; reaching FieldCount means
        // every value matched.
        while (f < FieldCount && AttrText(n, AttributeNames[f]) == shown[f])
            ++f;
        if (f == FieldCount) return n;
    }
    return {};
}
} // namespace

QList<Values> List(const UserDocument& document) {
    QList<Values> cards;
    ForEachElement(document.documentElement(), kElement, [&](pugi::xml_node n) { cards.append(read(n)); });
    return cards;
}

void Add(UserDocument& document, const Values& values) {
    write(document.documentElement().append_child(kElement), values);
}

bool Modify(UserDocument& document, const Values& shown, const Values& values) {
    const pugi::xml_node card = find(document, shown);
    if (card) write(card, values);
    return card;
}

bool Remove(UserDocument& document, const Values& shown) {
    const pugi::xml_node card = find(document, shown);
    // No match, or a failed removal, returns false.
    return card && document.documentElement().remove_child(card);
}

} // namespace PlaceCardRecord

bool AddMissingCardFields(UserDocument& document) {
    bool changed = false;
    ForEachElement(document.documentElement(), PlaceCardRecord::kElement, [&](pugi::xml_node n) {
        for (const char* name : {PlaceCardRecord::kTaxId, PlaceCardRecord::kHours})
            if (!n.attribute(name)) {
                // The missing attributes are appended after the existing ones, with empty values.
                n.append_attribute(name) = "";
                changed = true;
            }
    });
    return changed;
}
