/*
 * A one-column table model of note titles with their keys, filled by run() from the SELECT that a
 * NoteSearch builds. run reads every row into local lists first and only then resets the model, so
 * views never see a half-filled list. When a run fails, the model is left empty.
 */
#include "notes/NoteListModel.h"

#include "store/Dialect.h"
#include "store/Statement.h"

using namespace Qt::StringLiterals;

namespace brivane::notes {

NoteListModel::NoteListModel(QObject* parent) : QAbstractTableModel(parent) {}

bool NoteListModel::run(const QSqlDatabase& db, const NoteSearch& search, QString* error)
{
    QList<qint64> keys;
    QList<QString> titles;
    QString failure;
    if (!db.isOpen()) {
        failure = u"The archive is not open."_s;
    } else {
        store::Statement statement(db, search.statement(store::Dialect::of(db)));
        // Rows are read only when binding and execution succeed; otherwise failure already holds
        // the reason.
        if (statement.bind(search.bindings()).exec(&failure)) {
            // Every row is read before anything else runs on the connection.
            while (statement.next()) {
                keys.append(statement.value(0).toLongLong());
                titles.append(statement.value(1).toString());
            }
            // An error raised while stepping through rows is caught here as well.
            failure = statement.error();
        }
        if (!failure.isEmpty()) {
            // Rows read before a failure are dropped, so the model never shows a partial result.
            keys.clear();
            titles.clear();
        }
    }
    if (error && !failure.isEmpty())
        *error = failure;
    // The reset happens even on failure, so views then show an empty list.
    beginResetModel();
    m_keys = std::move(keys);
    m_titles = std::move(titles);
    endResetModel();
    return failure.isEmpty();
}

qint64 NoteListModel::keyAt(int row) const
{
    // -1 marks a row outside the list.
    return row >= 0 && row < m_keys.size() ? m_keys.at(row) : -1;
}

QString NoteListModel::titleAt(int row) const
{
    return row >= 0 && row < m_titles.size() ? m_titles.at(row) : QString();
}

int NoteListModel::rowOfKey(qint64 key) const
{
    // -1 when the key is not in the current result.
    return int(m_keys.indexOf(key));
}

int NoteListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_keys.size());
}

int NoteListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant NoteListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_titles.size())
        return {};
    // The tooltip repeats the title, so a title too wide for the column can still be read in full.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_titles.at(index.row());
    return {};
}

QVariant NoteListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return u"Title"_s;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace brivane::notes
