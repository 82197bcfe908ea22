/*
 * Reads and edits the TrainData children of the document's root element, each holding one saved
 * entry as its text.
 */
#include "TrainData.h"

#include "store/UserDocument.h"
#include "store/XmlRecords.h"

namespace TrainData {

QStringList Load(const UserDocument& document) {
    QStringList entries;
    ForEachElement(document.documentElement(), kElement,
                   [&](pugi::xml_node n) { entries.append(NodeText(n)); });
    return entries;
}

void Add(UserDocument& document, const QString& entry) {
    SetNodeText(document.documentElement().append_child(kElement), entry);
}

void Remove(UserDocument& document, const QString& entry) {
    pugi::xml_node root = document.documentElement();
    bool removed = false;
    ForEachElement(root, kElement, [&](pugi::xml_node n) {
        // The flag stops the removal at the first match; ForEachElement takes the next sibling
        // before each call, so removing this element keeps the loop going.
        if (!removed && NodeText(n) == entry) removed = root.remove_child(n);
    });
}

void RemoveAll(UserDocument& document) {
    pugi::xml_node root = document.documentElement();
    ForEachElement(root, kElement, [&](pugi::xml_node n) { root.remove_child(n); });
}

} // namespace TrainData
