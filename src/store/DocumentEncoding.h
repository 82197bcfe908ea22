#pragma once

#include <QByteArray>

// What a user document's bytes are written in, as far as the program must know: UTF-8
// (with or without a byte-order mark), the legacy code page CP950 (Big5), declared so or
// only readable so, or anything else, which the XML reader takes as it is (UTF-16, UTF-32,
// bytes that are neither).
namespace DocumentEncoding {

enum class Kind { Utf8, Cp950, Other };
Kind Detect(const QByteArray& bytes);

// A CP950 document as UTF-8, its declaration saying so. False when some bytes have no
// CP950 form (then `utf8` is left empty).
bool Cp950ToUtf8(const QByteArray& bytes, QByteArray& utf8);

} // namespace DocumentEncoding
