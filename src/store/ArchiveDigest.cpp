/*
 * Builds a fingerprint of every archive table that is the same on every engine, and compares two
 * such fingerprints. read() opens one snapshot, then readTable() selects each table's columns in
 * sorted name order, turns every row into a canonical line through cell() and escapeInto(), and
 * hashes each line and the table as a whole. logicalColumns() gives the true/false columns that
 * make cell() write t or f for a stored 1 or 0, so both archives compared must be read with the
 * same set. differences() pairs two digest lists table by table and calls firstDifferentKeys() to
 * name the rows that part.
 */
#include "store/ArchiveDigest.h"

#include "store/ArchiveTables.h"
#include "store/Dialect.h"
#include "store/WriteTransaction.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QScopeGuard>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

// Caps how many keys firstDifferentKeys() lists, so one report line stays short however many rows
// differ.
constexpr int kShownKeys = 5;

// The backslash is escaped too, so a cell holding a backslash followed by t becomes three
// characters and never equals the two-character escape of a tab.
void escapeInto(QByteArray& line, const QByteArray& text)
{
    for (const char c : text) {
        switch (c) {
        case '\\':
            line += "\\\\";
            break;
        case '\t':
            line += "\\t";
            break;
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        default:
            line += c;
        }
    }
}

// Accepts any spelling the engine returns: "1", "TRUE" and " t " all give t, while "0" and "False"
// give f.
QByteArray logicalCell(const QVariant& value)
{
    const QString text = value.toString().trimmed().toLower();
    if (text == u"1" || text == u"true" || text == u"t")
        return "t";
    if (text == u"0" || text == u"false" || text == u"f")
        return "f";
    // Anything else is kept as it is, so it shows as a difference.
    QByteArray line;
    escapeInto(line, value.toString().toUtf8());
    return line;
}

QByteArray cell(const QVariant& value, bool logical)
{
    // NULL is checked before the logical case, so a NULL in a true/false column still shows as \N
    // and never as f.
    if (value.isNull())
        return "\\N";
    if (logical)
        return logicalCell(value);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? "t" : "f";
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Every integer type goes through toLongLong(), so an INT 7 and a BIGINT 7 give the same
        // text.
        return QByteArray::number(value.toLongLong());
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::isnan(number))
            return "nan";
        if (std::isinf(number))
            return number > 0 ? "inf" : "-inf";
        return QByteArray::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QByteArray: {
        QByteArray line = "\\x";
        return line + value.toByteArray().toHex();
    }
    default:
        break;
    }
    QByteArray line;
    escapeInto(line, value.toString().toUtf8());
    return line;
}

bool readTable(const QSqlDatabase& db, const Dialect& dialect, const ArchiveTable& table,
               const QSet<QString>& logicalColumns, TableDigest& digest, QString* error)
{
    digest.table = table.name;
    digest.present = dialect.tableExists(db, table.name);
    if (!digest.present)
        return true;
    digest.columns = dialect.columnsOf(db, table.name);
    // Sorting the names makes the line layout the same on engines that list columns in different
    // orders.
    std::sort(digest.columns.begin(), digest.columns.end());
    QList<bool> logical;
    for (const QString& column : std::as_const(digest.columns))
        logical << logicalColumns.contains(table.name.toLower() + QLatin1Char('.') + column);
    // -1 when the table has no key or the key is not among its columns; such a table takes the
    // keyless path below.
    const int keyColumn = int(digest.columns.indexOf(table.key.toLower()));

    QSqlQuery rows(db);
    rows.setForwardOnly(true);
    // Keyed rows arrive in key order from the engine. The whole-table hash and rowHashes keep that
    // order, and firstDifferentKeys() expects ascending keys.
    const QString order = table.key.isEmpty() ? QString() : u" ORDER BY "_s + table.key;
    if (!rows.exec(u"SELECT "_s + digest.columns.join(QLatin1Char(',')) + u" FROM "_s + table.name + order)) {
        if (error)
            *error = archiveErrorText(rows.lastError());
        return false;
    }
    std::vector<std::pair<qint64, QByteArray>> lines;
    while (rows.next()) {
        QVariantList cells;
        for (int column = 0; column < digest.columns.size(); ++column)
            cells << rows.value(column);
        lines.emplace_back(keyColumn >= 0 ? cells[keyColumn].toLongLong() : 0,
                           ArchiveDigest::canonicalLine(cells, logical));
    }
    // next() also returns false when a fetch fails, so the error is checked once the loop ends.
    if (rows.lastError().isValid()) {
        if (error)
            *error = archiveErrorText(rows.lastError());
        return false;
    }
    // A table without a key (the settings row) is compared in line order.
    if (keyColumn < 0)
        std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    QCryptographicHash whole(QCryptographicHash::Sha256);
    digest.rowHashes.reserve(lines.size());
    for (qint64 i = 0; i < qint64(lines.size()); ++i) {
        whole.addData(lines[i].second);
        // Keyless rows are numbered 1, 2, 3… after sorting by content. Only the first 16 bytes of
        // each row's hash are kept.
        digest.rowHashes.emplace_back(keyColumn >= 0 ? lines[i].first : i + 1,
                                      QCryptographicHash::hash(lines[i].second, QCryptographicHash::Sha256).left(16));
    }
    digest.rows = qint64(lines.size());
    digest.sha256 = whole.result();
    if (!table.key.isEmpty())
        digest.keyCounter = dialect.keyCounter(db, table.name, table.key);
    return true;
}

QString firstDifferentKeys(const TableDigest& a, const TableDigest& b)
{
    QStringList keys;
    auto left = a.rowHashes.cbegin();
    auto right = b.rowHashes.cbegin();
    // A merge of two key-ordered lists. Example: keys 1,2,4 against 1,3,4 with row 4 changed gives
    // "2 (only in the first), 3 (only in the second), 4".
    while (keys.size() < kShownKeys && (left != a.rowHashes.cend() || right != b.rowHashes.cend())) {
        if (right == b.rowHashes.cend() || (left != a.rowHashes.cend() && left->first < right->first)) {
            keys << QString::number(left->first) + u" (only in the first)"_s;
            ++left;
        } else if (left == a.rowHashes.cend() || right->first < left->first) {
            keys << QString::number(right->first) + u" (only in the second)"_s;
            ++right;
        } else {
            if (left->second != right->second)
                keys << QString::number(left->first);
            ++left;
            ++right;
        }
    }
    return keys.join(u", "_s);
}

} // namespace

QSet<QString> ArchiveDigest::logicalColumns(const QSqlDatabase& db)
{
    QSet<QString> logical;
    const Dialect& dialect = Dialect::of(db);
    for (const ArchiveTable& table : archiveTables()) {
        if (!dialect.tableExists(db, table.name))
            continue;
        QSqlQuery probe(db);
        // WHERE 1 = 0 returns no rows but still fills the record, whose field types show which
        // columns the driver reports as Bool.
        if (!probe.exec(u"SELECT * FROM "_s + table.name + u" WHERE 1 = 0"_s))
            continue;
        const QSqlRecord record = probe.record();
        for (int i = 0; i < record.count(); ++i) {
            if (record.field(i).metaType().id() == QMetaType::Bool)
                logical << table.name.toLower() + QLatin1Char('.') + record.fieldName(i).toLower();
        }
    }
    return logical;
}

QByteArray ArchiveDigest::canonicalLine(const QVariantList& cells, const QList<bool>& logical)
{
    QByteArray line;
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += '\t';
        line += cell(cells[i], logical.value(i));
    }
    return line + '\n';
}

bool ArchiveDigest::read(const QSqlDatabase& db, const QSet<QString>& logical, QList<TableDigest>* digests,
                         QString* error)
{
    const Dialect& dialect = Dialect::of(db);
    QSqlQuery snapshot(db);
    if (!snapshot.exec(dialect.beginSnapshot())) {
        if (error)
            *error = archiveErrorText(snapshot.lastError());
        return false;
    }
    // The rollback runs on every return, including one after a failed table, so the snapshot does
    // not stay open.
    const auto endSnapshot = qScopeGuard([&db] { QSqlQuery(db).exec(u"ROLLBACK"_s); });
    digests->clear();
    for (const ArchiveTable& table : archiveTables()) {
        TableDigest digest;
        if (!readTable(db, dialect, table, logical, digest, error))
            return false;
        digests->append(std::move(digest));
    }
    return true;
}

QStringList ArchiveDigest::differences(const QList<TableDigest>& a, const QList<TableDigest>& b)
{
    QStringList lines;
    // Tables are paired by position, which assumes both lists came from read() and so list the
    // tables in the same order.
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        const TableDigest& left = a[i];
        const TableDigest& right = b[i];
        if (left.present != right.present) {
            lines << u"%1: only in the %2 archive"_s.arg(left.table, left.present ? u"first"_s : u"second"_s);
            continue;
        }
        if (!left.present)
            continue;
        // When the columns differ the row lines cannot be compared, so the row check is skipped.
        if (left.columns != right.columns) {
            lines << u"%1: the columns differ (%2 / %3)"_s.arg(left.table, left.columns.join(QLatin1Char(',')),
                                                               right.columns.join(QLatin1Char(',')));
            continue;
        }
        // A different hash is reported even when the counts are equal, with the keys whose row
        // hashes differ.
        if (left.rows != right.rows || left.sha256 != right.sha256)
            lines << u"%1: %2 rows / %3 rows, rows differ: %4"_s.arg(left.table).arg(left.rows).arg(right.rows).arg(
                firstDifferentKeys(left, right));
        if (left.keyCounter != right.keyCounter)
            lines << u"%1: key counter %2 / %3"_s.arg(left.table).arg(left.keyCounter).arg(right.keyCounter);
    }
    return lines;
}

} // namespace brivane::store
