/*
 * Collects keys typed into a month calendar's day table into a text shown in a small label at the
 * calendar's lower-left corner. The owner's event filter passes each key press to handleKey. While
 * text is collected, Backspace edits it, Enter parses it with DateText and selects that date, and
 * Esc or any other key drops it.
 */
#include "TypedDateEntry.h"

#include "DateText.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>

TypedDateEntry::TypedDateEntry(QCalendarWidget& calendar) : QObject(&calendar), m_calendar(calendar) {
    // Only dates the ledger can read back: four-digit years. Qt's own typed-date editor
    // is replaced by this one.
    calendar.setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
    calendar.setDateEditEnabled(false);
    m_box = new QLabel(&calendar);
    m_box->setObjectName(QStringLiteral("TypedDate"));
    m_box->setStyleSheet(
        QStringLiteral("background: #ffffe1; color: black; border: 1px solid #767676; padding: 1px 4px;"));
    m_box->hide();
}

bool TypedDateEntry::handleKey(const QKeyEvent& key) {
    const QString text = key.text();
    // The < 0x80 test rejects non-ASCII digits that isDigit accepts, so toLatin1 in finish sees
    // only ASCII.
    const bool dateChar = text.size() == 1 && (text[0].isDigit() || text[0] == u'/' || text[0] == u'-') &&
                          text[0].unicode() < 0x80;
    // Shift and the keypad flag are allowed so that shifted symbols and number-pad digits still
    // count; with Ctrl or Alt held, the key goes to the calendar.
    if (dateChar && (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
        // Past ten characters, further date keys are swallowed without being added.
        if (m_typed.size() < 10) m_typed += text;
        m_box->setText(m_typed);
        m_box->adjustSize();
        m_box->move(4, m_calendar.height() - m_box->height() - 4);
        m_box->show();
        m_box->raise();
        return true;
    }
    // With nothing typed, other keys reach the calendar unchanged.
    if (!isTyping()) return false;
    switch (key.key()) {
    case Qt::Key_Backspace:
        m_typed.chop(1);
        m_box->setText(m_typed);
        if (m_typed.isEmpty()) m_box->hide();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        finish(true);
        return true;
    case Qt::Key_Escape:
        finish(false);
        return true;
    default:
        // Typing ends unapplied, and returning false lets the same key still act on the calendar.
        finish(false);
        return false;
    }
}

void TypedDateEntry::finish(bool apply) {
    if (apply) {
        const QByteArray typed = m_typed.toLatin1();
        // Text that does not parse leaves the selection as it was; the typed text is cleared
        // either way.
        if (const auto days = DateText::ParseTypedDays(
                std::string_view(typed.constData(), static_cast<size_t>(typed.size())))) {
            int y, m, d;
            DateText::ToYmd(*days, y, m, d);
            m_calendar.setSelectedDate(QDate(y, m, d));
        }
    }
    m_typed.clear();
    m_box->hide();
}
