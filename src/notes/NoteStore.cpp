/*
 * Reads and writes rows of the notes table through store::Statement, one statement per call, keyed
 * by codnot. Shared helpers turn a missing row into the "no longer exists" error and fix how empty
 * texts and groups are stored. Inserts return the new key through a RETURNING clause, or -1.
 */
#include "notes/NoteStore.h"

#include "store/ArchiveCounts.h"
#include "store/Statement.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace brivane::notes {

namespace {

// Always returns false, so it can end an && or || chain while setting the reason.
bool gone(QString* error)
{
    if (error)
        *error = u"The note no longer exists."_s;
    return false;
}

// An empty text is written as an empty text, never as null.
QVariant textValue(const QString& text)
{
    // A null text is stored as an empty text, so the columns written through this helper never get
    // null from it.
    return text.isNull() ? QVariant(u""_s) : QVariant(text);
}

QVariant groupValue(const QString& group)
{
    // An empty group is stored as a typed null, not as an empty name.
    return group.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(group);
}

qint64 insertRow(const QSqlDatabase& db, const QString& statement, const QVariantMap& values, QString* error)
{
    store::Statement query(db, statement + u"\nRETURNING codnot"_s);
    if (!query.bind(values).exec(error))
        return -1;
    const qint64 key = query.returnedKey();
    // No key back is treated as a vanished note, and the -1 from returnedKey is passed on.
    if (key < 0)
        gone(error);
    return key;
}

// The row of `key` read by `statement`, positioned on it; false with the
// reason when it cannot be read or is gone.
bool readNote(store::Statement& query, qint64 key, QString* error)
{
    // A query that runs but finds no row reports the note as gone.
    return query.bind(u":codnot"_s, key).exec(error) && (query.next() || gone(error));
}

} // namespace

std::optional<QString> NoteStore::text(qint64 key, QString* error) const
{
    store::Statement query(m_db, u"SELECT note FROM BRnot80 WHERE codnot = :codnot"_s);
    if (!readNote(query, key, error))
        return std::nullopt;
    const QString text = query.value(0).toString();
    // A null column reads as an empty text.
    return text.isNull() ? u""_s : text;
}

std::optional<NoteFields> NoteStore::note(qint64 key, QString* error) const
{
    store::Statement query(m_db, u"SELECT id, note, gruppo FROM BRnot80 WHERE codnot = :codnot"_s);
    if (!readNote(query, key, error))
        return std::nullopt;
    return NoteFields{query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
}

qint64 NoteStore::updateText(qint64 key, const QString& text, const QString& title, const QString& group,
                             QString* error) const
{
    store::Statement query(m_db, u"UPDATE BRnot80\nSET note       = :note\nWHERE codnot = :codnot"_s);
    if (!query.bind(u":note"_s, textValue(text)).bind(u":codnot"_s, key).exec(error))
        return -1;
    // No row updated means the note was deleted meanwhile; it is then inserted again, and the
    // caller must use the new key that comes back.
    if (query.rowsAffected() > 0)
        return key;
    return insert({title, text, group}, error);
}

qint64 NoteStore::insert(const NoteFields& note, QString* error) const
{
    // Returns the new codnot, or -1 with the reason.
    return insertRow(m_db, u"INSERT INTO BRnot80\n(id,note,gruppo)\nvalues (:id,:note,:gruppo)"_s,
                     {{u":id"_s, textValue(note.title)},
                      {u":note"_s, textValue(note.text)},
                      {u":gruppo"_s, groupValue(note.group)}},
                     error);
}

qint64 NoteStore::insertImported(const QString& title, const QString& text, QString* error) const
{
    // The group column is left out of the statement.
    return insertRow(m_db, u"INSERT INTO BRnot80\n(id,note)\nvalues (:id,:note)"_s,
                     {{u":id"_s, textValue(title)}, {u":note"_s, textValue(text)}}, error);
}

bool NoteStore::modify(qint64 key, const NoteFields& note, QString* error) const
{
    store::Statement query(
        m_db, u"UPDATE BRnot80\nSET id         = :id,\n    note       = :note,\n    gruppo     = :gruppo\n"
              "WHERE codnot = :codnot"_s);
    query.bind(u":id"_s, textValue(note.title))
        .bind(u":note"_s, textValue(note.text))
        .bind(u":gruppo"_s, groupValue(note.group))
        .bind(u":codnot"_s, key);
    if (!query.exec(error))
        return false;
    // Zero affected rows means the key no longer exists.
    return query.rowsAffected() != 0 || gone(error);
}

qint64 NoteStore::clone(qint64 key, QString* error) const
{
    // INSERT ... SELECT copies the row inside the database. When the source is missing nothing is
    // inserted, and insertRow reports the note as gone.
    return insertRow(
        m_db,
        u"INSERT INTO BRnot80\n(id,note,gruppo)\nSELECT id,note,gruppo FROM BRnot80 WHERE codnot = :codnot"_s,
        {{u":codnot"_s, key}}, error);
}

bool NoteStore::remove(qint64 key, QString* error) const
{
    store::Statement query(m_db, u"DELETE\nFROM BRnot80\nWHERE codnot = :codnot"_s);
    // The affected-row count is not checked, so removing a missing key still returns true.
    return query.bind(u":codnot"_s, key).exec(error);
}

int NoteStore::total() const
{
    return store::ArchiveCounts::total(m_db, u'N');
}

} // namespace brivane::notes
