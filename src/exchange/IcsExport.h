#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QIODevice;

namespace brivane::exchange {

struct IcsExportOptions
{
    // The IANA id of the local zone; the system's when empty.
    QByteArray zoneId;
    // Only the tasks with a day in this period, each cut to it. Without a
    // period every task is written whole, with the to-do items.
    std::optional<QDate> from;
    std::optional<QDate> to;
    QDateTime now; // DTSTAMP, and "today" for the default period
    QLocale locale;
    QString programFolder; // where attachments stored by name are kept
    // Called now and then with the rows written and the rows to write;
    // returning false stops the export (nothing is written then).
    std::function<bool(qint64 done, qint64 total)> progress;
};

struct IcsExportResult
{
    int events = 0;
    int toDoItems = 0;
    // Tasks that fall on no day at all, as "description (key)": they are not written.
    QStringList neverOccur;
    QString error;
};

// The whole agenda (or the tasks of a period) as one iCalendar file: one
// VEVENT per task, one VTODO per to-do item, the local zone's VTIMEZONE.
// Returns false with result.error when the archive cannot be read or the
// output cannot be written.
bool exportCalendar(QSqlDatabase db, const IcsExportOptions& options, QIODevice& out,
                    IcsExportResult& result);

// The last day of the period over which the single dates that correct a
// rule are written when no period is chosen: 31 December, 20 years on.
QDate defaultPeriodEnd(const QDate& today);
QDate defaultPeriodStart();

// Every task and every to-do item, as the export reads them.
QString allTasksStatement();
QString allToDoItemsStatement();

} // namespace brivane::exchange
