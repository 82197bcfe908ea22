#pragma once

#include <QListWidget>

// The note index: one item per note, its caption the title, its info text the date and its
// notes text the raw body. Each item is drawn as the list's default item: a picture, the
// caption, the info text beside it and the notes text in grey at the bottom right.
class NoteListBox : public QListWidget {
    Q_OBJECT
public:
    enum Role { InfoRole = Qt::UserRole + 1, NotesRole };
    static constexpr int kItemHeight = 45;

    explicit NoteListBox(QWidget* parent);
    void addNote(const QString& caption, const QString& info, const QString& notes);
    QString caption(int row) const;
    QString info(int row) const;
    QString notes(int row) const;
};
