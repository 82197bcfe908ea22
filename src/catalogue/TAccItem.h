#pragma once

#include <QString>
#include <QStringList>

// The category catalogue: the lines of Item.txt, unchanged and in file order.
// ">name" starts a main item, "<name" is one of its sub items, ";" ends the block.
class TAccItem {
public:
    // Replaces every line by the file's lines; throws AppError when the file cannot be read.
    void LoadFromFile(const QString& path);
    // Writes every line, CR LF after each, in CP950 (or UTF-8 with a byte-order mark when
    // some name has no CP950 form); throws AppError on failure.
    void SaveToFile(const QString& path) const;

    void ListMainItems(QStringList& target) const;
    void ListSubItems(QStringList& target, const QString& mainItem) const;

    QStringList& lines() { return m_lines; }
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};
