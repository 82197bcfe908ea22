#pragma once

#include <QList>
#include <QString>
#include <array>

class UserDocument;

// The PlaceCard elements of a user document: eight attributes in this order, every ASCII comma
// stored as "，".
namespace PlaceCardRecord {

inline constexpr char kElement[] = "PlaceCard";
inline constexpr char kTitle[] = "標題";
inline constexpr char kHours[] = "時間";
inline constexpr char kTaxId[] = "統編";

enum Field { Title, Kind, Address, Phone, Score, Web, Hours, TaxId, FieldCount };
// Attribute names in storage order.
extern const char* const AttributeNames[FieldCount];
// The labels of the seven lines under a card's caption (Kind to TaxId).
extern const char* const LineLabels[FieldCount - 1];

using Values = std::array<QString, FieldCount>; // in storage order

// Every card, in document order.
QList<Values> List(const UserDocument& document);
// Appends a card as the last child.
void Add(UserDocument& document, const Values& values);
// The first card holding exactly `shown` gets `values`; false when none matched.
bool Modify(UserDocument& document, const Values& shown, const Values& values);
// Removes the first card holding exactly `shown`; false when none matched.
bool Remove(UserDocument& document, const Values& shown);

} // namespace PlaceCardRecord

// Cards written before 統編 and 時間 existed get both, empty. Returns whether any changed.
bool AddMissingCardFields(UserDocument& document);
