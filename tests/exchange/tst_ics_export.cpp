#include "agenda/DateFormat.h"
#include "agenda/DaySelection.h"
#include "agenda/TaskDays.h"
#include "store/ExchangeLinks.h"
#include "exchange/IcsExpansion.h"
#include "exchange/IcsExport.h"
#include "exchange/IcsZone.h"
#include "store/SqlDate.h"
#include "support/TestArchive.h"

#include <QBuffer>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>
#include <QTest>

#include <libical/ical.h>

using namespace brivane;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kZone = "Europe/Rome";
const QDateTime kNow(QDate(2026, 12, 13), QTime(7, 0), Qt::UTC);

// Rows of every kind and option, as the entry dialogs write them and as
// older or damaged archives may hold them (empty flagscad, a null scadenza
// or start, a parity code that is no code, "T" on a yearly row, junk times),
// with starts gathered at the turn of the year, where week-years and ISO
// week 53 live.
class TaskGenerator
{
public:
    explicit TaskGenerator(quint32 seed) : m_random(seed) {}

    void insert(QSqlDatabase db, int count)
    {
        QSqlQuery query(db);
        QVERIFY(query.prepare(u"INSERT INTO BRarc66 (flag,id,note,datefull,data,dayofweek,dayofmonth,orario,orario2,"
                              "flagscad,scadenza,sospeso,anticipa,fatto,flagfatto,ricerca,allegato) VALUES "
                              "(:flag,:id,:note,:datefull,:data,:dayofweek,:dayofmonth,:orario,:orario2,:flagscad,"
                              ":scadenza,:sospeso,:anticipa,:fatto,:flagfatto,:ricerca,:allegato)"_s));
        QVERIFY(db.transaction());
        for (int i = 0; i < count; ++i) {
            const QVariantMap row = next(i);
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                query.bindValue(u':' + it.key(), it.value());
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        QVERIFY(db.commit());
    }

private:
    int pick(int n) { return int(m_random.bounded(n)); }
    bool chance(double p) { return m_random.generateDouble() < p; }
    template <typename T> T oneOf(std::initializer_list<T> values) { return values.begin()[pick(int(values.size()))]; }

    QDate startDate()
    {
        if (chance(0.3)) {
            const int year = 2005 + pick(36);
            return chance(0.5) ? QDate(year, 12, 25 + pick(7)) : QDate(year, 1, 1 + pick(5));
        }
        return QDate(2005, 1, 1).addDays(pick(36 * 365));
    }

    static QVariant text(const QString& value) { return value; }
    static QVariant null() { return QVariant(QMetaType(QMetaType::QString)); }
    static QVariant date(const QDate& value) { return store::toSqlDate(value); }

    QVariantMap next(int index)
    {
        const QDate start = startDate();
        QVariantMap row;
        row[u"id"_s] = u"Task %1, the \"best\"; €"_s.arg(index);
        row[u"note"_s] = index % 5 ? u""_s : u"Line one\nline two"_s;
        row[u"datefull"_s] = chance(0.02) ? null() : date(start);
        row[u"data"_s] = null();
        row[u"dayofweek"_s] = u""_s;
        row[u"dayofmonth"_s] = u""_s;
        const auto times = oneOf<std::pair<const char*, const char*>>(
            {{"  :  ", "  :  "}, {"09:30", "10:15"}, {"23:00", "01:00"}, {"07:05", "  :  "}, {"08:00", "08:00"},
             {"ab:cd", "  :  "}, {"  :  ", "10:00"}, {"00:00", "23:59"}});
        row[u"orario"_s] = QString::fromLatin1(times.first);
        row[u"orario2"_s] = QString::fromLatin1(times.second);
        row[u"sospeso"_s] = chance(0.1) ? u"Y"_s : u"N"_s;
        row[u"anticipa"_s] = chance(0.2) ? u"Y"_s : u"N"_s;
        const bool done = chance(0.1);
        row[u"fatto"_s] = date(done ? start.addDays(pick(30)) : start.addDays(-150000));
        row[u"flagfatto"_s] = done ? u"Y"_s : u"N"_s;
        row[u"ricerca"_s] = chance(0.1) ? u"Rossi"_s : u""_s;
        row[u"allegato"_s] = oneOf<QString>({u""_s, u""_s, u"https://example.org/a?b=1"_s, u"mailto:a@b.example"_s,
                                            u"report.pdf"_s, u"www.example.org"_s});
        // The expiry: none, a date, or the forms only the statement reads.
        const int expiry = pick(100);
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
        const QVariant parity = oneOf<QVariant>({text(u""_s), text(u"DI"_s), text(u"PA"_s), text(u"DI"_s),
                                                 text(u"PA"_s), null(), text(u"XX"_s)});
        switch (pick(4) + (chance(0.02) ? 4 : 0)) {
        case 0: {
            row[u"flag"_s] = u"O"_s;
            const QString option = oneOf<QString>({u""_s, u""_s, u""_s, u"X"_s, u"T"_s});
            row[u"dayofweek"_s] = option;
            if (option.isEmpty() && row[u"flagscad"_s] == u"Y"_s && !row[u"scadenza"_s].isNull())
                row[u"scadenza"_s] = date(start.addDays(pick(40) - 2));
            else if (!option.isEmpty() && !chance(0.1))
                row[u"flagscad"_s] = u"N"_s;
            break;
        }
        case 1:
            row[u"flag"_s] = u"M"_s;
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
            const QDate day = oneOf<QDate>({start, start, QDate(2000, 2, 29), QDate(2000, 12, 29), QDate(2000, 12, 30),
                                            QDate(2000, 12, 31), QDate(2000, 1, 1), QDate(2000, 1, 2),
                                            QDate(2000, 1, 3)});
            row[u"data"_s] = agenda::formatDate(day, u"mm/dd"_s);
            row[u"dayofweek"_s] = chance(0.03) ? text(u"T"_s) : parity;
            row[u"dayofmonth"_s] = oneOf<QVariant>({text(u"SI"_s), text(u"NO"_s), text(u"SI"_s), text(u"NO"_s),
                                                    text(u""_s), null()});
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

    QRandomGenerator m_random;
};

using DaysOfTasks = QHash<qint64, QSet<QDate>>;

// The program's own answer: the Today statement (suspended tasks shown),
// run on every day of the period.
DaysOfTasks selectedDays(QSqlDatabase db, const QDate& from, const QDate& to)
{
    DaysOfTasks days;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString statement = agenda::todayStatement(true);
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        QString error;
        if (!agenda::selectDay(query, statement, day, &error))
            qFatal("%s", qPrintable(error));
        while (query.next())
            days[query.value(u"codimp"_s).toLongLong()].insert(day);
    }
    return days;
}

// libical's answer: every VEVENT of the file expanded by its recurrence
// iterator, RDATEs added, each instance on the local clock.
DaysOfTasks expandedDays(const QByteArray& ics, const QString& identity, const QDate& from, const QDate& to,
                         int* duplicates)
{
    DaysOfTasks days;
    *duplicates = 0;
    icalcomponent* calendar = icalparser_parse_string(ics.constData());
    if (!calendar)
        qFatal("libical cannot read the export");
    const exchange::IcsZone local(kZone);
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const auto key = store::ownKey(QString::fromUtf8(icalcomponent_get_uid(event)), u"task"_s, identity);
        if (!key)
            qFatal("a UID that is not ours");
        const QList<exchange::EventInstance> instances = exchange::expandEvent(event, local, from, to);
        QSet<QDate>& set = days[*key];
        for (const QDate& day : exchange::coveredDays(instances)) {
            if (day >= from && day <= to)
                set.insert(day);
        }
        QList<QDate> starts;
        for (const auto& instance : instances)
            starts << instance.start.date;
        *duplicates += int(starts.size() - QSet<QDate>(starts.cbegin(), starts.cend()).size());
    }
    icalcomponent_free(calendar);
    return days;
}

QString describe(QSqlDatabase db, qint64 codimp)
{
    QSqlQuery query(db);
    query.exec(u"SELECT flag, datefull, data, dayofweek, dayofmonth, orario, orario2, flagscad, scadenza FROM BRarc66 "
               "WHERE codimp = %1"_s.arg(codimp));
    query.next();
    QStringList parts;
    for (int i = 0; i < 9; ++i)
        parts << (query.value(i).isNull() ? u"null"_s : u'"' + query.value(i).toString() + u'"');
    return parts.join(u' ');
}

void compareDays(QSqlDatabase db, const DaysOfTasks& want, const DaysOfTasks& have)
{
    QSet<qint64> keys;
    for (auto it = want.cbegin(); it != want.cend(); ++it)
        keys.insert(it.key());
    for (auto it = have.cbegin(); it != have.cend(); ++it)
        keys.insert(it.key());
    int mismatches = 0;
    for (qint64 key : keys) {
        const QSet<QDate> a = want.value(key);
        const QSet<QDate> b = have.value(key);
        if (a == b)
            continue;
        if (++mismatches <= 5) {
            QList<QDate> missing = (a - b).values();
            QList<QDate> extra = (b - a).values();
            std::sort(missing.begin(), missing.end());
            std::sort(extra.begin(), extra.end());
            qWarning("task %lld [%s]: missing %s, extra %s", key, qPrintable(describe(db, key)),
                     qPrintable(missing.isEmpty() ? u"-"_s : missing.first().toString(Qt::ISODate)),
                     qPrintable(extra.isEmpty() ? u"-"_s : extra.first().toString(Qt::ISODate)));
        }
    }
    QCOMPARE(mismatches, 0);
}

} // namespace

class TestIcsExport : public QObject
{
    Q_OBJECT

    const QDate m_from{2016, 1, 1};
    const QDate m_to{2035, 12, 31};
    std::unique_ptr<test::TestArchive> m_archive;
    DaysOfTasks m_selected;

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_archive = std::make_unique<test::TestArchive>();
        TaskGenerator(22).insert(m_archive->db(), 3000);
        m_selected = selectedDays(m_archive->db(), m_from, m_to);
    }
    void cleanupTestCase() { m_archive.reset(); }

    // The exactness property: for thousands of generated rows of every kind
    // and option, the days libical expands from the export over twenty
    // years equal, task by task and day by day, the days the program's own
    // day selection gives. Once with every task whole, once with the period
    // chosen, which must hold nothing before or after it.
    void libicalGivesTheDaysOfTheDaySelection_data()
    {
        QTest::addColumn<bool>("chosenPeriod");
        QTest::newRow("whole agenda") << false;
        QTest::newRow("chosen period") << true;
    }
    void libicalGivesTheDaysOfTheDaySelection()
    {
        QFETCH(bool, chosenPeriod);
        test::TestArchive& archive = *m_archive;
        const QDate& from = m_from;
        const QDate& to = m_to;

        exchange::IcsExportOptions options;
        options.zoneId = kZone;
        options.now = kNow;
        if (chosenPeriod) {
            options.from = from;
            options.to = to;
        }
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        exchange::IcsExportResult result;
        QVERIFY2(exchange::exportCalendar(archive.db(), options, file, result), qPrintable(result.error));
        QVERIFY(result.events > 2000);

        const QString identity = store::ExchangeLinks(archive.db()).archiveIdentity();
        const DaysOfTasks& want = m_selected;
        int duplicates = 0;
        // A chosen period is expanded a year either side: nothing may lie there.
        const DaysOfTasks have = expandedDays(file.data(), identity, chosenPeriod ? from.addYears(-1) : from,
                                              chosenPeriod ? to.addYears(1) : to, &duplicates);
        QCOMPARE(duplicates, 0);
        compareDays(archive.db(), want, have);
    }

    // The C++ reading of a row agrees with the statement too: the export
    // relies on it for first days, single dates and what never occurs.
    void taskDaysAgreeWithTheStatement()
    {
        test::TestArchive archive;
        TaskGenerator(7).insert(archive.db(), 1500);
        const QDate from(2024, 6, 1);
        const QDate to(2028, 6, 30);
        const DaysOfTasks want = selectedDays(archive.db(), from, to);
        DaysOfTasks have;
        QSqlQuery query(archive.db());
        QVERIFY(query.exec(exchange::allTasksStatement()));
        while (query.next()) {
            const agenda::Task task = agenda::Task::fromRecord(query.record());
            for (const QDate& day : agenda::TaskDays::of(task).daysIn(from, to))
                have[task.codimp].insert(day);
        }
        compareDays(archive.db(), want, have);
    }
};

QTEST_GUILESS_MAIN(TestIcsExport)
#include "tst_ics_export.moc"
