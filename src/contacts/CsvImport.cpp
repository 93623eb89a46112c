/*
 * Reads a delimited text file into records and imports them as contacts into BRcon63.
 * CsvTable::parse splits the text into records of fields, and ImportMapping::valuesOf turns each
 * record into the eleven contact values. CsvImport::run checks the mapping against the file, takes
 * the write transaction, and lets ImportRun empty the table if asked, read the stored names and
 * rows, and prepare its two statements. It then hands every line to ImportRun::handle, which
 * inserts, skips or merges the line according to the mode. The added group is registered in the
 * same transaction, and every failure returns before the commit, with a message that ends in
 * kNothingImported.
 */
#include "contacts/CsvImport.h"

#include "store/Statement.h"
#include "store/WriteTransaction.h"

#include "contacts/ContactRecord.h"
#include "contacts/GroupRegister.h"
#include "platform/TextFileReader.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

const QString kNothingImported = u" Nothing was imported: the contacts are as they were before."_s;

// The columns of the insert and of the update, in the order of their statements.
const CsvField kWrittenFields[] = {CsvField::Name,    CsvField::Address, CsvField::Phone, CsvField::Fax,
                                   CsvField::Email,   CsvField::Note,    CsvField::Group, CsvField::Web,
                                   CsvField::Company, CsvField::Mobile,  CsvField::Skype};

// The fields besides name and group that the merging modes take from a line,
// in the order data integration tests them.
const CsvField kIntegratedFields[] = {CsvField::Address, CsvField::Phone,  CsvField::Fax,
                                      CsvField::Email,   CsvField::Note,   CsvField::Web,
                                      CsvField::Company, CsvField::Mobile, CsvField::Skype};

QString insertStatement()
{
    return QStringList{
        u"INSERT INTO BRcon63"_s,
        u"(ragsoc,indirizzo,tel,fax,email,note,gruppo,site,company,mobile,skype)"_s,
        u"values (:ragsoc,:indirizzo,:tel,:fax,:email,:note,:gruppo,:site,:company,:mobile,:skype)"_s,
    }
        .join(u'\n');
}

// An empty text is stored as null, as the contact search expects of empty fields.
QVariant stored(const QString& text)
{
    // Constructing the QVariant from a meta type gives a null of type QString, so an empty value
    // is bound as NULL.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

void bindContact(QSqlQuery& query, const CsvValues& values)
{
    // Values are bound by name (":" plus the column), so one binding serves both the insert and
    // the update without attachments. Both statements hold exactly these eleven placeholders, and
    // the update binds codcon separately.
    for (CsvField field : kWrittenFields)
        query.bindValue(u':' + CsvColumns::column(field), stored(valueOf(values, field)));
}

// `group` followed by a blank and `added`, or whichever of the two is not empty.
QString withAddedGroup(const QString& group, const QString& added)
{
    if (added.isEmpty())
        return group;
    if (group.isEmpty())
        return added;
    // "Friends" and "Imported-x" give "Friends Imported-x".
    return group + u' ' + added;
}

// The longest text each field's entry field takes; 0: any length.
int lengthOf(CsvField field)
{
    switch (field) {
    case CsvField::Name:
        return ContactLimits::kName;
    case CsvField::Company:
        return ContactLimits::kCompany;
    case CsvField::Group:
        return ContactLimits::kGroup;
    case CsvField::Address:
    case CsvField::Note:
        return 0;
    default:
        // Phone, Mobile, Skype, Fax, E-mail and Web share the 255-character limit.
        return ContactLimits::kText;
    }
}

// Cuts the values of a line to their fields' lengths, leaving room for the
// added group after the file's; returns how many were cut.
int fitToFields(CsvValues& values, const QString& addedGroup)
{
    int cut = 0;
    for (int f = 0; f < kCsvFieldCount; ++f) {
        const auto field = static_cast<CsvField>(f);
        int length = lengthOf(field);
        // The file's group must leave room for a blank and the added group. With a 10-character
        // added group the file's group keeps 50 - 10 - 1 = 39 characters, and the joined text is
        // 50 long. std::max stops the limit from going below 0.
        if (field == CsvField::Group && !addedGroup.isEmpty())
            length = std::max(0, length - int(addedGroup.size()) - 1);
        QString& value = valueOf(values, field);
        // Every cut value counts once, so one line can add several to the total.
        if (length > 0 && value.size() > length) {
            value.truncate(length);
            ++cut;
        }
    }
    return cut;
}

ImportResult failed(const QString& message, int line = 0)
{
    ImportResult result;
    result.outcome = ImportResult::Outcome::Failed;
    result.message = message;
    result.line = line;
    return result;
}

// The state of one import run inside its transaction.
class ImportRun
{
public:
    // m_db is declared before the two queries, so it is initialised first and both queries are
    // created on it. m_options is kept by reference, so the options must outlive the run.
    ImportRun(QSqlDatabase db, const ImportOptions& options)
        : m_db(std::move(db)), m_options(options), m_insert(m_db), m_update(m_db)
    {
    }

    bool prepare(QString* error);
    bool deleteAll(QString* error);
    // Handles one line; false with the reason when a statement fails.
    bool handle(const CsvValues& values, ImportResult& result, QString* error);

private:
    bool insert(const CsvValues& values, ImportResult& result, QString* error);
    bool update(qint64 key, const CsvValues& values, QString* error);
    bool keepsRows() const
    {
        // Only the merging modes need the stored fields in m_rows; the other modes use the name
        // lookup alone.
        return m_options.mode == ImportMode::UpdateExisting || m_options.mode == ImportMode::DataIntegration;
    }

    QSqlDatabase m_db;
    const ImportOptions& m_options;
    QSqlQuery m_insert;
    QSqlQuery m_update;
    // The keys of the contacts per name in upper case: the lookup by name
    // that ignores letter case, kept up to date with every insert.
    QHash<QString, QList<qint64>> m_byName;
    // The stored fields of every contact, read once for the modes that merge
    // a line into a contact, and kept up to date with every write.
    QHash<qint64, CsvValues> m_rows;
};

bool ImportRun::prepare(QString* error)
{
    // One pass reads every contact's key, at index 0, and its fields in CsvField order.
    store::Statement rows(m_db, CsvColumns::contactsStatement());
    if (!rows.exec(error))
        return false;
    m_byName.clear();
    m_rows.clear();
    while (rows.next()) {
        const qint64 key = rows.value(0).toLongLong();
        const QVariant name = rows.value(1);
        // A contact with a null name can never match, since handle only looks up lines whose name
        // is not blank.
        if (!name.isNull())
            m_byName[name.toString().toUpper()].append(key);
        if (keepsRows()) {
            CsvValues values;
            for (int i = 0; i < kCsvFieldCount; ++i)
                values[static_cast<std::size_t>(i)] = rows.value(i + 1).toString();
            m_rows.insert(key, values);
        }
    }
    // The insert's result is read only for the returned key, so a forward-only result is enough.
    m_insert.setForwardOnly(true);
    if (!m_insert.prepare(insertStatement() + u"\nRETURNING codcon"_s)) {
        *error = store::archiveErrorText(m_insert.lastError());
        return false;
    }
    // The update without attachments leaves allegato, allegato2, allegato3 and foto as they are.
    if (!m_update.prepare(contactUpdateStatement(false))) {
        *error = store::archiveErrorText(m_update.lastError());
        return false;
    }
    return true;
}

bool ImportRun::deleteAll(QString* error)
{
    QSqlQuery query(m_db);
    if (!query.exec(u"DELETE FROM BRcon63"_s)) {
        *error = store::archiveErrorText(query.lastError());
        return false;
    }
    // Clearing keeps the lookups in step with the emptied table.
    m_byName.clear();
    m_rows.clear();
    return true;
}

bool ImportRun::insert(const CsvValues& values, ImportResult& result, QString* error)
{
    bindContact(m_insert, values);
    if (!m_insert.exec()) {
        *error = store::archiveErrorText(m_insert.lastError());
        return false;
    }
    qint64 key = -1;
    // Every returned row is read so the statement runs to its end; the first row gives the new
    // key.
    while (m_insert.next()) {
        if (key < 0)
            key = m_insert.value(0).toLongLong();
    }
    // Recording the new name at once makes a later line with the same name, in any letter case, a
    // duplicate of this one.
    m_byName[valueOf(values, CsvField::Name).toUpper()].append(key);
    if (keepsRows())
        m_rows.insert(key, values);
    ++result.inserted;
    ++result.counted;
    return true;
}

bool ImportRun::update(qint64 key, const CsvValues& values, QString* error)
{
    bindContact(m_update, values);
    m_update.bindValue(u":codcon"_s, key);
    if (!m_update.exec()) {
        *error = store::archiveErrorText(m_update.lastError());
        return false;
    }
    // m_byName needs no change: the merged name is the file's name, whose upper case is the key it
    // was found under.
    m_rows.insert(key, values);
    return true;
}

bool ImportRun::handle(const CsvValues& fileValues, ImportResult& result, QString* error)
{
    // A line without a name is skipped, is not counted and never reaches the archive.
    if (valueOf(fileValues, CsvField::Name).trimmed().isEmpty())
        return true;
    const QString& added = m_options.addedGroup;
    CsvValues fitted = fileValues;
    // Values are cut before the added group is joined, so the joined group still fits in 50
    // characters.
    result.cut += fitToFields(fitted, added);
    const QString& name = valueOf(fitted, CsvField::Name);
    const QString& fileGroup = valueOf(fitted, CsvField::Group);
    CsvValues line = fitted;
    // `line` holds the file's values with the joined group, while `fitted` keeps the file's own
    // group for the tests below.
    valueOf(line, CsvField::Group) = withAddedGroup(fileGroup, added);

    // The lookup ignores letter case: "ANNA" and "anna" match the same stored contacts.
    const QList<qint64> matches = m_byName.value(name.toUpper());
    switch (m_options.mode) {
    case ImportMode::SkipDuplicates:
        // Any stored contact with the name, whether one or several, makes the line a duplicate to
        // skip.
        return !matches.isEmpty() || insert(line, result, error);
    case ImportMode::CreateNew:
        return insert(line, result, error);
    case ImportMode::UpdateExisting: {
        // Zero or several matches leave the line out: an update needs exactly one contact to take
        // it.
        if (matches.size() != 1)
            return true;
        CsvValues merged = m_rows.value(matches.first());
        // The name as the file writes it; every other field only where the
        // file gives a value, so nothing stored is wiped by an empty column.
        valueOf(merged, CsvField::Name) = name;
        for (CsvField field : kIntegratedFields) {
            if (!valueOf(line, field).isEmpty())
                valueOf(merged, field) = valueOf(line, field);
        }
        QString& group = valueOf(merged, CsvField::Group);
        // An empty group in the file keeps the stored group and joins the added group to it; a
        // group in the file replaces the stored one, with the added group joined after it.
        group = fileGroup.isEmpty() ? withAddedGroup(group, added) : valueOf(line, CsvField::Group);
        if (!update(matches.first(), merged, error))
            return false;
        ++result.updated;
        ++result.counted;
        return true;
    }
    case ImportMode::DataIntegration: {
        // An unknown name is inserted as a new contact, and several matches are skipped because
        // the line is ambiguous.
        if (matches.isEmpty())
            return insert(line, result, error);
        if (matches.size() != 1)
            return true;
        CsvValues merged = m_rows.value(matches.first());
        bool filled = false;
        for (CsvField field : kIntegratedFields) {
            QString& value = valueOf(merged, field);
            // Only empty stored fields take the file's value. A stored phone "123" stays when the
            // file has "456", while an empty stored e-mail takes the file's e-mail.
            if (value.isEmpty() && !valueOf(line, field).isEmpty()) {
                value = valueOf(line, field);
                filled = true;
            }
        }
        QString& group = valueOf(merged, CsvField::Group);
        // An empty stored group takes the file's group joined with the added one; a stored group
        // keeps its text and gains only the added group.
        if (group.isEmpty()) {
            filled = filled || !valueOf(line, CsvField::Group).isEmpty();
            group = valueOf(line, CsvField::Group);
        } else {
            group = withAddedGroup(group, added);
        }
        // The stored name is replaced by the file's, which can differ from it only in letter case.
        valueOf(merged, CsvField::Name) = name;
        // The update runs even when nothing was filled, but the contact counts as updated only
        // when a field was filled or a group was added.
        if (!update(matches.first(), merged, error))
            return false;
        if (filled || !added.isEmpty()) {
            ++result.updated;
            ++result.counted;
        }
        return true;
    }
    }
    // Reached only by a mode value outside the four cases, and the line is then left out.
    return true;
}

} // namespace

// ---- CsvTable ---------------------------------------------------------------

QList<QChar> CsvTable::delimiters()
{
    // These are the delimiters offered; parse accepts any single character.
    return {u';', u',', u'|', u'#', u'*'};
}

QStringList CsvTable::firstLine() const
{
    // Empty when the table holds no record, for example after an empty file.
    return m_records.isEmpty() ? QStringList() : m_records.first().fields;
}

bool CsvTable::load(const QString& path, QChar delimiter, QString* error)
{
    const platform::TextFileReader::Result file = platform::TextFileReader::read(path);
    if (!file.ok()) {
        // A failed read still records the path and delimiter and drops the earlier records, so the
        // table never shows an older file's lines under the new name.
        m_path = path;
        m_delimiter = delimiter;
        m_records.clear();
        if (error)
            *error = file.message;
        return false;
    }
    return parse(file.text, delimiter, path, error);
}

bool CsvTable::parse(const QString& text, QChar delimiter, const QString& path, QString* error)
{
    m_path = path;
    m_delimiter = delimiter;
    // Every parse starts afresh, and `fail` clears the records again, so a malformed file leaves
    // an empty table.
    m_records.clear();
    const auto fail = [&](const QString& message) {
        m_records.clear();
        if (error)
            *error = message;
        return false;
    };

    const qsizetype size = text.size();
    qsizetype i = 0;
    // `line` counts physical lines. A record whose quoted field spans several lines is reported by
    // the line it starts on, and the next record's number skips the inner breaks.
    int line = 1;
    while (i < size) {
        CsvRecord record;
        record.line = line;
        while (true) {
            QString field;
            // Only a quote as the very first character opens a quoted field; a quote later in a
            // field is plain text.
            if (i < size && text.at(i) == u'"') {
                const int opened = line;
                ++i;
                bool closed = false;
                while (i < size) {
                    const QChar c = text.at(i);
                    if (c == u'"') {
                        if (i + 1 < size && text.at(i + 1) == u'"') {
                            field += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    // Line breaks inside quotes are kept in the field and counted: an LF counts
                    // one, and a CR counts only when no LF follows it, so CR LF counts once.
                    if (c == u'\n' || (c == u'\r' && (i + 1 >= size || text.at(i + 1) != u'\n')))
                        ++line;
                    field += c;
                    ++i;
                }
                // The error names the line where the quote opened, which can be far above the end
                // of the text.
                if (!closed)
                    return fail(u"The file \"%1\" is malformed at line %2: a field opens with a double quote "
                                "that is never closed."_s.arg(path, QString::number(opened)));
                // Blanks after the closing quote are padding, not part of the field.
                while (i < size && (text.at(i) == u' ' || text.at(i) == u'\t') && text.at(i) != delimiter)
                    ++i;
                // With ";" as the delimiter, "ab"c is refused, while "ab"  ; is accepted and the
                // blanks are dropped.
                if (i < size && text.at(i) != delimiter && text.at(i) != u'\r' && text.at(i) != u'\n')
                    return fail(u"The file \"%1\" is malformed at line %2: a quoted field is followed by "
                                "other text before the delimiter \"%3\"."_s.arg(path, QString::number(line),
                                                                                QString(delimiter)));
            } else {
                const qsizetype start = i;
                // An unquoted field runs to the delimiter or to a line end, and its blanks are
                // kept.
                while (i < size && text.at(i) != delimiter && text.at(i) != u'\r' && text.at(i) != u'\n')
                    ++i;
                field = text.mid(start, i - start);
            }
            record.fields << field;
            // A delimiter always starts another field, so a line that ends in the delimiter gets
            // an empty last field.
            if (i < size && text.at(i) == delimiter) {
                ++i;
                continue;
            }
            break;
        }
        // The record ends at CR LF, LF or a lone CR.
        if (i < size && text.at(i) == u'\r') {
            ++i;
            if (i < size && text.at(i) == u'\n')
                ++i;
        } else if (i < size && text.at(i) == u'\n') {
            ++i;
        }
        // A text that ends with a line break yields no empty last record, because the outer loop
        // stops at the end; an empty line in the middle gives a record with one empty field.
        ++line;
        m_records << record;
    }
    return true;
}

// ---- ImportMapping ------------------------------------------------------------

ImportMapping::ImportMapping()
{
    // Every slot of every field starts unassociated.
    for (auto& slots : m_columns)
        slots.fill(kNone);
}

ImportMapping ImportMapping::completeExport()
{
    ImportMapping mapping;
    // Field i reads column i, the order of the complete header, through slot 0 only.
    for (int i = 0; i < kCsvFieldCount; ++i)
        mapping.setColumn(static_cast<CsvField>(i), 0, i);
    return mapping;
}

int ImportMapping::column(CsvField field, int slot) const
{
    return m_columns[static_cast<std::size_t>(field)][static_cast<std::size_t>(slot)];
}

void ImportMapping::setColumn(CsvField field, int slot, int column)
{
    // Any negative column is stored as kNone, so a caller can pass -1 to clear a slot.
    m_columns[static_cast<std::size_t>(field)][static_cast<std::size_t>(slot)] = column < 0 ? kNone : column;
}

int ImportMapping::highestColumn() const
{
    // The result stays kNone when no slot is associated.
    int highest = kNone;
    for (const auto& slots : m_columns)
        for (int column : slots)
            highest = std::max(highest, column);
    return highest;
}

namespace {

// Google Contacts writes several values of one field joined by " ::: ".
// A field that holds a list (addresses, numbers, sites) takes them all as
// its comma-separated items; any other field takes the first.
QString singleOrListed(const QString& item, CsvField field)
{
    static const QRegularExpression separator(u"\\s*:::\\s*"_s);
    // A text without ":::" is returned untouched, blanks included.
    if (!item.contains(u":::"_s))
        return item;
    QStringList parts = item.split(separator);
    // Empty parts are dropped, so "::: a" gives just "a".
    parts.removeAll(QString());
    switch (field) {
    case CsvField::Email:
    case CsvField::Web:
    case CsvField::Phone:
    case CsvField::Mobile:
        // "a@x ::: b@y" becomes "a@x, b@y" for an e-mail field but only "a@x" for a name.
        return parts.join(u", "_s);
    default:
        return parts.value(0);
    }
}

} // namespace

CsvValues ImportMapping::valuesOf(const QStringList& fields) const
{
    CsvValues values;
    for (std::size_t f = 0; f < m_columns.size(); ++f) {
        QString value;
        for (std::size_t slot = 0; slot < kSlots; ++slot) {
            const int column = m_columns[f][slot];
            // An unassociated slot, or a column beyond a short line's fields, contributes nothing,
            // so the value can stay empty.
            if (column < 0 || column >= fields.size())
                continue;
            const QString item = singleOrListed(fields.at(column), static_cast<CsvField>(f));
            // Slot 0 sets the value, empty or not, and later slots are appended after a blank only
            // when they are not empty: "Ann", "" and "Lee" give "Ann Lee".
            if (slot == 0)
                value = item;
            else if (!item.isEmpty())
                value = value.isEmpty() ? item : value + u' ' + item;
        }
        values[f] = value;
    }
    return values;
}

// ---- CsvImport -------------------------------------------------------------------

QString CsvImport::nameMissingMessage()
{
    return u"You must associate at least the field \"Name\".\rContacts without a name in the file will not "
           u"be "
           "imported."_s;
}

QString CsvImport::cutMessage(int count)
{
    return u"%1 values of the file were longer than their fields allow and were cut to fit: names, companies and "
           "groups take %2 characters, the other one-line fields %3."_s.arg(QString::number(count),
                                                                          QString::number(ContactLimits::kName),
                                                                          QString::number(ContactLimits::kText));
}

bool CsvImport::isCompleteExport(const CsvTable& table)
{
    // A file is recognised as ours only when the delimiter is the semicolon and the first line is
    // exactly the complete header, compared with letter case.
    return table.delimiter() == CsvColumns::kSeparator &&
           table.firstLine() == CsvColumns::header(CsvLayout::Complete);
}

QString CsvImport::importedGroupName(const QDate& today)
{
    return u"Imported-"_s + today.toString(u"yyyy-MM-dd"_s);
}

QStringList CsvImport::contactGroupNames(const QSqlDatabase& db)
{
    // Reads the groups registered under "C", the same kind under which run registers the added
    // group.
    return groupNames(db, u"C"_s);
}

ImportResult CsvImport::importFile(QSqlDatabase db, const QString& path, QChar delimiter,
                                   const ImportMapping& mapping, const ImportOptions& options)
{
    CsvTable table;
    QString error;
    if (!table.load(path, delimiter, &error))
        return failed(error + kNothingImported);
    return run(std::move(db), table, mapping, options);
}

ImportResult CsvImport::run(QSqlDatabase db, const CsvTable& table, const ImportMapping& mapping,
                            const ImportOptions& options, const Progress& progress)
{
    const QString& path = table.path();
    // The name is the only field a mapping must associate, since handle skips every line without a
    // name.
    if (!mapping.hasName())
        return failed(nameMissingMessage());
    const int columns = table.columnCount();
    // A mapping that points past the table's column count is refused before anything is written.
    if (mapping.highestColumn() >= columns)
        return failed(u"The file \"%1\" has only %2 fields in its first line: a field is associated with a "
                      "column the file does not have."_s.arg(path, QString::number(columns)) +
                      kNothingImported);
    // A line with more filled fields than the first line holds values that no
    // association can reach: importing it would drop them.
    const QList<CsvRecord>& records = table.records();
    // Record 0 sets the column count, so the check starts at the next record. Extra fields that
    // are empty, as from a trailing delimiter, are accepted.
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records.at(r);
        for (qsizetype f = columns; f < record.fields.size(); ++f) {
            if (!record.fields.at(f).isEmpty())
                return failed(
                    u"The file \"%1\" does not match its first line at line %2: the line has %3 fields, "
                    "the first line names only %4. Check the delimiter or the first line of the "
                    "file."_s.arg(path, QString::number(record.line), QString::number(record.fields.size()),
                                  QString::number(columns)) +
                        kNothingImported,
                    record.line);
        }
    }

    // The import looks for duplicates before it writes: it takes the write
    // lock first, so another computer writing meanwhile makes it wait.
    store::WriteTransaction guard(db);
    QString beginError;
    // Nothing has been written yet when beginning the transaction fails.
    if (!guard.begin(&beginError))
        return failed(u"I can not start the import of \"%1\": %2"_s.arg(path, beginError) + kNothingImported);
    ImportRun run(db, options);
    QString error;
    // The table is emptied before prepare, so the name lookup and the stored rows start empty and
    // only earlier lines of the file itself count as duplicates.
    if (options.deleteAll && !run.deleteAll(&error))
        return failed(u"I can not delete the contacts before importing \"%1\": %2."_s.arg(path, error) +
                      kNothingImported);
    if (!run.prepare(&error))
        return failed(u"I can not start the import of \"%1\": %2."_s.arg(path, error) + kNothingImported);

    ImportResult result;
    // skipFirstLine drops the header from both the loop and the total: 101 records give a total of
    // 100.
    const qsizetype first = options.skipFirstLine ? 1 : 0;
    const int total = int(std::max<qsizetype>(0, records.size() - first));
    for (qsizetype r = first; r < records.size(); ++r) {
        const CsvRecord& record = records.at(r);
        // The callback receives the lines done so far, the total and the contacts counted.
        // Returning false stops before this line and leaves without a commit.
        if (progress && !progress(int(r - first), total, result.counted)) {
            result.outcome = ImportResult::Outcome::Interrupted;
            result.line = record.line;
            result.message =
                u"The import of \"%1\" was stopped at line %2."_s.arg(path, QString::number(record.line)) +
                kNothingImported;
            return result;
        }
        // A failed statement ends the whole import at this line, before the commit.
        if (!run.handle(mapping.valuesOf(record.fields), result, &error))
            return failed(u"The contact of line %2 of the file \"%1\" could not be written: %3."_s.arg(
                              path, QString::number(record.line), error) +
                              kNothingImported,
                          record.line);
    }
    if (progress)
        progress(total, total, result.counted);

    // The added group is registered inside the same transaction, so it is kept only when the
    // contacts are.
    if (!options.addedGroup.isEmpty() &&
        !registerGroupName(db, u"C"_s, options.addedGroup, &result.groupRegistered, &error))
        return failed(u"I can not add the group \"%1\": %2."_s.arg(options.addedGroup, error) +
                      kNothingImported);
    QString commitError;
    // Only a successful commit marks the import as Imported; the counts in result are those of the
    // handled lines.
    if (!guard.commit(&commitError))
        return failed(u"I can not complete the import of \"%1\": %2"_s.arg(path, commitError) + kNothingImported);
    result.outcome = ImportResult::Outcome::Imported;
    return result;
}

} // namespace brivane::contacts
