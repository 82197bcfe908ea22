#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A small INI file in UTF-8 that keeps every line it does not change: other sections,
// other keys, comments and their order survive a round trip. Section and key names are
// compared without case, as Windows INI files are.
class IniFile {
public:
    // Loads `path`. A missing file gives an empty INI. A file that exists but cannot be
    // read leaves the object empty and marked unreadable, so a later save does not
    // overwrite what it could not read.
    explicit IniFile(QString path);

    bool readable() const { return m_readable; }
    bool contains(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // A whole number that is not zero is true; anything that is not a whole number gives the fallback.
    bool readBool(const QString& section, const QString& key, bool fallback) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeBool(const QString& section, const QString& key, bool value);

    // Writes the file safely, unless it already holds exactly this text; throws AppError on failure or when
    // the file was unreadable.
    void save() const;

    QString text() const;

private:
    qsizetype findSection(const QString& section) const;
    qsizetype findKey(qsizetype sectionLine, const QString& key) const;

    QString m_path;
    QStringList m_lines;
    QByteArray m_read; // the file's bytes as read
    bool m_existed = false;
    bool m_readable = true;
};
