#pragma once

#include "agenda/TaskQueryModel.h"
#include "store/PagedRows.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

class QSqlQuery;

namespace brivane::store {
class Dialect;
}

namespace brivane::agenda {

// The list of one task kind on its tab ("O", "Y", "M" or "W"): a
// case-insensitive substring search in the description or the note, the
// kind's own filter, and an order on the kind's sort key. The search text is
// bound, so quotes and backslashes are found as typed; "%" and "_" act as
// wildcards. Besides the table's columns the model offers the display
// columns "Datashot"/"Datayear" (the start date in the settings' format) and
// "Presenza" (the note marker).
class TaskListQuery : public TaskQueryModel
{
    Q_OBJECT

public:
    enum class SearchIn { Description, Note };
    static constexpr int kPageSize = 128;
    static constexpr int kCachedPages = 64;

    explicit TaskListQuery(QString flag, QObject* parent = nullptr);

    QString flag() const { return m_flag; }
    SearchIn searchIn = SearchIn::Description;
    QString searchText;
    bool descending = false;
    // One-shot: only tasks dated between the two days, both included, in either order.
    bool periodOn = false;
    QDate periodFrom;
    QDate periodTo;
    // Yearly: month of the start date, 1 to 12; 0 is every month.
    int month = 0;
    // Weekly: the weekday name the task must carry; empty is every day.
    QString weekday;
    // Display format of the date column ("Datashot" / "Datayear").
    QString dateFormat;

    // The list's statement in the words of `dialect`.
    QString statement(const store::Dialect& dialect) const;
    // The same selection, counted.
    QString countStatement(const store::Dialect& dialect) const;
    // The same selection and order, keys only.
    QString keysStatement(const store::Dialect& dialect) const;
    // Counts the rows and reads the first page; further pages are read as
    // the grid shows them, each by a statement of its own.
    bool run(const QSqlDatabase& db, QString* error = nullptr);
    int listedCount() const { return m_listed; }
    int rowOfKey(qint64 codimp) const override;
    // The values the statement `text` binds, by placeholder.
    QList<QPair<QString, QVariant>> bindings(const QString& text) const;

    QString dateColumnName() const;
    // Binds the search of the list to a query prepared with statement(), so
    // a copy of the list (a document, a report) reads the same rows.
    void bind(QSqlQuery& query, const QString& text) const;

protected:
    const Row* rowAt(int row) const override;
    QString displayText(const Row& row, int column) const override;

private:
    bool readPage(int page, QString* error = nullptr) const;

    QString m_flag;
    int m_listed = 0;
    QSqlDatabase m_db;
    QString m_statement;
    int m_fullDateColumn = -1;
    // What run() bound, so the pages read later select the same rows.
    QList<QPair<QString, QVariant>> m_bindings;
    mutable store::PagedRows<Row> m_pages{kPageSize, kCachedPages};
};

} // namespace brivane::agenda
