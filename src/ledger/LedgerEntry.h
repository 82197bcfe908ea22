#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

class UserDocument;
namespace pugi {
class xml_node;
}

// One ledger entry as stored: a Data element with eight attributes in this order.
namespace LedgerEntry {

inline constexpr char kElement[] = "Data";

enum Field { Date, MainItem, SubItem, Amount, Place, Kind, Account, Remark, FieldCount };

// Attribute names in storage order.
extern const char* const AttributeNames[FieldCount];

using Values = std::array<QString, FieldCount>; // in storage order
// An entry's values exactly as the document holds them (UTF-8 bytes, storage order): what
// finds it again, byte for byte.
using Stored = std::array<std::string, FieldCount>;

// A whole number as amounts are written (digits, an optional sign, leading spaces).
std::optional<long long> ParseWholeNumber(std::string_view text);

// A typed value as it is stored: the full-width commas, and nothing XML cannot hold.
QString StorableText(const QString& text);

// Appends a Data element as the last child and sets its eight attributes; returns it.
pugi::xml_node Append(pugi::xml_node root, const Values& values);
// Overwrites the eight attributes of an existing element; it keeps its place.
void Write(pugi::xml_node element, const Values& values);

// The same on the open document. An entry is found by its stored values (`stored`): the
// first in document order that matches (FindLedgerEntry). False when none matched.
pugi::xml_node Append(UserDocument& document, const Values& values);
bool Modify(UserDocument& document, const Stored& stored, const Values& values);
bool Remove(UserDocument& document, const Stored& stored);
// Every entry whose `field` holds `oldValue` gets `newValue` (a catalogue rename carried
// into the ledger). Returns how many changed.
int RenameValue(UserDocument& document, Field field, const QString& oldValue, const QString& newValue);

} // namespace LedgerEntry
