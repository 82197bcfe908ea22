#include "store/UserDocument.h"
#include "store/AppError.h"
#include "store/Users.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

QString attrOrder(const pugi::xml_node& node) {
    QStringList names;
    for (const pugi::xml_attribute& a : node.attributes())
        names.append(QString::fromUtf8(a.name()));
    return names.join(u',');
}

struct UserDocumentTest : ::testing::Test {
    TestFolder dir{false};
    UserDocument doc;
    QString path(const char* name) const {
        return dir.file(QStringLiteral("User/") + QString::fromUtf8(name));
    }

    void writeSimple(const char* name, const char* body = "<Account/>") {
        dir.write(QStringLiteral("User/") + QString::fromUtf8(name),
                  QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + body);
    }
};

TEST_F(UserDocumentTest, SameNameKeepsTheTreeAndAnotherNameClosesIt) {
    writeSimple("a.xml");
    writeSimple("b.xml");
    doc.setFileName(path("a.xml"));
    doc.open();
    doc.documentElement().append_child("Data");

    doc.setFileName(path("a.xml"));
    doc.open(); // already open: the unsaved child stays
    EXPECT_TRUE(doc.documentElement().child("Data"));

    doc.setFileName(path("b.xml"));
    EXPECT_FALSE(doc.isOpen());
    doc.setFileName(path("a.xml"));
    doc.open(); // read again: the change was never saved
    EXPECT_FALSE(doc.documentElement().child("Data"));

    doc.documentElement().append_child("Data");
    doc.close();
    doc.open();
    EXPECT_FALSE(doc.documentElement().child("Data"));
}

TEST_F(UserDocumentTest, SaveKeepsOrderUnknownElementsAndDeclaration) {
    dir.write("User/u.xml", ReadFixture("user_unknown_elements.xml"));
    doc.setFileName(path("u.xml"));
    doc.open();
    pugi::xml_node root = doc.documentElement();
    pugi::xml_node added = root.append_child("Data");
    SetAttr(added, "日期", QStringLiteral("2026/01/03"));
    SetAttr(added, "主項目", QStringLiteral("交通"));
    SetAttr(added, "日期", QStringLiteral("2026/01/04")); // replacing keeps its place
    SetAttr(root.child("Data"), "備註", QStringLiteral("第一行\n第二行 \"引號\" <&>"));
    doc.setVersionAndEncoding();
    doc.save();
    doc.close();

    const QByteArray saved = dir.read("User/u.xml");
    EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Saved as the sign-in pass would leave it (CR LF), so that pass has nothing to redo.
    EXPECT_EQ(Users::NormalizeDocumentBytes(saved, false), saved);
    doc.open();
    QStringList names;
    for (const pugi::xml_node& n : doc.documentElement().children())
        if (n.type() == pugi::node_element) names.append(QString::fromUtf8(n.name()));
    EXPECT_EQ(names, QStringList({"Data", "Budget", "TrainData", "Data"}));
    const pugi::xml_node first = doc.documentElement().child("Data");
    EXPECT_EQ(attrOrder(first), QStringLiteral("日期,主項目,次項目,金額,備註"));
    EXPECT_EQ(AttrText(first, "備註"), QStringLiteral("第一行\n第二行 \"引號\" <&>"));
    EXPECT_EQ(AttrText(first, "沒有"), QString());
    EXPECT_EQ(attrOrder(first.next_sibling("Data")), QStringLiteral("日期,主項目"));
    EXPECT_EQ(AttrText(first.next_sibling("Data"), "日期"), QStringLiteral("2026/01/04"));
    EXPECT_EQ(NodeText(doc.documentElement().child("TrainData")),
              QStringLiteral("臺北 到 花蓮，http://127.0.0.1/q?a=1&SDateTime="));
    EXPECT_EQ(QString::fromUtf8(doc.documentElement().child("Budget").attribute("上限").value()), "30000");
}

TEST_F(UserDocumentTest, MissingOrMalformedFileNamesTheFileAndPlace) {
    doc.setFileName(path("none.xml"));
    try {
        doc.open();
        FAIL();
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().contains(path("none.xml")));
    }
    dir.write("User/bad.xml", ReadFixture("user_malformed.xml"));
    const QByteArray before = dir.read("User/bad.xml");
    doc.setFileName(path("bad.xml"));
    try {
        doc.open();
        FAIL();
    } catch (const AppError& e) {
        EXPECT_TRUE(e.text().contains(path("bad.xml"))) << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("第 4 行"))) << e.text().toStdString();
    }
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(dir.read("User/bad.xml"), before);
}

// A write that fails halfway (here: the file size limit, which binds root too) must leave
// the old document exactly as it was.
TEST_F(UserDocumentTest, FailedSaveLeavesTheOldFile) {
    writeSimple("big.xml", "<Account><Data 金額=\"1\"/></Account>");
    const QByteArray before = dir.read("User/big.xml");
    doc.setFileName(path("big.xml"));
    doc.open();
    SetAttr(doc.documentElement().append_child("Note"), "內容", QString(200000, u'記'));

    WithFileSizeLimit(4096, [&] { EXPECT_THROW(doc.save(), AppError); });

    EXPECT_EQ(dir.read("User/big.xml"), before);
    EXPECT_EQ(QDir(dir.file("User")).entryList(QDir::Files), QStringList{"big.xml"});
    // The change is dropped with the tree: trying again starts from the file, not from a
    // tree that already holds it.
    EXPECT_FALSE(doc.isOpen());
    doc.open();
    EXPECT_FALSE(doc.documentElement().child("Note"));
}

TEST_F(UserDocumentTest, SaveIntoMissingFolderIsAnError) {
    doc.setFileName(dir.file("NoSuchFolder/x.xml"));
    doc.createDocumentElement("Account");
    doc.setVersionAndEncoding();
    EXPECT_THROW(doc.save(), AppError);
}

TEST_F(UserDocumentTest, DeepDocumentSavesAtAboutItsOwnSize) {
    QByteArray body("<Account>");
    for (int i = 0; i < 9000; ++i)
        body += "<x>";
    body += "deep";
    for (int i = 0; i < 9000; ++i)
        body += "</x>";
    body += "</Account>";
    writeSimple("deep.xml", body.constData());
    const qint64 before = QFileInfo(path("deep.xml")).size();
    doc.setFileName(path("deep.xml"));
    doc.open();
    doc.save();
    EXPECT_LT(QFileInfo(path("deep.xml")).size(), 2 * before);
    doc.close();
    doc.open(); // and it reads back with its text
    pugi::xml_node n = doc.documentElement();
    while (n.first_child().type() == pugi::node_element)
        n = n.first_child();
    EXPECT_STREQ(n.text().get(), "deep");
}

TEST_F(UserDocumentTest, AnEditSavesOnlyWhenCommitted) {
    writeSimple("a.xml", "<Account/>");
    const QByteArray before = dir.read("User/a.xml");
    {
        UserDocument::Edit edit(doc, path("a.xml"));
        edit.document().documentElement().append_child("Note");
    } // left without commit: nothing written, the tree dropped
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(dir.read("User/a.xml"), before);
    {
        UserDocument::Edit edit(doc, path("a.xml"));
        edit.document().documentElement().append_child("Note");
        edit.commit();
        EXPECT_FALSE(doc.isOpen());
    }
    EXPECT_TRUE(
        dir.read("User/a.xml").startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE(dir.read("User/a.xml").contains("<Note />"));
}

TEST_F(UserDocumentTest, DocumentsNestedTooDeeplyAreRefused) {
    for (int depth : {UserDocument::kMaxDepth + 1, 1000000}) {
        SCOPED_TRACE(depth);
        QByteArray body("<Account>");
        body.reserve(depth * 8);
        for (int i = 0; i < depth; ++i)
            body += "<x>";
        for (int i = 0; i < depth; ++i)
            body += "</x>";
        body += "</Account>";
        writeSimple("deep.xml", body.constData());
        doc.setFileName(path("deep.xml"));
        EXPECT_THROW(doc.open(), AppError);
        EXPECT_FALSE(doc.isOpen());
        doc.setFileName(QString());
    }
}

} // namespace
