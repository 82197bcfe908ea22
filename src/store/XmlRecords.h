#pragma once

#include <cstring>
#include <pugixml.hpp>

// The one loop over a document's records: every child element of `root` named `name`, in
// document order. `f` may remove the element it is given.
template <class F> void ForEachElement(const pugi::xml_node& root, const char* name, F&& f) {
    for (pugi::xml_node n = root.first_child(), next; n; n = next) {
        next = n.next_sibling();
        if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0) f(n);
    }
}
