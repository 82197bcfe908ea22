/*
 * Tests IniFile. readBool reads a whole number, and any nonzero value counts as true. Writing
 * keeps comments, spacing and section order, adds new keys and sections, and saves with CR LF line
 * endings. A path that could not be read is never saved over.
 */
#include "store/AppError.h"
#include "store/IniFile.h"
#include "support/TestFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(IniFile, ReadsBooleansAsWholeNumbers) {
    TestFolder dir(false);
    struct Case {
        const char* value;
        bool fallback;
        bool expected;
    } cases[] = {{"1", false, true}, {"0", true, false},   {"2", false, true},  {"-1", false, true},
                 {"yes", true, true}, {"yes", false, false}, {"", false, false}, {" 0 ", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        dir.write("a.ini", QByteArray("[程式設定]\r\n自動記錄=") + c.value + "\r\n");
        EXPECT_EQ(IniFile(dir.file("a.ini")).readBool(QStringLiteral("程式設定"), QStringLiteral("自動記錄"), c.fallback),
                  c.expected);
    }
}

TEST(IniFile, KeepsWhatItDoesNotChange) {
    TestFolder dir(false);
    // The file uses LF line endings, a comment and spaces around =, all of which must survive a
    // save.
    dir.write("a.ini", "; kept\n[Other]\nx = 1\n\n[程式設定]\n字型=標楷體\n\n[Last]\ny=2\n");
    IniFile ini(dir.file("a.ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("程式設定"), QStringLiteral("字型"), QString()), QStringLiteral("標楷體"));
    ini.writeString(QStringLiteral("程式設定"), QStringLiteral("字型"), QStringLiteral("新細明體"));
    ini.writeBool(QStringLiteral("程式設定"), QStringLiteral("自動記錄"), false);
    ini.writeString(QStringLiteral("網路設定"), QStringLiteral("更新網址"), QStringLiteral("http://127.0.0.1/ver.txt"));
    ini.save();
    // A new key goes after the last key of its section, before the blank line. A new section is
    // added at the end.
    EXPECT_EQ(QString::fromUtf8(dir.read("a.ini")),
              QStringLiteral("; kept\r\n[Other]\r\nx = 1\r\n\r\n[程式設定]\r\n字型=新細明體\r\n自動記錄=0\r\n\r\n"
                             "[Last]\r\ny=2\r\n\r\n[網路設定]\r\n更新網址=http://127.0.0.1/ver.txt\r\n"));
    const IniFile again(dir.file("a.ini"));
    // Section and key lookups ignore case.
    EXPECT_EQ(again.readString(QStringLiteral("other"), QStringLiteral("X"), QString()), QStringLiteral("1"));
}

TEST(IniFile, UnreadableFileIsNeverOverwritten) {
    TestFolder dir(false);
    // A directory named a.ini exists but cannot be read as a file.
    QDir(dir.path()).mkdir(QStringLiteral("a.ini")); // exists, but cannot be read as a file
    IniFile ini(dir.file("a.ini"));
    EXPECT_FALSE(ini.readable());
    // A file that cannot be read returns the fallback.
    EXPECT_TRUE(ini.readBool(QStringLiteral("程式設定"), QStringLiteral("自動記錄"), true));
    ini.writeBool(QStringLiteral("程式設定"), QStringLiteral("自動記錄"), false);
    // save throws AppError instead of writing.
    EXPECT_THROW(ini.save(), AppError);
}

} // namespace
