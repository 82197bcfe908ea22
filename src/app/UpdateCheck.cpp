/*
 * Parses the downloaded version file and steps the message ticker around its list of messages.
 */
#include "UpdateCheck.h"

#include "store/AppError.h"
#include "store/FileErrors.h"

VersionFile ParseVersionFile(const QStringList& lines) {
    VersionFile v;
    // No lines leaves empty at true, so updateAvailable is false.
    if (lines.isEmpty()) return v;
    bool ok = false;
    v.newest = lines.first().trimmed().toInt(&ok);
    if (!ok)
        throw AppError(QStringLiteral("版本檔 Ver.txt 的第一行「%1」不是有效的版本號碼。").arg(ElideForMessage(lines.first())));
    v.empty = false;
    v.news = lines.mid(1);
    return v;
}

QString MessageTicker::tick() {
    if (m_items.isEmpty()) return QString();
    const QString text = m_items.value(m_index);
    // With three items the index goes 0, 1, 2, then back to 0.
    m_index = m_index + 1 < m_items.size() ? m_index + 1 : 0;
    return text;
}
