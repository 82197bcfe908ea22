#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string_view>

namespace pugi {
class xml_node;
}

// One ledger entry as stored: a Data element with eight attributes in this order.
namespace LedgerEntry {

enum Field { Date, MainItem, SubItem, Amount, Place, Kind, Account, Remark, FieldCount };

// Attribute names in storage order.
extern const char* const AttributeNames[FieldCount];

using Values = std::array<QString, FieldCount>; // in storage order

// A whole number as amounts are written (digits, an optional sign, leading spaces).
std::optional<long long> ParseWholeNumber(std::string_view text);

// Every ASCII comma becomes the full-width comma before a value is stored.
QString WithFullWidthCommas(QString text);

// Appends a Data element as the last child and sets its eight attributes.
void Append(pugi::xml_node root, const Values& values);
// Overwrites the eight attributes of an existing element; it keeps its place.
void Write(pugi::xml_node element, const Values& values);

} // namespace LedgerEntry
