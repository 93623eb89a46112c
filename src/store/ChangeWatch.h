#pragma once

#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QTimer>

namespace brivane::store {

// Watches the archive for changes other connections (other machines, other
// programs) commit, and says which tables they touched. The engine decides
// how it learns of them: a word from the server for each writing statement,
// gathered briefly so a burst of writes becomes one signal, or a counter the
// program's one-second clock reads through poll(), which names every table
// since it cannot tell which one changed. Changes made through the watched
// connection itself are never reported.
class ChangeWatch : public QObject
{
    Q_OBJECT

public:
    // How long the words of a server are gathered before they are told.
    static constexpr int kGatherMilliseconds = 200;

    explicit ChangeWatch(QObject* parent = nullptr);

    // Starts watching the archive behind `db` (again, after a reconnection:
    // what was missed meanwhile is told as a change of every table).
    void watch(const QSqlDatabase& db);
    void stop();
    bool isWatching() const { return m_db.isValid(); }

    // On the one-second clock: reads the engine's change counter, or,
    // where the engine sends words, listens again after a reconnection.
    void poll();

    // The archive's tables, lower case, as changed() names them.
    static QStringList archiveTables();

Q_SIGNALS:
    // Other connections changed these tables (lower case names).
    void changed(const QStringList& tables);

private:
    void notified(const QString& name, QSqlDriver::NotificationSource source, const QVariant& payload);
    void tellGathered();

    QSqlDatabase m_db;
    QString m_scope;
    bool m_notified = false;
    qint64 m_counter = -1;
    QSet<QString> m_gathered;
    QTimer m_gather;
};

} // namespace brivane::store
