#include "AccountRecords.h"

#include "store/UserDocument.h"

#include <cstring>

QStringList LoadAccountList(const pugi::xml_node& root) {
    QStringList names;
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && std::strcmp(n.name(), "帳戶") == 0) names.append(AttrText(n, "名稱"));
    return names;
}
