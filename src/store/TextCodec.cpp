#include "TextCodec.h"

#include "AppError.h"
#include "FileErrors.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

// CP950's user-defined area, which glibc does not map: as Windows does, each byte pair
// stands for one character of the Private Use Area, in runs of 157 pairs per lead byte.
struct UserArea {
    unsigned char firstLead, lastLead, firstTrail;
    char16_t base;
};
constexpr UserArea kUserAreas[] = {{0xFA, 0xFE, 0x40, 0xE000},
                                   {0x8E, 0xA0, 0x40, 0xE311},
                                   {0x81, 0x8D, 0x40, 0xEEB8},
                                   {0xC6, 0xC6, 0xA1, 0xF6B1},
                                   {0xC7, 0xC8, 0x40, 0xF70F}};

int trailIndex(unsigned char trail) {
    if (trail >= 0x40 && trail <= 0x7E) return trail - 0x40;
    if (trail >= 0xA1 && trail <= 0xFE) return trail - 0x62;
    return -1;
}

char16_t userAreaCharacter(unsigned char lead, unsigned char trail) {
    const int t = trailIndex(trail);
    if (t < 0) return 0;
    for (const UserArea& a : kUserAreas) {
        if (lead < a.firstLead || lead > a.lastLead) continue;
        const int first = trailIndex(a.firstTrail);
        if (lead == a.firstLead && t < first) return 0;
        const int before = lead == a.firstLead ? 0 : (157 - first) + (lead - a.firstLead - 1) * 157;
        return static_cast<char16_t>(a.base + before + (lead == a.firstLead ? t - first : t));
    }
    return 0;
}

// The byte pair of a Private Use Area character, or false.
bool userAreaBytes(char16_t c, char out[2]) {
    for (const UserArea& a : kUserAreas) {
        const int first = trailIndex(a.firstTrail);
        const int size = (157 - first) + (a.lastLead - a.firstLead) * 157;
        if (c < a.base || c >= a.base + size) continue;
        int offset = c - a.base + first; // as if the first lead had all 157 trails
        const int lead = a.firstLead + offset / 157;
        const int t = offset % 157;
        out[0] = static_cast<char>(lead);
        out[1] = static_cast<char>(t < 63 ? 0x40 + t : 0x62 + t);
        return true;
    }
    return false;
}

void appendUtf8(QByteArray& out, char16_t c) {
    out.append(static_cast<char>(0xE0 | (c >> 12)));
    out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.append(static_cast<char>(0x80 | (c & 0x3F)));
}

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
    // Decoding CP950 (`fromCp950`), a pair of the user-defined area becomes its Private Use
    // Area character; with `substitute`, any other such byte is replaced by U+FFFD and
    // conversion goes on.
    bool convert(const QByteArray& in, QByteArray& out, bool substitute, bool fromCp950 = false) {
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
            if (fromCp950 && srcLeft >= 2) {
                if (const char16_t c = userAreaCharacter(static_cast<unsigned char>(src[0]),
                                                         static_cast<unsigned char>(src[1]))) {
                    appendUtf8(out, c);
                    src += 2;
                    srcLeft -= 2;
                    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
                    if (srcLeft == 0) break;
                    continue;
                }
            }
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

} // namespace

namespace TextCodec {

bool isValidUtf8(const char* data, qsizetype size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const unsigned char* const end = p + size;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned char lo = 0x80, hi = 0xBF; // the allowed range of the second byte
        if (*p >= 0xC2 && *p <= 0xDF)
            more = 1;
        else if (*p == 0xE0)
            more = 2, lo = 0xA0;
        else if (*p == 0xED)
            more = 2, hi = 0x9F; // no surrogates
        else if (*p >= 0xE1 && *p <= 0xEF)
            more = 2;
        else if (*p == 0xF0)
            more = 3, lo = 0x90;
        else if (*p >= 0xF1 && *p <= 0xF3)
            more = 3;
        else if (*p == 0xF4)
            more = 3, hi = 0x8F;
        else
            return false;
        if (end - p <= more || p[1] < lo || p[1] > hi) return false;
        for (int i = 2; i <= more; ++i)
            if ((p[i] & 0xC0) != 0x80) return false;
        p += more + 1;
    }
    return true;
}

QString decode(const QByteArray& bytes) {
    // After the mark, a U+FEFF is text like any other: kept, not taken for a second mark.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                           QStringDecoder::Flag::ConvertInitialBom);
        QString text = dec.decode(bytes.mid(2));
        // Half of a character cannot be written back in any encoding: it is read as U+FFFD,
        // so what is saved reads back the same.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
            else if (text.at(i).isSurrogate()) text[i] = QChar::ReplacementCharacter;
        }
        return text;
    }
    if (isValidUtf8(bytes)) return QString::fromUtf8(bytes);
    Iconv cv("UTF-8", "CP950");
    QByteArray utf8;
    cv.convert(bytes, utf8, true, true);
    return QString::fromUtf8(utf8);
}

QByteArray encodeUtf8(const QString& text) {
    QByteArray out = text.toUtf8();
    if (text.startsWith(QChar(0xFEFF))) out.prepend("\xEF\xBB\xBF");
    return out;
}

bool decodeCp950(const QByteArray& bytes, QByteArray& utf8) {
    Iconv cv("UTF-8", "CP950");
    return cv.convert(bytes, utf8, false, true);
}

bool encodeCp950(const QString& text, QByteArray& out) {
    // Runs iconv can take, and the user-defined area's pairs between them.
    out.clear();
    Iconv cv("CP950", "UTF-8");
    qsizetype start = 0;
    QByteArray part;
    auto flush = [&](qsizetype end) {
        if (end <= start) return true;
        if (!cv.convert(text.mid(start, end - start).toUtf8(), part, false)) return false;
        out.append(part);
        return true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        char pair[2];
        if (!userAreaBytes(text.at(i).unicode(), pair)) continue;
        if (!flush(i)) return false;
        out.append(pair, 2);
        start = i + 1;
    }
    return flush(text.size());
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
        throw AppError(QStringLiteral("無法開啟檔案「%1」：%2").arg(path, FileErrors::Reason(f)));
    return decode(f.readAll());
}

QStringList readLines(const QString& path) {
    return splitLines(readTextFile(path));
}

} // namespace TextCodec
