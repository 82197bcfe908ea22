#pragma once

#include <QObject>
#include <QString>

class QCalendarWidget;
class QKeyEvent;
class QLabel;

// Typing a date into a month calendar: digits with "/" or "-" collect in a small box over
// the calendar; Enter moves the calendar to that date, Esc drops what was typed. Qt's own
// typed-date editor cannot read the program's year-first dates. It also keeps the calendar
// to the years 1900 to 9999.
class TypedDateEntry : public QObject {
    Q_OBJECT
public:
    explicit TypedDateEntry(QCalendarWidget& calendar);
    // A key pressed in the calendar's day table; true when it was used here.
    bool handleKey(const QKeyEvent& key);
    bool isTyping() const { return !m_typed.isEmpty(); }

private:
    void finish(bool apply);

    QCalendarWidget& m_calendar;
    QLabel* m_box;
    QString m_typed;
};
