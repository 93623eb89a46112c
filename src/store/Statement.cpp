#include "store/Statement.h"

#include "store/WriteTransaction.h"

namespace brivane::store {

Statement::Statement(const QSqlDatabase& db, const QString& text) : m_query(db)
{
    m_query.setForwardOnly(true);
    m_prepared = m_query.prepare(text);
    if (!m_prepared)
        m_refusal = m_query.lastError();
}

Statement& Statement::bind(const QString& name, const QVariant& value)
{
    if (m_prepared)
        m_query.bindValue(name, value);
    return *this;
}

Statement& Statement::bind(const QVariantMap& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bind(it.key(), it.value());
    return *this;
}

bool Statement::exec(QString* error)
{
    if (m_prepared && m_query.exec())
        return true;
    if (error)
        *error = this->error();
    return false;
}

qint64 Statement::returnedKey()
{
    qint64 key = -1;
    while (m_query.next()) {
        if (key < 0)
            key = m_query.value(0).toLongLong();
    }
    return key;
}

QString Statement::error() const
{
    if (!m_prepared)
        return archiveErrorText(m_refusal);
    return m_query.lastError().isValid() ? archiveErrorText(m_query.lastError()) : QString();
}

} // namespace brivane::store
