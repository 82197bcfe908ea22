#pragma once

#include <QStringList>
#include <array>

class UserDocument;

// How a user's views look, kept in the first Config element of their document: the ledger
// table's sort, style and size, the pie charts' view, the note look and the card look.
namespace ViewSettings {
inline constexpr char kElement[] = "Config";
// The attributes in the order they are written and read.
inline constexpr std::array<const char*, 9> kNames = {"表格排序", "表格字體",   "表格字體大小",
                                                      "圖例X軸",  "圖例Y軸",    "圖例視角",
                                                      "圖例倍率", "記事頁風格", "名片簿風格"};
enum Index { Sort, Style, FontSize, ChartX, ChartY, Elevation, Zoom, NoteLook, CardLook };

// The values of the first Config element in order, up to the first missing attribute (so
// an empty list without the element).
QStringList Read(const UserDocument& document);

// Sets the nine values on the first Config element, appending one after every other child
// when there is none; other attributes stay. Returns false when the element already held
// every value, so the document need not be written.
bool Write(UserDocument& document, const QStringList& values);
} // namespace ViewSettings
