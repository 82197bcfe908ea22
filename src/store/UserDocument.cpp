#include "UserDocument.h"

#include "AppError.h"
#include "DocumentEncoding.h"
#include "FileErrors.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <pugixml.hpp>
#include <sys/stat.h>
#include <unistd.h>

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
// document the program saved, and no second copy of the text is ever held. The disk starts
// writing each part as soon as it is handed over, so that the flush to disk at the end
// waits for little more than the last part.
class FileWriter : public pugi::xml_writer {
public:
    explicit FileWriter(QSaveFile& file) : m_file(file), m_fd(file.handle()), m_buffer(new char[kBlock]) {
        put("\xEF\xBB\xBF", 3);
    }
    void write(const void* data, size_t size) override {
        const char* p = static_cast<const char*>(data);
        const char* const end = p + size;
        if (p < end && m_afterCr) { // finish the CR that ended the last block
            put("\n", 1);
            m_afterCr = false;
            if (*p == '\n') ++p;
        }
        if (!std::memchr(p, '\r', static_cast<size_t>(end - p))) {
            // The usual text: LF line ends only.
            while (p < end) {
                const char* q = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
                if (!q) {
                    put(p, static_cast<size_t>(end - p));
                    break;
                }
                put(p, static_cast<size_t>(q - p));
                put("\r\n", 2);
                p = q + 1;
            }
            return;
        }
        m_hadCr = true;
        while (p < end) {
            if (m_afterCr) {
                put("\n", 1);
                m_afterCr = false;
                if (*p == '\n') ++p;
                continue;
            }
            const char* q = p;
            while (q < end && *q != '\n' && *q != '\r')
                ++q;
            put(p, static_cast<size_t>(q - p));
            if (q < end) {
                put("\r", 1);
                if (*q == '\n')
                    put("\n", 1);
                else
                    m_afterCr = true;
                ++q;
            }
            p = q;
        }
    }
    bool finish() {
        if (m_afterCr) put("\n", 1);
        m_afterCr = false;
        flush();
        return m_ok;
    }
    // Whether the tree's text held a CR (read back, it would be a line feed).
    bool hadCr() const { return m_hadCr; }

private:
    static constexpr size_t kBlock = size_t(1) << 16;
    static constexpr qint64 kWriteBackStep = qint64(1) << 21;
    void put(const char* p, size_t n) {
        while (n > 0) {
            const size_t room = std::min(n, kBlock - m_used);
            std::memcpy(m_buffer.get() + m_used, p, room);
            m_used += room;
            p += room;
            n -= room;
            if (m_used == kBlock) flush();
        }
    }
    void flush() {
        if (m_ok && m_used > 0) {
            m_ok = m_file.write(m_buffer.get(), static_cast<qint64>(m_used)) == static_cast<qint64>(m_used);
            m_written += static_cast<qint64>(m_used);
#ifdef SYNC_FILE_RANGE_WRITE
            // Only starts the writing; the flush at commit still waits for all of it.
            if (m_ok && m_fd >= 0 && m_written - m_writeBackFrom >= kWriteBackStep) {
                ::sync_file_range(m_fd, m_writeBackFrom, m_written - m_writeBackFrom, SYNC_FILE_RANGE_WRITE);
                m_writeBackFrom = m_written;
            }
#endif
        }
        m_used = 0;
    }
    QSaveFile& m_file;
    const int m_fd;
    std::unique_ptr<char[]> m_buffer;
    size_t m_used = 0;
    qint64 m_written = 0, m_writeBackFrom = 0;
    bool m_afterCr = false;
    bool m_hadCr = false;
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

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// What one walk over the tree tells before it is written.
struct TreeShape {
    bool shallow = true;   // no element deeper than kMaxIndentedDepth: written indented
    bool readsBack = true; // reading the written text gives this very tree again
};

// The written text reads back as the same tree unless the tree holds what the reader
// drops or merges: text of white space only (or none), two texts side by side, text
// outside the document element, a CDATA section, comment or processing instruction holding
// what would end it early (the writer splits or spaces it), a processing instruction
// beginning with white space, or no declaration (the writer would add one). A CR in a text is found by the
// writer.
TreeShape shapeOf(const pugi::xml_document& doc) {
    TreeShape shape;
    bool declared = false;
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        const pugi::xml_node_type type = n.type();
        if (type == pugi::node_declaration) declared = true;
        if (type == pugi::node_pcdata || type == pugi::node_cdata) shape.readsBack = false;
    }
    if (!declared) shape.readsBack = false;
    int depth = 0;
    pugi::xml_node n = doc.first_child();
    while (n) {
        switch (n.type()) {
        case pugi::node_pcdata: {
            const char* v = n.value();
            while (isXmlSpace(*v))
                ++v;
            if (!*v || n.previous_sibling().type() == pugi::node_pcdata) shape.readsBack = false;
            break;
        }
        case pugi::node_cdata:
            if (std::strstr(n.value(), "]]>")) shape.readsBack = false;
            break;
        case pugi::node_comment: { // written with a space after such a '-'
            const char* v = n.value();
            const size_t length = std::strlen(v);
            if (std::strstr(v, "--") || (length > 0 && v[length - 1] == '-')) shape.readsBack = false;
            break;
        }
        case pugi::node_pi: // written with a space inside; read without leading white space
            if (std::strstr(n.value(), "?>") || isXmlSpace(*n.value())) shape.readsBack = false;
            break;
        default:
            break;
        }
        if (n.first_child()) {
            if (++depth > kMaxIndentedDepth) shape.shallow = false;
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) {
            n = n.parent();
            --depth;
            if (n == doc) return shape;
        }
        if (n) n = n.next_sibling();
    }
    return shape;
}

} // namespace

UserDocument::UserDocument() : m_doc(std::make_unique<pugi::xml_document>()) {}
UserDocument::~UserDocument() = default;

void UserDocument::setFileName(const QString& path) {
    if (path == m_path) return;
    close();
    m_path = path;
}

namespace {
UserDocument::FileIdentity identityFrom(const struct stat& st) {
    UserDocument::FileIdentity id;
    id.exists = true;
    id.size = st.st_size;
    id.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    id.changed = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    id.inode = st.st_ino;
    id.device = st.st_dev;
    return id;
}
} // namespace

UserDocument::FileIdentity UserDocument::IdentityOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? identityFrom(st) : FileIdentity{};
}

void UserDocument::open() {
    if (m_open && IdentityOf(m_path) == m_identity) return;
    read();
}

namespace {
QString parseErrorText(pugi::xml_parse_status status) {
    switch (status) {
    case pugi::status_file_not_found:
        return QStringLiteral("找不到檔案");
    case pugi::status_io_error:
        return QStringLiteral("讀取錯誤");
    case pugi::status_out_of_memory:
        return QStringLiteral("記憶體不足");
    case pugi::status_unrecognized_tag:
        return QStringLiteral("無法辨識的標籤");
    case pugi::status_bad_pi:
        return QStringLiteral("處理指令不完整");
    case pugi::status_bad_comment:
        return QStringLiteral("註解不完整");
    case pugi::status_bad_cdata:
        return QStringLiteral("CDATA 區段不完整");
    case pugi::status_bad_doctype:
        return QStringLiteral("文件類型宣告不完整");
    case pugi::status_bad_pcdata:
        return QStringLiteral("文字內容不完整");
    case pugi::status_bad_start_element:
        return QStringLiteral("開始標籤不完整");
    case pugi::status_bad_attribute:
        return QStringLiteral("屬性不完整");
    case pugi::status_bad_end_element:
        return QStringLiteral("結束標籤不完整");
    case pugi::status_end_element_mismatch:
        return QStringLiteral("開始與結束標籤不相符");
    case pugi::status_append_invalid_root:
        return QStringLiteral("根元素不正確");
    case pugi::status_no_document_element:
        return QStringLiteral("沒有根元素");
    default:
        return QStringLiteral("格式錯誤");
    }
}
} // namespace

void UserDocument::read() {
    close();
    QFile f(m_path);
    if (!f.exists()) throw AppError(QStringLiteral("找不到使用者檔案「%1」。").arg(m_path));
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("無法開啟使用者檔案「%1」：%2").arg(m_path, FileErrors::Reason(f)));
    // The identity of what is read, taken from the open file itself.
    struct stat st {};
    const FileIdentity identity = ::fstat(f.handle(), &st) == 0 ? identityFrom(st) : IdentityOf(m_path);
    // Read straight into a buffer the parser takes over and parses in place: one copy of
    // the text in memory, not two.
    const qint64 size = f.size();
    void* buffer = pugi::get_memory_allocation_function()(static_cast<size_t>(std::max<qint64>(size, 1)));
    if (!buffer) throw std::bad_alloc();
    if (f.read(static_cast<char*>(buffer), size) != size) {
        pugi::get_memory_deallocation_function()(buffer);
        throw AppError(QStringLiteral("無法讀取使用者檔案「%1」：%2").arg(m_path, FileErrors::Reason(f)));
    }
    f.close();
    size_t length = static_cast<size_t>(size);
    const QByteArray view = QByteArray::fromRawData(static_cast<const char*>(buffer), size);
    if (DocumentEncoding::Detect(view) == DocumentEncoding::Kind::Cp950) {
        QByteArray utf8;
        const bool converted = DocumentEncoding::Cp950ToUtf8(view, utf8);
        pugi::get_memory_deallocation_function()(buffer);
        if (!converted)
            throw AppError(
                QStringLiteral("使用者檔案「%1」是 Big5 編碼，但其中有無法轉換的文字。").arg(m_path));
        buffer =
            pugi::get_memory_allocation_function()(static_cast<size_t>(std::max<qsizetype>(utf8.size(), 1)));
        if (!buffer) throw std::bad_alloc();
        std::memcpy(buffer, utf8.constData(), static_cast<size_t>(utf8.size()));
        length = static_cast<size_t>(utf8.size());
    }
    const pugi::xml_parse_result r =
        m_doc->load_buffer_inplace_own(buffer, length, kParseOptions, pugi::encoding_auto);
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
                           .arg(parseErrorText(r.status)));
    }
    if (!m_doc->document_element()) {
        m_doc->reset();
        throw AppError(QStringLiteral("使用者檔案「%1」格式錯誤：沒有根元素。").arg(m_path));
    }
    if (!depthAtMost(*m_doc, kMaxDepth)) {
        m_doc->reset();
        throw AppError(
            QStringLiteral("使用者檔案「%1」的元素層層相套超過 %2 層，不是這個程式的文件，無法讀取。")
                .arg(m_path)
                .arg(kMaxDepth));
    }
    m_identity = identity;
    m_open = true;
    ++m_version;
}

void UserDocument::close() {
    m_doc->reset();
    m_open = false;
    m_identity = {};
    ++m_version;
}

void UserDocument::setVersionAndEncoding() {
    pugi::xml_node decl = m_doc->first_child();
    if (decl.type() != pugi::node_declaration) decl = m_doc->prepend_child(pugi::node_declaration);
    decl.remove_attributes();
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
}

void UserDocument::save() {
    write();
}

bool UserDocument::write() {
    if (IdentityOf(m_path) != m_identity) {
        close();
        throw AppError(
            QStringLiteral(
                "使用者檔案「%"
                "1」在讀取之後已被其他程式修改。為了不覆蓋那些修改，這次的變更沒有寫入；請再做一次。")
                .arg(m_path));
    }
    if (beforeSave) {
        try {
            beforeSave(m_path);
        } catch (...) {
            close();
            throw;
        }
    }
    QSaveFile f(m_path);
    // Unbuffered, as in WriteFileSafely: the writer hands over blocks of its own.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        close();
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(m_path, FileErrors::Reason(f)));
    }
    // The written file, held open past the commit: its identity is that of what was
    // written, even should another program put a file of its own in its place at once.
    const int written = f.handle() >= 0 ? ::dup(f.handle()) : -1;
    struct Closer {
        int fd;
        ~Closer() {
            if (fd >= 0) ::close(fd);
        }
    } closer{written};
    FileWriter writer(f);
    // Indentation grows with the depth of every line: a deeply nested document is written
    // without it, so its size stays in proportion to its content.
    const TreeShape shape = shapeOf(*m_doc);
    m_doc->save(writer, "  ", shape.shallow ? pugi::format_default : pugi::format_raw, pugi::encoding_utf8);
    const bool complete = writer.finish();
    if (!complete || !f.commit()) {
        // The change that could not be written is dropped with the tree: the next command
        // starts again from the file, so trying again never writes a change twice.
        const QString why =
            complete || f.error() != QFileDevice::NoError ? FileErrors::Reason(f) : FileErrors::ShortWrite();
        close();
        throw AppError(QStringLiteral("無法寫入檔案「%1」：%2").arg(m_path, why));
    }
    struct stat st {};
    m_identity = written >= 0 && ::fstat(written, &st) == 0 ? identityFrom(st) : IdentityOf(m_path);
    ++m_version;
    return shape.readsBack && !writer.hadCr();
}

pugi::xml_node UserDocument::createDocumentElement(const char* name) {
    m_doc->reset();
    m_open = true;
    m_identity = IdentityOf(m_path);
    ++m_version;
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
    m_document.write();
    m_document.close();
}

bool UserDocument::Edit::commitAndKeepOpen() {
    m_done = true;
    m_document.setVersionAndEncoding();
    if (m_document.write()) return true;
    m_document.close();
    return false;
}

pugi::xml_node UserDocument::documentElement() const {
    return m_doc->document_element();
}

QString AttrText(const pugi::xml_node& node, const char* name) {
    return QString::fromUtf8(node.attribute(name).value());
}

QString StorableXmlText(const QString& text) {
    auto allowed = [](char32_t c) {
        return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
               (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    };
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c).append(text.at(++i));
        } else if (!c.isSurrogate() && allowed(c.unicode())) {
            out.append(c);
        }
    }
    return out;
}

QString WithFullWidthCommas(QString text) {
    return text.replace(u',', u'，');
}

void SetAttr(pugi::xml_node node, const char* name, const QString& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a.set_value(StorableXmlText(value).toUtf8().constData());
}

QString NodeText(const pugi::xml_node& node) {
    return QString::fromUtf8(node.text().get());
}

void SetNodeText(pugi::xml_node node, const QString& value) {
    node.text().set(StorableXmlText(value).toUtf8().constData());
}
