/*
 * Edits and reads the account elements directly under a user document's root, matching the 名稱
 * attribute against names as UTF-8 bytes. Add appends at the end. Rename walks the children once
 * in document order and can also rename the account attribute of ledger entries. Remove deletes
 * matching accounts and leaves their entries. LoadAccountList collects the names in document
 * order.
 */
#include "AccountRecords.h"

#include "ledger/LedgerEntry.h"
#include "store/UserDocument.h"
#include "store/XmlRecords.h"

namespace AccountRecords {

void Add(UserDocument& document, const QString& name) {
    SetAttr(document.documentElement().append_child(kElement), kName, name);
}

void Rename(UserDocument& document, const QString& oldName, const QString& newName, bool carryOver) {
    // pugixml values are char strings, hence the UTF-8 comparison. A missing attribute reads as an
    // empty value, so an empty old name also matches elements without one.
    const QByteArray old = oldName.toUtf8();
    const pugi::xml_node root = document.documentElement();
    const char* const accountOfEntry = LedgerEntry::AttributeNames[LedgerEntry::Account];
    // Accounts and entries in one pass, in document order.
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (carryOver && std::strcmp(n.name(), LedgerEntry::kElement) == 0 &&
            old == n.attribute(accountOfEntry).value())
            SetAttr(n, accountOfEntry, newName);
        else if (std::strcmp(n.name(), kElement) == 0 && old == n.attribute(kName).value())
            SetAttr(n, kName, newName);
    }
}

void Remove(UserDocument& document, const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    pugi::xml_node root = document.documentElement();
    ForEachElement(root, kElement, [&](pugi::xml_node n) {
        if (n.attribute(kName) && utf8 == n.attribute(kName).value()) root.remove_child(n);
    });
}

} // namespace AccountRecords

QStringList LoadAccountList(const UserDocument& document) {
    QStringList names;
    ForEachElement(document.documentElement(), AccountRecords::kElement,
                   [&](pugi::xml_node n) { names.append(AttrText(n, AccountRecords::kName)); });
    return names;
}
