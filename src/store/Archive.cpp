/*
 * Opens and closes the connection to an archive, which is either an SQLite file with a fixed name
 * inside a folder or a PostgreSQL server, and builds the messages that refuse an archive.
 * openConnection refuses a path that is not a file, is missing or cannot be written. It proves the
 * file is a database by reading its schema, then either runs the page check at once or creates a
 * PageCheck and hands it to DataWriteGuard. Only after that does it switch the journal mode and
 * register the custom SQL functions. The background verdict is stored in a shared BackgroundCheck
 * under its mutex, and tell() posts it once to the object given to whenChecked(). Every open path
 * calls close() first, so one Archive holds at most one connection, under m_connectionName.
 */
#include "store/Archive.h"

#include "store/DataWriteGuard.h"
#include "store/Dialect.h"
#include "store/EngineRead.h"
#include "store/LocaleCollation.h"
#include "store/PageCheck.h"
#include "store/PrivateFiles.h"
#include "store/ServerSessions.h"
#include "store/TextContains.h"
#include "store/WriteTransaction.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

// Writes the message only when the caller passed a place for it, since every error pointer here is
// optional.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// SQLite scalar function that replaces UPPER on the connection. It returns NULL for a NULL
// argument or for any argument count other than one.
void unicodeUpper(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched before its byte count, so the count refers to the UTF-8 form just
    // produced.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int bytes = sqlite3_value_bytes(argv[0]);
    // Plain ASCII, the common case in every search, needs no conversion.
    bool ascii = true;
    // Stops at the first byte with the high bit set, so a single non-ASCII character sends the
    // whole value down the QString path.
    for (int i = 0; i < bytes && ascii; ++i)
        ascii = (static_cast<unsigned char>(text[i]) & 0x80) == 0;
    if (ascii) {
        // One buffer per thread is reused across calls. SQLITE_TRANSIENT makes SQLite copy the
        // result before returning, so the next call may overwrite the buffer.
        thread_local QByteArray buffer;
        buffer.resize(bytes);
        for (int i = 0; i < bytes; ++i) {
            const char c = text[i];
            // Only a to z change; for example "abc-1" gives "ABC-1", and every other byte is kept.
            buffer[i] = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
        sqlite3_result_text(context, buffer.constData(), bytes, SQLITE_TRANSIENT);
        return;
    }
    // The length is taken from the converted bytes, not from the input, because Unicode case
    // mapping may change the byte length.
    const QByteArray upper = QString::fromUtf8(text, bytes).toUpper().toUtf8();
    sqlite3_result_text(context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

} // namespace

// The check running in the background, and who is told its verdict.
struct Archive::BackgroundCheck
{
    // The same PageCheck is also given to DataWriteGuard in openConnection, and close() releases
    // both references.
    std::shared_ptr<PageCheck> check;
    // Guards ended, verdict, context and done. The check's callback sets them from its own thread,
    // while whenChecked() and close() change them from the owner's thread.
    std::mutex mutex;
    // Set once the verdict has arrived, so a whenChecked() registered later still hears it.
    bool ended = false;
    PageCheck::Verdict verdict = PageCheck::Verdict::Pending;
    QObject* context = nullptr; // cleared by close(), before it goes
    // Cleared after one telling, so each registration is answered at most once.
    std::function<void(PageCheck::Verdict)> done;

    // Posts the verdict to the context's thread; call with the mutex held.
    void tell()
    {
        // Posts nothing when no listener is set, but still clears done. The queued lambda holds
        // its own copies of done and verdict, so it does not read this struct when it runs.
        if (context && done)
            QMetaObject::invokeMethod(
                context, [done = done, verdict = verdict] { done(verdict); }, Qt::QueuedConnection);
        done = nullptr;
    }
};

// Replaces the one-argument UPPER on this connection only. The flag marks the function
// deterministic because its result depends only on its argument. Returns false when no native
// handle is available or registration fails.
bool registerUnicodeUpper(const QSqlDatabase& db)
{
    sqlite3* connection = engineHandle(db);
    if (!connection)
        return false;
    return sqlite3_create_function(connection, "UPPER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   unicodeUpper, nullptr, nullptr)
           == SQLITE_OK;
}

Archive::Archive(const QString& connectionName) : m_connectionName(connectionName) {}

Archive::~Archive()
{
    close();
}

QString Archive::filePath() const
{
    // For a server archive, the address text stands in for the path in every message.
    if (m_server)
        return m_server->displayText();
    return QDir(m_folder).filePath(QString::fromLatin1(kFileName));
}

bool Archive::isOpen() const
{
    // contains() is asked first, so database() is never called for a name that is not registered.
    return QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

QSqlDatabase Archive::database() const
{
    // The false argument fetches the existing connection without opening it.
    return QSqlDatabase::database(m_connectionName, false);
}

void Archive::close()
{
    // The listener is cleared under the mutex first, so a verdict arriving now posts nothing.
    // Passing nullptr then releases the write guard's hold before the check itself is dropped.
    if (m_check) {
        {
            const std::lock_guard lock(m_check->mutex);
            m_check->context = nullptr;
            m_check->done = nullptr;
        }
        if (QSqlDatabase::contains(m_connectionName))
            DataWriteGuard::holdWritesFor(database(), nullptr);
        // The check's thread and connection end here, before the archive's.
        m_check->check.reset();
        m_check.reset();
    }
    // The server session is forgotten even when no Qt connection is left to remove.
    ServerSessions::forget(m_connectionName);
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        // Scoped so that this handle is destroyed before removeDatabase, which expects no live
        // copies of the connection.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        Dialect::forget(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Archive::open(const QString& folder, QString* error, PageCheckTime checkTime)
{
    // A missing folder is created with private permissions before the file inside it is
    // considered.
    if (!makePrivateFolder(folder)) {
        setError(error, u"We have a problem! I can not create the folder: \"%1\""_s.arg(folder));
        return false;
    }
    return openConnection(folder, false, checkTime, error);
}

bool Archive::openReadOnly(const QString& folder, QString* error)
{
    // checkTime has no effect here, because openConnection never checks pages on a read-only
    // connection.
    return openConnection(folder, true, PageCheckTime::BeforeOpen, error);
}

QString Archive::whyNotWritable(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(kFileName));
    const QFileInfo file(path);
    const QFileInfo dir(folder);
    // A folder that does not exist yet gives an empty answer: open() creates it, so there is
    // nothing to refuse.
    if (!dir.isDir())
        return QString();
    // A read-only file is named before the folder, since it blocks writing even in a writable
    // folder.
    if (file.exists() && !file.isWritable())
        return u"the file is read-only for you"_s;
    if (!dir.isWritable()) {
        // Every change first writes a journal file beside the archive.
        return file.exists() ? u"its folder \"%1\" is read-only for you, and every change needs a "
                                              "journal file beside the archive"_s
                                   .arg(folder)
                             : u"its folder \"%1\" is read-only for you"_s.arg(folder);
    }
    return QString();
}

QString Archive::notWritableText(const QString& folder)
{
    const QString why = whyNotWritable(folder);
    const QString path = QDir(folder).filePath(QString::fromLatin1(kFileName));
    return u"I can not write to the archive \"%1\": %2. Ask for write permission, or copy the "
                          "archive to a folder of yours and choose that folder with the Change button."_s
        .arg(path, why);
}

QString Archive::damagedText(const QString& path)
{
    return u"The archive \"%1\" is damaged, so I will not use it and I have written nothing into "
                          "it. Restore a backup of it (a copy named boarc-date-time.abs in its folder, or one of "
                          "your own) and start me again."_s
        .arg(path);
}

namespace {
// The default is 16 MiB, or 16,777,216 bytes. A file under this size is checked before open()
// returns even when a background check was asked for.
qint64 s_backgroundCheckMinimumBytes = 16 * 1024 * 1024;
}

qint64 Archive::backgroundCheckMinimumBytes()
{
    return s_backgroundCheckMinimumBytes;
}

void Archive::setBackgroundCheckMinimumBytes(qint64 bytes)
{
    s_backgroundCheckMinimumBytes = bytes;
}

bool Archive::isCheckPending() const
{
    // Pending only while a check object exists and its verdict has not arrived. After close() this
    // is always false.
    return m_check && m_check->check && m_check->check->verdict() == PageCheck::Verdict::Pending;
}

QString Archive::checkMessage(int verdict) const
{
    // Passed and Pending give no message, and Busy names the busy archive. Damaged, and any other
    // integer, falls through to the damaged text.
    switch (PageCheck::Verdict(verdict)) {
    case PageCheck::Verdict::Passed:
    case PageCheck::Verdict::Pending:
        return QString();
    case PageCheck::Verdict::Busy:
        return u"I can not open the archive \"%1\": %2"_s.arg(filePath(), busyArchiveText());
    case PageCheck::Verdict::Damaged:
        break;
    }
    return damagedText(filePath());
}

bool Archive::waitForCheck(QString* error)
{
    // Without a background check the answer is true at once, and the error is left untouched.
    if (!m_check || !m_check->check)
        return true;
    // Blocks the calling thread until the check ends.
    const PageCheck::Verdict verdict = m_check->check->wait();
    setError(error, checkMessage(int(verdict)));
    return verdict == PageCheck::Verdict::Passed;
}

void Archive::whenChecked(QObject* context, std::function<void(bool, const QString&)> done)
{
    // Even with no check, done is queued rather than called, so the caller sees the same
    // asynchronous order in both cases.
    if (!m_check) {
        QMetaObject::invokeMethod(
            context, [done] { done(true, QString()); }, Qt::QueuedConnection);
        return;
    }
    const std::lock_guard lock(m_check->mutex);
    m_check->context = context;
    // Both messages are built now, on the caller's thread, so the callback reads nothing from the
    // Archive when it runs later. A Pending verdict would report false with an empty message.
    m_check->done = [done, busy = checkMessage(int(PageCheck::Verdict::Busy)),
                     damaged = checkMessage(int(PageCheck::Verdict::Damaged))](PageCheck::Verdict verdict) {
        done(verdict == PageCheck::Verdict::Passed, verdict == PageCheck::Verdict::Busy      ? busy
                                                    : verdict == PageCheck::Verdict::Damaged ? damaged
                                                                                             : QString());
    };
    // When the verdict came first, it is told now; otherwise the check's callback tells it.
    if (m_check->ended)
        m_check->tell();
}

bool Archive::checkPages(const QSqlDatabase& db, QString* error) const
{
    QSqlQuery check(db);
    check.setForwardOnly(true);
    // quick_check(1) stops at the first problem. A failed query is told apart as busy (another
    // process holds a lock) or as damage.
    if (!check.exec(u"PRAGMA quick_check(1)"_s) || !check.next()) {
        const QSqlError failure = check.lastError();
        setError(
            error,
            isBusy(failure)
                ? u"I can not open the archive \"%1\": %2"_s.arg(filePath(), busyArchiveText())
                : damagedText(filePath()));
        return false;
    }
    // Any first row other than "ok" describes damage.
    if (check.value(0).toString() != QLatin1String("ok")) {
        setError(error, damagedText(filePath()));
        return false;
    }
    return true;
}

bool Archive::openServer(const ServerAddress& address, const QString& localFolder, QString* error,
                         bool readOnlySession, const QString& password)
{
    // m_server is set before connecting, so filePath() names the server in any failure message.
    close();
    m_folder = localFolder;
    m_server = address;
    m_readOnly = readOnlySession;
    if (!connectServer(m_connectionName, address, readOnlySession, password, error)) {
        // close() after a failure resets the session, the dialect and the connection name.
        close();
        return false;
    }
    return true;
}

bool Archive::connectServer(const QString& connectionName, const ServerAddress& address, bool readOnlySession,
                            const QString& password, QString* error)
{
    const QString where = address.displayText();
    // Without the QPSQL driver, addDatabase would yield an invalid connection, so the failure is
    // reported up front.
    if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s)) {
        setError(error, u"I can not open the archive \"%1\": Qt's PostgreSQL driver (QPSQL) is not installed"_s
                            .arg(where));
        return false;
    }
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, connectionName);
        address.applyTo(db, readOnlySession);
        db.setPassword(password);
        QString refusal;
        // A connection can open and still be refused by ServerSessions::check; that refusal gets
        // its own message.
        if (!db.open())
            failure = u"I can not connect to the archive server \"%1\": %2"_s.arg(where, engineErrorText(db.lastError()));
        else if (!ServerSessions::check(db, &refusal))
            failure = u"I can not use the archive server \"%1\": %2"_s.arg(where, refusal);
    }
    if (!failure.isEmpty()) {
        setError(error, failure);
        // On failure the named connection is removed at once, so the name can be used again.
        disconnectServer(connectionName);
        return false;
    }
    // Remembered only after success, with the password, so that reconnect() can reopen the
    // session.
    ServerSessions::remember(connectionName, address, readOnlySession, password);
    return true;
}

void Archive::disconnectServer(const QString& connectionName)
{
    ServerSessions::forget(connectionName);
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        Dialect::forget(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

bool Archive::reconnect(QString* error)
{
    // A local file has nothing to reconnect, so this only reports whether the connection is open.
    if (!m_server)
        return isOpen();
    QSqlDatabase db = database();
    // Marks the session lost before reopening it with what was remembered.
    ServerSessions::markLost(db);
    return ServerSessions::reopen(db, error);
}

bool Archive::openConnection(const QString& folder, bool readOnly, PageCheckTime checkTime, QString* error)
{
    close();
    m_folder = folder;
    // Clearing m_server makes filePath() give the file path used below.
    m_server.reset();
    m_readOnly = readOnly;
    const QString path = filePath();
    const QFileInfo info(path);
    // An existing directory or other non-file under the archive's name is refused without being
    // touched.
    if (info.exists() && !info.isFile()) {
        setError(error, u"The archive \"%1\" is not a file."_s.arg(path));
        return false;
    }
    if (readOnly && !info.exists()) {
        setError(error, u"The archive \"%1\" does not exist."_s.arg(path));
        return false;
    }
    // Checked before anything is created, so a read-only folder gets the permission message rather
    // than an engine error.
    if (!readOnly && !whyNotWritable(folder).isEmpty()) {
        setError(error, notWritableText(folder));
        return false;
    }
    if (!readOnly && !info.exists()) {
        // A new archive is the user's alone; its journal takes the same mode.
        QString reason;
        if (!createPrivateFile(path, &reason)) {
            setError(error, u"I can not create the archive \"%1\": %2"_s.arg(path, reason));
            return false;
        }
    }

    // The busy timeout of 5000 ms makes the connection wait up to five seconds for another
    // process's lock before reporting busy.
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(readOnly ? u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"_s
                                  : u"QSQLITE_BUSY_TIMEOUT=5000"_s);
    // The local db handle is reset before close(), so removeDatabase finds no live copy. Every
    // failure below returns through here.
    const auto fail = [&](const QString& text) {
        setError(error, text);
        db = QSqlDatabase();
        close();
        return false;
    };
    if (!db.open())
        return fail(u"I can not open the archive \"%1\": %2"_s
                        .arg(path, store::archiveErrorText(db.lastError())));

    // SQLite opens lazily: reading the schema is what proves the file is a
    // database. A foreign or damaged file fails here and is left as it is.
    {
        QSqlQuery probe(db);
        if (!probe.exec(u"SELECT count(*) FROM sqlite_master"_s) || !probe.next()) {
            const QSqlError failure = probe.lastError();
            // A lock held elsewhere is reported as busy, not as damage.
            if (isBusy(failure))
                return fail(u"I can not open the archive \"%1\": %2"_s.arg(path, busyArchiveText()));
            return fail(u"The file \"%1\" is not a valid archive or it is damaged: %2"_s
                            .arg(path, engineErrorText(failure)));
        }
    }
    // A damaged page in the middle of the file shows only when it is read:
    // the quick check reads every page once, before anything is written.
    // A read-only connection writes nothing, and its reads report any damage
    // they meet. Setting the journal mode writes to a file in another mode,
    // so such a file is checked first.
    bool checkNow = !readOnly && (checkTime == PageCheckTime::BeforeOpen ||
                                  QFileInfo(path).size() < s_backgroundCheckMinimumBytes);
    // For example, with a background check asked for, a 10 MiB file is checked now, while a 40 MiB
    // file in delete mode is left to the background. Any other journal mode, or a failed query,
    // means checking now.
    if (!readOnly && !checkNow) {
        QSqlQuery mode(db);
        checkNow = !mode.exec(u"PRAGMA journal_mode"_s) || !mode.next() ||
                   mode.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0;
    }
    if (checkNow) {
        QString failure;
        if (!checkPages(db, &failure))
            return fail(failure);
    }
    QSqlQuery setup(db);
    if (!readOnly) {
        // A rollback journal works on network shares, where WAL does not.
        if (!setup.exec(u"PRAGMA journal_mode=DELETE"_s)) {
            // The error text is taken before setup is reset, which would discard it.
            const QString text = archiveErrorText(setup.lastError());
            // The query is dropped before fail() closes the connection.
            setup = QSqlQuery();
            return fail(u"I can not use the archive \"%1\": %2"_s.arg(path, text));
        }
        setup.finish();
    }
    // A cache that holds the working set of a large archive spares re-reading
    // pages for every day of a calendar month.
    setup.exec(u"PRAGMA cache_size=-32768"_s);
    setup.finish();
    setup = QSqlQuery();
    // The results of all three registrations are ignored.
    registerUnicodeUpper(db);
    registerLocaleCollation(db);
    registerTextContains(db);
    if (!readOnly && !checkNow) {
        auto background = std::make_shared<BackgroundCheck>();
        // The callback holds only a weak pointer, so it never keeps the state alive. Once close()
        // drops m_check, a late verdict is discarded.
        std::weak_ptr<BackgroundCheck> watch = background;
        background->check = std::make_shared<PageCheck>(path, [watch](PageCheck::Verdict verdict) {
            // close() waits for this thread, so the state outlives it.
            const std::shared_ptr<BackgroundCheck> state = watch.lock();
            if (!state)
                return;
            const std::lock_guard lock(state->mutex);
            state->ended = true;
            state->verdict = verdict;
            state->tell();
        });
        m_check = background;
        // From here on, writes through this connection depend on the check's verdict.
        DataWriteGuard::holdWritesFor(db, background->check);
    }
    return true;
}

} // namespace brivane::store
