/*
 * Checks the Users helpers: the rules for new user names and their length, which files count as
 * user documents, creating a document without replacing one, and RepairCommas. RepairCommas is the
 * sign-in pass that rewrites commas, line ends and the BOM in UTF-8 and Big5 documents while
 * leaving other encodings and already-correct files alone.
 */
#include "store/Users.h"
#include "store/AppError.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// "" and "1" both count as Empty, while " 1" and "11" pass; commas and dots inside a name are
// allowed.
TEST(Users, NameRuleForNewUsers) {
    struct Case {
        QString name;
        Users::NameProblem problem;
    } cases[] = {
        {"", Users::NameProblem::Empty},    {"1", Users::NameProblem::Empty},
        {"小明", Users::NameProblem::None}, {"a,b", Users::NameProblem::None},
        {"a.b", Users::NameProblem::None},  {" 1", Users::NameProblem::None},
        {"11", Users::NameProblem::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(Users::CheckNewUserName(c.name), c.problem);
    }
    // Each forbidden character is put between letters, so the check must find it anywhere in the
    // name, not only at an end.
    for (QChar bad : QStringLiteral("/\\*><:?|'\"")) {
        SCOPED_TRACE(QString(bad).toStdString());
        EXPECT_EQ(Users::CheckNewUserName(QStringLiteral("a") + bad + QStringLiteral("b")),
                  Users::NameProblem::Forbidden);
    }
    // IsSafeUserName refuses path separators and exactly "." or "..", but allows dots elsewhere,
    // as "..a" and "a." show.
    for (const char* unsafe : {"../x", "a/b", "a\\b", ".", ".."})
        EXPECT_FALSE(Users::IsSafeUserName(unsafe)) << unsafe;
    for (const char* safe : {"x", "..a", "a.", "小明"})
        EXPECT_TRUE(Users::IsSafeUserName(safe)) << safe;
}

// The .xml match ignores case and goes down into subfolders. Names starting with a dot, file or
// folder, are skipped, as are other extensions and a folder named like a document.
TEST(Users, ScanFindsXmlFilesInSubfoldersButNotHiddenOnes) {
    TestFolder dir(false);
    for (const char* f : {"User/a.xml", "User/B.XML", "User/notes.txt", "User/sub/c.Xml",
                          "User/sub/deep/d.xml", "User/.hidden.xml", "User/.cache/e.xml"})
        dir.write(f, "<Account/>");
    QDir(dir.file("User")).mkpath(QStringLiteral("empty.xml")); // a folder, not a document
    int pumps = 0;
    QStringList names;
    for (const QString& p : Users::ScanUserFiles(dir.file("User"), [&] { ++pumps; }))
        names.append(QFileInfo(p).completeBaseName());
    names.sort();
    EXPECT_EQ(names, QStringList({"B", "a", "c", "d"}));
    // The four documents found plus the folders sub and sub/deep give the 4 + 2.
    EXPECT_GE(pumps, 4 + 2); // after each file and before each folder
}

// A new document is UTF-8 with BOM, a declaration and an empty Account. An existing file makes it
// throw and stays as it was, and so does a missing folder.
TEST(Users, NewDocumentNeverReplacesAFile) {
    TestFolder dir(false);
    const QString path = dir.file("User/小明.xml");
    Users::CreateUserDocument(path);
    const QByteArray created = dir.read("User/小明.xml");
    EXPECT_TRUE(created.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(created.contains("<Account/>"));

    dir.write("User/小明.xml", "<Account><Data/></Account>");
    EXPECT_THROW(Users::CreateUserDocument(path), AppError);
    EXPECT_EQ(dir.read("User/小明.xml"), QByteArray("<Account><Data/></Account>"));
    EXPECT_THROW(Users::CreateUserDocument(dir.file("NoFolder/x.xml")), AppError);
}

// The expected bytes show ASCII commas, in attributes and text alike, becoming the full-width "，"
// of the Big5 case. LF and lone CR become CR LF, a final CR LF is added, and a BOM is put in
// front. Bytes that are neither UTF-8 nor Big5, and UTF-16, are left alone.
TEST(Users, SignInPassRepairsCommasLineEndsAndMark) {
    TestFolder dir(false);
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"commas and LF", "<A x=\"a,b\">\n<B/>,\n</A>",
         "\xEF\xBB\xBF<A x=\"a\xEF\xBC\x8C"
         "b\">\r\n<B/>\xEF\xBC\x8C\r\n</A>\r\n"},
        {"CR and CRLF", "\xEF\xBB\xBF<A>\r<B/>\r\n</A>\r\n", "\xEF\xBB\xBF<A>\r\n<B/>\r\n</A>\r\n"},
        {"a Big5 document becomes UTF-8", "<A x=\"\xB1\xC0,\"/>", "\xEF\xBB\xBF<A x=\"推，\"/>\r\n"},
        {"neither UTF-8 nor Big5 is left alone", "<A x=\"\xFF\xFF,\"/>", "<A x=\"\xFF\xFF,\"/>"},
        {"a stray byte in marked UTF-8 survives", "\xEF\xBB\xBF<A x=\"\xB1,\"/>",
         "\xEF\xBB\xBF<A x=\"\xB1\xEF\xBC\x8C\"/>\r\n"},
        {"UTF-16 is left alone", QByteArray("\xFF\xFE<\0A\0,\0", 8), QByteArray("\xFF\xFE<\0A\0,\0", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("User/u.xml", c.before);
        Users::RepairCommas(dir.file("User/u.xml"));
        EXPECT_EQ(dir.read("User/u.xml"), c.after);
    }

    // A file that is already right is not written again.
    const QString path = dir.file("User/ok.xml");
    dir.write("User/ok.xml", "\xEF\xBB\xBF<A/>\r\n");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime old(QDate(2020, 1, 1), QTime(0, 0));
    // An old modification time shows whether RepairCommas rewrote the file: an unchanged time
    // means it was left alone.
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    Users::RepairCommas(path);
    EXPECT_EQ(QFileInfo(path).lastModified(), old);
    EXPECT_THROW(Users::RepairCommas(dir.file("User/none.xml")), AppError);
}

TEST(Users, NamesThatCouldNotBeListedOrWrittenAreRefused) {
    // Besides "." and "..", a leading dot would make the document hidden from ScanUserFiles, and
    // NUL, newline, ESC and DEL are control characters.
    for (const QString& name :
         {QStringLiteral("."), QStringLiteral(".."), QStringLiteral(".a"), QString::fromUtf16(u"a\0", 2),
          QStringLiteral("a\nb"), QStringLiteral("\x1b"), QStringLiteral("a\x7f")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Users::CheckNewUserName(name), Users::NameProblem::Forbidden);
    }
    TestFolder dir(false);
    QDir().mkpath(dir.file("User"));
    // 78 characters are refused while 233 letters pass, so the limit is not a count of characters:
    // in UTF-8 the first take 234 bytes, the 77 that pass take 231, and the letters take 233.
    EXPECT_EQ(Users::CheckNameLength(dir.file("User"), QString(77, QChar(0x5F88))), Users::NameProblem::None);
    EXPECT_EQ(Users::CheckNameLength(dir.file("User"), QString(78, QChar(0x5F88))),
              Users::NameProblem::TooLong);
    EXPECT_EQ(Users::CheckNameLength(dir.file("User"), QString(233, u'a')), Users::NameProblem::None);
}

TEST(Users, SignInPassTouchesOnlyUtf8Documents) {
    TestFolder dir(false);
    // The comma would be rewritten in UTF-8, so an unchanged file shows the pass did not touch
    // either encoding.
    const QString text = QStringLiteral("<Account><Data 備註=\"a,b\"/></Account>\n");
    QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QByteArray utf32("\xFF\xFE\0\0", 4);
    for (char32_t c : text.toUcs4())
        utf32.append(reinterpret_cast<const char*>(&c), 4);
    for (const QByteArray& before : {utf16, utf32}) {
        dir.write("User/u.xml", before);
        Users::RepairCommas(dir.file("User/u.xml"));
        EXPECT_EQ(dir.read("User/u.xml"), before);
    }
}

} // namespace
