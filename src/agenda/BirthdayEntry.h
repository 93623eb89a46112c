#pragma once

#include "agenda/TaskEntry.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace brivane::agenda {

// What the yearly add dialog starts with when the contact dialog opens it
// for a birthday: the description "Birthday of " and the name, the name as
// link, and "mailto:" with the contact's e-mail address as attachment
// (left out when the whole would not fit the attachment field).
struct BirthdayFields
{
    QString description;
    QString link;
    QString attachment;
};
BirthdayFields birthdayFields(const QString& contactName, const QString& contactEmail);

// The yearly task the dialog saves for a contact's birthday on `birth`,
// with the years count when the year is known (otherwise the task occurs
// every year, also before its start date), blank times, and the expiry
// picker where the dialog leaves it (the viewed date, raised to the start).
TaskEntry birthdayEntry(const QString& contactName, const QString& contactEmail, qint64 codcon,
                        const QDate& birth, bool yearKnown, const QDate& viewed,
                        const QLocale& locale = QLocale());

} // namespace brivane::agenda
