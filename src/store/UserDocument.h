#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

// The one reusable object through which every command reads and writes a user's XML
// document. Open keeps the parsed tree until close; opening again while open keeps the
// tree in memory, unsaved changes included, unless the file has changed since it was read
// (another program wrote it): then it is read again. A save never writes over such a change.
class UserDocument {
public:
    UserDocument();
    ~UserDocument();
    UserDocument(const UserDocument&) = delete;
    UserDocument& operator=(const UserDocument&) = delete;

    // One writing command's use of the document, which cannot be left half done:
    //     UserDocument::Edit edit(doc, path); ...change edit.document()...; edit.commit();
    // commit() writes the declaration, saves and closes; leaving the scope without it
    // closes the tree unsaved, so the next command starts again from the file.
    class Edit {
    public:
        Edit(UserDocument& document, const QString& path);
        ~Edit();
        Edit(const Edit&) = delete;
        Edit& operator=(const Edit&) = delete;
        UserDocument& document() { return m_document; }
        void commit();
        // As commit(), but the tree stays open as written when reading the file again would
        // give the very same tree, so the next command parses nothing; otherwise it is
        // closed as commit() closes it. Returns whether it stayed open.
        bool commitAndKeepOpen();

    private:
        UserDocument& m_document;
        bool m_done = false;
    };

    // The same name changes nothing; another name closes the open tree first.
    void setFileName(const QString& path);
    const QString& fileName() const { return m_path; }

    // Loads and parses the named file unless the object is already open on the file as it
    // is now. A missing or malformed file, or one nested deeper than kMaxDepth, throws
    // AppError naming the file (and, for a parse error, the place). A document in CP950
    // (Big5) is read as the text it holds and saved as UTF-8.
    void open();
    static constexpr int kMaxDepth = 10000;
    // Drops the tree with any unsaved change.
    void close();
    bool isOpen() const { return m_open; }
    // Changes whenever the tree is read, dropped, started or saved: what was made from the
    // tree at one version still shows it while the version stays.
    unsigned long long version() const { return m_version; }

    // The XML declaration written on save: version "1.0", encoding "UTF-8".
    void setVersionAndEncoding();
    // Writes the whole tree to the file name, replacing the file only when the whole
    // text is written. On failure, or when the file has changed since the tree was read, the
    // tree is closed (its changes dropped), the file left as it is and AppError thrown.
    void save();
    // Runs before every save that will write the file (the daily backup); what it throws
    // stops the save.
    std::function<void(const QString& path)> beforeSave;

    // Starts an empty tree with a document element of the given name.
    pugi::xml_node createDocumentElement(const char* name);
    // The tree, for the record modules of the core; nothing outside them walks it.
    pugi::xml_node documentElement() const;

    // What tells one version of a file from another.
    struct FileIdentity {
        bool exists = false;
        long long size = 0, modified = 0, changed = 0;
        unsigned long long inode = 0, device = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static FileIdentity IdentityOf(const QString& path);

private:
    void read();
    // save(); returns whether the written file reads back as the tree now held.
    bool write();

    QString m_path;
    std::unique_ptr<pugi::xml_document> m_doc;
    bool m_open = false;
    FileIdentity m_identity; // of the file the tree was read from or last written to
    unsigned long long m_version = 0;
};

// The text without the characters XML 1.0 cannot hold (NUL and other control characters
// but tab and line breaks, U+FFFE, U+FFFF, lone surrogates): what a document can store.
QString StorableXmlText(const QString& text);
// Every ASCII comma made "，", as values and catalogue names are stored.
QString WithFullWidthCommas(QString text);

// Values are UTF-8 in the tree and QString everywhere else; what is set is storable text.
QString AttrText(const pugi::xml_node& node, const char* name);
void SetAttr(pugi::xml_node node, const char* name, const QString& value);
QString NodeText(const pugi::xml_node& node);
void SetNodeText(pugi::xml_node node, const QString& value);
