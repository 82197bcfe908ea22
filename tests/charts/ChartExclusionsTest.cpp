/*
 * Checks how exclusion text becomes a list of entries and back, then how the ChartExpMain and
 * ChartExpSub elements of a user document are read and written. The file tests write a document,
 * read it, write new lists, save, close and reopen it, so the lists Read returns at the end are
 * the ones that reached the disk.
 */
#include "charts/ChartExclusions.h"
#include "store/UserDocument.h"
#include "support/Documents.h"
#include "support/OpenDocument.h"
#include "support/QtPrinters.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

// Each line break ends one entry, whether it is CRLF, LF or CR, and a CRLF pair counts as one
// break. Text after the last break makes an entry only when it is not empty, so "a\r\n" gives one
// entry, "\r\n" gives one empty entry and "" gives none.
TEST(ChartExclusionsTest, EntriesSplitAtEveryLineBreak) {
    const struct {
        const char* text;
        QStringList entries;
    } cases[] = {
        {"", {}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\n", {"a", "", "b"}},
        {"\r\n", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ChartExclusions::SplitEntries(QString::fromUtf8(c.text)), c.entries);
    }
    // JoinEntries ends every entry with CRLF, the last one included, so splitting a joined list
    // gives the same list back.
    EXPECT_EQ(ChartExclusions::JoinEntries({"餐飲", "交通"}), QStringLiteral("餐飲\r\n交通\r\n"));
    EXPECT_EQ(ChartExclusions::JoinEntries({}), QString());
}

using ChartExclusionsFileTest = OpenDocumentTest;

TEST_F(ChartExclusionsFileTest, MissingElementsReadEmptyAndAreAppendedLastWithCrLf) {
    write({"<Data/>"});
    const ChartExclusions::Lists none = ChartExclusions::Read(doc);
    EXPECT_TRUE(none.main.isEmpty() && none.sub.isEmpty());
    ChartExclusions::Write(doc, {{"餐飲"}, {"午餐", "公車"}});
    doc.setVersionAndEncoding();
    doc.save();
    const QByteArray bytes = dir.read("User/a.xml");
    EXPECT_TRUE(bytes.contains("<ChartExpMain>餐飲\r\n</ChartExpMain>")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("<ChartExpSub>午餐\r\n公車\r\n</ChartExpSub>")) << bytes.constData();
    // The new elements are appended after the content that was already there.
    EXPECT_LT(bytes.indexOf("<Data"), bytes.indexOf("<ChartExpMain"));
    doc.close();
    doc.open();
    const ChartExclusions::Lists back = ChartExclusions::Read(doc);
    EXPECT_EQ(back.main, QStringList({"餐飲"}));
    EXPECT_EQ(back.sub, QStringList({"午餐", "公車"}));
}

// Only the first element of each name is read and only its text is replaced, so the later
// ChartExpSub keeps "z". An empty main list leaves an empty element in place rather than removing
// it.
TEST_F(ChartExclusionsFileTest, TheFirstElementOfEachIsReadAndWritten) {
    write({"<ChartExpSub>x\ny</ChartExpSub>", "<ChartExpMain>m</ChartExpMain>",
           "<ChartExpSub>z</ChartExpSub>"});
    const ChartExclusions::Lists lists = ChartExclusions::Read(doc);
    EXPECT_EQ(lists.main, QStringList({"m"}));
    EXPECT_EQ(lists.sub, QStringList({"x", "y"}));
    EXPECT_EQ(&lists.applying(true), &lists.main);
    EXPECT_EQ(&lists.applying(false), &lists.sub);
    ChartExclusions::Write(doc, {{}, {"w"}});
    const pugi::xml_node root = doc.documentElement();
    EXPECT_STREQ(root.child("ChartExpSub").text().get(), "w\r\n");
    EXPECT_STREQ(root.child("ChartExpSub").next_sibling("ChartExpSub").text().get(), "z");
    EXPECT_STREQ(root.child("ChartExpMain").text().get(), "");
}

} // namespace
