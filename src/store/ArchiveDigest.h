#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace brivane::store {

// What an archive holds, table by table, in a form that is the same on
// every engine: each row as one canonical line (cells in the order of their
// column names, NULL as \N, texts with \\, \t, \n, \r escaped, numbers in
// decimal, floats in their shortest exact form, true/false as t/f), hashed.
struct TableDigest
{
    QString table;
    bool present = false;
    QStringList columns;
    qint64 rows = 0;
    QByteArray sha256; // of every line, in key order
    qint64 keyCounter = 0;
    // Each row's key and the start of its line's hash, in key order.
    std::vector<std::pair<qint64, QByteArray>> rowHashes;
};

class ArchiveDigest
{
public:
    // The columns (lower-case "table.column") the engine keeps as true or
    // false; an SQLite file keeps them as 1 and 0 and cannot tell.
    static QSet<QString> logicalColumns(const QSqlDatabase& db);

    // Reads every table in one snapshot; `logical` as logicalColumns() of
    // either archive compared.
    static bool read(const QSqlDatabase& db, const QSet<QString>& logical, QList<TableDigest>* digests,
                     QString* error);

    static QByteArray canonicalLine(const QVariantList& cells, const QList<bool>& logical);

    // One line per difference (table, what differs, the first keys whose
    // rows differ); empty when the two agree.
    static QStringList differences(const QList<TableDigest>& a, const QList<TableDigest>& b);
};

} // namespace brivane::store
