#pragma once

class UserDocument;

// The PlaceCard elements of a user document.
namespace PlaceCardRecord {
inline constexpr char kElement[] = "PlaceCard";
inline constexpr char kTaxId[] = "統編";
inline constexpr char kHours[] = "時間";
} // namespace PlaceCardRecord

// Cards written before 統編 and 時間 existed get both, empty. Returns whether any changed.
bool AddMissingCardFields(UserDocument& document);
