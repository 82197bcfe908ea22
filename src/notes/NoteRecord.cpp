/*
 * Reads and writes Note elements that sit as direct children of a user document's root, one
 * attribute each for date, title and body. List, BodiesOf and Remove walk those children in
 * document order, and Add appends a new one. BodyWithCrLf and Check prepare typed text before it
 * reaches Add.
 */
#include "NoteRecord.h"

#include "store/UserDocument.h"
#include "store/XmlRecords.h"

namespace NoteRecord {

namespace {
Values read(const pugi::xml_node& n) {
    // The attributes are read in Values order, so comparing two Values compares all three fields.
    return {AttrText(n, kDate), AttrText(n, kTitle), AttrText(n, kBody)};
}
} // namespace

QList<Values> List(const UserDocument& document) {
    QList<Values> notes;
    ForEachElement(document.documentElement(), kElement, [&](pugi::xml_node n) { notes.append(read(n)); });
    return notes;
}

void Add(UserDocument& document, const Values& note) {
    pugi::xml_node n = document.documentElement().append_child(kElement);
    SetAttr(n, kDate, note.date);
    SetAttr(n, kTitle, note.title);
    SetAttr(n, kBody, note.body);
}

QStringList BodiesOf(const UserDocument& document, const QString& date, const QString& title) {
    QStringList bodies;
    ForEachElement(document.documentElement(), kElement, [&](pugi::xml_node n) {
        if (AttrText(n, kTitle) == title && AttrText(n, kDate) == date) bodies.append(AttrText(n, kBody));
    });
    return bodies;
}

bool Remove(UserDocument& document, const Values& note) {
    pugi::xml_node root = document.documentElement();
    for (pugi::xml_node n = root.child(kElement); n; n = n.next_sibling(kElement))
        if (n.type() == pugi::node_element && read(n) == note) return root.remove_child(n);
    return false;
}

QString BodyWithCrLf(const QString& typed) {
    QString body = typed;
    // Normalising to LF first keeps an existing CR LF from becoming CR CR LF. For example,
    // "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return body.replace(u'\n', QStringLiteral("\r\n"));
}

Problem Check(const QString& title, const QString& body) {
    // Length is tested first, so a 21-unit title with an empty body reports TooLong.
    if (title.size() > kMaxTitle || body.size() > kMaxBody) return Problem::TooLong;
    if (title.isEmpty() || body.isEmpty()) return Problem::Empty;
    return Problem::None;
}

} // namespace NoteRecord
