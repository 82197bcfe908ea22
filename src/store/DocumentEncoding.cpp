/*
 * Decides how a user document's bytes are encoded, and rewrites CP950 documents as UTF-8. Detect
 * tries, in order, a UTF-8 mark, signs of UTF-16 or UTF-32, the declared encoding, strict UTF-8
 * and then a full CP950 decode. Cp950ToUtf8 decodes the bytes and then edits the declaration in
 * the result. Both read the declaration through declaredEncoding.
 */
#include "DocumentEncoding.h"

#include "TextCodec.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace DocumentEncoding {

namespace {

// The XML declaration at the start, if any: where its encoding value lies.
struct Declared {
    // valueStart -1 means no declaration or no encoding in it; the offsets are byte offsets into
    // the bytes given.
    qsizetype valueStart = -1, valueLength = 0;
    QByteArray value; // lower case
};

Declared declaredEncoding(const QByteArray& bytes) {
    Declared d;
    if (!bytes.startsWith("<?xml")) return d;
    const qsizetype end = bytes.indexOf("?>");
    // A declaration that does not close within the first 1024 bytes counts as absent.
    if (end < 0 || end > 1024) return d;
    static const QRegularExpression encoding(QStringLiteral("\\sencoding\\s*=\\s*([\"'])([^\"']*)\\1"));
    // Latin-1 maps each byte to one character, so match positions are also byte positions.
    const QString head = QString::fromLatin1(bytes.left(end));
    const QRegularExpressionMatch m = encoding.match(head);
    if (!m.hasMatch()) return d;
    d.valueStart = m.capturedStart(2);
    d.valueLength = m.capturedLength(2);
    d.value = m.captured(2).toLatin1().toLower();
    return d;
}

bool isCp950Name(const QByteArray& name) {
    static const char* const names[] = {"big5",   "cp950",  "windows-950", "x-windows-950", "ms950",
                                        "x-big5", "csbig5", "cn-big5",     "big5-hkscs"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

bool validUtf8WithoutNul(const QByteArray& bytes) {
    return !bytes.contains('\0') && TextCodec::isValidUtf8(bytes);
}

} // namespace

Kind Detect(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return Kind::Utf8;
    // UTF-16 and UTF-32, marked or not: a NUL in the first two bytes of an XML text.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
        (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0')))
        return Kind::Other;
    const Declared declared = declaredEncoding(bytes);
    if (isCp950Name(declared.value)) return Kind::Cp950;
    // A declaration naming anything other than CP950 or UTF-8 is left for the XML reader.
    if (!declared.value.isEmpty() && declared.value != "utf-8" && declared.value != "utf8")
        return Kind::Other;
    // With no declaration or a UTF-8 one, bytes that pass as strict UTF-8 with no NUL count as
    // UTF-8; otherwise they count as CP950 only if every byte pair decodes.
    if (validUtf8WithoutNul(bytes)) return Kind::Utf8;
    QByteArray ignored;
    return TextCodec::decodeCp950(bytes, ignored) ? Kind::Cp950 : Kind::Other;
}

bool Cp950ToUtf8(const QByteArray& bytes, QByteArray& utf8) {
    if (!TextCodec::decodeCp950(bytes, utf8)) {
        utf8.clear();
        return false;
    }
    const Declared declared = declaredEncoding(utf8);
    // The declaration is looked up in the converted bytes, so its offsets fit them; for example,
    // encoding="big5" becomes encoding="UTF-8".
    if (declared.valueStart >= 0) utf8.replace(declared.valueStart, declared.valueLength, "UTF-8");
    return true;
}

} // namespace DocumentEncoding
