#pragma once

#include <QWidget>

class QPlainTextEdit;
class QTextBrowser;

// The mining page: the report text and the panel that explains it.
class MiningPage : public QWidget {
    Q_OBJECT
public:
    explicit MiningPage(QWidget* parent);
    QPlainTextEdit* report() const { return m_report; }
    QTextBrowser* panel() const { return m_panel; }

private:
    QPlainTextEdit* m_report;
    QTextBrowser* m_panel;
};
