#include "NotePage.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBrowser>

NotePage::NotePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotePage"));
    auto* layout = new QHBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("NoteListBox"));
    m_list->setFixedWidth(260);
    m_panel = new QTextBrowser(this);
    m_panel->setObjectName(QStringLiteral("AdvSmoothPanel1"));
    layout->addWidget(m_list);
    layout->addWidget(m_panel, 1);
}
