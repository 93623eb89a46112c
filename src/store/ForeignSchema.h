#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace brivane::store {

// A restore file comes from outside and may hold more than the program's
// tables: a trigger or a view runs statements of its own inside the archive
// in use (deleting the contacts at the next insert of a task, say), and an
// unknown table or index is no part of it either. This finds those objects
// and rebuilds a file without them.
class ForeignSchema
{
public:
    struct Object
    {
        QString type; // "trigger", "view", "table" or "index"
        QString name;
        QString table; // the table a trigger or an index belongs to
    };

    // The objects of the database that are not the program's own; false
    // with the reason when its schema cannot be read.
    static bool find(const QSqlDatabase& db, QList<Object>& found, QString* error);
    // Drops the foreign objects and, since the schema step builds the
    // program's own indexes anew at the next start, every named index as
    // well, in one transaction; `removed` lists the foreign ones.
    static bool remove(const QSqlDatabase& db, QList<Object>& removed, QString* error);
    // "trigger "wipe" on BRarc66, view "v"", for a message.
    static QString describe(const QList<Object>& objects);
};

} // namespace brivane::store
