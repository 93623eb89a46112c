#pragma once

#include <QStringList>

class QTextStream;

namespace brivane::cli {

// brivane-archive: archive work from a terminal, without any window.
//   brivane-archive [--archive PATH] export-ics [--from yyyy-mm-dd --to yyyy-mm-dd] [FILE|-]
//   brivane-archive [--archive PATH] import-ics FILE [--dry-run]
//   brivane-archive [--archive PATH] export-vcf [FILE|-]
//   brivane-archive [--archive PATH] import-vcf FILE [--dry-run]
// The archive is found as the window finds it (program folder,
// BRIVANE_HOME, Net.txt) unless --archive names its folder (or its file
// boarc.abs). An import prints its summary first, then imports in one
// transaction; --dry-run prints the summary and writes nothing.
enum ArchiveStatus { ArchiveCommandOk = 0, ArchiveCommandFailed = 1, ArchiveCommandUsage = 2 };

QString archiveUsage();
int runArchiveCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace brivane::cli
