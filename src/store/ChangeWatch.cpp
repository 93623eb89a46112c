/*
 * Reports which archive tables other connections changed. On an engine that sends notifications,
 * watch() subscribes, and notified() filters each word by scope and gathers table names into a
 * set. A 200 ms single-shot timer then hands them, sorted, to tellGathered(). Otherwise poll()
 * compares the engine's change counter with the last value read and names every table. stop()
 * resets all of this state, and watch() calls it first.
 */
#include "store/ChangeWatch.h"

#include "store/Dialect.h"

#include <QVariant>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::store {

ChangeWatch::ChangeWatch(QObject* parent) : QObject(parent)
{
    m_gather.setSingleShot(true);
    m_gather.setInterval(kGatherMilliseconds);
    connect(&m_gather, &QTimer::timeout, this, &ChangeWatch::tellGathered);
}

QStringList ChangeWatch::archiveTables()
{
    return {u"brarc66"_s, u"brshot80"_s, u"brcon63"_s, u"brnot80"_s,
            u"brtod63"_s, u"brcat80"_s,  u"brset63"_s};
}

void ChangeWatch::watch(const QSqlDatabase& db)
{
    // When a connection was watched before, a fresh watch() ends by naming every table, since
    // changes in between went unheard.
    const bool again = m_db.isValid();
    stop();
    if (!db.isOpen())
        return;
    m_db = db;
    const Dialect& dialect = Dialect::of(db);
    m_notified = dialect.subscribeToChanges(db);
    if (m_notified) {
        m_scope = dialect.changeScope(db);
        connect(db.driver(), &QSqlDriver::notification, this, &ChangeWatch::notified);
    }
    else
        m_counter = dialect.changeCounter(db);
    if (again)
        Q_EMIT changed(archiveTables());
}

void ChangeWatch::stop()
{
    if (m_db.isValid() && m_db.driver())
        disconnect(m_db.driver(), nullptr, this, nullptr);
    m_db = QSqlDatabase();
    m_notified = false;
    m_scope.clear();
    m_counter = -1;
    m_gathered.clear();
    m_gather.stop();
}

void ChangeWatch::poll()
{
    if (!m_db.isOpen())
        return;
    if (m_notified) {
        // A connection lost and opened again listens no more: it listens
        // again, and every table is told, for what changed meanwhile went
        // unheard.
        if (m_db.driver()->subscribedToNotifications().isEmpty() && Dialect::of(m_db).subscribeToChanges(m_db)) {
            m_scope = Dialect::of(m_db).changeScope(m_db);
            Q_EMIT changed(archiveTables());
        }
        return;
    }
    const qint64 counter = Dialect::of(m_db).changeCounter(m_db);
    // -1 means no counter or a failed read; an equal value means nothing changed.
    if (counter < 0 || counter == m_counter)
        return;
    // When the first read failed, the first good reading only sets the baseline and reports
    // nothing.
    const bool first = m_counter < 0;
    m_counter = counter;
    if (!first)
        Q_EMIT changed(archiveTables());
}

void ChangeWatch::notified(const QString&, QSqlDriver::NotificationSource source, const QVariant& payload)
{
    // Our own statements come back as SelfSource: the window already shows them.
    if (source != QSqlDriver::OtherSource)
        return;
    // "scope.table": the words of another archive on the same server are not ours.
    const QString word = payload.toString().toLower();
    // A word without a dot counts as a bare table name. Otherwise its scope must match ours
    // ignoring case: with scope "arch", "arch.brnot80" yields brnot80.
    const qsizetype dot = word.lastIndexOf(u'.');
    if (dot >= 0 && word.left(dot) != m_scope.toLower())
        return;
    const QString table = word.mid(dot + 1);
    // An empty or unknown table name marks every table as changed.
    if (table.isEmpty() || !archiveTables().contains(table))
        m_gathered.unite(QSet<QString>(archiveTables().cbegin(), archiveTables().cend()));
    else
        m_gathered.insert(table);
    // A running timer is not restarted, so the gathered words are told 200 ms after the first
    // word, not the last.
    if (!m_gather.isActive())
        m_gather.start();
}

void ChangeWatch::tellGathered()
{
    if (m_gathered.isEmpty())
        return;
    QStringList tables(m_gathered.cbegin(), m_gathered.cend());
    std::sort(tables.begin(), tables.end());
    m_gathered.clear();
    Q_EMIT changed(tables);
}

} // namespace brivane::store
