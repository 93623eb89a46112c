#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>

#include <array>
#include <functional>

namespace brivane::agenda {
class TaskListQuery;
class TodayQuery;
} // namespace brivane::agenda
namespace brivane::contacts {
class ContactQuery;
}
namespace brivane::to_do {
class ToDoQuery;
}

namespace brivane::documents {

// The lists of the main window as the documents and the reports read them:
// the queries behind the lists, with their searches and filters as they are
// now, and the Today view's date and "Show suspended".
struct ListSources
{
    const agenda::TodayQuery* today = nullptr;
    // One Shot, Yearly, Monthly, Weekly.
    std::array<const agenda::TaskListQuery*, 4> taskLists{};
    const contacts::ContactQuery* contacts = nullptr;
    const to_do::ToDoQuery* toDo = nullptr;
    // The Contacts tab's group filter text.
    std::function<QString()> contactGroup;
    std::function<QDate()> viewedDate;
    std::function<bool()> showSuspended;
    // Views a date on the Today tab, its list read again for it.
    std::function<void(const QDate&)> viewDate;
};

// The rows a task list shows, read again with a copy of its statement and
// search, so the list itself never moves. False with `error` set when the
// archive refused.
bool readTaskListRows(const QSqlDatabase& db, const agenda::TaskListQuery& list, QList<QSqlRecord>& rows,
                      QString* error = nullptr);
// The rows the Contacts tab shows, read the same way.
bool readContactRows(const QSqlDatabase& db, const contacts::ContactQuery& contacts, QList<QSqlRecord>& rows,
                     QString* error = nullptr);
// The rows the Today view holds now.
QList<QSqlRecord> todayRows(const agenda::TodayQuery& today);

} // namespace brivane::documents
