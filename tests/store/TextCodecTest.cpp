/*
 * Checks how TextCodec picks an encoding when reading, splits lines, chooses CP950 or marked UTF-8
 * when writing, and validates UTF-8. The cp950 helper gives the reference bytes for the encoding
 * tests. The round-trip test ties encodeLegacy to decode: whatever is written must read back as
 * the same string, including text that looks like another encoding.
 */
#include "store/TextCodec.h"
#include "store/AppError.h"

#include <gtest/gtest.h>

namespace {

// The EXPECT makes a string that CP950 cannot hold fail the calling test instead of quietly giving
// bytes that compare wrong.
QByteArray cp950(const QString& s) {
    QByteArray out;
    EXPECT_TRUE(TextCodec::encodeCp950(s, out));
    return out;
}

TEST(TextCodec, DecodesByByteOrderMarkThenUtf8ThenCp950) {
    const QString text = QStringLiteral(">餐飲\r\n<早餐");
    QByteArray utf16le("\xFF\xFE");
    // QString holds UTF-16 code units, so size() * 2 bytes copies the whole text after the FF FE
    // mark.
    utf16le.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"utf-8 with BOM", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf-8 without BOM", text.toUtf8()},
        {"utf-16le with BOM", utf16le},
        {"big5", cp950(text)},
    };
    // Half a character in UTF-16 reads as U+FFFD: it could never be written back.
    const char16_t halves[] = {0xFEFF, u'a', 0xD800, u'b', 0xDC00};
    // The lone high and low surrogates 0xD800 and 0xDC00 each become U+FFFD, while the leading
    // 0xFEFF is taken as the mark and dropped.
    EXPECT_EQ(TextCodec::decode(QByteArray(reinterpret_cast<const char*>(halves), sizeof halves)),
              QStringLiteral("a�b�"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextCodec::decode(c.bytes), text);
    }
}

// A break ends a line but a final break adds no empty line; "\r\n" is one break, while "\n\r\n" is
// two and gives an empty middle line, as in "a\n\nb\r\n" giving a, "", b.
TEST(TextCodec, SplitsLinesAtEveryKindOfBreak) {
    struct Case {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\n", {"a", "b"}},
        {"a\n\nb\r\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\r\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextCodec::splitLines(QString::fromLatin1(c.text)), c.lines);
    }
}

// encodeLegacy writes CP950 with no mark when every character fits. The emoji has no CP950 form,
// so the whole text goes out as UTF-8 behind a BOM, and decode still reads it back.
TEST(TextCodec, WritesCp950WhenPossibleAndUtf8WithBomOtherwise) {
    const QString plain = QStringLiteral("餐飲，交通\r\n");
    EXPECT_EQ(TextCodec::encodeLegacy(plain), cp950(plain));
    EXPECT_FALSE(TextCodec::encodeLegacy(plain).startsWith("\xEF\xBB\xBF"));

    const QString emoji = QStringLiteral("宵夜🍜\r\n");
    const QByteArray bytes = TextCodec::encodeLegacy(emoji);
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF") + emoji.toUtf8());
    EXPECT_EQ(TextCodec::decode(bytes), emoji);
}

// FAIL catches a missing file that reads as empty without an error; the error text must carry the
// path it tried.
TEST(TextCodec, MissingFileIsAnErrorNamingIt) {
    try {
        TextCodec::readTextFile(QStringLiteral("/nonexistent/Ver.txt"));
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("/nonexistent/Ver.txt")));
    }
}

TEST(TextCodec, EveryLegacyWriteReadsBackExactly) {
    // These CP950 bytes are also valid UTF-8, which the reader would try first.
    for (const char* text :
         {">翻譯\r\n", "‹禮\r\n", ";\r\n", ">翻譯\r\n‹禮\r\n;\r\n", "餐飲，交通\r\n", "ascii only\r\n"}) {
        SCOPED_TRACE(text);
        const QString s = QString::fromUtf8(text);
        // Each text must come back exactly, so encodeLegacy must not write CP950 bytes that decode
        // would take for UTF-8.
        EXPECT_EQ(TextCodec::decode(TextCodec::encodeLegacy(s)), s);
    }
    // A U+FEFF that is text, not a mark: first in the text, and after a UTF-16 mark.
    const QString feff = QChar(0xFEFF) + QStringLiteral(">名\r\n");
    EXPECT_EQ(TextCodec::decode(TextCodec::encodeLegacy(feff)), feff);
    // Bytes FF FE FF FE 61 00: the first pair is consumed as the mark, and the second stays as a
    // U+FEFF character before 'a'.
    const char16_t twoMarks[] = {0xFEFF, 0xFEFF, u'a'};
    EXPECT_EQ(TextCodec::decode(QByteArray(reinterpret_cast<const char*>(twoMarks), sizeof twoMarks)),
              QChar(0xFEFF) + QStringLiteral("a"));
}

// Each rejected case breaks one UTF-8 rule: cut short, an overlong form of a shorter code, an
// encoded surrogate, a code above U+10FFFF, a continuation byte with no lead, or a two-byte Big5
// pair.
TEST(TextCodec, Utf8CheckTakesOnlyWellFormedText) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"ascii and CJK", "ab 餐飲", true},
        {"four bytes", "\xF0\x9F\x8D\x9C", true},
        {"truncated", "\xE9\xA4", false},
        {"overlong", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false},
        {"stray continuation", "a\x80", false},
        {"Big5 that is not UTF-8", "\xB1\xC0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextCodec::isValidUtf8(c.bytes), c.valid);
    }
}

} // namespace
