/*
 * Tests the calendar export as a property. TaskGenerator fills a test archive with thousands of
 * random tasks, and the program's Today statement, run on every day of the period, gives each
 * task's set of dates. The export is then parsed and expanded with libical, and its instances are
 * mapped back to the same task keys. compareDays requires the two maps to agree task by task and
 * day by day, and warns about the first five tasks that differ. A second test holds TaskDays, the
 * C++ reading of a row, to the same statement.
 */
#include "agenda/DateFormat.h"
#include "agenda/DaySelection.h"
#include "agenda/TaskDays.h"
#include "exchange/IcsExpansion.h"
#include "exchange/IcsExport.h"
#include "exchange/IcsZone.h"
#include "store/Dialect.h"
#include "store/ExchangeLinks.h"
#include "store/SqlDate.h"
#include "support/TaskGenerator.h"
#include "support/TestArchive.h"

#include <QBuffer>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimeZone>

#include <libical/ical.h>

using namespace brivane;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kZone = "Europe/Rome";
// The export's "now" is fixed in UTC, so every run writes the same file.
const QDateTime kNow(QDate(2026, 12, 13), QTime(7, 0), Qt::UTC);

using DaysOfTasks = QHash<qint64, QSet<QDate>>;

// The program's own answer: the Today statement (suspended tasks shown),
// run on every day of the period.
DaysOfTasks selectedDays(QSqlDatabase db, const QDate& from, const QDate& to)
{
    // The statement is run once per day. For 2016 to 2035 that is about 7300 queries.
    DaysOfTasks days;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString statement = agenda::todayStatement(brivane::store::Dialect::of(db), true);
    for (QDate day = from; day <= to; day = day.addDays(1)) {
        QString error;
        // A failing query aborts the whole run rather than just this test.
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
        // ownKey maps a UID back to the task's codimp only for this archive's identity. Any other
        // UID stops the run.
        const auto key = store::ownKey(QString::fromUtf8(icalcomponent_get_uid(event)), u"task"_s, identity);
        if (!key)
            qFatal("a UID that is not ours");
        const QList<exchange::EventInstance> instances = exchange::expandEvent(event, local, from, to);
        // A task gets an entry even when none of its days falls inside the period. compareDays
        // treats a missing entry and an empty set as equal.
        QSet<QDate>& set = days[*key];
        // An instance can cover days beyond the period, so the covered days are clipped to
        // from..to.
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

// Builds a one-line description of a task's nine stored columns for the warnings, printing each
// value quoted and SQL NULL as null.
QString describe(QSqlDatabase db, qint64 codimp)
{
    QSqlQuery query(db);
    query.exec(u"SELECT flag, datefull, data, dayofweek, dayofmonth, orario, orario2, flagscad, scadenza "
               u"FROM BRarc66 "
               "WHERE codimp = %1"_s.arg(codimp));
    query.next();
    QStringList parts;
    // 9 matches the columns listed in the SELECT above.
    for (int i = 0; i < 9; ++i)
        parts << (query.value(i).isNull() ? u"null"_s : u'"' + query.value(i).toString() + u'"');
    return parts.join(u' ');
}

void compareDays(QSqlDatabase db, const DaysOfTasks& want, const DaysOfTasks& have)
{
    // The union of both key sets is compared, so a task found on only one side also counts as a
    // mismatch.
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
        // Only the first five mismatches are printed, each with its earliest missing and earliest
        // extra day. Every mismatch is still counted.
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
    // Computed once in initTestCase and shared by both data rows, so the slow day-by-day selection
    // runs only once.
    DaysOfTasks m_selected;

private Q_SLOTS:
    void initTestCase()
    {
        // The default locale is set to US English before any task is generated or selected.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_archive = std::make_unique<test::TestArchive>();
        // Seed 22 makes the 3000 generated rows the same on every run.
        QVERIFY(test::TaskGenerator(22).insert(m_archive->db(), 3000));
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
        // Only the chosen-period row limits the export. The other exports every task whole.
        if (chosenPeriod) {
            options.from = from;
            options.to = to;
        }
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        exchange::IcsExportResult result;
        QVERIFY2(exchange::exportCalendar(archive.db(), options, file, result), qPrintable(result.error));
        // More than 2000 events shows that most generated tasks reached the file.
        QVERIFY(result.events > 2000);

        const QString identity = store::ExchangeLinks(archive.db()).archiveIdentity();
        const DaysOfTasks& want = m_selected;
        int duplicates = 0;
        // A chosen period is expanded a year either side: nothing may lie there.
        const DaysOfTasks have = expandedDays(file.data(), identity, chosenPeriod ? from.addYears(-1) : from,
                                              chosenPeriod ? to.addYears(1) : to, &duplicates);
        // No event may yield two instances starting on the same date.
        QCOMPARE(duplicates, 0);
        compareDays(archive.db(), want, have);
    }

    // The C++ reading of a row agrees with the statement too: the export
    // relies on it for first days, single dates and what never occurs.
    void taskDaysAgreeWithTheStatement()
    {
        // A separate archive with seed 7 and 1500 rows covers rows the first test's seed does not
        // give.
        test::TestArchive archive;
        QVERIFY(test::TaskGenerator(7).insert(archive.db(), 1500));
        const QDate from(2024, 6, 1);
        const QDate to(2028, 6, 30);
        const DaysOfTasks want = selectedDays(archive.db(), from, to);
        DaysOfTasks have;
        QSqlQuery query(archive.db());
        QVERIFY(query.exec(exchange::allTasksStatement()));
        while (query.next()) {
            const agenda::Task task = agenda::Task::fromRecord(query.record());
            // TaskDays lists each task's days in the period from the row alone, without SQL. The
            // result must equal the statement's day sets.
            for (const QDate& day : agenda::TaskDays::of(task).daysIn(from, to))
                have[task.codimp].insert(day);
        }
        compareDays(archive.db(), want, have);
    }
};

QTEST_GUILESS_MAIN(TestIcsExport)
#include "tst_ics_export.moc"
