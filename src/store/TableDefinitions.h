#pragma once

#include <QString>
#include <QStringList>

namespace brivane::store {
class Dialect;
}

namespace brivane::store::tables {

// Create statements of the seven archive tables, in SQLite types:
// keys never reused, texts and memos as TEXT, dates as 'yyyy-MM-dd' TEXT,
// booleans as INTEGER 0/1.
QString createGroups();     // BRcat80
QString createNotes();      // BRnot80
QString createToDo();       // BRtod63
QString createTasks();      // BRarc66
QString createRepository(); // BRshot80
QString createContacts();   // BRcon63
QString createSettings();   // BRset63

// Indexes that keep the day-selection queries fast on large archives.
QStringList createTaskIndexes();
QStringList createContactIndexes();
// Names of indexes earlier versions created, which archives still hold.
QStringList formerIndexNames();

// The links between the tasks, to-do items and contacts that a file brought
// in and the UID they had there, so that the same file imported again
// updates them; and the one row (section "I") that holds the archive's own
// identity, from which exported UIDs are made. Kept apart from the settings
// table so that resetting the settings changes no UID.
QString createExchangeLinks(); // BRlink26
QStringList createExchangeLinkIndexes();
// Gives the archive its identity when it has none (binds :uid).
QString insertArchiveIdentity();

// A create statement above (or one of its column lines) with the column
// types of `dialect`'s engine; unchanged for SQLite.
QString inTypesOf(const Dialect& dialect, const QString& statement);

// Seed group names, the empty name first.
QStringList contactGroupSeeds();
QStringList noteGroupSeeds();
QStringList toDoGroupSeeds();

} // namespace brivane::store::tables
