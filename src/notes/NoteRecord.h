#pragma once

#include <QList>
#include <QString>

class UserDocument;

// The Note elements of a user document: 日期, 標題 and 內文, stored as typed (no comma rule).
namespace NoteRecord {

inline constexpr char kElement[] = "Note";
inline constexpr char kDate[] = "日期";
inline constexpr char kTitle[] = "標題";
inline constexpr char kBody[] = "內文";

inline constexpr int kMaxTitle = 20;
inline constexpr int kMaxBody = 500;

struct Values {
    QString date, title, body;
    bool operator==(const Values&) const = default;
};

// Every note, in document order.
QList<Values> List(const UserDocument& document);
// Appends a note as the last child.
void Add(UserDocument& document, const Values& note);
// The bodies of every note of this date and title, in document order.
QStringList BodiesOf(const UserDocument& document, const QString& date, const QString& title);
// Removes the first note holding exactly these values; false when none does.
bool Remove(UserDocument& document, const Values& note);

// A body as typed in a text box, with its line breaks as the document keeps them (CR LF).
QString BodyWithCrLf(const QString& typed);

enum class Problem { None, TooLong, Empty };
// What keeps a typed note from being added; lengths count UTF-16 code units and are tested
// before emptiness.
Problem Check(const QString& title, const QString& body);

} // namespace NoteRecord
