#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

// The user page (LoginPage): user name box, program settings, author's notes and update
// history, and the message line the ticker writes.
class UserPage : public QWidget {
    Q_OBJECT
public:
    explicit UserPage(QWidget* parent);

    QComboBox* userBox() const { return m_userBox; }
    QFontComboBox* fontSelector() const { return m_fontSelector; }
    QCheckBox* autoSaveBox() const { return m_autoSave; }
    QLabel* updateNotice() const { return m_updateNotice; }
    QTabWidget* notesTabs() const { return m_tabs; }
    QPlainTextEdit* updateHistory() const { return m_history; }
    QLineEdit* messageLine() const { return m_messageLine; }

private:
    QComboBox* m_userBox;
    QFontComboBox* m_fontSelector;
    QCheckBox* m_autoSave;
    QLabel* m_updateNotice;
    QTabWidget* m_tabs;
    QPlainTextEdit* m_history;
    QLineEdit* m_messageLine;
};
