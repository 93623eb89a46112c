#pragma once

#include "Timing.h"

#include <QString>

namespace brivane::bench {

// Calendar exchange on a copy of the generated archive: the export of every
// task as an iCalendar file beside its floor (reading the same rows with the
// same statements and writing their texts, without the format work), and
// the import of `events` events into an empty archive beside its floor
// (writing the same task rows through the same writer in one transaction).
// Body and floor runs alternate.
struct ExchangeFigures
{
    Summary exportIcs;
    Summary exportFloor;
    int exportedEvents = 0;
    double exportMiB = 0;
    Summary importIcs;
    Summary importFloor;
    int importedEvents = 0;
    int importedTasks = 0;
    QString error;
};

ExchangeFigures measureExchange(const QString& generatedArchive, const QString& workFolder, int events,
                                int runs);

// A calendar file in the shapes other programs write: single timed and
// all-day events, weekly, monthly and yearly rules, some in a zone of their
// own with its VTIMEZONE; `events` events.
QByteArray importSample(int events);

} // namespace brivane::bench
