#pragma once

#include <QStringList>

namespace pugi {
class xml_node;
}

// The names of the 帳戶 elements (attribute 名稱), in document order.
QStringList LoadAccountList(const pugi::xml_node& root);
