/*
 * Keeps named groups in table BRcat80, each tied to a section letter (C, N or L), and the group
 * remembered per section in the settings. Reads return a section's names sorted by locale. Every
 * write opens a WriteTransaction through beginAndFind, which begins it and collects the rows the
 * find statement returns for the name. registerName inserts only when that find gives no row, and
 * deleteName removes only the rows whose stored name equals the given one exactly. The remembered
 * group is written to the settings column that memorisedColumn chooses for the section.
 */
#include "contacts/Groups.h"

#include "store/LocaleCollation.h"
#include "store/SettingsRecord.h"
#include "store/SettingsStore.h"
#include "store/Statement.h"
#include "store/WriteTransaction.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

// Writes the text only when the caller passed somewhere to put it.
void reportError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Sections are bound upper case, so 'c' and 'C' select the same rows.
QString sectionText(QChar section)
{
    return QString(section.toUpper());
}

// The key (codcat) and stored name (id) of a row the find returned.
struct GroupRow
{
    qint64 codcat = 0;
    QString id;
};

// Begins the write of a group name and reads the rows the find statement
// gives for it (the name compared as the engine compares it).
bool beginAndFind(store::WriteTransaction& transaction, const QSqlDatabase& db, QChar section,
                  const QString& name, QList<GroupRow>& rows, QString* error)
{
    // The find runs inside the transaction, so the insert or delete that follows is decided on
    // rows read within it; a failure returns before anything is committed.
    if (!transaction.begin(error))
        return false;
    store::Statement find(db, Groups::findStatement());
    if (!find.bind(u":id"_s, name).bind(u":sezione"_s, sectionText(section)).exec(error))
        return false;
    while (find.next())
        rows.append({find.value(u"codcat"_s).toLongLong(), find.value(u"id"_s).toString()});
    return true;
}

} // namespace

// Letter case is ignored: 'n' gives true, any letter other than C, N or L gives false.
bool Groups::isSection(QChar section)
{
    const QChar upper = section.toUpper();
    return upper == u'C' || upper == u'N' || upper == u'L';
}

QString Groups::loadStatement()
{
    return u"SELECT * FROM BRcat80 WHERE sezione = :sezione"_s;
}

QString Groups::findStatement()
{
    return u"SELECT *\nFROM BRcat80\nWHERE id = :id\nAND sezione = :sezione"_s;
}

QString Groups::insertStatement()
{
    return u"INSERT INTO BRcat80\n(id,sezione)\nvalues (:id,:sezione)"_s;
}

QString Groups::deleteStatement()
{
    return u"DELETE\nFROM BRcat80\nWHERE codcat = :codcat"_s;
}

bool Groups::names(const QSqlDatabase& db, QChar section, QStringList& result, QString* error)
{
    // Cleared first, so a failed query leaves the list empty rather than partly filled.
    result.clear();
    store::Statement query(db, loadStatement());
    if (!query.bind(u":sezione"_s, sectionText(section)).exec(error))
        return false;
    while (query.next())
        result << query.value(u"id"_s).toString();
    store::sortByLocale(result);
    return true;
}

QStringList Groups::names(const QSqlDatabase& db, QChar section)
{
    QStringList result;
    // Any error is dropped; a failure yields an empty list.
    names(db, section, result);
    return result;
}

bool Groups::registerName(const QSqlDatabase& db, QChar section, const QString& name, bool* inserted,
                          QString* error)
{
    // Reset first, so every early return reports that nothing was inserted.
    if (inserted)
        *inserted = false;
    store::WriteTransaction transaction(db);
    QList<GroupRow> rows;
    if (!beginAndFind(transaction, db, section, name, rows, error))
        return false;
    if (!rows.isEmpty())
        return true; // nothing written: the transaction just ends
    store::Statement insert(db, insertStatement());
    if (!insert.bind(u":id"_s, name).bind(u":sezione"_s, sectionText(section)).exec(error))
        return false;
    // inserted becomes true only after the commit succeeds.
    if (!transaction.commit(error))
        return false;
    if (inserted)
        *inserted = true;
    return true;
}

bool Groups::deleteName(const QSqlDatabase& db, QChar section, const QString& name, int* deleted,
                        QString* error)
{
    if (deleted)
        *deleted = 0;
    store::WriteTransaction transaction(db);
    QList<GroupRow> rows;
    if (!beginAndFind(transaction, db, section, name, rows, error))
        return false;
    // The find compares names the way the engine does, which may match other letter cases, so its
    // rows are filtered again here.
    QList<qint64> keys;
    for (const GroupRow& row : std::as_const(rows)) {
        // Only the rows whose name matches exactly, letter case included.
        if (row.id == name)
            keys << row.codcat;
    }
    for (qint64 key : std::as_const(keys)) {
        store::Statement remove(db, deleteStatement());
        // One delete per key; if any fails, the function returns before the commit.
        if (!remove.bind(u":codcat"_s, key).exec(error))
            return false;
    }
    if (!transaction.commit(error))
        return false;
    // Counts the exact matches that were deleted, zero when none matched.
    if (deleted)
        *deleted = int(keys.size());
    return true;
}

// Returns the settings column for the section, or an empty text for an unknown section, which
// saveMemorised treats as an error.
QString Groups::memorisedColumn(QChar section)
{
    switch (section.toUpper().unicode()) {
    case 'C':
        return u"mem_group_contact"_s;
    case 'N':
        return u"mem_group_note"_s;
    case 'L':
        return u"mem_group_list"_s;
    default:
        return QString();
    }
}

QString Groups::memorisedGroup(const store::SettingsRecord& settings, QChar section)
{
    // Reads the same per-section value that memorisedColumn names, or an empty text for an unknown
    // section.
    switch (section.toUpper().unicode()) {
    case 'C':
        return settings.memGroupContact;
    case 'N':
        return settings.memGroupNote;
    case 'L':
        return settings.memGroupList;
    default:
        return QString();
    }
}

bool Groups::saveMemorised(const QSqlDatabase& db, QChar section, const QString& text, QString* error)
{
    const QString column = memorisedColumn(section);
    if (column.isEmpty()) {
        reportError(error, u"Unknown group section"_s);
        return false;
    }
    return store::SettingsStore(db).saveColumn(column, text, error);
}

// 30 for section N, 50 for C, L and any other letter.
int Groups::filterLength(QChar section)
{
    return section.toUpper() == u'N' ? 30 : 50;
}

} // namespace brivane::contacts
