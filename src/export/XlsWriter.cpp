// The Excel export: a BIFF8 workbook stream in an OLE2 compound file made by libgsf.
#include "TableExport.h"

#include "store/AppError.h"

#include <QHash>

#include <algorithm>
#include <cstdint>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>
#include <memory>
#include <vector>

namespace TableExport {

namespace {

// Record types.
enum : uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodePage = 0x0042,
    kWindow1 = 0x003D,
    kDateMode = 0x0022,
    kPrecision = 0x000E,
    kFont = 0x0031,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kExtSst = 0x00FF,
    kColInfo = 0x007D,
    kDimensions = 0x0200,
    kLabelSst = 0x00FD,
    kBlank = 0x0201,
    kWindow2 = 0x023E,
};

constexpr int kMaxRecordData = 8224;
constexpr int kSheetRows = 65536;
constexpr int kMaxCellLength = 32767;
constexpr uint16_t kCellXf = 15;  // the first cell format after the 15 style formats
constexpr uint16_t kTitleXf = 16; // the same in bold

const QString kFailed = QStringLiteral("無法建立Excel活頁簿。");

void put8(QByteArray& b, unsigned v) {
    b.append(static_cast<char>(v & 0xFF));
}
void put16(QByteArray& b, unsigned v) {
    put8(b, v);
    put8(b, v >> 8);
}
void put32(QByteArray& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putUtf16(QByteArray& b, const QString& text, qsizetype from = 0, qsizetype count = -1) {
    if (count < 0) count = text.size() - from;
    for (qsizetype i = from; i < from + count; ++i)
        put16(b, text[i].unicode());
}
// A short string (fonts, sheet names): 8-bit length, then UTF-16.
void putShortString(QByteArray& b, const QString& text) {
    put8(b, static_cast<unsigned>(text.size()));
    put8(b, 1);
    putUtf16(b, text);
}

void record(QByteArray& stream, uint16_t type, const QByteArray& body) {
    put16(stream, type);
    put16(stream, static_cast<unsigned>(body.size()));
    stream += body;
}

QByteArray bof(uint16_t kind) {
    QByteArray b;
    put16(b, 0x0600); // BIFF8
    put16(b, kind);   // 0x0005 workbook globals, 0x0010 worksheet
    put16(b, 0x0DBB); // build
    put16(b, 0x07CC); // year
    put32(b, 0);      // file history
    put32(b, 0x06);   // lowest version that can read it
    return b;
}

QByteArray font(bool bold) {
    QByteArray b;
    put16(b, 240);    // 12 points, in twentieths
    put16(b, 0);      // no italic, strike-out, ...
    put16(b, 0x7FFF); // the window text colour
    put16(b, bold ? 700 : 400);
    put16(b, 0);  // no super- or subscript
    put8(b, 0);   // no underline
    put8(b, 0);   // family
    put8(b, 136); // Big5 character set
    put8(b, 0);
    putShortString(b, QStringLiteral("新細明體"));
    return b;
}

// A format record: the 15 style formats that every workbook has, then cell formats.
QByteArray xf(uint16_t fontIndex, bool style, unsigned usedAttributes) {
    QByteArray b;
    put16(b, fontIndex);
    put16(b, 0);                       // General number format
    put16(b, style ? 0xFFF5 : 0x0001); // style (no parent) or locked cell of style 0
    put8(b, 0x20);                     // bottom aligned
    put8(b, 0);                        // no rotation
    put8(b, 0);                        // no indent
    put8(b, usedAttributes);
    put32(b, 0); // no borders
    put32(b, 0);
    put16(b, 0x20C0); // default pattern colours
    return b;
}

// The shared string table, split into CONTINUE records as it grows; a string split between
// two records starts the second one with its flags byte again. Also collects the offsets the
// EXTSST record indexes.
class SharedStrings {
public:
    SharedStrings(QByteArray& stream, uint32_t references, uint32_t unique)
        : m_stream(stream), m_bucket(std::max<uint32_t>(8, (unique + 127) / 128)) {
        put32(m_body, references);
        put32(m_body, unique);
    }

    void add(const QString& text) {
        const qsizetype length = text.size();
        // The length and flags are never split from the first character.
        if (m_body.size() + 3 + (length ? 2 : 0) > kMaxRecordData) flush();
        if (m_count++ % m_bucket == 0)
            m_index.push_back({static_cast<uint32_t>(m_stream.size() + 4 + m_body.size()),
                               static_cast<uint16_t>(4 + m_body.size())});
        put16(m_body, static_cast<unsigned>(length));
        put8(m_body, 1); // UTF-16
        qsizetype done = 0;
        while (done < length) {
            qsizetype room = (kMaxRecordData - m_body.size()) / 2;
            if (room == 0) {
                flush();
                put8(m_body, 1);
                room = (kMaxRecordData - 1) / 2;
            }
            qsizetype take = std::min(room, length - done);
            // A surrogate pair stays in one record.
            if (take < length - done && take > 1 && text[done + take - 1].isHighSurrogate()) --take;
            putUtf16(m_body, text, done, take);
            done += take;
            if (done < length) {
                flush();
                put8(m_body, 1);
            }
        }
    }

    // Ends the table and writes its index.
    void finish() {
        flush();
        QByteArray ext;
        put16(ext, m_bucket);
        for (const Offset& o : m_index) {
            put32(ext, o.stream);
            put16(ext, o.inRecord);
            put16(ext, 0);
        }
        record(m_stream, kExtSst, ext);
    }

private:
    struct Offset {
        uint32_t stream;
        uint16_t inRecord;
    };
    void flush() {
        record(m_stream, m_type, m_body);
        m_type = kContinue;
        m_body.clear();
    }

    QByteArray& m_stream;
    QByteArray m_body;
    uint16_t m_type = kSst;
    uint32_t m_bucket;
    uint32_t m_count = 0;
    std::vector<Offset> m_index;
};

QByteArray workbookStream(const Rows& rows) {
    // The strings, each once, in order of first use.
    QHash<QString, uint32_t> stringIndex;
    std::vector<const QString*> strings;
    std::vector<std::vector<uint32_t>> cellStrings(static_cast<size_t>(rows.size())); // by row and column
    uint32_t references = 0;
    qsizetype columns = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        columns = std::max(columns, row.size());
        std::vector<uint32_t>& indexes = cellStrings[static_cast<size_t>(r)];
        indexes.reserve(static_cast<size_t>(row.size()));
        for (const QString& cell : row) {
            if (cell.size() > kMaxCellLength) throw AppError(kFailed);
            if (cell.isEmpty()) {
                indexes.push_back(0);
                continue;
            }
            ++references;
            auto it = stringIndex.find(cell);
            if (it == stringIndex.end()) {
                it = stringIndex.insert(cell, static_cast<uint32_t>(strings.size()));
                strings.push_back(&cell);
            }
            indexes.push_back(*it);
        }
    }
    columns = std::min<qsizetype>(columns, 256);

    // Sheets of at most 65,536 rows; each after the first starts with the title row again.
    const int dataPerSheet = kSheetRows - 1;
    const qsizetype dataRows = std::max<qsizetype>(rows.size() - 1, 0);
    const int sheets = std::max(1, static_cast<int>((dataRows + dataPerSheet - 1) / dataPerSheet));
    if (!rows.isEmpty())
        for (const QString& title : rows.first())
            if (!title.isEmpty()) references += static_cast<uint32_t>(sheets - 1);

    QByteArray s;
    record(s, kBof, bof(0x0005));
    QByteArray b;
    put16(b, 1200); // strings are UTF-16
    record(s, kCodePage, b);
    b.clear();
    put16(b, 0x0168);
    put16(b, 0x001E);
    put16(b, 0x3A5C);
    put16(b, 0x2328);
    put16(b, 0x0038); // horizontal and vertical scroll bars, sheet tabs
    put16(b, 0);      // the first sheet is shown
    put16(b, 0);
    put16(b, 1); // one sheet selected
    put16(b, 0x0258);
    record(s, kWindow1, b);
    b.clear();
    put16(b, 0); // dates count from 1900
    record(s, kDateMode, b);
    b.clear();
    put16(b, 1); // precision as displayed: off
    record(s, kPrecision, b);
    // Fonts 0 to 3 and 5 (there is no font 4); font 5 is the bold one of the title row.
    for (int f = 0; f < 4; ++f)
        record(s, kFont, font(false));
    record(s, kFont, font(true));
    record(s, kXf, xf(0, true, 0));
    for (int x = 1; x < 15; ++x)
        record(s, kXf, xf(x < 3 ? 1 : (x < 5 ? 2 : 0), true, 0xF4));
    record(s, kXf, xf(0, false, 0));
    record(s, kXf, xf(5, false, 0x08));
    b.clear();
    put16(b, 0x8000); // built-in style 0, "Normal", on format 0
    put8(b, 0);
    put8(b, 0xFF);
    record(s, kStyle, b);
    std::vector<qsizetype> sheetPositions;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        b.clear();
        put32(b, 0); // the sheet's position, filled in below
        put8(b, 0);  // visible
        put8(b, 0);  // worksheet
        putShortString(b, QStringLiteral("工作表%1").arg(sheet + 1));
        sheetPositions.push_back(s.size() + 4);
        record(s, kBoundSheet, b);
    }
    SharedStrings sst(s, references, static_cast<uint32_t>(strings.size()));
    for (const QString* text : strings)
        sst.add(*text);
    sst.finish();
    record(s, kEof, {});

    for (int sheet = 0; sheet < sheets; ++sheet) {
        const uint32_t at = static_cast<uint32_t>(s.size());
        for (int i = 0; i < 4; ++i)
            s[sheetPositions[static_cast<size_t>(sheet)] + i] = static_cast<char>((at >> (8 * i)) & 0xFF);
        record(s, kBof, bof(0x0010));
        for (qsizetype c = 0; c < columns; ++c) {
            static const int widths[] = {12, 12, 12, 16, 10, 6, 12, 30};
            b.clear();
            put16(b, static_cast<unsigned>(c));
            put16(b, static_cast<unsigned>(c));
            put16(b, static_cast<unsigned>((c < 8 ? widths[c] : 12) * 256));
            put16(b, kCellXf);
            put16(b, 0);
            put16(b, 0);
            record(s, kColInfo, b);
        }
        // The rows of this sheet: the title row, then its share of the data rows.
        std::vector<qsizetype> sheetRows;
        if (!rows.isEmpty()) sheetRows.push_back(0);
        const qsizetype first = 1 + static_cast<qsizetype>(sheet) * dataPerSheet;
        for (qsizetype r = first; r < rows.size() && r < first + dataPerSheet; ++r)
            sheetRows.push_back(r);
        b.clear();
        put32(b, 0);
        put32(b, static_cast<uint32_t>(sheetRows.size()));
        put16(b, 0);
        put16(b, static_cast<unsigned>(columns));
        put16(b, 0);
        record(s, kDimensions, b);
        for (size_t r = 0; r < sheetRows.size(); ++r) {
            const QStringList& row = rows[sheetRows[r]];
            const uint16_t format = sheetRows[r] == 0 ? kTitleXf : kCellXf;
            for (qsizetype c = 0; c < std::min(columns, row.size()); ++c) {
                b.clear();
                put16(b, static_cast<unsigned>(r));
                put16(b, static_cast<unsigned>(c));
                put16(b, format);
                if (row[c].isEmpty()) {
                    record(s, kBlank, b);
                    continue;
                }
                put32(b, cellStrings[static_cast<size_t>(sheetRows[r])][static_cast<size_t>(c)]);
                record(s, kLabelSst, b);
            }
        }
        b.clear();
        put16(b, sheet == 0 ? 0x06B6 : 0x00B6); // grid, headers, zeros; the first sheet selected
        put16(b, 0);
        put16(b, 0);
        put16(b, 64); // header colour: automatic
        put16(b, 0);
        put16(b, 0);
        put16(b, 0);
        put32(b, 0);
        record(s, kWindow2, b);
        record(s, kEof, {});
    }
    // Readers expect the workbook in the compound file's large sectors: at least 4,096 bytes.
    if (s.size() < 4096) s.append(4096 - s.size(), '\0');
    return s;
}

// Drops a GObject reference when it goes out of scope.
struct Unref {
    void operator()(void* object) const {
        if (object) g_object_unref(object);
    }
};
template <class T> using Ref = std::unique_ptr<T, Unref>;

} // namespace

QByteArray Xls(const Rows& rows) {
    const QByteArray workbook = workbookStream(rows);
    static const bool initialised = [] {
        gsf_init();
        return true;
    }();
    (void)initialised;

    Ref<GsfOutput> memory(gsf_output_memory_new());
    Ref<GsfOutfile> ole(gsf_outfile_msole_new(memory.get()));
    if (!ole) throw AppError(kFailed);
    // The class of an Excel workbook, {00020820-0000-0000-C000-000000000046}.
    static const guint8 kExcelClass[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole.get()), kExcelClass);
    Ref<GsfOutput> stream(gsf_outfile_new_child(ole.get(), "Workbook", FALSE));
    const bool written = stream &&
                         gsf_output_write(stream.get(), static_cast<size_t>(workbook.size()),
                                          reinterpret_cast<const guint8*>(workbook.constData())) &&
                         gsf_output_close(stream.get());
    if (!written || !gsf_output_close(GSF_OUTPUT(ole.get()))) throw AppError(kFailed);
    const gsf_off_t size = gsf_output_size(memory.get());
    const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()));
    if (!bytes || size <= 0) throw AppError(kFailed);
    return QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
}

} // namespace TableExport
