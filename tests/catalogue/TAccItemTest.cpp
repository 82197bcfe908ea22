/*
 * Tests how TAccItem reads the catalogue grammar: ">name" starts a main item, "<name" is one of
 * its sub items and ";" ends the block. It also tests loading CP950 or UTF-8 with any line break,
 * and saving CP950 with CRLF, or UTF-8 with a byte-order mark when CP950 cannot hold the text. The
 * helpers build an item straight from lines and collect list results into a list that starts as
 * "stale", so a lister that appended instead of replacing would fail. Further tests hold the
 * shipped catalogue to the editing rules.
 */
#include "catalogue/TAccItem.h"
#include "store/AppError.h"
#include "store/TextCodec.h"
#include "support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TAccItem fromLines(const QStringList& lines) {
    TAccItem item;
    item.lines() = lines;
    return item;
}

QStringList mains(const TAccItem& item) {
    // Any "stale" left in a result would show that ListMainItems did not clear its output first.
    QStringList out{"stale"};
    item.ListMainItems(out);
    return out;
}

QStringList subs(const TAccItem& item, const QString& main) {
    QStringList out{"stale"};
    item.ListSubItems(out, main);
    return out;
}

TEST(TAccItem, ListsFollowTheFileGrammar) {
    struct Case {
        const char* name;
        QStringList lines;
        QStringList mains;
        const char* main;
        QStringList subs;
    } cases[] = {
        {"empty file", {}, {}, "A", {}},
        {"blank lines between blocks",
         {"", ">A", "<a1", ";", "", ">B", "<b1", ";", ""},
         {"A", "B"},
         "B",
         {"b1"}},
        {"no sub items", {">A", ";", ">B", "<b1", ";"}, {"A", "B"}, "A", {}},
        {"unknown main item", {">A", "<a1", ";"}, {"A"}, "X", {}},
        {"missing end marker runs on", {">A", "<a1", ">B", "<b1", ";"}, {"A", "B"}, "A", {"a1", "b1"}},
        {"and the next block is its own", {">A", "<a1", ">B", "<b1", ";"}, {"A", "B"}, "B", {"b1"}},
        {"twice: first occurrence wins", {">A", "<a1", ";", ">A", "<a2", ";"}, {"A", "A"}, "A", {"a1"}},
        {"names compared whole and with case", {">Ab", "<x", ";"}, {"Ab"}, "ab", {}},
        {"other lines ignored", {">A", "#x", "<a1", " <a2", ";"}, {"A"}, "A", {"a1"}},
        {"no end marker at all", {">A", "<a1", "<a2"}, {"A"}, "A", {"a1", "a2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TAccItem item = fromLines(c.lines);
        EXPECT_EQ(mains(item), c.mains);
        // In "missing end marker runs on", A's subs take in b1 because nothing ends A before the
        // ';'. B still starts its own list at ">B". Only lines starting exactly with '<' count, so
        // " <a2" is skipped.
        EXPECT_EQ(subs(item, QString::fromUtf8(c.main)), c.subs);
    }
}

TEST(TAccItem, ReadsEveryEncodingAndLineBreak) {
    TestFolder dir(false);
    const QString text = QStringLiteral(">餐飲\n<早餐\n<午餐\n;\n>交通\n<捷運\n;\n");
    QByteArray big5;
    // The test stops if the reference text cannot be encoded in CP950, since every case would then
    // be meaningless.
    ASSERT_TRUE(TextCodec::encodeCp950(QString(text).replace(u'\n', QStringLiteral("\r\n")), big5));
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"big5 crlf", big5},
        {"utf-8 bom lf", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf-8 cr", QString(text).replace(u'\n', u'\r').toUtf8()},
        {"utf-8 crlf no final break",
         QString(text).replace(u'\n', QStringLiteral("\r\n")).chopped(2).toUtf8()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("Config/Item.txt", c.bytes);
        TAccItem item;
        // Each case rewrites the same file and loads it into a fresh TAccItem, so no lines carry
        // over between cases.
        item.LoadFromFile(dir.file("Config/Item.txt"));
        EXPECT_EQ(mains(item), QStringList({"餐飲", "交通"}));
        EXPECT_EQ(subs(item, QStringLiteral("餐飲")), QStringList({"早餐", "午餐"}));
    }
}

TEST(TAccItem, SavesCp950WithCrLfAndFallsBackToUtf8) {
    TestFolder dir(false);
    TAccItem item = fromLines({">餐飲", "<早餐", ";"});
    item.SaveToFile(dir.file("Config/Item.txt"));
    QByteArray expected;
    ASSERT_TRUE(TextCodec::encodeCp950(QStringLiteral(">餐飲\r\n<早餐\r\n;\r\n"), expected));
    EXPECT_EQ(dir.read("Config/Item.txt"), expected);

    // The emoji has no CP950 form, so the next save switches to UTF-8 with a byte-order mark, and
    // reloading gives the same lines.
    item.lines().append(QStringLiteral(">宵夜🍜"));
    item.SaveToFile(dir.file("Config/Item.txt"));
    EXPECT_TRUE(dir.read("Config/Item.txt").startsWith("\xEF\xBB\xBF"));
    TAccItem again;
    again.LoadFromFile(dir.file("Config/Item.txt"));
    EXPECT_EQ(again.lines(), item.lines());
}

TEST(TAccItem, MissingFileIsAnError) {
    TestFolder dir(false);
    TAccItem item;
    // A missing file throws AppError rather than leaving an empty catalogue.
    EXPECT_THROW(item.LoadFromFile(dir.file("Config/Item.txt")), AppError);
}

// The shipped catalogue keeps the rules the editing commands keep.
TEST(TAccItem, ShippedCatalogueIsWellFormed) {
    TAccItem item;
    item.LoadFromFile(QStringLiteral(SORVANTA_DATA "/Config/Item.txt"));
    const QStringList mainNames = mains(item);
    // At least eight main items, each with at least one sub item. Main names and sub names each
    // unique, and no ASCII comma in any line.
    ASSERT_GE(mainNames.size(), 8);
    QStringList all;
    for (const QString& m : mainNames) {
        const QStringList s = subs(item, m);
        EXPECT_FALSE(s.isEmpty()) << m.toStdString();
        all += s;
    }
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size()) << "sub item names repeat";
    EXPECT_EQ(QSet<QString>(mainNames.begin(), mainNames.end()).size(), mainNames.size());
    EXPECT_FALSE(item.lines().join(QString()).contains(u','));
}

TEST(TAccItem, ShippedCatalogueReadsTheSameWhateverTheReaderTriesFirst) {
    QFile f(QStringLiteral(SORVANTA_DATA "/Config/Item.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reading the raw bytes lets the test compare decode-then-encode with the file as shipped.
    const QByteArray bytes = f.readAll();
    // Either marked as UTF-8, or CP950 that does not also read as UTF-8.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF") ||
                TextCodec::encodeLegacy(TextCodec::decode(bytes)) == bytes);
}

TEST(TAccItem, UserDefinedCharactersSurviveASave) {
    TestFolder dir(false);
    const QByteArray bytes(
        ">\x88\x40\xA6\x57\r\n<\xFA\x40\r\n;\r\n"); // 88 40 and FA 40: the user-defined area
    dir.write("Config/Item.txt", bytes);
    TAccItem item;
    item.LoadFromFile(dir.file("Config/Item.txt"));
    // Characters from that area load as private-use code points and save back to the same bytes.
    EXPECT_EQ(item.lines().first(), QStringLiteral(">\uF303名"));
    EXPECT_EQ(item.lines().at(1), QStringLiteral("<\uE000"));
    item.SaveToFile(dir.file("Config/Item.txt"));
    EXPECT_EQ(dir.read("Config/Item.txt"), bytes);
}

} // namespace
