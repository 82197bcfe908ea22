#pragma once

#include <QString>
#include <QStringList>

inline constexpr int ProgramVersion = 207;

// What the version file says: the newest version (line 1) and the news (lines 2 to n).
struct VersionFile {
    bool empty = true;
    int newest = 0;
    QStringList news;

    bool updateAvailable() const { return !empty && newest > ProgramVersion; }
};

// Throws AppError when line 1 is not a whole number.
VersionFile ParseVersionFile(const QStringList& lines);

// Messages shown one after another in the user page's message line.
class MessageTicker {
public:
    void append(const QString& text) { m_items.append(text); }
    const QStringList& items() const { return m_items; }
    int index() const { return m_index; }
    // The text to show now; moves on to the next one, back to the first after the last.
    QString tick();

private:
    QStringList m_items;
    int m_index = 0;
};

inline const QString kWelcomeMessage =
    QStringLiteral("訊息：歡迎您使用本軟體，若有任何問題或建議可以利用「意見」按鈕回報。");
