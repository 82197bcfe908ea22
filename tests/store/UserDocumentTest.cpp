/*
 * Tests UserDocument's life cycle: an open tree follows its file name and is dropped on close, on
 * a new name or on a failed save. It also covers what a save keeps and the errors and depth limit
 * on reading. UserDocument::Edit opens the document, writes only on commit and otherwise drops the
 * tree. commitAndKeepOpen keeps the tree only when reading the saved file again would give that
 * very tree; treeText renders two trees as text so they can be compared.
 */
#include "store/UserDocument.h"
#include "store/AppError.h"
#include "store/Users.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <random>
#include <string>

namespace {

// Attribute names in document order, comma-joined, so a test can see that replacing a value kept
// its place.
QString attrOrder(const pugi::xml_node& node) {
    QStringList names;
    for (const pugi::xml_attribute& a : node.attributes())
        names.append(QString::fromUtf8(a.name()));
    return names.join(u',');
}

// Each test gets a fresh folder and a closed UserDocument. writeSimple puts a document under User/
// with a declaration and no BOM.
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

// Giving the same name again keeps the open tree, unsaved changes included. Another name closes
// it, and so does close(), so the next open reads the file again.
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
    // Setting 日期 a second time, after 主項目, must keep it first, as the check of "日期,主項目" below
    // shows.
    SetAttr(added, "日期", QStringLiteral("2026/01/03"));
    SetAttr(added, "主項目", QStringLiteral("交通"));
    SetAttr(added, "日期", QStringLiteral("2026/01/04")); // replacing keeps its place
    // The newline, quotes, < and & must survive the save through escaping and read back unchanged.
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
    // The fixture's unknown elements keep their places, and the appended Data comes last.
    EXPECT_EQ(names, QStringList({"Data", "Budget", "TrainData", "Data"}));
    const pugi::xml_node first = doc.documentElement().child("Data");
    EXPECT_EQ(attrOrder(first), QStringLiteral("日期,主項目,次項目,金額,備註"));
    EXPECT_EQ(AttrText(first, "備註"), QStringLiteral("第一行\n第二行 \"引號\" <&>"));
    // A missing attribute reads as an empty QString and raises no error.
    EXPECT_EQ(AttrText(first, "沒有"), QString());
    EXPECT_EQ(attrOrder(first.next_sibling("Data")), QStringLiteral("日期,主項目"));
    EXPECT_EQ(AttrText(first.next_sibling("Data"), "日期"), QStringLiteral("2026/01/04"));
    EXPECT_EQ(NodeText(doc.documentElement().child("TrainData")),
              QStringLiteral("臺北 到 花蓮，http://127.0.0.1/q?a=1&SDateTime="));
    EXPECT_EQ(QString::fromUtf8(doc.documentElement().child("Budget").attribute("上限").value()), "30000");
}

// A missing file and a malformed one both throw AppError naming the path. The malformed one also
// gives the place of the fault as "第 4 行". The doc stays closed and the file is not rewritten.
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
    // 200000 copies of a three-byte UTF-8 character are about 600000 bytes, far past the 4096-byte
    // limit set below.
    SetAttr(doc.documentElement().append_child("Note"), "內容", QString(200000, u'記'));

    WithFileSizeLimit(4096, [&] { EXPECT_THROW(doc.save(), AppError); });

    EXPECT_EQ(dir.read("User/big.xml"), before);
    // No file from the failed attempt is left in the folder.
    EXPECT_EQ(QDir(dir.file("User")).entryList(QDir::Files), QStringList{"big.xml"});
    // The change is dropped with the tree: trying again starts from the file, not from a
    // tree that already holds it.
    EXPECT_FALSE(doc.isOpen());
    doc.open();
    EXPECT_FALSE(doc.documentElement().child("Note"));
}

// With no folder to write into, save throws instead of creating the folder.
TEST_F(UserDocumentTest, SaveIntoMissingFolderIsAnError) {
    doc.setFileName(dir.file("NoSuchFolder/x.xml"));
    doc.createDocumentElement("Account");
    doc.setVersionAndEncoding();
    EXPECT_THROW(doc.save(), AppError);
}

TEST_F(UserDocumentTest, DeepDocumentSavesAtAboutItsOwnSize) {
    // 9000 levels must stay within UserDocument::kMaxDepth, or open would throw. A save that
    // indented each level would add space growing with depth, far more than twice the input, which
    // the size check rules out.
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
    // Follows first children while they are elements to reach the innermost x, whose text must
    // still be "deep".
    while (n.first_child().type() == pugi::node_element)
        n = n.first_child();
    EXPECT_STREQ(n.text().get(), "deep");
}

TEST_F(UserDocumentTest, AnEditSavesOnlyWhenCommitted) {
    writeSimple("a.xml", "<Account/>");
    const QByteArray before = dir.read("User/a.xml");
    {
        // Constructing an Edit opens the document from the given path; edit.document() is that
        // same doc.
        UserDocument::Edit edit(doc, path("a.xml"));
        edit.document().documentElement().append_child("Note");
    } // left without commit: nothing written, the tree dropped
    EXPECT_FALSE(doc.isOpen());
    EXPECT_EQ(dir.read("User/a.xml"), before);
    {
        UserDocument::Edit edit(doc, path("a.xml"));
        edit.document().documentElement().append_child("Note");
        edit.commit();
        // commit writes and closes: the tree is gone as soon as it returns.
        EXPECT_FALSE(doc.isOpen());
    }
    EXPECT_TRUE(
        dir.read("User/a.xml").startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE(dir.read("User/a.xml").contains("<Note />"));
}

TEST_F(UserDocumentTest, DocumentsNestedTooDeeplyAreRefused) {
    // Depth 1000000 is far past the limit and must be refused the same way as one level too many,
    // leaving the doc closed.
    for (int depth : {UserDocument::kMaxDepth + 1, 1000000}) {
        SCOPED_TRACE(depth);
        QByteArray body("<Account>");
        // Each level adds "<x>" and "</x>", 7 bytes, so 8 per level covers it; a million levels
        // take about 7 MB.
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
        // Clears the name between rounds so the next round's setFileName starts from no name.
        doc.setFileName(QString());
    }
}

// Every node of a tree, with its kind, name, value and attributes: what a comparison of
// two trees looks at.
std::string treeText(const pugi::xml_node& top) {
    // Walks the tree in document order without recursion. Each node is one line: indent by depth,
    // numeric node type, <name>, [value], then name=[value] per attribute.
    std::string out;
    int depth = 0;
    for (pugi::xml_node n = top.first_child(); n;) {
        out += std::string(static_cast<size_t>(depth), ' ') + std::to_string(n.type()) + '<' + n.name() +
               ">[" + n.value() + ']';
        for (const pugi::xml_attribute& a : n.attributes())
            out += std::string(" ") + a.name() + "=[" + a.value() + ']';
        out += '\n';
        if (n.first_child()) {
            n = n.first_child();
            ++depth;
            continue;
        }
        // With no child, climb until a node has a next sibling. For top with children A(B) and C:
        // B is printed, the climb goes back to A at depth 0, and its sibling C is next. Stopping
        // at top keeps the walk inside the subtree.
        while (n && !n.next_sibling() && n != top) {
            n = n.parent();
            --depth;
        }
        if (n == top) break;
        n = n.next_sibling();
    }
    return out;
}

// Keeping the tree after a save is sound only when reading the file again gives that very
// tree; otherwise it must be closed as a plain commit closes it.
TEST_F(UserDocumentTest, ATreeKeptAfterSavingIsTheTreeTheFileReadsAs) {
    // kept says whether commitAndKeepOpen should keep the tree. Texts that would not read back as
    // written must close it: empty text leaves no node, adjacent texts serialize as one run, and a
    // CR inside text is changed by XML line-end handling.
    struct Case {
        const char* what;
        const char* body; // the document element as the file holds it
        std::function<void(pugi::xml_node)> edit;
        bool kept;
    } cases[] = {
        {"an entry appended", "<Account><帳戶 名稱=\"現金\"/></Account>",
         [](pugi::xml_node r) {
             SetAttr(r.append_child("Data"), "備註", QStringLiteral("a\tb\r\nc \"<&>\""));
         },
         true},
        {"text with content", "<Account><TrainData>臺北 到 花蓮</TrainData></Account>",
         [](pugi::xml_node r) {
             SetNodeText(r.append_child("TrainData"), QStringLiteral(" 第一行\n第二行\t"));
         },
         true},
        {"text of spaces only", "<Account/>",
         [](pugi::xml_node r) { SetNodeText(r.append_child("TrainData"), QStringLiteral(" \n ")); }, false},
        {"empty text", "<Account/>",
         [](pugi::xml_node r) { SetNodeText(r.append_child("TrainData"), QString()); }, false},
        {"a CR in a text", "<Account/>",
         [](pugi::xml_node r) { SetNodeText(r.append_child("TrainData"), QStringLiteral("a\rb")); }, false},
        {"two texts side by side", "<Account/>",
         [](pugi::xml_node r) {
             pugi::xml_node e = r.append_child("TrainData");
             e.append_child(pugi::node_pcdata).set_value("a");
             e.append_child(pugi::node_pcdata).set_value("b");
         },
         false},
        {"white space read from a character reference", "<Account><a>&#32;</a><b>&#13;</b></Account>",
         [](pugi::xml_node) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSimple("k.xml", c.body);
        UserDocument::Edit edit(doc, path("k.xml"));
        c.edit(doc.documentElement());
        // The return value and isOpen must agree: kept means the tree is still open after the
        // save.
        EXPECT_EQ(edit.commitAndKeepOpen(), c.kept);
        EXPECT_EQ(doc.isOpen(), c.kept);
        UserDocument again;
        again.setFileName(path("k.xml"));
        again.open();
        if (c.kept) {
            // Only a kept tree is compared, against a separate document reading the same file.
            EXPECT_EQ(treeText(doc.documentElement().root()), treeText(again.documentElement().root()));
        }
        // Closing makes the next case's Edit read its new file instead of keeping this tree.
        doc.close();
    }
}

// The same on made-up trees full of what a reader treats specially.
TEST_F(UserDocumentTest, NoTreeKeptDiffersFromTheFileReadAgain) {
    // Values chosen for what XML treats specially: CDATA and comment terminators, PI end, CR, a
    // control byte, markup characters and references.
    const char* const values[] = {"",      " ",      "\t",   "\n",   "\r", "\r\n", "a",  " a ", "]]>",
                                  "&#xA;", "<&>\"'", "記帳", "a\tb", "--", "-",    "?>", "\x01"};
    // A fixed seed makes every round reproducible, so the round number in a failure message is
    // enough to rebuild its tree.
    std::mt19937 random(20261213);
    auto pick = [&] { return values[random() % std::size(values)]; };
    int kept = 0;
    for (int round = 0; round < 200; ++round) {
        writeSimple("r.xml", "<Account/>");
        UserDocument::Edit edit(doc, path("r.xml"));
        // The root is in the list, so new nodes can go under it or under any element added
        // earlier.
        std::vector<pugi::xml_node> elements{doc.documentElement()};
        for (int i = 0; i < 6; ++i) {
            pugi::xml_node parent = elements[random() % elements.size()];
            // Of six outcomes, 0 and 1 add an element, making elements twice as likely as text,
            // CDATA, a PI or a comment.
            switch (random() % 6) {
            case 0:
            case 1: {
                pugi::xml_node e = parent.append_child(random() % 2 ? "Data" : "x");
                e.append_attribute("a") = pick();
                elements.push_back(e);
                break;
            }
            case 2:
                parent.append_child(pugi::node_pcdata).set_value(pick());
                break;
            case 3:
                parent.append_child(pugi::node_cdata).set_value(pick());
                break;
            case 4: {
                pugi::xml_node pi = parent.append_child(pugi::node_pi);
                pi.set_name("pi");
                pi.set_value(pick());
                break;
            }
            default:
                parent.append_child(pugi::node_comment).set_value(random() % 2 ? "note" : pick());
                break;
            }
        }
        // Taken before the save, so the checks below also catch a save that alters the kept tree
        // itself.
        const std::string before = treeText(doc.documentElement().root());
        // A tree that is not kept has nothing to compare; a kept one must at least read again
        // without error.
        if (!edit.commitAndKeepOpen()) continue;
        ++kept;
        UserDocument again;
        again.setFileName(path("r.xml"));
        try {
            again.open();
        } catch (const AppError& e) {
            ADD_FAILURE() << "round " << round
                          << ": kept a tree whose file does not read: " << e.text().toStdString();
            continue;
        }
        EXPECT_EQ(treeText(doc.documentElement().root()), before) << round;
        EXPECT_EQ(treeText(again.documentElement().root()), before) << round;
        doc.close();
    }
    // At least 20 kept trees out of 200, so the comparisons actually run and the test cannot pass
    // by keeping nothing.
    EXPECT_GT(kept, 20);
}

// version() shows whether open read the file. After a kept commit the file matches the tree, so
// open reads nothing and the version stays. Once another writer changes the file, open reads it
// again and the version changes.
TEST_F(UserDocumentTest, AKeptTreeIsReadAgainWhenAnotherProgramWritesTheFile) {
    writeSimple("o.xml", "<Account/>");
    {
        UserDocument::Edit edit(doc, path("o.xml"));
        doc.documentElement().append_child("Data");
        ASSERT_TRUE(edit.commitAndKeepOpen());
    }
    const unsigned long long version = doc.version();
    doc.open(); // the file is what was written: nothing is read
    EXPECT_EQ(doc.version(), version);
    EXPECT_TRUE(doc.documentElement().child("Data"));
    writeSimple("o.xml", "<Account><Note/></Account>");
    doc.open();
    EXPECT_NE(doc.version(), version);
    EXPECT_FALSE(doc.documentElement().child("Data"));
    EXPECT_TRUE(doc.documentElement().child("Note"));
}

} // namespace
