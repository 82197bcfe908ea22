#include "UserDocument.h"

#include "AppError.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <pugixml.hpp>

namespace {

constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

// Line and column (1-based, column in characters) of a byte offset in UTF-8 text.
std::pair<int, int> placeOf(const QByteArray& text, qsizetype offset) {
    int line = 1;
    qsizetype lineStart = 0;
    offset = std::clamp<qsizetype>(offset, 0, text.size());
    for (qsizetype i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    const int column =
        static_cast<int>(QString::fromUtf8(text.mid(lineStart, offset - lineStart)).size()) + 1;
    return {line, column};
}

// Streams the document into the file in blocks, with a byte-order mark first and CR LF
// line ends, as the sign-in pass leaves a file; so that pass has nothing to rewrite in a
// document the program saved, and no second copy of the text is ever held.
class FileWriter : public pugi::xml_writer {
public:
    explicit FileWriter(QSaveFile& file) : m_file(file) {
        m_buffer.reserve(kBlock + 2);
        m_buffer.append("\xEF\xBB\xBF");
    }
    void write(const void* data, size_t size) override {
        const char* p = static_cast<const char*>(data);
        const char* const end = p + size;
        while (p < end) {
            if (m_afterCr) { // finish the CR that ended the last block
                m_buffer.append('\n');
                m_afterCr = false;
                if (*p == '\n') ++p;
                continue;
            }
            const char* q = p;
            while (q < end && *q != '\n' && *q != '\r')
                ++q;
            m_buffer.append(p, q - p);
            if (q < end) {
                m_buffer.append('\r');
                if (*q == '\n')
                    m_buffer.append('\n');
                else
                    m_afterCr = true;
                ++q;
            }
            p = q;
            if (m_buffer.size() >= kBlock) flush();
        }
    }
    bool finish() {
        if (m_afterCr) m_buffer.append('\n');
        m_afterCr = false;
        flush();
        return m_ok;
    }

private:
    static constexpr qsizetype kBlock = 1 << 16;
    void flush() {
        if (m_ok && !m_buffer.isEmpty()) m_ok = m_file.write(m_buffer) == m_buffer.size();
        m_buffer.resize(0); // keeps the block allocated
    }
    QSaveFile& m_file;
    QByteArray m_buffer;
    bool m_afterCr = false;
    bool m_ok = true;
};

constexpr int kMaxIndentedDepth = 32;

// Whether no element lies deeper than `limit`, walked without recursion.
bool depthAtMost(const pugi::xml_node& top, int limit) {
    int depth = 0;
    pugi::xml_node n = top.first_child();
    while (n) {
        if (n.first_child()) {
            if (++depth > limit) return false;
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
            if (n == top) return true;
        }
        if (n) n = n.next_sibling();
    }
    return true;
}

} // namespace

UserDocument::UserDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}
UserDocument::~UserDocument() = default;

void UserDocument::setFileName(const QString& path) {
    if (path == m_path) return;
    close();
    m_path = path;
}

void UserDocument::open() {
    if (m_open) return;
    QFile f(m_path);
    if (!f.exists()) throw AppError(QStringLiteral("找不到使用者檔案「%1」。").arg(m_path));
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("無法開啟使用者檔案「%1」：%2").arg(m_path, f.errorString()));
    // Read straight into a buffer the parser takes over and parses in place: one copy of
    // the text in memory, not two.
    const qint64 size = f.size();
    void* buffer = pugi::get_memory_allocation_function()(static_cast<size_t>(std::max<qint64>(size, 1)));
    if (!buffer) throw std::bad_alloc();
    if (f.read(static_cast<char*>(buffer), size) != size) {
        pugi::get_memory_deallocation_function()(buffer);
        throw AppError(QStringLiteral("無法讀取使用者檔案「%1」：%2").arg(m_path, f.errorString()));
    }
    f.close();
    m_doc->reset();
    const pugi::xml_parse_result r =
        m_doc->load_buffer_inplace_own(buffer, static_cast<size_t>(size), kParseOptions, pugi::encoding_auto);
    if (!r) {
        m_doc->reset();
        // Parsing in place has changed the text; read it again to name the place.
        QFile again(m_path);
        const QByteArray bytes = again.open(QIODevice::ReadOnly) ? again.readAll() : QByteArray();
        const auto [line, column] = placeOf(bytes, static_cast<qsizetype>(r.offset));
        throw AppError(QStringLiteral("使用者檔案「%1」格式錯誤（第 %2 行第 %3 字）：%4")
                           .arg(m_path)
                           .arg(line)
                           .arg(column)
                           .arg(QString::fromUtf8(r.description())));
    }
    if (!m_doc->document_element()) {
        m_doc->reset();
        throw AppError(QStringLiteral("使用者檔案「%1」格式錯誤：沒有根元素。").arg(m_path));
    }
    m_open = true;
}

void UserDocument::close() {
    m_doc->reset();
    m_open = false;
}

void UserDocument::setVersionAndEncoding() {
    pugi::xml_node decl = m_doc->first_child();
    if (decl.type() != pugi::node_declaration) decl = m_doc->prepend_child(pugi::node_declaration);
    decl.remove_attributes();
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
}

void UserDocument::save() {
    QSaveFile f(m_path);
    // Unbuffered, as in WriteFileSafely: the writer hands over blocks of its own.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        close();
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(m_path, f.errorString()));
    }
    FileWriter writer(f);
    // Indentation grows with the depth of every line: a deeply nested document is written
    // without it, so its size stays in proportion to its content.
    const unsigned format = depthAtMost(*m_doc, kMaxIndentedDepth) ? pugi::format_default : pugi::format_raw;
    m_doc->save(writer, "  ", format, pugi::encoding_utf8);
    if (!writer.finish() || !f.commit()) {
        // The change that could not be written is dropped with the tree: the next command
        // starts again from the file, so trying again never writes a change twice.
        close();
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(m_path, f.errorString()));
    }
}

pugi::xml_node UserDocument::createDocumentElement(const char* name) {
    m_doc->reset();
    m_open = true;
    return m_doc->append_child(name);
}

UserDocument::Edit::Edit(UserDocument& document, const QString& path) : m_document(document) {
    m_document.setFileName(path);
    m_document.open();
}

UserDocument::Edit::~Edit() {
    if (!m_done) m_document.close();
}

void UserDocument::Edit::commit() {
    m_done = true; // a failed save closes the tree itself
    m_document.setVersionAndEncoding();
    m_document.save();
    m_document.close();
}

pugi::xml_node UserDocument::documentElement() const {
    return m_doc->document_element();
}

QString AttrText(const pugi::xml_node& node, const char* name) {
    return QString::fromUtf8(node.attribute(name).value());
}

void SetAttr(pugi::xml_node node, const char* name, const QString& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a.set_value(value.toUtf8().constData());
}

QString NodeText(const pugi::xml_node& node) {
    return QString::fromUtf8(node.text().get());
}

void SetNodeText(pugi::xml_node node, const QString& value) {
    node.text().set(value.toUtf8().constData());
}
