/*
 * Holds Item.txt as plain lines. The catalogue loads and saves them through the text codec, and
 * lists main items, or the sub items of one main item, by their leading mark.
 */
#include "TAccItem.h"

#include "store/SafeFile.h"
#include "store/TextCodec.h"

void TAccItem::LoadFromFile(const QString& path) { m_lines = TextCodec::readLines(path); }

void TAccItem::SaveToFile(const QString& path) const {
    QString text;
    // CR LF goes after every line, the last one included.
    for (const QString& line : m_lines) text += line + QStringLiteral("\r\n");
    WriteFileSafely(path, TextCodec::encodeLegacy(text));
}

void TAccItem::ListMainItems(QStringList& target) const {
    target.clear();
    for (const QString& line : m_lines)
        if (line.startsWith(u'>')) target.append(line.mid(1));
}

void TAccItem::ListSubItems(QStringList& target, const QString& mainItem) const {
    target.clear();
    // Only the first ">mainItem" line counts. The scan then runs to the next ";" line, or to the
    // end of the file when there is none, and lines without a "<" are skipped.
    const qsizetype start = m_lines.indexOf(u'>' + mainItem);
    if (start < 0) return;
    for (qsizetype i = start + 1; i < m_lines.size(); ++i) {
        const QString& line = m_lines[i];
        if (line == u";") break;
        if (line.startsWith(u'<')) target.append(line.mid(1));
    }
}
