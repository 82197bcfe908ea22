#pragma once

#include <QStringList>

class UserDocument;

// The TrainData elements of a user document: one saved train query each, its whole entry
// text as the element's content.
namespace TrainData {

inline constexpr char kElement[] = "TrainData";

// Every entry, in document order.
QStringList Load(const UserDocument& document);
// Appends an entry after every other child.
void Add(UserDocument& document, const QString& entry);
// Removes the first element holding exactly this entry; equal entries are alike, so which of
// them goes does not matter.
void Remove(UserDocument& document, const QString& entry);
void RemoveAll(UserDocument& document);

} // namespace TrainData
