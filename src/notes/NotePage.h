#pragma once

#include <QWidget>

class QListWidget;
class QTextBrowser;

// The note page: the note index and the panel that shows one note.
class NotePage : public QWidget {
    Q_OBJECT
public:
    explicit NotePage(QWidget* parent);
    QListWidget* noteList() const { return m_list; }
    QTextBrowser* notePanel() const { return m_panel; }

private:
    QListWidget* m_list;
    QTextBrowser* m_panel;
};
