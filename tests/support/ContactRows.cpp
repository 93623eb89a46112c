/*
 * Test helpers that put contacts into the BRcon63 table and read the contact and group tables back
 * as text. The ContactRow overload binds all eleven columns by position. The map overload hands
 * only the given columns to insertRow. Both end the run through qFatal rather than returning an
 * error. contactTablesSnapshot turns each row of BRcon63, then of BRcat80, into one pipe-joined
 * string, so a test can compare table contents before and after an operation.
 */
#include "support/ContactRows.h"

#include "support/TableRows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::test {

qint64 insertContact(const QSqlDatabase& db, const ContactRow& row)
{
    QSqlQuery query(db);
    query.prepare(
        u"INSERT INTO BRcon63 (ragsoc,company,tel,mobile,skype,fax,email,site,indirizzo,note,gruppo) "
        "VALUES (?,?,?,?,?,?,?,?,?,?,?)"_s);
    // The braced list sets the binding order, and it must match the column list of the statement
    // above. A new column needs both changed together.
    for (const QVariant& value : {row.ragsoc, row.company, row.tel, row.mobile, row.skype, row.fax, row.email,
                                  row.site, row.indirizzo, row.note, row.gruppo})
        query.addBindValue(value);
    if (!query.exec())
        qFatal("cannot insert contact: %s", qPrintable(query.lastError().text()));
    // The key is the one the database assigned to the new row.
    return query.lastInsertId().toLongLong();
}

qint64 insertContact(const QSqlDatabase& db, const QVariantMap& values)
{
    QString error;
    const qint64 key = insertRow(db, u"BRcon63"_s, values, &error);
    // insertRow signals failure with -1 and leaves the reason in error.
    if (key < 0)
        qFatal("insert contact: %s", qPrintable(error));
    return key;
}

QList<qint64> insertExportContacts(const QSqlDatabase& db)
{
    // The values carry semicolons, commas, quotes, both kinds of line break and non-ASCII letters,
    // the cases that CSV quoting and encoding must handle.
    const qint64 rossi = insertContact(
        db, ContactRow{u"Rossi; Mario"_s, u"Acme, Inc."_s, u"02 1234, 347 99, 06 55, 333"_s, u"347 1234567"_s,
                       u"mario.rossi"_s, kNullText, u"mario@example.com, m.rossi@example.com"_s,
                       u"www.example.com"_s, u"Via Roma 1\n20100 Milano\nItalia"_s, u"Says \"hello\""_s,
                       u"Friend"_s});
    const qint64 renee = insertContact(db, ContactRow{u"Renée Müller-Ñúñez"_s, kNullText, u"+41 44 123"_s,
                                                      kNullText, kNullText, kNullText, kNullText, kNullText,
                                                      kNullText, u"Line1\r\nLine2"_s, kNullText});
    const qint64 anna = insertContact(
        db, ContactRow{u"Anna Maria Bianchi Verdi"_s, u"Bianchi & Co"_s, kNullText, kNullText, kNullText,
                       kNullText, kNullText, u"http://example.org/a;b"_s, kNullText, kNullText, u"Client"_s});
    // The keys come back in the order the files list the contacts, not the order they were
    // inserted: anna, inserted last, comes first.
    return {anna, rossi, renee};
}

QStringList contactTablesSnapshot(const QSqlDatabase& db)
{
    QStringList rows;
    for (const QString& table : {u"BRcon63"_s, u"BRcat80"_s}) {
        QSqlQuery query(db);
        if (!query.exec(u"SELECT * FROM "_s + table))
            qFatal("cannot read %s", qPrintable(table));
        while (query.next()) {
            // The table name leads each line, so rows of the two tables never read alike.
            QStringList values{table};
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? u"<null>"_s : query.value(i).toString());
            rows << values.join(u'|');
        }
    }
    return rows;
}

} // namespace brivane::test
