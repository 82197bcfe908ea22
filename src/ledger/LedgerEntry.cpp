#include "LedgerEntry.h"

#include "store/UserDocument.h"

namespace LedgerEntry {

const char* const AttributeNames[FieldCount] = {"日期", "主項目", "次項目", "金額", "消費地點", "收支", "帳戶", "備註"};

QString WithFullWidthCommas(QString text) { return text.replace(u',', u'，'); }

void Write(pugi::xml_node element, const Values& values) {
    for (int f = 0; f < FieldCount; ++f) SetAttr(element, AttributeNames[f], WithFullWidthCommas(values[f]));
}

void Append(pugi::xml_node root, const Values& values) { Write(root.append_child("Data"), values); }

} // namespace LedgerEntry
