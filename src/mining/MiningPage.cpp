#include "MiningPage.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextBrowser>

MiningPage::MiningPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MiningPage"));
    auto* layout = new QHBoxLayout(this);
    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("Memo1"));
    m_report->setReadOnly(true);
    m_panel = new QTextBrowser(this);
    m_panel->setObjectName(QStringLiteral("AdvSmoothPanel2"));
    m_panel->setFixedWidth(300);
    layout->addWidget(m_report, 1);
    layout->addWidget(m_panel);
}
