#pragma once

namespace pugi {
class xml_node;
}

// Cards written before 統編 and 時間 existed get both, empty. Returns whether any changed.
bool AddMissingCardFields(pugi::xml_node root);
