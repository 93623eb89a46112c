#include "store/Statement.h"

#include "store/ServerSessions.h"
#include "store/WriteTransaction.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace brivane::store {

Statement::Statement(const QSqlDatabase& db, const QString& text) : m_db(db), m_text(text)
{
    if (ServerSessions::isLost(m_db))
        ServerSessions::reopen(m_db, nullptr);
    m_prepared = prepare();
}

Statement::~Statement()
{
    if (m_lent) {
        m_query->finish();
        ServerSessions::release(m_db, m_text);
    }
}

bool Statement::prepare()
{
    // A server prepares only reads and writes of rows; a session or
    // transaction statement (SET, BEGIN, LOCK...) runs as it is.
    static const QRegularExpression rowStatement(u"^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH|VALUES)\\b"_s,
                                                 QRegularExpression::CaseInsensitiveOption);
    if (ServerSessions::isKnown(m_db) && !rowStatement.match(m_text).hasMatch()) {
        m_direct = true;
        m_query = std::make_shared<QSqlQuery>(m_db);
        return true;
    }
    if (ServerSessions::isKnown(m_db)) {
        m_refusal = QSqlError();
        m_query = ServerSessions::borrow(m_db, m_text, &m_refusal, &m_lent);
        if (m_query)
            return true;
        // A query that runs nothing, so that reading a refused one is safe.
        m_query = std::make_shared<QSqlQuery>(m_db);
        return false;
    }
    m_query = std::make_shared<QSqlQuery>(m_db);
    // A server's forward-only result streams and is lost to the next
    // statement on the connection: its rows are read whole.
    m_query->setForwardOnly(!Dialect::of(m_db).isServer());
    if (m_query->prepare(m_text))
        return true;
    m_refusal = m_query->lastError();
    return false;
}

Statement& Statement::bind(const QString& name, const QVariant& value)
{
    if (m_prepared)
        m_query->bindValue(name, value);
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
    if (m_direct) {
        if (m_query->exec(m_text))
            return true;
    } else if (m_prepared && m_query->exec()) {
        return true;
    }
    if (m_prepared && failure() == FailureKind::PlanChanged && m_lent) {
        // Another machine's newer program changed a table this statement
        // reads: prepare it again for the table as it is now, run it once more.
        const QVariantList values = m_query->boundValues();
        ServerSessions::release(m_db, m_text);
        ServerSessions::dropPrepared(m_db, m_text);
        m_lent = false;
        m_prepared = prepare();
        for (int i = 0; m_prepared && i < values.size(); ++i)
            m_query->bindValue(i, values.at(i));
        if (m_prepared && m_query->exec())
            return true;
    }
    if (failure() == FailureKind::ConnectionLost)
        ServerSessions::markLost(m_db);
    if (error)
        *error = this->error();
    return false;
}

qint64 Statement::returnedKey()
{
    qint64 key = -1;
    while (m_query->next()) {
        if (key < 0)
            key = m_query->value(0).toLongLong();
    }
    return key;
}

FailureKind Statement::failure() const
{
    const QSqlError failed = m_prepared ? m_query->lastError() : m_refusal;
    if (!failed.isValid())
        return FailureKind::Other;
    const FailureKind kind = Dialect::of(m_db).classify(failed);
    if (kind == FailureKind::Other && ServerSessions::isKnown(m_db) && !m_db.isOpen())
        return FailureKind::ConnectionLost;
    return kind;
}

QString Statement::error() const
{
    const QSqlError failed = m_prepared ? m_query->lastError() : m_refusal;
    if (!failed.isValid())
        return QString();
    if (failure() == FailureKind::ConnectionLost)
        return ServerSessions::lostText();
    return archiveErrorText(failed);
}

} // namespace brivane::store
