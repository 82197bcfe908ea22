#pragma once

#include <QWidget>

class NoteListBox;
class SmoothPanel;

// The note page: the note index on the left and the panel that shows one note.
class NotePage : public QWidget {
    Q_OBJECT
public:
    explicit NotePage(QWidget* parent);
    NoteListBox* noteList() const { return m_list; }
    SmoothPanel* notePanel() const { return m_panel; }

private:
    NoteListBox* m_list;
    SmoothPanel* m_panel;
};
