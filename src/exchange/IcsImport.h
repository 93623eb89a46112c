#pragma once

#include "exchange/EventMapping.h"
#include "to_do/ToDoItem.h"

#include <QDate>
#include <QLocale>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace brivane::exchange {

struct IcsImportOptions
{
    QByteArray zoneId; // the local zone (IANA id); the system's when empty
    QDate today;
    QLocale locale;
    // Called now and then while events are read and while they are written;
    // returning false stops (nothing is written then).
    std::function<bool(qint64 done, qint64 total)> progress;
};

// A calendar file read and mapped to tasks and to-do items, ready to show
// its summary and then to be written. Reading writes nothing; apply()
// writes everything in one transaction. Importing the same file again
// updates the rows it made (found by UID) instead of adding them again.
class IcsImport
{
public:
    struct MappedToDo
    {
        QString uid;
        to_do::ToDoItem item;
        bool dueNotKept = false;
        bool repetitionNotKept = false;
    };

    // False with error() when nothing can be imported from the file. `name`
    // names the file in the summary and in messages.
    bool read(QSqlDatabase db, const QByteArray& bytes, const QString& name, const IcsImportOptions& options);

    QString error() const { return m_error; }
    // The lines shown before the import, each without its line end.
    QStringList summary() const;
    const QList<MappedEvent>& events() const { return m_events; }
    const QList<MappedToDo>& toDoItems() const { return m_toDoItems; }
    int taskCount() const;

    // Writes the tasks and to-do items in one transaction.
    bool apply(QSqlDatabase db, QString* error = nullptr) const;

private:
    QString m_error;
    QString m_name;
    QString m_identity;
    IcsImportOptions m_options;
    int m_calendars = 0;
    QList<MappedEvent> m_events;
    QList<MappedToDo> m_toDoItems;
};

} // namespace brivane::exchange
