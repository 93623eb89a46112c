/*
 * Exposes task rows as a table model. Each Row points into a shared block of rows read together
 * and reads its values from that block on demand. A subclass sets the fields with takeFields(),
 * turns blocks into Rows with readRows(), and replaces the result with resetWith(), which also
 * looks up the key, flag, weekday and suspension columns once. Columns after the stored fields are
 * display columns whose text comes from the subclass's displayText(). Every cell access goes
 * through rowAt(), which a subclass may override to read pages on demand.
 */
#include "agenda/TaskQueryModel.h"

#include <QFont>

namespace brivane::agenda {

TaskQueryModel::TaskQueryModel(QStringList displayColumns, QObject* parent)
    : QAbstractTableModel(parent), m_displayColumns(std::move(displayColumns))
{
}

void TaskQueryModel::takeFields(const QSqlRecord& fields)
{
    m_fields = fields;
}

QVariant TaskQueryModel::Row::value(int column) const
{
    // A missing block or a column outside the block, such as the -1 of an absent field, gives a
    // null value instead of reading out of range.
    return block && column >= 0 && column < block->fields.count() ? block->value(index, column) : QVariant();
}

QByteArrayView TaskQueryModel::Row::text(int column) const
{
    return block && column >= 0 && column < block->fields.count() ? block->text(index, column) : QByteArrayView();
}

QList<TaskQueryModel::Row> TaskQueryModel::readRows(std::shared_ptr<const store::EngineRows> block) const
{
    // The note column is looked up in m_fields, so takeFields() must come first. Without a note
    // column the index is -1 and hasNote stays false.
    const int note = fieldIndex("note");
    QList<Row> rows;
    rows.reserve(block->rowCount());
    for (int index = 0; index < block->rowCount(); ++index) {
        Row row;
        row.block = block;
        row.index = index;
        row.hasNote = !row.text(note).trimmed().isEmpty();
        // Strike-out is decided once per row here, through the subclass's override, and is not
        // recomputed when a cell is drawn.
        row.struck = isStruck(row);
        rows << std::move(row);
    }
    return rows;
}

bool TaskQueryModel::isStruck(const Row&) const
{
    return false;
}

void TaskQueryModel::resetWith(QSqlRecord fields, QList<Row> rows, int rowCount)
{
    beginResetModel();
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    m_rowCount = rowCount;
    // These indices are recomputed on each reset. An absent column gives -1, so the roles read
    // empty text and SuspendedRole reads false.
    m_keyColumn = m_fields.indexOf(QLatin1String("codimp"));
    m_flagColumn = m_fields.indexOf(QLatin1String("flag"));
    m_weekdayColumn = m_fields.indexOf(QLatin1String("dayofweek"));
    m_suspendedColumn = m_fields.indexOf(QLatin1String("sospeso"));
    endResetModel();
}

void TaskQueryModel::dropRows()
{
    m_rows.clear();
}

void TaskQueryModel::clear()
{
    resetWith({}, {}, 0);
}

const TaskQueryModel::Row* TaskQueryModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

QSqlRecord TaskQueryModel::record(int row) const
{
    // Keeps the field names and types. A row that cannot be read gives the record with its values
    // cleared, not an empty record.
    QSqlRecord result = m_fields;
    if (const Row* values = rowAt(row)) {
        for (int column = 0; column < result.count(); ++column)
            result.setValue(column, values->value(column));
    } else {
        result.clearValues();
    }
    return result;
}

int TaskQueryModel::columnOf(const QString& name) const
{
    // Display columns are numbered after the stored fields. With 20 fields, the second display
    // column is 21. Until fields are known, every name gives -1.
    if (m_fields.isEmpty())
        return -1;
    const int display = m_displayColumns.indexOf(name);
    return display >= 0 ? m_fields.count() + display : m_fields.indexOf(name);
}

qint64 TaskQueryModel::keyAt(int row) const
{
    const Row* values = rowAt(row);
    return values ? keyOf(*values) : -1;
}

int TaskQueryModel::rowOfKey(qint64 codimp) const
{
    // This default scan reaches each row through rowAt(), so a subclass that reads on demand may
    // read every page; TaskListQuery overrides it.
    for (int row = 0; row < m_rowCount; ++row) {
        if (keyAt(row) == codimp)
            return row;
    }
    return -1;
}

int TaskQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int TaskQueryModel::columnCount(const QModelIndex& parent) const
{
    // No columns are reported until the fields are known, so a view of a cleared model is empty.
    return parent.isValid() || m_fields.isEmpty() ? 0 : m_fields.count() + int(m_displayColumns.size());
}

QVariant TaskQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Row* row = rowAt(index.row());
    if (!row)
        return {};
    const int base = m_fields.count();
    switch (role) {
    case FlagRole:
        return QString::fromUtf8(row->text(m_flagColumn).trimmed());
    case DayOfWeekRole:
        return QString::fromUtf8(row->text(m_weekdayColumn).trimmed());
    case SuspendedRole:
        // A row counts as suspended only when the trimmed stored text is exactly "Y".
        return row->text(m_suspendedColumn).trimmed() == "Y";
    case Qt::FontRole:
        if (row->struck) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() >= base ? QVariant(int(Qt::AlignCenter)) : QVariant();
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        // Stored columns give their value for display and edit but no tooltip. Display columns
        // give the same text for all three roles.
        if (index.column() < base)
            return role == Qt::ToolTipRole ? QVariant() : row->value(index.column());
        return displayText(*row, index.column() - base);
    default:
        return {};
    }
}

QVariant TaskQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int base = m_fields.count();
    // A header set through setHeaderData() overrides the display column's name or the field's name
    // for that section.
    if (section >= base)
        return m_displayHeaders.value(section, m_displayColumns.value(section - base));
    return m_headers.value(section, m_fields.fieldName(section));
}

bool TaskQueryModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // Only horizontal edit-role headers within the current column count are accepted, so headers
    // cannot be set before the fields are known.
    if (orientation != Qt::Horizontal || role != Qt::EditRole || section < 0 || section >= columnCount())
        return false;
    if (section >= m_fields.count())
        m_displayHeaders.insert(section, value);
    else
        m_headers.insert(section, value);
    Q_EMIT headerDataChanged(orientation, section, section);
    return true;
}

} // namespace brivane::agenda
