#include "TextCodec.h"

#include "AppError.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts the whole input; false at the first sequence that has no form in the target.
    // With `substitute`, such a byte is replaced by U+FFFD (decoding only) and conversion goes on.
    bool convert(const QByteArray& in, QByteArray& out, bool substitute) {
        out.clear();
        if (!ok()) return false;
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = static_cast<size_t>(in.size());
        QByteArray buf(static_cast<qsizetype>(srcLeft * 4 + 16), Qt::Uninitialized);
        while (true) {
            char* dst = buf.data();
            size_t dstLeft = static_cast<size_t>(buf.size());
            size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf.constData(), buf.size() - static_cast<qsizetype>(dstLeft));
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) continue;
            if (!substitute) return false;
            // EILSEQ or EINVAL: skip one byte and mark the loss.
            out.append("\xEF\xBF\xBD");
            ++src;
            --srcLeft;
            iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            if (srcLeft == 0) break;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

bool isValidUtf8(const QByteArray& bytes) {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = dec.decode(bytes);
    return !dec.hasError();
}

} // namespace

namespace TextCodec {

QString decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return dec.decode(bytes.mid(2));
    }
    if (isValidUtf8(bytes)) return QString::fromUtf8(bytes);
    Iconv cv("UTF-8", "CP950");
    QByteArray utf8;
    cv.convert(bytes, utf8, true);
    return QString::fromUtf8(utf8);
}

bool encodeCp950(const QString& text, QByteArray& out) {
    Iconv cv("CP950", "UTF-8");
    return cv.convert(text.toUtf8(), out, false);
}

QByteArray encodeLegacy(const QString& text) {
    QByteArray out;
    // CP950 bytes that also form valid UTF-8 would be read back as UTF-8, since the reader
    // tries that first; such text is written as marked UTF-8 instead.
    const auto nonAscii = [](const QByteArray& b) {
        return std::any_of(b.begin(), b.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    };
    if (encodeCp950(text, out) && !(nonAscii(out) && isValidUtf8(out))) return out;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

QString readTextFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("無法開啟檔案「%1」：%2").arg(path, f.errorString()));
    return decode(f.readAll());
}

QStringList readLines(const QString& path) {
    return splitLines(readTextFile(path));
}

} // namespace TextCodec
