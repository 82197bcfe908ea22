/*
 * Finds, names, creates, checks and repairs users' XML documents in a user folder, and locks one
 * user at a time. RepairCommas reads a file and asks DocumentEncoding::Detect how to treat it. It
 * writes nothing when the file is already in normal form or is neither UTF-8 nor CP950. Otherwise
 * it turns CP950 into UTF-8, passes the bytes through NormalizeDocumentBytes, runs beforeWrite,
 * then replaces the file through WriteFileSafely. CreateUserDocument also writes normalized bytes,
 * so a new document passes alreadyNormal and a later repair leaves it alone.
 */
#include "Users.h"

#include "AppError.h"
#include "DocumentEncoding.h"
#include "FileErrors.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringDecoder>
#include <cstring>
#include <unistd.h>

namespace Users {

QString UserDocumentPath(const QString& programFolder, const QString& name) {
    return programFolder + QStringLiteral("/User/") + name + QStringLiteral(".xml");
}

namespace {
// Recursive and depth-first. It collects every visible file ending in ".xml" (any case) and skips
// hidden entries and linked folders. pump runs on entering each folder and after each file found.
void scan(const QString& folder, const std::function<void()>& pump, QStringList& out) {
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Unsorted);
    for (const QFileInfo& e : entries) {
        if (e.fileName().startsWith(u'.')) continue;
        if (e.isDir()) {
            if (e.isSymLink()) continue; // a link back up would never end
            if (pump) pump();
            scan(e.filePath(), pump, out);
        } else if (e.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0 &&
                   e.fileName().size() > 4) {
            out.append(e.filePath());
            if (pump) pump();
        }
    }
}
} // namespace

QStringList ScanUserFiles(const QString& folder, const std::function<void()>& pump) {
    QStringList out;
    scan(folder, pump, out);
    return out;
}

NameProblem CheckNewUserName(const QString& name) {
    // The name "1" is refused as Empty, just as the empty name is.
    if (name.isEmpty() || name == QLatin1String("1")) return NameProblem::Empty;
    static const QString forbidden = QStringLiteral("/\\*><:?|'\"");
    if (name.startsWith(u'.')) return NameProblem::Forbidden;
    for (QChar c : name)
        if (forbidden.contains(c) || c.category() == QChar::Other_Control) return NameProblem::Forbidden;
    return NameProblem::None;
}

NameProblem CheckNameLength(const QString& userFolder, const QString& name) {
    // pathconf gives -1 when it cannot tell; 255 is then assumed.
    long limit = pathconf(QFile::encodeName(userFolder).constData(), _PC_NAME_MAX);
    if (limit <= 0) limit = 255;
    // The longest name made from it: "<name>-YYYY-MM-DD.xml" and the safe write's ".XXXXXX".
    constexpr int kLongestSuffix = 15 + 7;
    // Counted in the bytes encodeName gives, not in characters. With a limit of 255, a name of 234
    // bytes needs 234 + 22 = 256 and is TooLong.
    return QFile::encodeName(name).size() + kLongestSuffix > limit ? NameProblem::TooLong : NameProblem::None;
}

QString FindUserDocument(const QString& userFolder, const QString& name) {
    // Checked first, so a name holding a path part can never reach a path outside the folder.
    if (!IsSafeUserName(name) || name.isEmpty()) return {};
    const QFileInfo exact(userFolder + u'/' + name + QStringLiteral(".xml"));
    if (exact.isFile()) return exact.filePath();
    // Only the suffix may differ in case: "Amy.XML" matches "Amy", but "amy.xml" does not. Files
    // are taken in name order and the first match wins.
    const QFileInfoList files = QDir(userFolder).entryInfoList(QDir::Files | QDir::System, QDir::Name);
    for (const QFileInfo& f : files)
        if (f.completeBaseName() == name &&
            f.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
            return f.filePath();
    return {};
}

bool IsSafeUserName(const QString& name) {
    return !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(QChar(0));
}

void CreateUserDocument(const QString& path) {
    static const QByteArray content =
        NormalizeDocumentBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Account/>\n");
    QFile f(path);
    // NewOnly never writes over an existing file, even one created a moment before.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path))
            throw AppError(QStringLiteral("檔案「%1」已經存在，沒有覆寫。").arg(path));
        throw AppError(QStringLiteral("無法建立使用者檔案「%1」：%2").arg(path, FileErrors::Reason(f)));
    }
    if (f.write(content) != content.size() || !f.flush()) {
        const QString why = FileErrors::Reason(f);
        f.close();
        // A half-written document is removed rather than left behind.
        f.remove();
        throw AppError(QStringLiteral("無法建立使用者檔案「%1」：%2").arg(path, why));
    }
}

// Any byte-order mark is replaced by exactly one. With commas replaced, "a,b\nc" becomes mark +
// "a，b\r\nc\r\n": a lone LF or CR becomes CR LF, an existing CR LF stays a single break, and a
// last line without a break gets one.
QByteArray NormalizeDocumentBytes(const QByteArray& bytes, bool replaceCommas) {
    static const QByteArray bom("\xEF\xBB\xBF");
    const qsizetype start = bytes.startsWith(bom) ? 3 : 0;
    QByteArray out;
    // Room for some growth, since each comma grows from one byte to three and each lone break from
    // one to two.
    out.reserve(bytes.size() + bytes.size() / 32 + 8);
    out.append(bom);
    const char* p = bytes.constData() + start;
    const char* end = bytes.constData() + bytes.size();
    while (p < end) {
        // Copy the run up to the next byte that needs attention in one go.
        const char* q = p;
        while (q < end && *q != '\r' && *q != '\n' && (*q != ',' || !replaceCommas))
            ++q;
        out.append(p, q - p);
        if (q == end) break;
        if (*q == ',') {
            out.append("\xEF\xBC\x8C"); // U+FF0C
        } else {
            out.append("\r\n");
            // Steps over the LF of a CR LF pair, so the pair does not become two breaks.
            if (*q == '\r' && q + 1 < end && q[1] == '\n') ++q;
        }
        p = q + 1;
    }
    // Empty input gives the bare mark, with no line break added.
    if (out.size() > bom.size() && !out.endsWith("\r\n")) out.append("\r\n");
    return out;
}

namespace {
// True when the pass would change nothing: a byte-order mark, no comma, every line
// ended by CR LF.
bool alreadyNormal(const char* p, qsizetype size) {
    if (size < 3 || std::memcmp(p, "\xEF\xBB\xBF", 3) != 0) return false;
    if (std::memchr(p, ',', static_cast<size_t>(size))) return false;
    const char* end = p + size;
    for (const char* q = p + 3; q < end; ++q) {
        q = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(end - q)));
        if (!q) break;
        if (q[-1] != '\r') return false;
    }
    // No CR without its LF, and a line break at the end.
    for (const char* q = p + 3; q < end; ++q) {
        q = static_cast<const char*>(std::memchr(q, '\r', static_cast<size_t>(end - q)));
        if (!q) break;
        if (q + 1 == end || q[1] != '\n') return false;
    }
    // A bare mark counts as normal, matching what NormalizeDocumentBytes makes of empty input.
    return size == 3 || (end[-2] == '\r' && end[-1] == '\n');
}
} // namespace

bool IsUtf8Document(const QByteArray& bytes) {
    return DocumentEncoding::Detect(bytes) == DocumentEncoding::Kind::Utf8;
}

void RepairCommas(const QString& path, const std::function<void()>& beforeWrite) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("無法開啟使用者檔案「%1」：%2").arg(path, FileErrors::Reason(f)));
    // Read, not mapped: another program may shorten the file meanwhile.
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw AppError(QStringLiteral("無法讀取使用者檔案「%1」：%2").arg(path, FileErrors::Reason(f)));
    f.close();
    switch (DocumentEncoding::Detect(bytes)) {
    case DocumentEncoding::Kind::Utf8:
        // A file already in normal form is not rewritten, so nothing triggers beforeWrite.
        if (alreadyNormal(bytes.constData(), bytes.size())) return;
        break;
    case DocumentEncoding::Kind::Cp950: {
        // A Big5 document becomes the same text in UTF-8, its declaration saying so.
        QByteArray utf8;
        if (!DocumentEncoding::Cp950ToUtf8(bytes, utf8)) return; // the reader reports it
        bytes = std::move(utf8);
        break;
    }
    case DocumentEncoding::Kind::Other:
        // A byte pass would damage UTF-16 or UTF-32; the XML reader takes it as it is.
        return;
    }
    const QByteArray fixed = NormalizeDocumentBytes(bytes);
    // Frees the original bytes before the write, so two full copies are never held.
    bytes = QByteArray();
    // Runs only when a write is going to follow.
    if (beforeWrite) beforeWrite();
    WriteFileSafely(path, fixed);
}

std::unique_ptr<QLockFile> LockUser(const QString& userFolder, const QString& name) {
    const QString folder = userFolder + QStringLiteral("/.lock");
    if (!QDir().mkpath(folder)) throw AppError(QStringLiteral("無法建立資料夾「%1」。").arg(folder));
    auto lock = std::make_unique<QLockFile>(folder + u'/' + name + QStringLiteral(".lock"));
    // Only a lock whose program has ended is taken over, however old it is.
    lock->setStaleLockTime(0);
    // Does not wait. LockFailedError means another running program holds the lock, so nullptr is
    // returned; any other failure throws. The caller owns the lock, and it is released when the
    // QLockFile is destroyed.
    if (lock->tryLock(0)) return lock;
    if (lock->error() == QLockFile::LockFailedError) return nullptr;
    throw AppError(QStringLiteral("無法建立使用者 %1 的鎖定檔（資料夾「%2」）。").arg(name, folder));
}

} // namespace Users
