/*
 * Implements the group book interface for one archive section by passing each call on to the
 * Groups functions with the stored section letter and, for the calls that read or write names, the
 * database given through setDatabase.
 */
#include "contacts/widgets/ArchiveGroupBook.h"

#include "contacts/ContactQuery.h"
#include "contacts/Groups.h"

namespace brivane::contacts::widgets {

int ArchiveGroupBook::filterLength() const
{
    return Groups::filterLength(m_section);
}

bool ArchiveGroupBook::names(QStringList& result, QString* error) const
{
    return Groups::names(m_db, m_section, result, error);
}

bool ArchiveGroupBook::add(const QString& name, QString* error)
{
    return Groups::registerName(m_db, m_section, name, nullptr, error);
}

bool ArchiveGroupBook::remove(const QString& name, QString* error)
{
    return Groups::deleteName(m_db, m_section, name, nullptr, error);
}

// The column is written only after the save succeeds; on failure *column is left as the caller had
// it and false is returned.
bool ArchiveGroupBook::saveMemorised(const QString& text, QString* column, QString* error)
{
    if (!Groups::saveMemorised(m_db, m_section, text, error))
        return false;
    *column = Groups::memorisedColumn(m_section);
    return true;
}

QString ArchiveGroupBook::emptyGroupMark() const
{
    return isNullMark();
}

bool ArchiveGroupBook::isEmptyGroupMark(const QString& text) const
{
    return isEmptyFieldMark(text);
}

} // namespace brivane::contacts::widgets
