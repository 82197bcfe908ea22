#pragma once

#include <QFrame>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTextBrowser;

// A panel with a caption above a fixed rich text (AdvSmoothPanel2).
class ExplanationPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString html READ html WRITE setHtml)
public:
    explicit ExplanationPanel(QWidget* parent);
    QString caption() const;
    void setCaption(const QString& caption);
    QString html() const { return m_html; }
    void setHtml(const QString& html);

private:
    QLabel* m_caption;
    QTextBrowser* m_text;
    QString m_html;
};

// The mining page: the result box on the left, the panel that explains it on the right.
class MiningPage : public QWidget {
    Q_OBJECT
public:
    explicit MiningPage(QWidget* parent);
    QPlainTextEdit* report() const { return m_report; }
    ExplanationPanel* panel() const { return m_panel; }

    // The explanation's lines, as the panel shows them.
    static QStringList ExplanationLines();

private:
    QPlainTextEdit* m_report;
    ExplanationPanel* m_panel;
};
