#include "agenda/Repository.h"

#include "store/SqlDate.h"
#include "store/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace brivane::agenda {

namespace {

QString lines(std::initializer_list<const char*> parts)
{
    QStringList list;
    for (const char* part : parts)
        list << QLatin1String(part);
    return list.join(QLatin1Char('\n'));
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

QString Repository::depositCopyStatement()
{
    return lines({"INSERT INTO BRshot80", "SELECT * FROM BRarc66 WHERE ( flag = 'O' AND datefull BETWEEN :a1 AND :a2 )"});
}

QString Repository::depositDeleteStatement()
{
    return lines({"DELETE FROM BRarc66 WHERE ( flag = 'O' AND datefull BETWEEN :a1 AND :a2 )"});
}

QString Repository::takeCopyStatement()
{
    return lines({"INSERT INTO BRarc66", "SELECT * FROM BRshot80 WHERE datefull BETWEEN :a1 AND :a2"});
}

QString Repository::takeDeleteStatement()
{
    return lines({"DELETE FROM BRshot80 WHERE datefull BETWEEN :a1 AND :a2"});
}

QString Repository::takeAllCopyStatement()
{
    return lines({"INSERT INTO BRarc66", "SELECT * FROM BRshot80"});
}

QString Repository::takeAllDeleteStatement()
{
    return lines({"DELETE FROM BRshot80"});
}

bool Repository::counts(Counts& counts, QString* error) const
{
    QSqlQuery query(m_db);
    if (!query.exec(u"SELECT (SELECT count(*) FROM BRarc66 WHERE flag = 'O'),"
                                   " (SELECT count(*) FROM BRshot80)"_s)
        || !query.next()) {
        setError(error, store::archiveErrorText(query.lastError()));
        return false;
    }
    counts.inUse = query.value(0).toInt();
    counts.deposited = query.value(1).toInt();
    return true;
}

QDate Repository::earliestOneShot(QString* error) const
{
    QSqlQuery query(m_db);
    if (!query.exec(u"SELECT min(datefull) FROM BRarc66 WHERE flag = 'O'"_s) || !query.next()) {
        setError(error, store::archiveErrorText(query.lastError()));
        return {};
    }
    return QDate::fromString(query.value(0).toString(), Qt::ISODate);
}

int Repository::move(const QString& copy, const QString& remove, const QDate& a, const QDate& b, bool period,
                     QString* error) const
{
    const QDate from = qMin(a, b);
    const QDate to = qMax(a, b);
    QSqlQuery query(m_db);
    if (!query.exec(u"BEGIN IMMEDIATE"_s)) {
        setError(error, store::archiveErrorText(query.lastError()));
        return -1;
    }
    auto fail = [&](QSqlQuery& failed) {
        setError(error, store::archiveErrorText(failed.lastError()));
        failed.finish();
        QSqlQuery(m_db).exec(u"ROLLBACK"_s);
        return -1;
    };
    QSqlQuery step(m_db);
    for (const QString& statement : {copy, remove}) {
        step.prepare(statement);
        if (period) {
            step.bindValue(u":a1"_s, store::toSqlDate(from));
            step.bindValue(u":a2"_s, store::toSqlDate(to));
        }
        if (!step.exec())
            return fail(step);
    }
    const int moved = step.numRowsAffected();
    step.finish();
    if (!query.exec(u"COMMIT"_s))
        return fail(query);
    return moved;
}

int Repository::deposit(const QDate& a, const QDate& b, QString* error) const
{
    return move(depositCopyStatement(), depositDeleteStatement(), a, b, true, error);
}

int Repository::take(const QDate& a, const QDate& b, QString* error) const
{
    return move(takeCopyStatement(), takeDeleteStatement(), a, b, true, error);
}

int Repository::takeAll(QString* error) const
{
    return move(takeAllCopyStatement(), takeAllDeleteStatement(), {}, {}, false, error);
}

} // namespace brivane::agenda
