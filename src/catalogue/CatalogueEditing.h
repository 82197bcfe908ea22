#pragma once

#include <QString>

class TAccItem;

// The editing commands' changes to the catalogue's lines, in memory. Names arrive as stored
// (full-width commas already in place).
namespace CatalogueEditing {

// False when a main item of that name exists. Appends ">name" and ";".
bool AddMainItem(TAccItem& catalogue, const QString& name);
enum class SubItemAdded { Added, Exists, NoMainItem };
// Sub item names are unique across the whole catalogue. The new sub item comes first in
// the block of `mainItem`.
SubItemAdded AddSubItem(TAccItem& catalogue, const QString& mainItem, const QString& name);
// The first ">old" (or "<old") line becomes ">new" ("<new"); no test for an existing name.
// False when there is no such line.
bool RenameMainItem(TAccItem& catalogue, const QString& oldName, const QString& newName);
bool RenameSubItem(TAccItem& catalogue, const QString& oldName, const QString& newName);
// The main item's line and every line after it up to and including the next ";" (to the
// end when there is none).
void DeleteMainItem(TAccItem& catalogue, const QString& name);
// The first "<name" line.
void DeleteSubItem(TAccItem& catalogue, const QString& name);

} // namespace CatalogueEditing
