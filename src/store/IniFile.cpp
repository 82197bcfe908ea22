/*
 * Keeps an INI file as its decoded lines and edits them in place, so lines it does not touch
 * survive. The constructor reads and decodes the bytes once. Reads and writes scan the lines for a
 * section, then for a key inside it. save encodes the lines as UTF-8 with CRLF endings and writes
 * only when the bytes differ from those read.
 */
#include "IniFile.h"

#include "AppError.h"
#include "SafeFile.h"
#include "TextCodec.h"

#include <QFile>

namespace {

// A section line is any trimmed line in brackets, and its name is trimmed too, so "[ Main ]" names
// Main.
bool isSectionLine(const QString& line, QString* name = nullptr) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.endsWith(u']')) return false;
    if (name) *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

// Blank lines, comment lines and lines with nothing before "=" hold no key; a value in matching
// quotes loses them, so name="a b" gives a b.
bool splitKeyLine(const QString& line, QString& key, QString& value) {
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#')) return false;
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0) return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    if (value.size() >= 2 && ((value.startsWith(u'"') && value.endsWith(u'"')) ||
                              (value.startsWith(u'\'') && value.endsWith(u'\''))))
        value = value.mid(1, value.size() - 2);
    return true;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {
    QFile f(m_path);
    // For a missing file m_existed stays false, so save writes even when the result is empty.
    if (!f.exists()) return;
    if (!f.open(QIODevice::ReadOnly)) {
        m_readable = false;
        return;
    }
    m_read = f.readAll();
    m_existed = true;
    m_lines = TextCodec::splitLines(TextCodec::decode(m_read));
}

qsizetype IniFile::findSection(const QString& section) const {
    QString name;
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (isSectionLine(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

qsizetype IniFile::findKey(qsizetype sectionLine, const QString& key) const {
    QString k, v;
    // A section's keys run up to the next section line, and only the first matching key is found;
    // findSection likewise finds only the first section of a name.
    for (qsizetype i = sectionLine + 1; i < m_lines.size() && !isSectionLine(m_lines[i]); ++i)
        if (splitKeyLine(m_lines[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    const qsizetype s = findSection(section);
    return s >= 0 && findKey(s, key) >= 0;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& fallback) const {
    const qsizetype s = findSection(section);
    const qsizetype k = s >= 0 ? findKey(s, key) : -1;
    if (k < 0) return fallback;
    QString name, value;
    // The value is split from the line again, with any quotes already removed.
    splitKeyLine(m_lines[k], name, value);
    return value;
}

bool IniFile::readBool(const QString& section, const QString& key, bool fallback) const {
    bool ok = false;
    // A missing key reads as an empty string, which fails toLongLong and gives the fallback; 2 is
    // true, and "yes" gives the fallback.
    const qlonglong n = readString(section, key, QString()).toLongLong(&ok);
    return ok ? n != 0 : fallback;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    const QString line = key + u'=' + value;
    qsizetype s = findSection(section);
    if (s < 0) {
        // A new section is added after one blank line, unless the file is empty or already ends
        // with a blank line.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty()) m_lines.append(QString());
        m_lines.append(u'[' + section + u']');
        m_lines.append(line);
        return;
    }
    const qsizetype k = findKey(s, key);
    if (k >= 0) {
        // The replaced line is written as key=value in the caller's case and unquoted, so its old
        // spacing and quotes are lost.
        m_lines[k] = line;
        return;
    }
    // After the section's last key, before any blank lines that separate it from the next one.
    qsizetype end = s + 1;
    while (end < m_lines.size() && !isSectionLine(m_lines[end]))
        ++end;
    // With the section at 0, keys at 1 and 2, a blank at 3 and the next section at 4, end moves to
    // 4 and back to 3, so the key goes before the blank.
    while (end > s + 1 && m_lines[end - 1].trimmed().isEmpty())
        --end;
    m_lines.insert(end, line);
}

void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString IniFile::text() const {
    QString out;
    for (const QString& l : m_lines)
        out += l + QStringLiteral("\r\n");
    return out;
}

void IniFile::save() const {
    // Saving over a file that could not be read would replace settings the object never saw.
    if (!m_readable)
        throw AppError(
            QStringLiteral("無法讀取設定檔「%1」，為免覆蓋原有設定，這次的設定沒有儲存。").arg(m_path));
    const QByteArray bytes = TextCodec::encodeUtf8(text());
    // Nothing changed: the file is left as it is, not written again.
    if (m_existed && bytes == m_read) return;
    WriteFileSafely(m_path, bytes);
}
