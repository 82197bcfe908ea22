#pragma once

#include <QStringList>

class UserDocument;

// The items the pie charts leave out, per user: the text of ChartExpMain (main items) and
// ChartExpSub (sub items), each entry followed by a line break.
namespace ChartExclusions {

inline constexpr char kMainElement[] = "ChartExpMain";
inline constexpr char kSubElement[] = "ChartExpSub";

struct Lists {
    QStringList main;
    QStringList sub;
    // While the main-item chart draws, its labels are compared with the main items; every
    // other chart's labels with the sub items.
    const QStringList& applying(bool mainItemChart) const { return mainItemChart ? main : sub; }
};

// Entries of a stored text: split at every CR LF, LF or CR; a break at the end starts no
// entry, so an empty text is an empty list.
QStringList SplitEntries(const QString& text);
// Each entry followed by CR LF.
QString JoinEntries(const QStringList& entries);

// The first ChartExpMain and ChartExpSub children of the document element; a missing one
// reads as an empty list.
Lists Read(const UserDocument& document);
// Sets both texts, appending an element that does not exist yet as the last child.
void Write(UserDocument& document, const Lists& lists);

} // namespace ChartExclusions
