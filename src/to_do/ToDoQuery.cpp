/*
 * Runs a to-do search against the database and offers the matching items as a flat table model
 * with description, priority, percentage, note mark and done columns. run prepares the statement
 * the search builds for the database's dialect, binds its values, reads every row and replaces the
 * model's rows in one reset. Views read cells through data and headerData, and callers look items
 * up by row or by key.
 */
#include "to_do/ToDoQuery.h"

#include "store/Dialect.h"
#include "store/WriteTransaction.h"

#include <QFont>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::to_do {

ToDoQuery::ToDoQuery(QObject* parent) : QAbstractTableModel(parent) {}

bool ToDoQuery::run(const QSqlDatabase& db, QString* error)
{
    QList<ToDoItem> items;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // A failed prepare or exec skips the reading; its error is reported below.
    bool ok = query.prepare(search.statement(store::Dialect::of(db)));
    if (ok) {
        const QVariantMap values = search.bindings();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            query.bindValue(it.key(), it.value());
        ok = query.exec();
    }
    if (ok) {
        // Column positions are looked up once; reading by position keeps a
        // list of many thousand items quick.
        const QSqlRecord columns = query.record();
        const int codtod = columns.indexOf(u"codtod"_s);
        const int id = columns.indexOf(u"id"_s);
        const int note = columns.indexOf(u"note"_s);
        const int priority = columns.indexOf(u"priority"_s);
        const int flag = columns.indexOf(u"flag"_s);
        const int percento = columns.indexOf(u"percento"_s);
        const int allegato = columns.indexOf(u"allegato"_s);
        const int ricerca = columns.indexOf(u"ricerca"_s);
        const int gruppo = columns.indexOf(u"gruppo"_s);
        while (query.next()) {
            ToDoItem item;
            item.codtod = query.value(codtod).toLongLong();
            item.id = query.value(id).toString();
            item.note = query.value(note).toString();
            item.priority = wholeNumber(query.value(priority));
            item.flag = query.value(flag).toString();
            item.percento = wholeNumber(query.value(percento));
            item.allegato = query.value(allegato).toString();
            item.ricerca = query.value(ricerca).toString();
            // Only the group column may be absent from the result; the item's group then stays
            // empty.
            if (gruppo >= 0)
                item.gruppo = query.value(gruppo).toString();
            items.append(std::move(item));
        }
        // A read that stops on an error marks the whole run failed, so a partial list is never
        // kept.
        ok = !query.lastError().isValid();
    }
    if (!ok && error)
        *error = store::archiveErrorText(query.lastError());
    beginResetModel();
    // The model is reset even on failure, so a failed run clears the previous rows instead of
    // leaving them in place.
    m_items = ok ? std::move(items) : QList<ToDoItem>();
    endResetModel();
    return ok;
}

void ToDoQuery::clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

// Rows out of range, including the -1 from rowOfKey, give a default item.
ToDoItem ToDoQuery::itemAt(int row) const
{
    if (row < 0 || row >= m_items.size()) {
        ToDoItem none;
        none.priority = 0;
        none.flag.clear();
        return none;
    }
    return m_items.at(row);
}

// Linear scan; -1 when the key is not among the loaded rows.
int ToDoQuery::rowOfKey(qint64 codtod) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).codtod == codtod)
            return row;
    }
    return -1;
}

int ToDoQuery::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invalid root index has rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

int ToDoQuery::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ToDoQuery::data(const QModelIndex& index, int role) const
{
    // Rejects indexes that are invalid or have a parent, so the at() below gets a valid row.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ToDoItem& item = m_items.at(index.row());
    switch (role) {
    // Tooltips repeat the cell text, so a clipped description can still be read in full.
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (index.column()) {
        case Description: return item.id;
        case Priority: return QString::number(item.priority);
        case Percent: return QString::number(item.percento);
        case NoteMark: return item.hasNote() ? noteMark() : QString();
        case Done: return item.isChecked() ? u"X"_s : QString();
        default: return {};
        }
    case Qt::TextAlignmentRole:
        if (index.column() == Description)
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        return int(Qt::AlignCenter);
    // Checked items are struck through in every column.
    case Qt::FontRole:
        if (item.isChecked()) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant ToDoQuery::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Description: return u"Description"_s;
    case Priority: return u"P"_s;
    case Percent: return u"%"_s;
    case NoteMark: return u"Note"_s;
    case Done: return u"Done"_s;
    default: return {};
    }
}

} // namespace brivane::to_do
