/*
 * Reads and writes the two exclusion lists as the text of ChartExpMain and ChartExpSub under the
 * document element. Each entry is stored as one line.
 */
#include "ChartExclusions.h"

#include "store/TextCodec.h"
#include "store/UserDocument.h"

#include <pugixml.hpp>

namespace ChartExclusions {

QStringList SplitEntries(const QString& text) {
    return TextCodec::splitLines(text);
}

QString JoinEntries(const QStringList& entries) {
    QString text;
    for (const QString& e : entries)
        text += e + QStringLiteral("\r\n");
    return text;
}

Lists Read(const UserDocument& document) {
    const pugi::xml_node root = document.documentElement();
    // Main exclusions come first and sub exclusions second, matching the order of Lists' fields.
    return {SplitEntries(NodeText(root.child(kMainElement))),
            SplitEntries(NodeText(root.child(kSubElement)))};
}

void Write(UserDocument& document, const Lists& lists) {
    pugi::xml_node root = document.documentElement();
    // The same find-or-append step covers both elements, each paired with the list it stores.
    for (const auto& [name, entries] :
         {std::pair{kMainElement, &lists.main}, std::pair{kSubElement, &lists.sub}}) {
        pugi::xml_node element = root.child(name);
        if (!element) element = root.append_child(name);
        // The element's whole text is replaced, so an empty list leaves an empty element rather
        // than removing it.
        SetNodeText(element, JoinEntries(*entries));
    }
}

} // namespace ChartExclusions
