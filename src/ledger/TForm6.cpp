/*
 * Builds the date-search picker: a month calendar with confirm and cancel buttons, plus a
 * TypedDateEntry that lets the user type a date into the day table. Call prepareForShow before
 * each showing so the calendar starts on the given day and the result reads as rejected until
 * something accepts; date() then reads the calendar's selection.
 */
#include "TForm6.h"

#include "TypedDateEntry.h"
#include "platform/Dialogs.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TForm6::TForm6(const QString& fontFamily, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TForm6"));
    setWindowTitle(QStringLiteral("日期選擇"));
    auto* layout = new QVBoxLayout(this);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthCalendar1"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Made before the day table is looked up; its constructor limits the date range and turns off
    // the calendar's own date editor.
    m_typed = new TypedDateEntry(*m_calendar);
    Dialogs::ActAsMonthCalendar(*m_calendar);
    m_days = m_calendar->findChild<QTableView*>();
    m_days->installEventFilter(this);
    layout->addWidget(m_calendar);
    const Dialogs::ConfirmCancel buttons = Dialogs::AddConfirmCancel(*this, *layout);
    connect(buttons.confirm, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click on a day chooses it.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    Dialogs::ApplyFontFamily(*this, fontFamily);
    setFixedSize(sizeHint());
}

void TForm6::prepareForShow(const QDate& today) {
    m_calendar->setSelectedDate(today);
    // Clears a result left from the previous showing.
    setResult(QDialog::Rejected);
}

QDate TForm6::date() const {
    return m_calendar->selectedDate();
}

bool TForm6::eventFilter(QObject* watched, QEvent* event) {
    // A date typed into the calendar; Enter there finishes the typing, not the dialog.
    if (watched == m_days && event->type() == QEvent::KeyPress)
        return m_typed->handleKey(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}
