#pragma once

#include <QWidget>

class Platform;
class PressList;
class QCalendarWidget;
class QVBoxLayout;

// The train page: the browser pane, the saved quick queries and the query date.
// The browser engine is created the first time the page is shown, not at start.
class TrainPage : public QWidget {
    Q_OBJECT
public:
    TrainPage(Platform& platform, QWidget* parent);
    // The saved queries (ListBox4).
    PressList* queries() const { return m_queries; }
    QCalendarWidget* calendar() const { return m_calendar; }
    // The browser pane, created on first use.
    QWidget* browser();
    void navigate(const QUrl& url);

private:
    Platform& m_platform;
    QVBoxLayout* m_browserHolder;
    QWidget* m_browser = nullptr;
    PressList* m_queries;
    QCalendarWidget* m_calendar;
};
