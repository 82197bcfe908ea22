/*
 * Lays out the mining page: a plain-text report box on the left takes the spare width, and a
 * fixed-width explanation panel sits on the right. The panel shows a bold caption above a
 * non-wrapping text browser. The page builds the browser's HTML from ExplanationLines, escaping
 * each line and measuring the widest one to size the panel.
 */
#include "MiningPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

ExplanationPanel::ExplanationPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral("ExplanationPanel { background: #f4f7fb; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    m_caption = new QLabel(this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    m_caption->setFont(bold);
    m_caption->setStyleSheet(QStringLiteral("color: #3b5a82;"));
    m_text = new QTextBrowser(this);
    m_text->setFrameShape(QFrame::NoFrame);
    // Lines are never wrapped; instead the page sets the panel's width from the longest line.
    m_text->setLineWrapMode(QTextEdit::NoWrap);
    m_text->setStyleSheet(QStringLiteral("background: transparent;"));
    layout->addWidget(m_caption);
    layout->addWidget(m_text, 1);
}

QString ExplanationPanel::caption() const {
    return m_caption->text();
}

void ExplanationPanel::setCaption(const QString& caption) {
    m_caption->setText(caption);
}

void ExplanationPanel::setHtml(const QString& html) {
    // The HTML is stored as given, so the html property reads back exactly what was set rather
    // than the browser's regenerated HTML.
    m_html = html;
    m_text->setHtml(html);
}

QStringList MiningPage::ExplanationLines() {
    // Indents use ideographic spaces (U+3000): one for a heading and two for body text. The pre
    // white-space style keeps them from collapsing.
    const QString head = QStringLiteral("\u3000");
    const QString body = QStringLiteral("\u3000\u3000");
    return {head + QStringLiteral("基本統計篇："),
            body + QStringLiteral("基本統計會依據您的款項進行統計，並分為以下："),
            body + QStringLiteral("１、項目總合：計算此項目的收支總合。"),
            body + QStringLiteral("２、項目平均：計算這個項目集合的收支平均。"),
            body + QStringLiteral("３、支出平 均：計算這個項目集合中的支出項目平均。"),
            body + QStringLiteral("４、支出平均：計算這個項目集合中的收入項目平均。"),
            QString(),
            head + QStringLiteral("關聯規則篇："),
            body + QStringLiteral("關聯規則是利用過去您的資料集中找出可能有用的資訊，在本程式中"),
            body + QStringLiteral("是用來找出您可能沒注意到的消費習慣。"),
            body + QStringLiteral("舉例說明："),
            body + QStringLiteral("EX：在3項目集中→[早餐,午餐,晚餐]　支持個數5 , 支持度0.2"),
            body + QStringLiteral("這裡可以解釋為：「同時購買早餐、午餐、晚餐」的帳目有5個，佔全部"),
            body + QStringLiteral("3項目集中的0.2%。"),
            body + QStringLiteral("EX：午餐→飲料，信心水準0.70"),
            body + QStringLiteral("代表在帳目集中如果出現午餐，那麼有70%的機率出現飲料。")};
}

MiningPage::MiningPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MiningPage"));
    auto* layout = new QHBoxLayout(this);
    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("Memo1"));
    m_report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A tab advances four space widths of the report box's font.
    m_report->setTabStopDistance(m_report->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);

    m_panel = new ExplanationPanel(this);
    m_panel->setObjectName(QStringLiteral("AdvSmoothPanel2"));
    m_panel->setCaption(QStringLiteral("資料探勘及基本統計說明"));
    QString html = QStringLiteral("<div style=\"white-space: pre; line-height: 150%;\">");
    int widest = 0;
    for (const QString& line : ExplanationLines()) {
        // Escaping keeps characters such as <, > and & literal, and the <br> after each entry
        // keeps one entry per line.
        html += line.toHtmlEscaped() + QStringLiteral("<br>");
        // Width is measured with the panel's font metrics, one entry at a time.
        widest = std::max(widest, m_panel->fontMetrics().horizontalAdvance(line));
    }
    m_panel->setHtml(html + QStringLiteral("</div>"));
    // Wide enough for the longest line: the text is drawn line by line, never wrapped.
    m_panel->setFixedWidth(widest + 48);

    // Stretch factor 1 gives the report box all extra horizontal space.
    layout->addWidget(m_report, 1);
    layout->addWidget(m_panel);
}
