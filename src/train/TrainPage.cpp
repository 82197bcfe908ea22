#include "TrainPage.h"

#include "platform/Platform.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QUrl>
#include <QVBoxLayout>

TrainPage::TrainPage(Platform& platform, QWidget* parent) : QWidget(parent), m_platform(platform) {
    setObjectName(QStringLiteral("TrainPage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* holder = new QWidget(this);
    m_browserHolder = new QVBoxLayout(holder);
    m_browserHolder->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(holder, 1);

    auto* side = new QVBoxLayout;
    auto* title = new QLabel(QStringLiteral("快速查詢"), this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; color: #2b579a;"));
    side->addWidget(title);
    m_queries = new QListWidget(this);
    m_queries->setObjectName(QStringLiteral("ListBox4"));
    side->addWidget(m_queries, 1);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setFixedWidth(290);
    side->addWidget(m_calendar);
    layout->addLayout(side);
}

QWidget* TrainPage::browser() {
    if (!m_browser) {
        m_browser = m_platform.createBrowser(this);
        m_browser->setObjectName(QStringLiteral("WebBrowser1"));
        m_browserHolder->addWidget(m_browser);
    }
    return m_browser;
}

void TrainPage::navigate(const QUrl& url) {
    browser()->setProperty("url", url);
}
