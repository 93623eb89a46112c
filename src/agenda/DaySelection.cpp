/*
 * Builds the SQL texts that select a day's tasks from BRarc66, and binds the day's values into
 * them. Each statement ORs one clause per task kind (one-shot, monthly, weekly, yearly, every-day)
 * over named placeholders such as :datefull and :dd. The variants add conditions on fatto,
 * anticipa or flagfatto, and all of them use one ordering. selectDay prepares a statement only
 * when its text changes. bindDay then fills only the placeholders that text uses, with values from
 * the day's DayPieces. calendarStatement assembles a chosen subset of the clauses for the calendar
 * marks.
 */
#include "agenda/DaySelection.h"

#include "agenda/DayPieces.h"
#include "agenda/ErrorReport.h"
#include "store/Dialect.h"
#include "store/SqlDate.h"

#include <QSqlQuery>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace brivane::agenda {

namespace {

// Clauses of the Today view, shared with the calendar.
const auto oneShotClause =
    u"( flag = 'O' and datefull = :datefull ) or ( flag = 'O' and datefull <= :datefull and scadenza >= :datefull and flagscad = 'Y'  ) "_s;
// A monthly task matches when its day of month equals :dd, its dayofweek is not :xm, it started on
// or before the day, and it has no expiry or its expiry is not yet past.
const auto monthlyClause =
    u"(flag = 'M' and dayofmonth = :dd and (dayofweek <> :xm or dayofweek is null) and (datefull   <= :datefull) and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s;
const auto weeklyClause =
    u"(flag = 'W' and dayofweek  = :dayname and (dayofmonth <> :xw or dayofmonth is null) and (datefull   <= :datefull) and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s;
// dayofmonth = 'NO' lets a yearly task match before its start date as well, which is how a
// birthday with an unknown year recurs.
const auto yearlyClause =
    u"(flag = 'Y' and data       = :md and (dayofweek <> :xy or dayofweek is null) and (datefull   <= :datefull or dayofmonth  = 'NO') and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s;
// Tasks with dayofweek 'T' match every day from their start date.
const auto everyDayClause = u"(dayofweek = 'T' and datefull <= :datefull) "_s;

// The group opened here is closed after the last clause, so a following AND line, such as
// notSuspended, applies to the whole OR group.
const auto whereStart = u"WHERE ( "_s;
const auto orStart = u"OR    "_s;
const auto notSuspended = u"AND   (sospeso <> 'Y' or sospeso is null)"_s;

QString joinLines(const QStringList& lines)
{
    return lines.join(u'\n');
}

// Tasks without a time (NULL or blank) first, then by time and description;
// tasks alike in all three keep one order on every engine.
QString ordering(const store::Dialect& dialect)
{
    return dialect.keyLast(u"ORDER BY "_s + dialect.orderTerm(u"orario"_s) + u","_s + dialect.orderTerm(u"orario2"_s) +
                               u","_s + dialect.orderTerm(u"id"_s),
                           u"codimp"_s);
}

// A match counts only when the next character is the end or is not a letter, digit or '_'. For
// example, ":datefull" is not found inside ":datefull2", and the search goes on from the next
// position. The character before a match is not checked.
bool hasPlaceholder(const QString& text, QStringView name)
{
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const qsizetype end = at + name.size();
        if (end == text.size())
            return true;
        const QChar next = text.at(end);
        if (!next.isLetterOrNumber() && next != u'_')
            return true;
    }
    return false;
}

} // namespace

// The suspended filter is added only when showSuspended is false. The last line repeats the
// every-day clause with the closing parenthesis.
QString todayStatement(const store::Dialect& dialect, bool showSuspended)
{
    // clang-format off
    QStringList lines{
        u"SELECT * FROM BRarc66 "_s,
        whereStart + oneShotClause,
        orStart + monthlyClause,
        orStart + weeklyClause,
        orStart + yearlyClause,
        u"OR    (dayofweek = 'T' and datefull <= :datefull) )"_s,
    };
    // clang-format on
    if (!showSuspended)
        lines << notSuspended;
    lines << ordering(dialect);
    return joinLines(lines);
}

// The alarm list adds "fatto < :datefull" to most branches and always leaves out suspended tasks.
QString alarmListStatement(const store::Dialect& dialect)
{
    return joinLines({
        u"SELECT * FROM BRarc66 "_s,
        u"WHERE ( (flag = 'O' and fatto < :datefull and datefull = :datefull) or ( flag = 'O' and datefull <= :datefull and scadenza >= :datefull and flagscad = 'Y'  ) "_s,
        u"OR    (flag = 'M' and fatto < :datefull and dayofmonth = :dd and (dayofweek <> :xm or dayofweek is null) and (datefull   <= :datefull) and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s,
        u"OR    (flag = 'W' and fatto < :datefull and dayofweek  = :dayname and (dayofmonth <> :xw or dayofmonth is null) and (datefull   <= :datefull) and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s,
        u"OR    (flag = 'Y' and fatto < :datefull and data       = :md and (dayofweek <> :xy or dayofweek is null) and (datefull   <= :datefull or dayofmonth  = 'NO') and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s,
        u"OR    (dayofweek = 'T' and fatto < :datefull and datefull <= :datefull) )"_s,
        notSuspended,
        ordering(dialect),
    });
}

// Here the one-shot branch has no fatto condition. Tasks flagged as done (flagfatto 'Y') are left
// out.
QString dayStartCheckStatement(const store::Dialect& dialect)
{
    return joinLines({
        u"SELECT * FROM BRarc66 "_s,
        whereStart + oneShotClause,
        u"OR    (flag = 'M' and fatto < :datefull and dayofmonth = :dd and (dayofweek <> :xm or dayofweek is null) and (datefull   <= :datefull) and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s,
        u"OR    (flag = 'W' and fatto < :datefull and dayofweek  = :dayname and (dayofmonth <> :xw or dayofmonth is null) and (datefull   <= :datefull) and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s,
        u"OR    (flag = 'Y' and fatto < :datefull and data       = :md and (dayofweek <> :xy or dayofweek is null) and (datefull   <= :datefull or dayofmonth  = 'NO') and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s,
        u"OR    (dayofweek = 'T' and fatto < :datefull and datefull <= :datefull) )"_s,
        notSuspended,
        u"AND   (flagfatto <> 'Y' or flagfatto is null)"_s,
        ordering(dialect),
    });
}

// Only tasks with anticipa 'Y' match here. There is no every-day branch, and the yearly branch has
// no 'NO' exemption, so a yearly task matches only from its start date.
QString lookAheadStatement(const store::Dialect& dialect)
{
    return joinLines({
        u"SELECT * FROM BRarc66 "_s,
        u"WHERE ( ( (flag = 'O' and fatto < :datefull and anticipa ='Y' and datefull = :datefull) or ( flag = 'O' and datefull <= :datefull and scadenza >= :datefull and flagscad = 'Y'  and fatto < :datefull and anticipa ='Y') ) "_s,
        u"OR    (flag = 'M' and fatto < :datefull and anticipa ='Y' and dayofmonth = :dd and (dayofweek <> :xm or dayofweek is null) and (datefull   <= :datefull) and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s,
        u"OR    (flag = 'W' and fatto < :datefull and anticipa ='Y' and dayofweek = :dayname and (dayofmonth <> :xw or dayofmonth is null) and (datefull   <= :datefull) and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) )"_s,
        u"OR    (flag = 'Y' and fatto < :datefull and anticipa ='Y' and data = :md and (dayofweek <> :xy or dayofweek is null) and (datefull   <= :datefull) and (flagscad = 'N' or flagscad is null or scadenza >= :datefull) ) )"_s,
        notSuspended,
        ordering(dialect),
    });
}

// "O" also selects every-day tasks, so the calendar marks them as one-shot. An empty or unknown
// flag selects no clause.
DayClauses clausesOfKind(const QString& flag)
{
    if (flag == u"O")
        return DayClauses(DayClause::OneShot) | DayClause::EveryDay;
    if (flag == u"Y")
        return DayClause::Yearly;
    if (flag == u"M")
        return DayClause::Monthly;
    if (flag == u"W")
        return DayClause::Weekly;
    return {};
}

// The clauses are added in a fixed order. The first one opens with "WHERE (" and the others with
// "OR". With no clause, "1 = 0" keeps the text valid and returns no rows. Only codimp and flag are
// selected, which is enough for the EXISTS checks.
QString calendarStatement(DayClauses clauses, bool showSuspended)
{
    const std::pair<DayClause, QString> ordered[] = {
        {DayClause::OneShot, oneShotClause},   {DayClause::Monthly, monthlyClause},
        {DayClause::Weekly, weeklyClause},     {DayClause::Yearly, yearlyClause},
        {DayClause::EveryDay, everyDayClause},
    };

    QStringList lines{u"SELECT codimp, flag FROM BRarc66 "_s};
    for (const auto& [clause, text] : ordered) {
        if (clauses.testFlag(clause))
            lines << (lines.size() == 1 ? whereStart : orStart) + text;
    }
    if (lines.size() == 1)
        lines << whereStart + u"1 = 0 "_s;
    lines << u")"_s;
    if (!showSuspended)
        lines << notSuspended;
    return joinLines(lines);
}

namespace {

// Gives the seven named values. :datefull is the SQL date text, and the others come from the day's
// DayPieces.
QList<std::pair<QString, QString>> dayParameters(const QDate& day, const QLocale& locale)
{
    const DayPieces pieces = DayPieces::of(day, locale);
    return {
        {u":datefull"_s, store::toSqlDate(day)},
        {u":dd"_s, pieces.dd},
        {u":dayname"_s, pieces.dayName},
        {u":md"_s, pieces.md},
        {u":xm"_s, pieces.xm},
        {u":xw"_s, pieces.xw},
        {u":xy"_s, pieces.xy},
    };
}

} // namespace

// Reads the names from lastQuery(), so the query must already be prepared. Only names found in the
// text are bound: for example, a calendar statement without the monthly clause gets no :xm.
void bindDay(QSqlQuery& query, const QDate& day, const QLocale& locale)
{
    const QString text = query.lastQuery();
    for (const auto& [name, value] : dayParameters(day, locale)) {
        if (hasPlaceholder(text, name))
            query.bindValue(name, value);
    }
}

// An unknown name gives a null QVariant.
QVariant dayParameter(const QString& name, const QDate& day, const QLocale& locale)
{
    for (const auto& [key, value] : dayParameters(day, locale)) {
        if (key == name)
            return value;
    }
    return {};
}

// When markMonth passes the same text each day, the query is prepared once and only rebound. A
// failed prepare or exec reports the driver error and returns false.
bool selectDay(QSqlQuery& query, const QString& statement, const QDate& day, QString* error,
               const QLocale& locale)
{
    if (query.lastQuery() != statement) {
        if (!query.prepare(statement)) {
            reportError(error, query.lastError());
            return false;
        }
    }
    bindDay(query, day, locale);
    if (!query.exec()) {
        reportError(error, query.lastError());
        return false;
    }
    return true;
}

} // namespace brivane::agenda
