/*
 * Reads and writes ledger entries as Data elements of the user document. Each Values slot lands in
 * the attribute of the same index in AttributeNames. Append adds a new element at the end. Modify
 * and Remove first find an existing element by its stored bytes through FindLedgerEntry, and
 * RenameValue scans every Data element for an exact match on one attribute.
 */
#include "LedgerEntry.h"

#include "LedgerTable.h"
#include "store/UserDocument.h"
#include "store/XmlRecords.h"

#include <pugixml.hpp>

#include <charconv>

namespace LedgerEntry {

// The order must match the Field enum, because Write and RenameValue index this array with Field
// values.
const char* const AttributeNames[FieldCount] = {"日期",     "主項目", "次項目", "金額",
                                                "消費地點", "收支",   "帳戶",   "備註"};

std::optional<long long> ParseWholeNumber(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    // from_chars takes no '+', so one is skipped here by hand. Example: " +42" gives 42, while "42
    // " fails because the whole text must be consumed. Overflow also gives nullopt.
    if (i < s.size() && s[i] == '+') ++i;
    long long value = 0;
    const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

QString StorableText(const QString& text) {
    return WithFullWidthCommas(StorableXmlText(text));
}

void Write(pugi::xml_node element, const Values& values) {
    for (int f = 0; f < FieldCount; ++f)
        SetAttr(element, AttributeNames[f], StorableText(values[f]));
}

pugi::xml_node Append(pugi::xml_node root, const Values& values) {
    const pugi::xml_node element = root.append_child(kElement);
    Write(element, values);
    return element;
}

pugi::xml_node Append(UserDocument& document, const Values& values) {
    return Append(document.documentElement(), values);
}

bool Modify(UserDocument& document, const Stored& stored, const Values& values) {
    const pugi::xml_node entry = FindLedgerEntry(document.documentElement(), stored);
    if (entry) Write(entry, values);
    // Returns false when no element matches. The document is then unchanged.
    return entry;
}

int RenameValue(UserDocument& document, Field field, const QString& oldValue, const QString& newValue) {
    const QByteArray old = oldValue.toUtf8();
    int changed = 0;
    ForEachElement(document.documentElement(), kElement, [&](pugi::xml_node n) {
        // The comparison is an exact byte match against the UTF-8 of oldValue. The new value is
        // set as given, without passing through StorableText.
        if (old != n.attribute(AttributeNames[field]).value()) return;
        SetAttr(n, AttributeNames[field], newValue);
        ++changed;
    });
    return changed;
}

bool Remove(UserDocument& document, const Stored& stored) {
    const pugi::xml_node entry = FindLedgerEntry(document.documentElement(), stored);
    // False when no entry matched, or when removing it from the root fails.
    return entry && document.documentElement().remove_child(entry);
}

} // namespace LedgerEntry
