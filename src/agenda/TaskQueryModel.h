#pragma once

#include "store/EngineRead.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSqlRecord>
#include <QStringList>

#include <memory>

namespace brivane::agenda {

// A task query as a model: the table's columns, then calculated display
// columns that hold no stored value (named by the subclass). Rows are held
// in memory as plain values, read by statements that run to their end, so
// no read stays open while the list is shown (an open read would keep the
// other machines of a shared archive from writing).
class TaskQueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // What the grids colour a row by, asked of any cell of the row: the
    // task's kind (`flag`), its one-shot option (`dayofweek`, "X" delete
    // after, "T" every day) and whether it is suspended.
    enum Role { FlagRole = Qt::UserRole + 1, DayOfWeekRole, SuspendedRole };

    TaskQueryModel(QStringList displayColumns, QObject* parent);

    // The columns of the result, without values.
    QSqlRecord record() const { return m_fields; }
    // One row as a record (empty when the row cannot be read).
    QSqlRecord record(int row) const;
    int columnOf(const QString& name) const;
    qint64 keyAt(int row) const;
    virtual int rowOfKey(qint64 codimp) const;
    // Forgets the result (before the connection closes).
    void clear();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

protected:
    // A row as read (a place in the block of rows read with it), with what
    // its look depends on worked out once.
    struct Row
    {
        std::shared_ptr<const store::EngineRows> block;
        int index = 0;
        bool struck = false;
        bool hasNote = false;

        QVariant value(int column) const;
        QByteArrayView text(int column) const;
    };

    void takeFields(const QSqlRecord& fields);
    // The rows of a block, with their look worked out.
    QList<Row> readRows(std::shared_ptr<const store::EngineRows> block) const;
    virtual bool isStruck(const Row& row) const;
    qint64 keyOf(const Row& row) const { return m_keyColumn >= 0 ? row.value(m_keyColumn).toLongLong() : -1; }
    int fieldIndex(const char* name) const { return m_fields.indexOf(QLatin1String(name)); }

    // Replaces the whole result (rows in memory, or a count whose rows are
    // read on demand by rowAt()).
    void resetWith(QSqlRecord fields, QList<Row> rows, int rowCount);
    void dropRows();
    virtual const Row* rowAt(int row) const;

    // The text of display column `column` (0-based among the display columns).
    virtual QString displayText(const Row& row, int column) const = 0;
    void setDisplayColumns(QStringList names) { m_displayColumns = std::move(names); }

private:
    QStringList m_displayColumns;
    QHash<int, QVariant> m_displayHeaders;
    QHash<int, QVariant> m_headers;
    QSqlRecord m_fields;
    QList<Row> m_rows;
    int m_rowCount = 0;
    int m_keyColumn = -1;
    int m_flagColumn = -1;
    int m_weekdayColumn = -1;
    int m_suspendedColumn = -1;
};

} // namespace brivane::agenda
