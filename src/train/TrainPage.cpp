/*
 * Lays out the train page: on the left the query date calendar, the saved-query list and a tip,
 * and on the right an empty holder for the browser. The browser widget is made by the platform
 * only when browser() is first called. navigate goes through browser(), so the first navigation
 * creates it.
 */
#include "TrainPage.h"

#include "PressList.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

TrainPage::TrainPage(Platform& platform, QWidget* parent) : QWidget(parent), m_platform(platform) {
    setObjectName(QStringLiteral("TrainPage"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    // Left, top to bottom: the date the queries run for, the saved queries, the tip.
    auto* side = new QVBoxLayout;
    const auto title = [this](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setStyleSheet(QStringLiteral("font-weight: bold; color: #2b579a;"));
        return label;
    };
    side->addWidget(title(QStringLiteral("快速查詢的日期")));
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Query dates are written in Minguo years, which begin in 1912.
    m_calendar->setMinimumDate(QDate(1912, 1, 1));
    m_calendar->setFixedWidth(290);
    Dialogs::ActAsMonthCalendar(*m_calendar);
    side->addWidget(m_calendar);
    side->addWidget(title(QStringLiteral("快速查詢")));
    m_queries = new PressList(this);
    m_queries->setObjectName(QStringLiteral("ListBox4"));
    m_queries->setFixedWidth(290);
    // Stretch 1 lets the list take the column's spare height.
    side->addWidget(m_queries, 1);
    side->addWidget(new QLabel(QStringLiteral("Tip：程式執行結果僅供參考"), this));
    layout->addLayout(side);

    auto* holder = new QWidget(this);
    m_browserHolder = new QVBoxLayout(holder);
    m_browserHolder->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 gives the browser holder all spare width.
    layout->addWidget(holder, 1);
}

QWidget* TrainPage::browser() {
    // The widget is made once; later calls return the same widget, already in the holder.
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
