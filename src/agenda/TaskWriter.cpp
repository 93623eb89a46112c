/*
 * Turns a TaskEntry into the columns of a BRarc66 INSERT or UPDATE and runs the statement.
 * insertNames() gives each kind's columns in order, updateNames() derives the update's list from
 * it, and columnFor() works out each value. build() pairs names with values in a TaskColumns. The
 * statement writers emit one placeholder named ":name" per column, which is why bindAndRun() can
 * bind by the same names. load() and storedFlag() read a single row by its codimp key.
 */
#include "agenda/TaskWriter.h"

#include "agenda/DateFormat.h"
#include "agenda/DoneState.h"
#include "agenda/ErrorReport.h"
#include "agenda/Parity.h"
#include "agenda/TimeText.h"
#include "store/SqlDate.h"
#include "store/Statement.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::agenda {

namespace {

QString yesNo(bool value)
{
    return value ? u"Y"_s : u"N"_s;
}

// The stored form of a validated field; a text that is no time is kept as
// it stands (the dialogs never save one).
QString timeColumn(const QString& fieldText, const QLocale& locale)
{
    // When storedTime() gives no value, the field's text is stored unchanged.
    return storedTime(fieldText, locale).value_or(fieldText);
}

// Sunday 1 to Saturday 7.
int weekdayIndex(const QDate& date)
{
    // Qt gives 1 for Monday through 7 for Sunday. Taking the value modulo 7 and adding 1 turns
    // Sunday (7) into 1, Monday into 2 and Saturday (6) into 7.
    return date.dayOfWeek() % 7 + 1;
}

QString oneShotOption(const TaskEntry& entry)
{
    // "Delete after" wins when both options are set. With neither set, an empty text is stored.
    if (entry.deleteAfter)
        return u"X"_s;
    if (entry.everyDay)
        return u"T"_s;
    return u""_s;
}

QString parityColumn(const TaskEntry& entry)
{
    // The code is worked out from the working date by the kind's own parity rule; a one-shot task
    // never stores a parity.
    if (!entry.parity)
        return u""_s;
    switch (entry.kind) {
    case TaskKind::Monthly:
        return monthParityCode(entry.workingDate);
    case TaskKind::Weekly:
        return weekParityCode(entry.workingDate);
    case TaskKind::Yearly:
        return weekYearParityCode(entry.workingDate);
    case TaskKind::OneShot:
        break;
    }
    return u""_s;
}

bool storesExpiry(const TaskEntry& entry)
{
    // flagscad is "Y" only when an expiry is asked for and the task is not a one-shot task with
    // the delete-after or every-day option.
    return entry.expiration && !(entry.kind == TaskKind::OneShot && (entry.deleteAfter || entry.everyDay));
}

// Every column either statement may write, keyed by name.
QVariant columnFor(const QString& name, const TaskEntry& entry, const DoneState& done, const QLocale& locale)
{
    // Columns shared by all kinds are checked first, then the kind's own columns. A name the kind
    // does not use gives a null QVariant, which binds as NULL.
    if (name == u"id")
        return capitalizedFirstLetter(entry.description);
    if (name == u"note")
        return entry.note;
    if (name == u"datefull")
        return store::toSqlDate(entry.workingDate);
    if (name == u"orario")
        return timeColumn(entry.from, locale);
    if (name == u"orario2")
        return timeColumn(entry.to, locale);
    if (name == u"flag")
        return kindFlag(entry.kind);
    if (name == u"ricerca")
        return capitalizedFirstLetter(entry.link);
    if (name == u"allegato")
        return entry.attachment;
    if (name == u"fatto")
        return store::toSqlDate(done.fatto);
    if (name == u"flagfatto")
        return yesNo(done.ticked);
    if (name == u"anticipa")
        return yesNo(entry.important);
    if (name == u"sospeso")
        return yesNo(entry.suspended);
    if (name == u"flagscad")
        return yesNo(storesExpiry(entry));
    if (name == u"scadenza")
        return store::toSqlDate(entry.expiry);
    if (name == u"data")
        return entry.monthDay;

    switch (entry.kind) {
    case TaskKind::OneShot:
        if (name == u"dayofweek")
            return oneShotOption(entry);
        break;
    case TaskKind::Yearly:
        // A yearly task uses dayofmonth for its years-count choice ("SI" or "NO") and dayofweek
        // for its parity code.
        if (name == u"dayofmonth")
            return entry.yearsCount ? u"SI"_s : u"NO"_s;
        if (name == u"dayofweek")
            return parityColumn(entry);
        if (name == u"dayindex")
            return entry.linkedContact ? QVariant(*entry.linkedContact) : QVariant();
        break;
    case TaskKind::Monthly:
        if (name == u"dayofmonth")
            return entry.dayOfMonth;
        if (name == u"dayofweek")
            return parityColumn(entry);
        break;
    case TaskKind::Weekly:
        // A weekly task stores its locale's long weekday name in dayofweek, its Sunday-first index
        // in dayindex, and its parity code in dayofmonth.
        if (name == u"dayofweek")
            return formatDate(entry.workingDate, u"dddd"_s, locale);
        if (name == u"dayindex")
            return weekdayIndex(entry.workingDate);
        if (name == u"dayofmonth")
            return parityColumn(entry);
        break;
    }
    return {};
}

// The column lists of the statements, in their order.
QStringList insertNames(const TaskEntry& entry)
{
    switch (entry.kind) {
    case TaskKind::OneShot:
        return {u"id"_s,        u"note"_s,      u"datefull"_s, u"orario"_s,   u"orario2"_s,
                u"flag"_s,      u"dayofweek"_s, u"ricerca"_s,  u"allegato"_s, u"fatto"_s,
                u"flagfatto"_s, u"anticipa"_s,  u"sospeso"_s,  u"flagscad"_s, u"scadenza"_s};
    case TaskKind::Yearly: {
        QStringList names{u"id"_s,       u"note"_s,    u"dayofmonth"_s, u"dayofweek"_s, u"datefull"_s,
                          u"data"_s,     u"orario"_s,  u"orario2"_s,    u"flag"_s,      u"ricerca"_s,
                          u"allegato"_s, u"fatto"_s,   u"flagfatto"_s,  u"anticipa"_s,  u"sospeso"_s,
                          u"flagscad"_s, u"scadenza"_s};
        // With a linked contact, dayindex goes right after note, which makes 18 names; without one
        // it is not written at all.
        if (entry.linkedContact)
            names.insert(2, u"dayindex"_s);
        return names;
    }
    case TaskKind::Monthly:
        return {u"id"_s,       u"note"_s,    u"dayofmonth"_s, u"dayofweek"_s, u"datefull"_s, u"orario"_s,
                u"orario2"_s,  u"flag"_s,    u"ricerca"_s,    u"allegato"_s,  u"fatto"_s,    u"flagfatto"_s,
                u"anticipa"_s, u"sospeso"_s, u"flagscad"_s,   u"scadenza"_s};
    case TaskKind::Weekly:
        return {u"id"_s,        u"note"_s,     u"dayofweek"_s, u"dayindex"_s, u"dayofmonth"_s, u"datefull"_s,
                u"orario"_s,    u"orario2"_s,  u"flag"_s,      u"ricerca"_s,  u"allegato"_s,   u"fatto"_s,
                u"flagfatto"_s, u"anticipa"_s, u"sospeso"_s,   u"flagscad"_s, u"scadenza"_s};
    }
    return {};
}

// An UPDATE writes the INSERT's columns but the kind, and never the linked
// contact of a yearly task.
QStringList updateNames(const TaskEntry& entry)
{
    // Clearing the contact keeps dayindex out of a yearly update. Removing flag keeps an update
    // from changing the stored kind.
    TaskEntry unlinked = entry;
    unlinked.linkedContact.reset();
    QStringList names = insertNames(unlinked);
    names.removeAll(u"flag"_s);
    return names;
}

TaskColumns build(const QStringList& names, const TaskEntry& entry, const DoneState& done,
                  const QLocale& locale)
{
    QList<ColumnValue> columns;
    columns.reserve(names.size());
    for (const QString& name : names)
        columns.append({name, columnFor(name, entry, done, locale)});
    return TaskColumns(std::move(columns));
}

bool bindAndRun(store::Statement& query, const TaskColumns& columns, std::optional<qint64> codimp,
                QString* error)
{
    for (const ColumnValue& column : columns.list())
        query.bind(u':' + column.name, column.value);
    if (codimp)
        query.bind(u":codimp"_s, *codimp);
    return query.exec(error);
}

// Runs a statement that reads the task `codimp` and stands on its row; false
// with the reason when it fails or the task is gone.
bool readTask(store::Statement& query, qint64 codimp, QString* error)
{
    // A run that succeeds but returns no row is still a failure, reported with the missing key.
    if (!query.bind(u":codimp"_s, codimp).exec(error))
        return false;
    if (query.next())
        return true;
    reportError(error, u"No task with key %1."_s.arg(codimp));
    return false;
}

} // namespace

QStringList TaskColumns::names() const
{
    QStringList result;
    for (const ColumnValue& column : m_columns)
        result << column.name;
    return result;
}

QVariant TaskColumns::value(const QString& name) const
{
    for (const ColumnValue& column : m_columns) {
        if (column.name == name)
            return column.value;
    }
    return {};
}

bool TaskColumns::contains(const QString& name) const
{
    return names().contains(name);
}

TaskColumns TaskWriter::insertColumns(const TaskEntry& entry, const QDate& viewed, const QLocale& locale)
{
    return build(insertNames(entry), entry, notDone(viewed), locale);
}

TaskColumns TaskWriter::updateColumns(const TaskEntry& entry, const Task& stored, const QDate& viewed,
                                      const QLocale& locale)
{
    // The stored done state is kept only while the working date is unchanged. A new date starts
    // from notDone(viewed).
    const DoneState done = stored.datefull == entry.workingDate ? stored.doneState() : notDone(viewed);
    return build(updateNames(entry), entry, done, locale);
}

QString TaskWriter::insertStatement(const TaskColumns& columns)
{
    const QStringList names = columns.names();
    QStringList placeholders;
    for (const QString& name : names)
        placeholders << u':' + name;
    // For the names id and note, this gives "INSERT INTO BRarc66", "(id,note)" and "values
    // (:id,:note)" on three lines.
    const QStringList lines{
        u"INSERT INTO BRarc66"_s,
        u'(' + names.join(u',') + u')',
        u"values ("_s + placeholders.join(u',') + u')',
    };
    return lines.join(u'\n');
}

QString TaskWriter::updateStatement(const TaskColumns& columns)
{
    const QStringList names = columns.names();
    QStringList lines{u"UPDATE BRarc66"_s};
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString assignment = names.at(i) + u" = :"_s + names.at(i);
        // The first assignment starts with SET and every one but the last ends with a comma, for
        // example "SET id = :id," followed by "note = :note".
        lines << (i == 0 ? u"SET "_s : QString()) + assignment + (i + 1 < names.size() ? u","_s : QString());
    }
    lines << u"WHERE codimp = :codimp"_s;
    return lines.join(u'\n');
}

QString TaskWriter::selectStatement()
{
    return u"SELECT * FROM BRarc66 WHERE codimp = :codimp"_s;
}

QString TaskWriter::flagStatement()
{
    return u"SELECT flag FROM BRarc66 WHERE codimp = :codimp"_s;
}

qint64 TaskWriter::insert(QSqlDatabase db, const TaskEntry& entry, const QDate& viewed, QString* error)
{
    const TaskColumns columns = insertColumns(entry, viewed);
    // RETURNING lets the new key be read back with returnedKey(); a failed run returns -1 instead.
    store::Statement query(db, insertStatement(columns) + u"\nRETURNING codimp"_s);
    if (!bindAndRun(query, columns, std::nullopt, error))
        return -1;
    return query.returnedKey();
}

bool TaskWriter::update(QSqlDatabase db, const TaskEntry& entry, const Task& stored, const QDate& viewed,
                        QString* error)
{
    const TaskColumns columns = updateColumns(entry, stored, viewed);
    store::Statement query(db, updateStatement(columns));
    // The stored row's codimp fills the WHERE placeholder, so only that row is rewritten.
    return bindAndRun(query, columns, stored.codimp, error);
}

std::optional<Task> TaskWriter::load(QSqlDatabase db, qint64 codimp, QString* error)
{
    store::Statement query(db, selectStatement());
    if (!readTask(query, codimp, error))
        return std::nullopt;
    return Task::fromRecord(query.record());
}

std::optional<QString> TaskWriter::storedFlag(QSqlDatabase db, qint64 codimp, QString* error)
{
    store::Statement query(db, flagStatement());
    if (!readTask(query, codimp, error))
        return std::nullopt;
    return query.value(0).toString();
}

} // namespace brivane::agenda
