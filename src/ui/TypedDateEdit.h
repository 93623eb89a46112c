#pragma once

#include <QDateEdit>

namespace brivane::ui {

// A date field that takes the date as it is typed. A plain QDateEdit cuts
// a day to the length of the month at every keystroke, so "29", "Feb",
// "2024" typed over a date of 2022 ends as 28 February 2024; here the day
// typed comes back as soon as the month and year typed after it have it.
class TypedDateEdit : public QDateEdit
{
    Q_OBJECT

public:
    explicit TypedDateEdit(const QDate& date = {}, QWidget* parent = nullptr);

    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void takeTypedDay();

    // The day the user typed in the day section, 0 when none is pending.
    int m_typedDay = 0;
    bool m_typing = false;
    bool m_inDaySection = false;
};

} // namespace brivane::ui
