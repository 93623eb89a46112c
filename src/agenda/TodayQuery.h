#pragma once

#include "agenda/TaskQueryModel.h"

#include <QByteArray>
#include <QDate>
#include <QSqlDatabase>

namespace brivane::agenda {

// The Today list: the tasks that fall on the viewed date, read whole into
// memory. Rows done for that date come struck through; "Presenza" marks rows
// with a note.
class TodayQuery : public TaskQueryModel
{
    Q_OBJECT

public:
    explicit TodayQuery(QObject* parent = nullptr);

    bool run(const QSqlDatabase& db, const QDate& day, bool showSuspended, QString* error = nullptr);
    QDate day() const { return m_day; }
    bool isDoneAt(int row) const;

protected:
    bool isStruck(const Row& row) const override;
    QString displayText(const Row& row, int column) const override;

private:
    QDate m_day;
    QByteArray m_dayText;
    int m_doneColumn = -1;
};

} // namespace brivane::agenda
