#pragma once

#include <QString>
#include <memory>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

// The one reusable object through which every command reads and writes a user's XML
// document. Open keeps the parsed tree until close; opening again while open keeps the
// tree in memory, unsaved changes included.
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

    private:
        UserDocument& m_document;
        bool m_done = false;
    };

    // The same name changes nothing; another name closes the open tree first.
    void setFileName(const QString& path);
    const QString& fileName() const { return m_path; }

    // Loads and parses the named file unless the object is already open. A missing or
    // malformed file throws AppError naming the file (and, for a parse error, the place).
    void open();
    // Drops the tree with any unsaved change.
    void close();
    bool isOpen() const { return m_open; }

    // The XML declaration written on save: version "1.0", encoding "UTF-8".
    void setVersionAndEncoding();
    // Writes the whole tree to the file name, replacing the file only when the whole
    // text is written. On failure the tree is closed (its changes dropped) and AppError thrown.
    void save();

    // Starts an empty tree with a document element of the given name.
    pugi::xml_node createDocumentElement(const char* name);
    // The tree, for the record modules of the core; nothing outside them walks it.
    pugi::xml_node documentElement() const;

private:
    QString m_path;
    std::unique_ptr<pugi::xml_document> m_doc;
    bool m_open = false;
};

// Values are UTF-8 in the tree and QString everywhere else.
QString AttrText(const pugi::xml_node& node, const char* name);
void SetAttr(pugi::xml_node node, const char* name, const QString& value);
QString NodeText(const pugi::xml_node& node);
void SetNodeText(pugi::xml_node node, const QString& value);
