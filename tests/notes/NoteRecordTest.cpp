/*
 * Unit tests for NoteRecord. Check measures title and body in UTF-16 code units against limits of
 * 20 and 500 before testing for emptiness, and BodyWithCrLf turns every line break into CR LF.
 * Add, List, BodiesOf and Remove work on the Note elements of a UserDocument written into a test
 * folder. They are checked for a save-and-reopen round trip, for comma repair and for which match
 * each one picks.
 */
#include "notes/NoteRecord.h"
#include "store/UserDocument.h"
#include "store/Users.h"
#include "support/Documents.h"
#include "support/QtPrinters.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

using NoteRecord::Problem;

TEST(NoteRecordTest, LimitsAreTestedBeforeEmptinessInUtf16Units) {
    // Twenty and five hundred are the largest title and body that pass.
    const QString twenty(20, u'題'), fiveHundred(500, u'x');
    struct Case {
        const char* what;
        QString title, body;
        Problem expected;
    } cases[] = {
        {"both at the limit", twenty, fiveHundred, Problem::None},
        {"a title one over, body empty", twenty + u'x', QString(), Problem::TooLong},
        {"a body one over, title empty", QString(), fiveHundred + u'x', Problem::TooLong},
        {"empty title", QString(), QStringLiteral("x"), Problem::Empty},
        {"empty body", QStringLiteral("x"), QString(), Problem::Empty},
        {"a title of one space", QStringLiteral(" "), QStringLiteral("x"), Problem::None},
        // A character outside the BMP is two code units.
        {"ten emoji", QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀"), QStringLiteral("x"), Problem::None},
        {"eleven emoji", QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀"), QStringLiteral("x"), Problem::TooLong},
        // Line breaks count two each once stored as CR LF.
        {"498 + a break + 1", QStringLiteral("t"), NoteRecord::BodyWithCrLf(QString(497, u'x') + "\nb"),
         Problem::None},
        {"499 + a break + 1", QStringLiteral("t"), NoteRecord::BodyWithCrLf(QString(498, u'x') + "\nb"),
         Problem::TooLong},
    };
    // Each case is traced by its description so a failure names it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NoteRecord::Check(c.title, c.body), c.expected);
    }
    // A lone line feed becomes CR LF.
    EXPECT_EQ(NoteRecord::BodyWithCrLf(QStringLiteral("a\nb")), QStringLiteral("a\r\nb"));
    // An existing CR LF is not doubled, and a lone CR also becomes CR LF.
    EXPECT_EQ(NoteRecord::BodyWithCrLf(QStringLiteral("a\r\nb\rc")), QStringLiteral("a\r\nb\r\nc"));
}

struct NoteDocumentTest : ::testing::Test {
    TestFolder dir{false};
    UserDocument doc;
    QString path() const { return dir.file("User/a.xml"); }
    // Writes the file, points doc at it and only then opens it.
    void write(std::initializer_list<const char*> children) {
        dir.write("User/a.xml", UserXml(children));
        doc.setFileName(path());
        doc.open();
    }
};

TEST_F(NoteDocumentTest, LineBreaksMarkupAndCommasSurviveSaveAndSignInPass) {
    write({"<Data 日期=\"2026/01/01\"/>"});
    const NoteRecord::Values note{QStringLiteral("2026/12/13"), QStringLiteral("a,b <i>"),
                                  QStringLiteral("<b>x</b>,\r\n\"y\" & z\r\n")};
    NoteRecord::Add(doc, note);
    doc.save();
    doc.close();
    doc.open();
    EXPECT_EQ(NoteRecord::List(doc), QList<NoteRecord::Values>{note}); // stored as typed
    doc.close();
    // Repair works on the file by path, so the document is closed first and reopened after.
    Users::RepairCommas(path());
    doc.open();
    // Only the commas change, to full-width; everything else is kept.
    const NoteRecord::Values repaired{note.date, QStringLiteral("a，b <i>"),
                                      QStringLiteral("<b>x</b>，\r\n\"y\" & z\r\n")};
    EXPECT_EQ(NoteRecord::List(doc), QList<NoteRecord::Values>{repaired});
}

TEST_F(NoteDocumentTest, ShowFindsEveryMatchAndRemoveTakesTheFirstExactOne) {
    write({"<Note 日期=\"2026/01/01\" 標題=\"t\" 內文=\"one\"/>", "<Data/>",
           "<Note 日期=\"2026/01/01\" 標題=\"t\" 內文=\"two\"/>",
           "<Note 日期=\"2026/01/02\" 標題=\"t\" 內文=\"one\"/>",
           "<?Note 日期=\"2026/01/01\" 標題=\"t\" 內文=\"one\"?>",
           "<Note 日期=\"2026/01/01\" 標題=\"t\" 內文=\"one\"/>"});
    // BodiesOf collects every Note element with that date and title in document order. The
    // processing instruction shaped like a note is not an element and is not counted, and neither
    // is the note with another date.
    EXPECT_EQ(NoteRecord::BodiesOf(doc, QStringLiteral("2026/01/01"), QStringLiteral("t")),
              QStringList({"one", "two", "one"}));
    const NoteRecord::Values one{QStringLiteral("2026/01/01"), QStringLiteral("t"), QStringLiteral("one")};
    // Remove takes the first element equal on all three values, so the first "one" goes.
    EXPECT_TRUE(NoteRecord::Remove(doc, one));
    EXPECT_EQ(NoteRecord::List(doc).size(), 3);
    EXPECT_EQ(NoteRecord::List(doc).first().body, QStringLiteral("two"));
    // The later exact match stays, showing that only one element was removed.
    EXPECT_EQ(NoteRecord::List(doc).last(), one);
    // A body that matches no note leaves the document unchanged and returns false.
    EXPECT_FALSE(NoteRecord::Remove(doc, {one.date, one.title, QStringLiteral("three")}));
    EXPECT_EQ(NoteRecord::List(doc).size(), 3);
}

} // namespace
