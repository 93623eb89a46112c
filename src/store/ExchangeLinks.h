#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace brivane::store {

// The table BRlink26: which tasks, to-do items and contacts a calendar or
// address-book file brought in, under the UID they had there, so that the
// same file imported again updates them instead of adding them twice; and
// the archive's own identity, from which exported UIDs are made.
//
// Sections: "A" tasks (codice = codimp), "L" to-do items (codtod),
// "C" contacts (codcon), "I" the identity row (its uid).
// One UID may stand for several rows: an event that became one task per
// weekday keeps one link per task, told apart by `parte`.
class ExchangeLinks
{
public:
    struct Link
    {
        qint64 codlink = 0;
        QString uid;
        QString part;
        qint64 code = 0;
    };

    explicit ExchangeLinks(QSqlDatabase db) : m_db(std::move(db)) {}

    // The archive's identity (a UUID without braces); empty with the reason
    // in *error when it cannot be read.
    QString archiveIdentity(QString* error = nullptr) const;

    // The links of one UID in a section, in the order they were made.
    QList<Link> linksOf(const QString& section, const QString& uid, QString* error = nullptr) const;
    bool add(const QString& section, const QString& uid, const QString& part, qint64 code,
             QString* error = nullptr) const;
    bool remove(qint64 codlink, QString* error = nullptr) const;

    static QString identityStatement();
    static QString linksStatement();
    static QString insertStatement();
    static QString deleteStatement();

private:
    QSqlDatabase m_db;
};

// The UIDs of our own exports: "task-12.<identity>@brivane",
// "todo-3.<identity>@brivane", "contact-7.<identity>@brivane".
QString ownUid(const QString& prefix, qint64 key, const QString& identity);
// The key of one of our own UIDs of this archive, or nothing.
std::optional<qint64> ownKey(const QString& uid, const QString& prefix, const QString& identity);

} // namespace brivane::store
