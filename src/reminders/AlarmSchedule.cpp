/*
 * Loads a day's alarm rows from the database into memory and decides, tick by tick, which alarms
 * ring. loadAlarmList parses each row's start text with alarmTime. setEntries precomputes each
 * entry's ring second in a list kept parallel to the entries. due() compares those seconds with
 * the span of wall-clock seconds since its previous call, then appends snoozed entries whose time
 * has come. Snoozes survive setEntries, except those of the reloaded day whose task is no longer
 * listed.
 */
#include "reminders/AlarmSchedule.h"

#include "agenda/DateFormat.h"
#include "agenda/DaySelection.h"
#include "store/Dialect.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::reminders {

QTime alarmTime(const QString& orario)
{
    return alarmTime(orario, agenda::timeSeparator());
}

QTime alarmTime(const QString& orario, const QString& separatorOfLocale)
{
    // Hours, one separator character, minutes. The separator is compared
    // apart, so one compiled pattern serves every row and every locale.
    static const QRegularExpression pattern(u"^\\s*(\\d{1,2})(.)(\\d{2})\\s*$"_s);
    const QRegularExpressionMatch match = pattern.match(orario);
    if (!match.hasMatch())
        return {};
    const QStringView separator = match.capturedView(2);
    // A separator other than '.', ':' or the locale's is refused; for example "9,05" passes only
    // when the locale separator is ','. Values such as 25:00 reach QTime, which returns an invalid
    // time.
    if (separator != u"." && separator != u":" && separator != separatorOfLocale)
        return {};
    return QTime(match.capturedView(1).toInt(), match.capturedView(3).toInt());
}

bool loadAlarmList(const QSqlDatabase& db, const QDate& day, QList<AlarmEntry>& entries, QString* error)
{
    entries.clear();
    const QString separator = agenda::timeSeparator();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // On failure entries stays empty and the error comes from selectDay.
    if (!agenda::selectDay(query, agenda::alarmListStatement(store::Dialect::of(db)), day, error))
        return false;
    const QSqlRecord columns = query.record();
    // Column positions are looked up once from the result record rather than per row.
    const int codimp = columns.indexOf(QLatin1String("codimp"));
    const int id = columns.indexOf(QLatin1String("id"));
    const int flag = columns.indexOf(QLatin1String("flag"));
    const int orario = columns.indexOf(QLatin1String("orario"));
    const int anticipa = columns.indexOf(QLatin1String("anticipa"));
    while (query.next()) {
        AlarmEntry entry;
        entry.day = day;
        entry.codimp = query.value(codimp).toLongLong();
        entry.id = query.value(id).toString();
        entry.flag = query.value(flag).toString();
        entry.orario = query.value(orario).toString();
        entry.important = query.value(anticipa).toString() == QLatin1String("Y");
        // The locale separator is fetched once before the loop and passed to every row.
        entry.time = alarmTime(entry.orario, separator);
        entries << entry;
    }
    return true;
}

void AlarmSchedule::setEntries(const QDate& day, const QList<AlarmEntry>& entries)
{
    m_day = day;
    m_entries = entries;
    m_ringSeconds.clear();
    for (const AlarmEntry& entry : entries)
        m_ringSeconds << (entry.time.isValid() ? QDateTime(day, entry.time).toSecsSinceEpoch() : -1);
    // Only snoozes of this same day are dropped, matched by codimp. Snoozes of other days survive
    // because their tasks cannot appear in this list.
    m_snoozed.removeIf([&](const Snoozed& snoozed) {
        return snoozed.entry.day == day
               && std::none_of(entries.cbegin(), entries.cend(),
                               [&](const AlarmEntry& entry) { return entry.codimp == snoozed.entry.codimp; });
    });
}

void AlarmSchedule::snooze(const AlarmEntry& entry, const QDateTime& at)
{
    // Repeated snoozes of one entry are all kept, and each rings.
    m_snoozed << Snoozed{entry, at.toSecsSinceEpoch()};
}

QList<AlarmEntry> AlarmSchedule::takeSnoozedUpTo(const QDateTime& upTo)
{
    QList<AlarmEntry> taken;
    const qint64 last = upTo.toSecsSinceEpoch();
    // Snoozes are stored unordered, so every one is checked; those at or before upTo are collected
    // and removed in the same pass.
    m_snoozed.removeIf([&](const Snoozed& snoozed) {
        if (snoozed.at > last)
            return false;
        taken << snoozed.entry;
        return true;
    });
    return taken;
}

QList<AlarmEntry> AlarmSchedule::due(const QDateTime& now)
{
    QList<AlarmEntry> ringing;
    const qint64 current = now.toSecsSinceEpoch();
    qint64 from; // first second evaluated, inclusive
    // Example with m_lastEvaluated at 1000: current 1000 or 950 returns nothing. Current 1005
    // evaluates 1001 to 1005. Current 1200 evaluates 1141 to 1200, which is sixty seconds. Current
    // 930, more than 60 seconds back, starts over with 930 alone.
    if (m_lastEvaluated < 0 || current < m_lastEvaluated - kMaxCatchUpSeconds) {
        from = current; // first tick, or the clock was set back
    } else if (current <= m_lastEvaluated) {
        return ringing; // this second was evaluated already
    } else {
        from = qMax(m_lastEvaluated + 1, current - (kMaxCatchUpSeconds - 1));
    }
    // Recorded before scanning, so this second is never scanned again even when nothing rings.
    m_lastEvaluated = current;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const qint64 rings = m_ringSeconds.at(i);
        if (rings >= from && rings <= current)
            ringing << m_entries.at(i);
    }
    // Snoozes ignore from, so a snooze older than the catch-up span still rings once, after the
    // listed entries.
    ringing << takeSnoozedUpTo(now);
    return ringing;
}

QString alarmTaskText(const QString& description)
{
    // Example: a 50-character description makes a 52-character text, which becomes its first 43
    // characters plus "...", 46 in all.
    const QString text = QLatin1Char(' ') + description + QLatin1Char('!');
    if (text.size() > 46)
        return text.left(43) + u"..."_s;
    return text;
}

} // namespace brivane::reminders
