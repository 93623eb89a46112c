#include "ui/TypedDateEdit.h"

#include <QKeyEvent>

namespace brivane::ui {

TypedDateEdit::TypedDateEdit(const QDate& date, QWidget* parent) : QDateEdit(parent)
{
    if (date.isValid())
        setDate(date);
    // A date set by other means than typing (the popup calendar, the
    // program) ends the typed day.
    connect(this, &QDateTimeEdit::dateChanged, this, [this] {
        if (!m_typing)
            m_typedDay = 0;
    });
    // The whole date is typed once the user leaves the field or presses Enter.
    connect(this, &QAbstractSpinBox::editingFinished, this, &TypedDateEdit::takeTypedDay);
}

void TypedDateEdit::stepBy(int steps)
{
    if (currentSection() == DaySection)
        m_typedDay = 0;
    QDateEdit::stepBy(steps);
}

void TypedDateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool daySection = currentSection() == DaySection;
    const QString text = event->text();
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    if (daySection && digit) {
        // Digits typed in a row make one day; the section entered afresh
        // starts a new one.
        const int typed = (m_inDaySection && m_typedDay > 0 && m_typedDay < 10 ? m_typedDay * 10 : 0)
                          + text.at(0).digitValue();
        m_typedDay = typed;
    } else if (daySection) {
        m_typedDay = 0;
    }
    m_inDaySection = daySection && digit;

    m_typing = true;
    QDateEdit::keyPressEvent(event);
    m_typing = false;
}

void TypedDateEdit::takeTypedDay()
{
    const QDate shown = date();
    if (m_typedDay > 0 && shown.isValid() && shown.day() != m_typedDay
        && m_typedDay <= QDate(shown.year(), shown.month(), 1).daysInMonth()) {
        const QDate typed(shown.year(), shown.month(), m_typedDay);
        if (typed >= minimumDate() && typed <= maximumDate())
            setDate(typed);
    }
    m_typedDay = 0;
    m_inDaySection = false;
}

void TypedDateEdit::focusOutEvent(QFocusEvent* event)
{
    QDateEdit::focusOutEvent(event);
    takeTypedDay();
}

} // namespace brivane::ui
