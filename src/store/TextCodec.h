#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files of the program: a UTF-8 or UTF-16 byte-order mark decides; without one,
// valid UTF-8 is UTF-8 and anything else is the legacy code page CP950 (Big5).
namespace TextCodec {

QString decode(const QByteArray& bytes);

// Well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF), checked
// without making a copy.
bool isValidUtf8(const char* data, qsizetype size);
inline bool isValidUtf8(const QByteArray& bytes) {
    return isValidUtf8(bytes.constData(), bytes.size());
}

// CP950 when every character has a CP950 form and those bytes do not also read as UTF-8;
// otherwise UTF-8 with a byte-order mark. What is written always reads back the same.
QByteArray encodeLegacy(const QString& text);

// UTF-8, with a byte-order mark only when the text itself starts with U+FEFF (which would
// otherwise be read as the mark).
QByteArray encodeUtf8(const QString& text);

// Strict CP950 decoding to UTF-8 (the user-defined area as Private Use Area characters, as
// Windows reads it); false when some bytes have no CP950 form.
bool decodeCp950(const QByteArray& bytes, QByteArray& utf8);

// Strict CP950 encoding (Private Use Area characters back to the user-defined area); false
// when some character has no CP950 form.
bool encodeCp950(const QString& text, QByteArray& out);

// Splits at CR LF, LF or CR. A final line break ends the last line; it does not start another.
QStringList splitLines(const QString& text);

// Reads a whole text file; throws AppError naming the file when it cannot be read.
QString readTextFile(const QString& path);

// Reads a text file as lines; throws like readTextFile.
QStringList readLines(const QString& path);

} // namespace TextCodec
