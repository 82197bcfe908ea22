#include "UserDocument.h"

#include "AppError.h"
#include "SafeFile.h"
#include "Users.h"

#include <QFile>
#include <algorithm>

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
    const int column = static_cast<int>(QString::fromUtf8(text.mid(lineStart, offset - lineStart)).size()) + 1;
    return {line, column};
}

struct ByteArrayWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
};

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
    const QByteArray bytes = f.readAll();
    m_doc->reset();
    const pugi::xml_parse_result r = m_doc->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                                                        kParseOptions, pugi::encoding_auto);
    if (!r) {
        m_doc->reset();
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
    ByteArrayWriter writer;
    writer.out.reserve(1 << 16);
    m_doc->save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    // Written with the byte-order mark and CR LF line ends the sign-in pass gives a file, so
    // that pass has nothing to rewrite in a file the program saved itself.
    WriteFileSafely(m_path, Users::NormalizeDocumentBytes(writer.out, false));
}

pugi::xml_node UserDocument::createDocumentElement(const char* name) {
    m_doc->reset();
    m_open = true;
    return m_doc->append_child(name);
}

pugi::xml_node UserDocument::documentElement() const { return m_doc->document_element(); }

QString AttrText(const pugi::xml_node& node, const char* name) {
    return QString::fromUtf8(node.attribute(name).value());
}

void SetAttr(pugi::xml_node node, const char* name, const QString& value) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a.set_value(value.toUtf8().constData());
}

QString NodeText(const pugi::xml_node& node) { return QString::fromUtf8(node.text().get()); }

void SetNodeText(pugi::xml_node node, const QString& value) { node.text().set(value.toUtf8().constData()); }
