#pragma once

#include "store/SettingsRecord.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

namespace brivane::agenda {
struct TaskEntry;
}

namespace brivane::test {

// A program folder of its own, reached through BRIVANE_HOME, for tests that
// start the real main window.
class WindowHome
{
public:
    WindowHome();
    ~WindowHome();
    Q_DISABLE_COPY_MOVE(WindowHome)

    QString path() const { return m_dir.path(); }
    QString archiveFolder() const { return m_dir.path() + QStringLiteral("/myarcs"); }

    // Creates the archive with every table (without starting a window) and
    // runs the statements on it.
    bool prepare(const QStringList& statements = {}) const;
    // Runs statements on the archive; false on the first failure.
    bool run(const QStringList& statements) const;
    // Inserts rows into a table, each row its columns and their values
    // (bound, so any text goes in as it is); false on the first failure.
    bool insert(const QString& table, const QList<QVariantMap>& rows) const;
    // Writes the tasks as the task dialogs do, on the day `viewed`.
    bool insertTasks(const QList<agenda::TaskEntry>& tasks, const QDate& viewed) const;
    // Every row of the data tables, one text each, for before/after checks.
    QStringList dataSnapshot() const;
    QVariant value(const QString& selectStatement) const;
    // The settings the archive holds.
    store::SettingsRecord storedSettings() const;
    // The first row a query gives, or an empty record.
    QSqlRecord row(const QString& selectStatement) const;

private:
    QTemporaryDir m_dir;
};

} // namespace brivane::test
