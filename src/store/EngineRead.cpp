/*
 * Reads rows through the SQLite C API that lies under a Qt SQL connection, without going through
 * QSqlQuery. EngineStatement prepares a statement on the handle that engineHandle finds, then
 * binds each named placeholder by asking valueOf for its value. It steps rows until the end or a
 * failure, and on failure records the engine's message and whether the file looked corrupt.
 * readEngineRows drains such a statement into EngineRows, packing the bytes of every text cell
 * into one shared buffer and keeping one typed cell per column per row. For a server dialect it
 * uses Statement instead and maps Qt types onto the same SQLite cell types. EngineReader owns a
 * separate read-only connection opened straight from a path.
 */
#include "store/EngineRead.h"

#include "store/Dialect.h"
#include "store/Statement.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlField>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

// Binds parameters by their 1-based index, asking valueOf for each one by its name as written in
// the statement, prefix included (":uid"). Returns false at the first bind that fails, so the
// caller can record the connection's error.
bool bindAll(sqlite3_stmt* statement, const std::function<QVariant(const QString&)>& valueOf)
{
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
        const QVariant value = valueOf(QString::fromUtf8(sqlite3_bind_parameter_name(statement, i)));
        int status = SQLITE_OK;
        // Int, LongLong and Bool are bound as 64-bit integers, with true as 1, and Double as a
        // real. Any other null QVariant is bound as NULL, and anything else as its string form in
        // UTF-8, so a UInt or ULongLong value is bound as text. SQLITE_TRANSIENT makes SQLite copy
        // the bytes, which is needed because `text` ends with the block.
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            status = sqlite3_bind_int64(statement, i, value.toLongLong());
            break;
        case QMetaType::Double:
            status = sqlite3_bind_double(statement, i, value.toDouble());
            break;
        default:
            if (value.isNull()) {
                status = sqlite3_bind_null(statement, i);
            } else {
                const QByteArray text = value.toString().toUtf8();
                status =
                    sqlite3_bind_text(statement, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        if (status != SQLITE_OK)
            return false;
    }
    return true;
}

} // namespace

sqlite3* engineHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The handle is accepted only when its QVariant type name is exactly "sqlite3*", so a
    // connection with no driver or with another driver gives null instead of a wrong cast.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The QVariant holds the pointer itself, so data() points at a sqlite3* that is dereferenced
    // once.
    return *static_cast<sqlite3* const*>(handle.data());
}

EngineReader::~EngineReader()
{
    // sqlite3_close_v2 accepts a null connection, so destroying a reader that was never opened
    // does nothing.
    sqlite3_close_v2(m_connection);
}

void EngineReader::close()
{
    sqlite3_close_v2(m_connection);
    m_connection = nullptr;
}

bool EngineReader::open(const QString& path, int busyMs)
{
    // Closing first lets open be called again on the same reader without leaving the earlier
    // connection open.
    close();
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_connection, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a connection even when it fails, so it is closed here.
        // Setting it to null keeps handle() from returning a closed connection.
        sqlite3_close_v2(m_connection);
        m_connection = nullptr;
        return false;
    }
    // A read that finds the file locked keeps retrying for up to busyMs milliseconds before it
    // fails with SQLITE_BUSY.
    sqlite3_busy_timeout(m_connection, busyMs);
    return true;
}

EngineStatement::EngineStatement(const QSqlDatabase& db, const QString& statement,
                                 const std::function<QVariant(const QString&)>& valueOf)
    : EngineStatement(engineHandle(db), statement, valueOf)
{
}

EngineStatement::EngineStatement(sqlite3* connection, const QString& statement,
                                 const std::function<QVariant(const QString&)>& valueOf)
    : m_connection(connection)
{
    // Without a connection the statement starts out failed and m_statement stays null, so next()
    // returns false at once and errorText() gives the reason.
    if (!m_connection) {
        m_failed = true;
        m_errorText = u"the archive is not open"_s;
        return;
    }
    const QByteArray text = statement.toUtf8();
    // A failed prepare or bind goes through fail(), which keeps the engine's own message and the
    // damage flag.
    if (sqlite3_prepare_v2(m_connection, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK
        || !bindAll(m_statement, valueOf))
        fail();
}

EngineStatement::~EngineStatement()
{
    // Finalizing releases the statement's read on the file; sqlite3_finalize also accepts the null
    // statement left by a failed prepare.
    sqlite3_finalize(m_statement);
}

void EngineStatement::fail()
{
    m_failed = true;
    // Masking with 0xFF reduces an extended code to its primary code: SQLITE_CORRUPT_VTAB (267)
    // becomes SQLITE_CORRUPT (11) and so still counts as damage.
    const int code = sqlite3_extended_errcode(m_connection) & 0xFF;
    m_damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    m_errorText = QString::fromUtf8(sqlite3_errmsg(m_connection));
}

bool EngineStatement::next()
{
    if (m_failed)
        return false;
    // SQLITE_ROW means a row is ready and SQLITE_DONE means a clean end. Any other status marks
    // the statement failed, so every later next() returns false without stepping again.
    const int status = sqlite3_step(m_statement);
    if (status == SQLITE_ROW)
        return true;
    if (status != SQLITE_DONE)
        fail();
    return false;
}

int EngineStatement::columnCount() const
{
    // A statement that never prepared reports zero columns, so readEngineRows reads no cells from
    // it.
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

QString EngineStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

int EngineStatement::type(int column) const
{
    return sqlite3_column_type(m_statement, column);
}

double EngineStatement::real(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

bool EngineStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 EngineStatement::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

QByteArrayView EngineStatement::text(int column) const
{
    // The bytes belong to SQLite and stay valid only until the next step or finalize. The text is
    // fetched before its length because converting a value to text can change its byte count.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(bytes, sqlite3_column_bytes(m_statement, column));
}

QVariant EngineStatement::value(int column) const
{
    // A BLOB falls into the default branch and is returned as its bytes decoded as UTF-8.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(text(column)));
    }
}

bool EngineRows::isNull(int row, int column) const
{
    return cell(row, column).type == SQLITE_NULL;
}

QByteArrayView EngineRows::text(int row, int column) const
{
    const Cell& c = cell(row, column);
    // Integer, float and null cells hold no text, so they give an empty view instead of reading
    // the union as an offset.
    if (c.type != SQLITE_TEXT && c.type != SQLITE_BLOB)
        return {};
    return QByteArrayView(m_text.constData() + c.offset, c.length);
}

QVariant EngineRows::value(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(c.integer));
    case SQLITE_FLOAT:
        return QVariant(c.real);
    case SQLITE_NULL:
        return QVariant();
    default:
        // A text or blob cell is decoded from the shared buffer again on every call.
        return QVariant(QString::fromUtf8(text(row, column)));
    }
}

namespace {

// The same rows from an archive server: the statement kept prepared on the
// connection, its cells typed as SQLite would have typed them (a boolean as
// the integer 1 or 0).
bool readServerRows(const QSqlDatabase& db, const QString& statement,
                    const std::function<QVariant(const QString&)>& valueOf, EngineRows& result,
                    std::vector<EngineRows::Cell>& cells, QByteArray& text, int& columns, QString* error)
{
    // Matches ":name" only where it is not preceded by a colon or a word character, so a "::" cast
    // is not taken as a placeholder. captured(0) keeps the colon, so names are bound and looked up
    // as ":uid".
    static const QRegularExpression placeholder(u"(?<![:\\w]):(\\w+)"_s);
    Statement read(db, statement);
    QStringList bound;
    for (auto match = placeholder.globalMatch(statement); match.hasNext();) {
        const QString name = match.next().captured(0);
        // A name that appears twice in the statement is bound once.
        if (!bound.contains(name)) {
            bound << name;
            read.bind(name, valueOf(name));
        }
    }
    if (!read.exec(error))
        return false;
    const QSqlRecord record = read.record();
    columns = record.count();
    for (int column = 0; column < columns; ++column)
        result.fields.append(QSqlField(record.fieldName(column), QMetaType(QMetaType::QString)));
    while (read.next()) {
        for (int column = 0; column < columns; ++column) {
            const QVariant value = read.value(column);
            EngineRows::Cell cell;
            // A null QVariant becomes a NULL cell before its type is looked at.
            switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
            case QMetaType::UnknownType:
                cell.type = SQLITE_NULL;
                cell.integer = 0;
                break;
            case QMetaType::Bool:
                cell.type = SQLITE_INTEGER;
                cell.integer = value.toBool() ? 1 : 0;
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                cell.type = SQLITE_INTEGER;
                cell.integer = value.toLongLong();
                break;
            case QMetaType::Double:
                cell.type = SQLITE_FLOAT;
                cell.real = value.toDouble();
                break;
            // Any other type, dates for example, is stored as its string form and typed as text.
            default: {
                const QByteArray bytes = value.toString().toUtf8();
                cell.type = SQLITE_TEXT;
                // Cells are appended row by row with each row's columns side by side, so cell(row,
                // column) is at row * columns + column.
                cell.offset = text.size();
                cell.length = qint32(bytes.size());
                text.append(bytes);
            }
            }
            cells.push_back(cell);
        }
    }
    return true;
}

} // namespace

bool readEngineRows(const QSqlDatabase& db, const QString& statement,
                    const std::function<QVariant(const QString&)>& valueOf, EngineRows& result,
                    QString* error)
{
    // Clearing first means a failed read never leaves rows from an earlier call in result.
    result = EngineRows();
    if (Dialect::of(db).isServer()) {
        if (readServerRows(db, statement, valueOf, result, result.m_cells, result.m_text, result.m_columns, error))
            return true;
        result = EngineRows();
        return false;
    }
    // When the prepare fails, the statement reports zero columns, the loop reads nothing, and the
    // failure is reported below.
    EngineStatement read(db, statement, valueOf);
    const int columns = read.columnCount();
    for (int column = 0; column < columns; ++column)
        result.fields.append(QSqlField(read.columnName(column), QMetaType(QMetaType::QString)));
    result.m_columns = columns;
    while (read.next()) {
        for (int column = 0; column < columns; ++column) {
            EngineRows::Cell cell;
            // The type is taken from each cell, because an SQLite column can hold values of
            // different types from row to row.
            cell.type = quint8(read.type(column));
            switch (cell.type) {
            case SQLITE_INTEGER:
                cell.integer = read.integer(column);
                break;
            case SQLITE_FLOAT:
                cell.real = read.real(column);
                break;
            case SQLITE_NULL:
                cell.integer = 0;
                break;
            default: {
                const QByteArrayView bytes = read.text(column);
                cell.offset = result.m_text.size();
                cell.length = qint32(bytes.size());
                result.m_text.append(bytes);
            }
            }
            result.m_cells.push_back(cell);
        }
    }
    // A failure partway through throws away the rows already read, so the caller gets either every
    // row or none.
    if (read.failed()) {
        result = EngineRows();
        if (error)
            *error = read.errorText();
        return false;
    }
    return true;
}

} // namespace brivane::store
