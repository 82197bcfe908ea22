#pragma once

#include <QDialog>

class QCalendarWidget;
class TypedDateEntry;

// The date picker of the date searches ("日期選擇"): a month calendar with 確定 and 取消.
// 確定 accepts, 取消 and the window frame reject; the caller reads the calendar's date.
class TForm6 : public QDialog {
    Q_OBJECT
public:
    TForm6(const QString& fontFamily, QWidget* parent);
    // What each showing starts from: the calendar on today.
    void prepareForShow(const QDate& today);
    QDate date() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCalendarWidget* m_calendar;
    QWidget* m_days;
    TypedDateEntry* m_typed;
};
