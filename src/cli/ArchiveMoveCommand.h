#pragma once

#include <QStringList>

class QTextStream;

namespace brivane::cli {

// brivane-archive copy SOURCE TARGET and check A B: moving a whole archive
// between an SQLite file (.abs) and a PostgreSQL server (postgresql:// URI),
// and telling whether two archives hold the same rows.
//   copy   fills an empty TARGET with every row of SOURCE, keys and
//          settings kept, in one transaction; then checks the two.
//   check  compares A and B table by table: rows, a checksum of every row,
//          key counters.
// Exit status: 0 done and equal, 1 failed or different, 2 bad arguments,
// 3 an archive could not be opened.
int runCopyCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
int runCheckCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace brivane::cli
