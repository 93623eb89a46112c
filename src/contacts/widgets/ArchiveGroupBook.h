#pragma once

#include "ui/GroupFilter.h"

#include <QSqlDatabase>

namespace brivane::contacts::widgets {

// The group names of one section ('C', 'N' or 'L') in the archive, for the
// group filter of that section's tab.
class ArchiveGroupBook : public ui::GroupBook
{
public:
    explicit ArchiveGroupBook(QChar section) : m_section(section) {}

    void setDatabase(const QSqlDatabase& db) { m_db = db; }

    bool isOpen() const override { return m_db.isOpen(); }
    int filterLength() const override;
    bool names(QStringList& result, QString* error) const override;
    bool add(const QString& name, QString* error) override;
    bool remove(const QString& name, QString* error) override;
    bool saveMemorised(const QString& text, QString* column, QString* error) override;
    QString emptyGroupMark() const override;
    bool isEmptyGroupMark(const QString& text) const override;

private:
    QChar m_section;
    QSqlDatabase m_db;
};

} // namespace brivane::contacts::widgets
