/*
 * Searches contacts and serves the matches as a table model whose rows are read page by page.
 * ContactSearch turns a kind, a text, a group and an order into a WHERE condition, an ORDER BY and
 * a count statement. These carry :text and :group placeholders, which bind fills.
 * ContactQuery::run counts the matches, chooses the shape of the statement and reads the first
 * page. Later rows come through rowData: it asks m_pages, which calls readPage with LIMIT/OFFSET
 * on the stored m_lastStatement and search m_ran. rowCount reports the counted number before the
 * rows are read, and one extra last column shows a note mark.
 */
#include "contacts/ContactQuery.h"

#include "store/TableDefinitions.h"

#include "store/ArchiveCounts.h"
#include "store/Dialect.h"
#include "store/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

bool isAscii(const QString& text)
{
    for (QChar c : text) {
        // Any character from 0x80 up makes the text non-ASCII; narrows compares this for the old
        // and new texts.
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// One tested column of a text search.
QString matchTerm(const store::Dialect& dialect, const QString& column, const QString& text)
{
    // This term has no :text placeholder, so bind leaves :text unbound.
    if (text.isEmpty())
        return column + u" <> ''"_s; // "%%" matches every text but no empty field
    return dialect.containsIgnoringCase(column, u":text"_s, text);
}

QString emptyTerm(const QString& column)
{
    // Null and '' both count as empty.
    return u"COALESCE("_s + column + u", '') = ''"_s;
}

void reportError(QString* error, const QSqlError& sqlError)
{
    if (error)
        *error = store::archiveErrorText(sqlError);
}

} // namespace

QStringList searchKindNames()
{
    return {u"Name/Company"_s, u"Name"_s, u"Company"_s, u"Phone/Mobile"_s, u"Phone"_s,   u"Mobile"_s,
            u"Skype"_s,        u"Fax"_s,  u"E-mail"_s,  u"Web"_s,          u"Address"_s, u"Note"_s};
}

QString isNullMark()
{
    return u"[ IS NULL ]"_s;
}

QString vuotoMark()
{
    return u"[ VUOTO ]"_s;
}

bool isEmptyFieldMark(const QString& text)
{
    // Either mark in the group filter selects contacts with an empty group.
    return text == isNullMark() || text == vuotoMark();
}

QStringList ContactSearch::searchColumns(SearchKind kind)
{
    switch (kind) {
    case SearchKind::NameCompany:
        return {u"ragsoc"_s, u"company"_s};
    case SearchKind::Name:
        return {u"ragsoc"_s};
    case SearchKind::Company:
        return {u"company"_s};
    case SearchKind::PhoneMobile:
        return {u"tel"_s, u"mobile"_s};
    case SearchKind::Phone:
        return {u"tel"_s};
    case SearchKind::Mobile:
        return {u"mobile"_s};
    case SearchKind::Skype:
        return {u"skype"_s};
    case SearchKind::Fax:
        return {u"fax"_s};
    case SearchKind::Email:
        return {u"email"_s};
    case SearchKind::Web:
        return {u"site"_s};
    case SearchKind::Address:
        return {u"indirizzo"_s};
    case SearchKind::Note:
        return {u"note"_s};
    }
    // This is reached only for a kind value outside the listed cases.
    return {u"ragsoc"_s};
}

QStringList ContactSearch::emptyFieldColumns(SearchKind kind)
{
    // The combined name kind looks at the company only.
    if (kind == SearchKind::NameCompany)
        return {u"company"_s};
    return searchColumns(kind);
}

bool ContactSearch::testsIndexedColumnsOnly() const
{
    static const QStringList indexed = {u"ragsoc"_s, u"company"_s, u"gruppo"_s};
    const QStringList columns = isEmptyFieldSearch() ? emptyFieldColumns(kind) : searchColumns(kind);
    return std::all_of(columns.cbegin(), columns.cend(),
                       [](const QString& column) { return indexed.contains(column); });
}

QString ContactSearch::condition(const store::Dialect& dialect) const
{
    // For example, kind Phone gives "(COALESCE(tel, '') = '' AND COALESCE(gruppo, '') = '')".
    if (isEmptyFieldSearch()) {
        // Field and group empty, whatever the group filter says.
        QStringList terms;
        for (const QString& column : emptyFieldColumns(kind))
            terms << emptyTerm(column);
        terms << emptyTerm(u"gruppo"_s);
        return u"("_s + terms.join(u" AND "_s) + u")"_s;
    }
    QStringList terms;
    for (const QString& column : searchColumns(kind))
        terms << matchTerm(dialect, column, text);
    // Every column term shares the one :text placeholder, so NameCompany matches the text in the
    // name or in the company.
    QString clause = u"("_s + terms.join(u" or "_s) + u")"_s;
    // A group mark asks for an empty group; any other non-empty group must occur in the group; an
    // empty group filter adds nothing.
    if (isEmptyFieldMark(group))
        clause += u" AND "_s + emptyTerm(u"gruppo"_s);
    else if (!group.isEmpty())
        clause += u" AND "_s + dialect.containsIgnoringCase(u"gruppo"_s, u":group"_s, group);
    return clause;
}

QString ContactSearch::orderClause(const store::Dialect& dialect) const
{
    // The empty-field search always lists by name. Names follow the
    // alphabet of the user's language, letter case ignored; contacts alike
    // in name, company and group keep one order on every page.
    if (isEmptyFieldSearch() || orderColumn != u"codcon"_s) {
        // Only the name follows `descending`; company and group always sort ascending, and codcon
        // is handed to keyLast as the final key.
        return dialect.keyLast(dialect.orderTerm(dialect.localeOrdered(u"ragsoc"_s), descending) + u","_s +
                                   dialect.orderTerm(dialect.localeOrdered(u"company"_s)) + u","_s +
                                   dialect.orderTerm(dialect.localeOrdered(u"gruppo"_s)),
                               u"codcon"_s);
    }
    // Any other case lists by key alone.
    return descending ? u"codcon DESC"_s : u"codcon"_s;
}

QString ContactSearch::statement(const store::Dialect& dialect, bool sortInMemory) const
{
    // In the sort-in-memory case, the dialect's notIndexed text follows the table name.
    return u"SELECT * FROM BRcon63"_s + (sortInMemory ? dialect.notIndexed() : QString()) + u"\nWHERE "_s +
           condition(dialect) + u"\nORDER BY "_s + orderClause(dialect);
}

QString ContactSearch::countStatement(const store::Dialect& dialect) const
{
    return u"SELECT count(*) FROM BRcon63\nWHERE "_s + condition(dialect);
}

void ContactSearch::bind(QSqlQuery& query) const
{
    // Only placeholders that the prepared text contains are bound; both values are wrapped in "%",
    // so "ab" is bound as "%ab%".
    const QString prepared = query.lastQuery();
    if (prepared.contains(u":text"_s))
        query.bindValue(u":text"_s, QString(u"%"_s + text + u"%"_s));
    if (prepared.contains(u":group"_s))
        query.bindValue(u":group"_s, QString(u"%"_s + group + u"%"_s));
}

ContactQuery::ContactQuery(QObject* parent) : QAbstractTableModel(parent) {}

// Recounts the matches and changes only the row count; rows already read stay held. A failed count
// leaves the model as it was.
bool ContactQuery::recount(const QSqlDatabase& db, QString* error)
{
    QSqlQuery count(db);
    count.setForwardOnly(true);
    if (!count.prepare(search.countStatement(store::Dialect::of(db)))) {
        reportError(error, count.lastError());
        return false;
    }
    search.bind(count);
    if (!count.exec() || !count.next()) {
        reportError(error, count.lastError());
        return false;
    }
    const int listed = count.value(0).toInt();
    count.finish();
    // A negative total is replaced by the listed count.
    const int total = store::ArchiveCounts::total(db, u'C');
    if (listed != m_listed) {
        // Only the row count changes: the rows read so far stay.
        if (listed > m_listed) {
            // For example, going from 40 to 45 rows inserts rows 40..44, and going from 40 to 30
            // removes rows 30..39.
            beginInsertRows(QModelIndex(), m_listed, listed - 1);
            m_listed = listed;
            endInsertRows();
        } else {
            beginRemoveRows(QModelIndex(), listed, m_listed - 1);
            m_listed = listed;
            endRemoveRows();
        }
    }
    m_total = total < 0 ? m_listed : total;
    return true;
}

bool ContactQuery::run(const QSqlDatabase& db, QString* error)
{
    // In name order the engine walks the name index and stops once the
    // page has its rows. When the condition tests other columns and keeps
    // few rows, that walk would look up most of the table row by row:
    // reading the table once and sorting the few rows is then faster.
    const bool byName = search.isEmptyFieldSearch() || search.orderColumn != u"codcon"_s;
    const bool indexed = search.testsIndexedColumnsOnly();
    // Typing on after a search that kept few rows keeps fewer still: one
    // pass then reads them all and counts them as it goes. (Reading rows
    // costs more than walking the name index again, so the index kinds take
    // this way only for fewer rows.)
    const int fewRows = indexed ? kFewRowsIndexed : kFewRows;
    // One pass needs a previous good run that listed at most fewRows rows and a new search that
    // narrows it.
    const bool onePass = m_hasPrevious && m_listed <= fewRows && narrows(m_previous, search);

    beginResetModel();
    m_pages.clear();
    m_db = db;
    m_ran = search;
    m_listed = 0;
    m_total = 0;
    m_fields = QSqlRecord();
    m_noteColumn = -1;
    m_keyColumn = -1;
    bool ok = true;
    int counted = -1;
    QSqlError failure;

    const store::Dialect& dialect = store::Dialect::of(db);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (onePass) {
        // This statement has no LIMIT; it is marked for sorting in memory when the order is by
        // name and the columns are not indexed-only.
        m_lastStatement = search.statement(dialect, byName && !indexed);
        ok = query.prepare(m_lastStatement);
        if (ok) {
            search.bind(query);
            ok = query.exec();
        }
        if (ok) {
            m_fields = query.record();
            QList<Row> page;
            int rows = 0;
            bool more = false;
            while (query.next()) {
                // Past twice fewRows the count is unknown: counted stays -1, so the count query
                // below still runs, and the pages already stored are kept.
                if (rows == 2 * fewRows) {
                    more = true; // more rows than foreseen (written meanwhile)
                    break;
                }
                Row row;
                row.reserve(m_fields.count());
                for (int column = 0; column < m_fields.count(); ++column)
                    row << query.value(column);
                page << std::move(row);
                if (page.size() == kPageSize) {
                    // rows counts before its increment here, so the page filled by row index
                    // kPageSize-1 is stored as page 0.
                    m_pages.keep(rows / kPageSize, std::move(page));
                    page.clear();
                }
                ++rows;
            }
            // This keeps a last partial page, or an empty page 0 when nothing matched, so page 0
            // is held and no read follows.
            if (!page.isEmpty() || rows == 0)
                m_pages.keep(rows / kPageSize, std::move(page));
            query.finish();
            if (!more)
                counted = rows;
        } else {
            failure = query.lastError();
        }
    }
    // The count runs when no one pass was made or when the one pass stopped early.
    if (ok && counted < 0) {
        // Count first: it decides how the rows are read.
        QSqlQuery count(db);
        count.setForwardOnly(true);
        ok = count.prepare(search.countStatement(dialect));
        if (ok) {
            search.bind(count);
            ok = count.exec() && count.next();
        }
        if (!ok) {
            failure = count.lastError();
        } else {
            counted = count.value(0).toInt();
            count.finish();
            if (!onePass)
                m_lastStatement = search.statement(dialect, byName && !indexed && counted <= kSortInMemoryLimit);
        }
    }
    if (ok) {
        m_listed = counted;
        const int total = store::ArchiveCounts::total(db, u'C');
        m_total = total < 0 ? m_listed : total;
        // With no match and no column layout known yet, a LIMIT 0 query gives the columns, and an
        // empty page 0 is stored.
        if (counted == 0 && m_fields.isEmpty()) {
            // Nothing to read: only the column names are wanted.
            QSqlQuery columns(db);
            ok = columns.exec(u"SELECT * FROM BRcon63 LIMIT 0"_s);
            if (ok) {
                m_fields = columns.record();
                m_pages.keep(0, {});
            } else {
                reportError(error, columns.lastError());
            }
        } else if (m_fields.isEmpty() || !m_pages.holds(0)) {
            QString pageError;
            ok = readPage(0, &pageError);
            if (!ok && error)
                *error = pageError;
        }
    } else {
        reportError(error, failure);
    }
    if (ok) {
        // Each of these is -1 when the table has no such column.
        m_keyColumn = m_fields.indexOf(u"codcon"_s);
        m_noteColumn = m_fields.indexOf(u"note"_s);
        m_previous = search;
        m_hasPrevious = true;
    } else {
        m_pages.clear();
        m_listed = 0;
        m_fields = QSqlRecord();
        m_hasPrevious = false;
    }
    endResetModel();
    return ok;
}

bool ContactQuery::narrows(const ContactSearch& before, const ContactSearch& after)
{
    // Narrowing means the same kind, group and order, neither search for empty fields, a non-empty
    // old text contained in the new one, and both texts ASCII or both not: "ab" to "abc" narrows,
    // "ab" to "b" does not.
    return before.kind == after.kind && before.group == after.group &&
           before.orderColumn == after.orderColumn && before.descending == after.descending &&
           !before.isEmptyFieldSearch() && !after.isEmptyFieldSearch() && !before.text.isEmpty() &&
           after.text.contains(before.text) && isAscii(before.text) == isAscii(after.text);
}

bool ContactQuery::readPage(int page, QString* error) const
{
    // Nothing is read after clearResult or before a run has set a connection and a statement.
    if (!m_db.isOpen() || m_lastStatement.isEmpty())
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(m_lastStatement + u"\nLIMIT :limit OFFSET :offset"_s)) {
        reportError(error, query.lastError());
        return false;
    }
    m_ran.bind(query);
    // Past the first page the engine sorts every row before the ones asked
    // for, whatever their number: one read brings several pages.
    const int pages = page == 0 ? 1 : kPagesPerRead;
    query.bindValue(u":limit"_s, pages * kPageSize);
    query.bindValue(u":offset"_s, page * kPageSize);
    if (!query.exec()) {
        reportError(error, query.lastError());
        return false;
    }
    // The method is const for rowData, yet it fills m_fields on the first read.
    auto* self = const_cast<ContactQuery*>(this);
    if (m_fields.isEmpty())
        self->m_fields = query.record();
    QList<Row> rows;
    const int columns = m_fields.count();
    int next = page;
    while (query.next()) {
        Row row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row << query.value(column);
        rows << std::move(row);
        if (rows.size() == kPageSize) {
            // Pages are stored one after another from `page`.
            m_pages.keep(next++, std::move(rows));
            rows.clear();
        }
    }
    query.finish();
    // A partial last page is stored, and so is an empty page when the read brought no row, so that
    // page counts as read.
    if (!rows.isEmpty() || next == page)
        m_pages.keep(next, std::move(rows));
    return true;
}

const ContactQuery::Row* ContactQuery::rowData(int row) const
{
    // Rows outside the counted range give null; otherwise m_pages uses readPage to load a missing
    // page.
    if (row < 0 || row >= m_listed)
        return nullptr;
    return m_pages.fetch(row, [this](int page) { return readPage(page); });
}

void ContactQuery::clearResult()
{
    // Drops the rows, the statement and the connection, so readPage and fetchAll do nothing until
    // the next run.
    beginResetModel();
    m_pages.clear();
    m_fields = QSqlRecord();
    m_listed = 0;
    m_noteColumn = -1;
    m_keyColumn = -1;
    m_lastStatement.clear();
    m_db = QSqlDatabase();
    m_hasPrevious = false;
    endResetModel();
}

int ContactQuery::loadedRows() const
{
    return m_pages.heldRows();
}

int ContactQuery::columnOf(const QString& field) const
{
    if (field == noteMarkColumn())
        return m_fields.isEmpty() ? -1 : m_fields.count();
    return m_fields.indexOf(field);
}

bool ContactQuery::fetchUpTo(int row)
{
    return rowData(row) != nullptr;
}

// Reads the whole result in one query, at most m_listed rows, storing its pages past the store's
// usual limit. A failure just stops the read.
void ContactQuery::fetchAll()
{
    if (!m_db.isOpen() || m_lastStatement.isEmpty())
        return;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(m_lastStatement))
        return;
    m_ran.bind(query);
    if (!query.exec())
        return;
    const int columns = m_fields.count();
    QList<Row> page;
    int rows = 0;
    while (query.next() && rows < m_listed) {
        Row row;
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row << query.value(column);
        page << std::move(row);
        ++rows;
        if (page.size() == kPageSize) {
            // rows counts after its increment here, hence the "- 1": the first full page is page
            // 0.
            m_pages.keepBeyondLimit(rows / kPageSize - 1, std::move(page));
            page.clear();
        }
    }
    query.finish();
    if (!page.isEmpty())
        m_pages.keepBeyondLimit(rows / kPageSize, std::move(page));
}

qint64 ContactQuery::keyAt(int row) const
{
    const Row* values = rowData(row);
    // Returns -1 when the row cannot be read or the table has no codcon column.
    return values && m_keyColumn >= 0 ? values->at(m_keyColumn).toLongLong() : -1;
}

int ContactQuery::rowOfKey(qint64 codcon) const
{
    if (m_keyColumn < 0)
        return -1;
    // Only rows already held are searched.
    return m_pages.findHeld([this, codcon](int listRow, const Row& row) {
        return listRow < m_listed && row.at(m_keyColumn).toLongLong() == codcon;
    });
}

QSqlRecord ContactQuery::rowAt(int row) const
{
    const Row* values = rowData(row);
    if (!values)
        return {};
    // This is a copy of the column layout, filled with the row's values.
    QSqlRecord record = m_fields;
    for (int column = 0; column < record.count(); ++column)
        record.setValue(column, values->at(column));
    return record;
}

bool ContactQuery::hasNoteAt(int row) const
{
    const Row* values = rowData(row);
    return values && m_noteColumn >= 0 && !values->at(m_noteColumn).toString().isEmpty();
}

int ContactQuery::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_listed;
}

int ContactQuery::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_fields.isEmpty())
        return 0;
    // One more than the fields: the note mark column.
    return m_fields.count() + 1;
}

QVariant ContactQuery::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_listed)
        return {};
    const int column = index.column();
    if (column == m_fields.count()) {
        // The note mark column: a note picture where the row has a note.
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::DisplayRole)
            return hasNoteAt(index.row()) ? u"\u270E"_s : QString();
        return {};
    }
    // Field columns answer only the display and edit roles.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const Row* values = rowData(index.row());
    if (!values || column < 0 || column >= values->size())
        return {};
    return values->at(column);
}

QVariant ContactQuery::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString field = section == m_fields.count() ? noteMarkColumn() : m_fields.fieldName(section);
        const QString title = columnTitle(field);
        // A field with no title shows its column name.
        return title.isEmpty() ? QVariant(field) : QVariant(title);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString ContactQuery::columnTitle(const QString& field)
{
    static const QHash<QString, QString> titles = {{u"ragsoc"_s, u"Name"_s},   {u"company"_s, u"Company"_s},
                                                   {u"gruppo"_s, u"Group"_s},  {u"tel"_s, u"Phone"_s},
                                                   {u"mobile"_s, u"Mobile"_s}, {u"skype"_s, u"Skype"_s},
                                                   {u"fax"_s, u"Fax"_s},       {u"email"_s, u"E-mail"_s},
                                                   {u"site"_s, u"Web"_s},      {u"Presenza"_s, u"Note"_s}};
    return titles.value(field);
}

QString ContactQuery::orderIndexStatement()
{
    // The order index is the first statement that createContactIndexes gives.
    return store::tables::createContactIndexes().constFirst();
}

bool ContactQuery::ensureOrderIndex(const QSqlDatabase& db)
{
    // Returns false for a closed connection, true when the dialect keeps no name index, else
    // whether creating the index succeeded.
    if (!db.isOpen() || db.isOpenError())
        return false;
    // A server keeps no index of names (a long name would not fit in one).
    if (!store::Dialect::of(db).wantsIndex(u"BRcon63_byname"_s))
        return true;
    QSqlQuery query(db);
    return query.exec(orderIndexStatement());
}

} // namespace brivane::contacts
