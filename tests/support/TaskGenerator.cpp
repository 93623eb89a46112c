/*
 * Fills the BRarc66 table with random task rows for tests. insert prepares one statement with
 * named placeholders. Inside one transaction it binds and runs the map that next returns for each
 * index, and rolls back on the first failure. next draws a start date from startDate, which
 * favours days at the turn of the year. It fills each column with a mix of ordinary, empty, null
 * and malformed values, and gives the row one of the flags O, M, W or Y, or rarely none. The draws
 * go through the class's chance, pick and oneOf.
 */
#include "support/TaskGenerator.h"

#include "agenda/DateFormat.h"
#include "store/SqlDate.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace brivane::test {

namespace {

QVariant text(const QString& value)
{
    return value;
}

QVariant null()
{
    // A null of text type, so the column gets SQL NULL and not an empty string.
    return QVariant(QMetaType(QMetaType::QString));
}

QVariant date(const QDate& value)
{
    // Every date column goes through store::toSqlDate.
    return store::toSqlDate(value);
}

} // namespace

bool TaskGenerator::insert(QSqlDatabase db, int count)
{
    QSqlQuery query(db);
    // The statement is prepared once. If preparing it or opening the transaction fails, insert
    // returns false before any row is written.
    if (!query.prepare(u"INSERT INTO BRarc66 (flag,id,note,datefull,data,dayofweek,dayofmonth,orario,orario2,"
                       "flagscad,scadenza,sospeso,anticipa,fatto,flagfatto,ricerca,allegato) VALUES "
                       "(:flag,:id,:note,:datefull,:data,:dayofweek,:dayofmonth,:orario,:orario2,:flagscad,"
                       ":scadenza,:sospeso,:anticipa,:fatto,:flagfatto,:ricerca,:allegato)"_s) ||
        !db.transaction())
        return false;
    for (int i = 0; i < count; ++i) {
        const QVariantMap row = next(i);
        // Every map from next sets all seventeen names, so no value is carried over from the
        // previous row's binding.
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            query.bindValue(u':' + it.key(), it.value());
        if (!query.exec()) {
            qWarning("%s", qPrintable(query.lastError().text()));
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

QDate TaskGenerator::startDate()
{
    // Some starts fall in late December or early January of a year from 2005 on. The rest spread
    // from 1 January 2005 over about 36 years of days.
    if (chance(0.3)) {
        const int year = 2005 + pick(36);
        return chance(0.5) ? QDate(year, 12, 25 + pick(7)) : QDate(year, 1, 1 + pick(5));
    }
    return QDate(2005, 1, 1).addDays(pick(36 * 365));
}

QVariantMap TaskGenerator::next(int index)
{
    const QDate start = startDate();
    QVariantMap row;
    // Ids differ by index and carry a comma, quotes, a semicolon and a euro sign.
    row[u"id"_s] = u"Task %1, the \"best\"; €"_s.arg(index);
    row[u"note"_s] = index % 5 ? u""_s : u"Line one\nline two"_s;
    // A few rows have no full date at all.
    row[u"datefull"_s] = chance(0.02) ? null() : date(start);
    row[u"data"_s] = null();
    row[u"dayofweek"_s] = u""_s;
    row[u"dayofmonth"_s] = u""_s;
    // The pairs include blank "  :  " fields, an end before the start that crosses midnight, equal
    // times and a non-numeric "ab:cd".
    const auto times = oneOf<std::pair<const char*, const char*>>({{"  :  ", "  :  "},
                                                                   {"09:30", "10:15"},
                                                                   {"23:00", "01:00"},
                                                                   {"07:05", "  :  "},
                                                                   {"08:00", "08:00"},
                                                                   {"ab:cd", "  :  "},
                                                                   {"  :  ", "10:00"},
                                                                   {"00:00", "23:59"}});
    row[u"orario"_s] = QString::fromLatin1(times.first);
    row[u"orario2"_s] = QString::fromLatin1(times.second);
    row[u"sospeso"_s] = chance(0.1) ? u"Y"_s : u"N"_s;
    row[u"anticipa"_s] = chance(0.2) ? u"Y"_s : u"N"_s;
    const bool done = chance(0.1);
    // An unfinished task gets a done date 150000 days before its start, not a null.
    row[u"fatto"_s] = date(done ? start.addDays(pick(30)) : start.addDays(-150000));
    row[u"flagfatto"_s] = done ? u"Y"_s : u"N"_s;
    row[u"ricerca"_s] = chance(0.1) ? u"Rossi"_s : u""_s;
    row[u"allegato"_s] = oneOf<QString>({u""_s, u""_s, u"https://example.org/a?b=1"_s,
                                         u"mailto:a@b.example"_s, u"report.pdf"_s, u"www.example.org"_s});
    // The expiry: none, a date, or the forms only the statement reads.
    const int expiry = pick(100);
    // The buckets on pick(100): below 50, flag N and scadenza on the start; below 85, flag Y with
    // a date that may lie before the start; below 90, a null flag; below 95, an empty flag; the
    // rest, flag Y with no date.
    if (expiry < 50) {
        row[u"flagscad"_s] = u"N"_s;
        row[u"scadenza"_s] = date(start);
    } else if (expiry < 85) {
        row[u"flagscad"_s] = u"Y"_s;
        row[u"scadenza"_s] = date(start.addDays(pick(6000) - 30));
    } else if (expiry < 90) {
        row[u"flagscad"_s] = null();
        row[u"scadenza"_s] = date(start.addDays(pick(400)));
    } else if (expiry < 95) {
        row[u"flagscad"_s] = u""_s;
        row[u"scadenza"_s] = date(start.addDays(pick(4000)));
    } else {
        row[u"flagscad"_s] = u"Y"_s;
        row[u"scadenza"_s] = null();
    }
    const QVariant parity = oneOf<QVariant>(
        {text(u""_s), text(u"DI"_s), text(u"PA"_s), text(u"DI"_s), text(u"PA"_s), null(), text(u"XX"_s)});
    // Cases 0 to 3 give the flags O, M, W and Y. The rare extra 4 sends the row to default.
    switch (pick(4) + (chance(0.02) ? 4 : 0)) {
    case 0: {
        row[u"flag"_s] = u"O"_s;
        const QString option = oneOf<QString>({u""_s, u""_s, u""_s, u"X"_s, u"T"_s});
        row[u"dayofweek"_s] = option;
        // An O row with no option and a dated Y expiry has its expiry moved close to the start. An
        // O row with an option mostly loses its expiry flag.
        if (option.isEmpty() && row[u"flagscad"_s] == u"Y"_s && !row[u"scadenza"_s].isNull())
            row[u"scadenza"_s] = date(start.addDays(pick(40) - 2));
        else if (!option.isEmpty() && !chance(0.1))
            row[u"flagscad"_s] = u"N"_s;
        break;
    }
    case 1:
        row[u"flag"_s] = u"M"_s;
        // Days 29, 30 and 31 exist in only some months.
        row[u"dayofmonth"_s] = oneOf<QString>({agenda::formatDate(start, u"dd"_s), u"29"_s, u"30"_s, u"31"_s,
                                               agenda::formatDate(start, u"dd"_s), u"7"_s});
        row[u"dayofweek"_s] = chance(0.03) ? text(u"T"_s) : parity;
        break;
    case 2:
        row[u"flag"_s] = u"W"_s;
        row[u"dayofweek"_s] = chance(0.03) ? u"Funday"_s : agenda::formatDate(start, u"dddd"_s);
        row[u"dayofmonth"_s] = parity;
        break;
    case 3: {
        row[u"flag"_s] = u"Y"_s;
        const QDate day =
            oneOf<QDate>({start, start, QDate(2000, 2, 29), QDate(2000, 12, 29), QDate(2000, 12, 30),
                          QDate(2000, 12, 31), QDate(2000, 1, 1), QDate(2000, 1, 2), QDate(2000, 1, 3)});
        // Y rows store only month and day, drawn to include 29 February and the first and last
        // days of the year.
        row[u"data"_s] = agenda::formatDate(day, u"mm/dd"_s);
        row[u"dayofweek"_s] = chance(0.03) ? text(u"T"_s) : parity;
        row[u"dayofmonth"_s] = oneOf<QVariant>(
            {text(u"SI"_s), text(u"NO"_s), text(u"SI"_s), text(u"NO"_s), text(u""_s), null()});
        break;
    }
    default:
        // A row of no kind that still carries the every-day code.
        row[u"flag"_s] = oneOf<QString>({u""_s, u"Z"_s});
        row[u"dayofweek"_s] = u"T"_s;
        break;
    }
    return row;
}

} // namespace brivane::test
