#include "PlaceCardRecord.h"

#include <cstring>
#include <pugixml.hpp>

bool AddMissingCardFields(pugi::xml_node root) {
    bool changed = false;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element || std::strcmp(n.name(), "PlaceCard") != 0) continue;
        for (const char* name : {"統編", "時間"})
            if (!n.attribute(name)) {
                n.append_attribute(name) = "";
                changed = true;
            }
    }
    return changed;
}
