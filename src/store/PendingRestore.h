#pragma once

#include <QDateTime>
#include <QString>

namespace brivane::store {

// A restore in two halves. place() puts a checked copy of the chosen backup
// beside the archive as restore.abs, without the triggers, views, tables and
// indexes that are not the program's own; swap(), at the next opening of
// that folder and before the archive is named, makes it boarc.abs and keeps
// the archive it replaces under a timestamped name. No step ever leaves the
// folder without its archive or with two files of one name, and no journal
// of the old archive is ever left beside the new one.
class PendingRestore
{
public:
    static constexpr auto kFileName = "restore.abs";

    enum class PlaceResult { Placed, NotAnArchive, CopyFailed };
    struct Placement
    {
        PlaceResult result = PlaceResult::CopyFailed;
        QString reason;
        QString leftOut; // what of the file was not the program's and was left out
    };
    // `autostart` ("Y" or "N") is written into the copy's settings when its
    // settings have that column, so they agree with this machine.
    static Placement place(const QString& chosenFile, const QString& archiveFolder, const QString& autostart);

    enum class SwapResult { NothingPending, Swapped, Refused, RenameFailed };
    struct Swap
    {
        SwapResult result = SwapResult::NothingPending;
        QString replacedName; // the timestamped name of the replaced archive, if any
        QString refusedName;  // where a refused restore.abs was put aside
        QString reason;
        QString leftOut; // what of the file was not the program's and was left out
    };
    static Swap swap(const QString& archiveFolder, const QDateTime& now);

    static QString pendingPath(const QString& archiveFolder);
};

} // namespace brivane::store
