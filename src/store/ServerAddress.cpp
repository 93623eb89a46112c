/*
 * Turns a Net.txt server line into libpq keyword/value pairs, and those pairs into the forms the
 * program needs: a display text without a password, a libpq conninfo string, and the fields and
 * connect options of a QPSQL connection. parse() lets libpq's PQconninfoParse split the URI, then
 * refuses a password or any ';'. The keyword map it keeps holds only what the user wrote;
 * effectiveKeywords() adds timeouts, session options and keepalives on each use. ServerFields
 * converts between the form fields and a URI, and ServerProbe makes one trial connection with
 * libpq alone.
 */
#include "store/ServerAddress.h"

#include <QStringList>
#include <QUrl>
#include <libpq-fe.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

// Writes only when the caller asked for a message, so callers of parse() may pass a null `error`.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A value in libpq's keyword form: between quotes, quote and backslash escaped.
QString quoted(QString value)
{
    // Backslashes are doubled before quotes are escaped; in the other order, the backslash added
    // before each quote would be doubled too. Example: a'b\c becomes 'a\'b\\c'.
    value.replace(u"\\"_s, u"\\\\"_s);
    value.replace(u"'"_s, u"\\'"_s);
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// Whether one of the hosts is reached over the network (not a socket folder).
bool overNetwork(const QString& hosts)
{
    // With no host written, the address is treated as not over the network, so effectiveKeywords()
    // adds no keepalives.
    if (hosts.isEmpty())
        return false;
    // libpq accepts a comma-separated host list, and one network name among them is enough. Names
    // starting with "/" or "@" count as sockets, so "/run/pg,dbhost" counts as network.
    const QStringList names = hosts.split(QLatin1Char(','));
    for (const QString& name : names) {
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('/')) && !name.startsWith(QLatin1Char('@')))
            return true;
    }
    return false;
}

// libpq's "options" keyword carries server switches for the session. Options the user already
// wrote are kept, and the new ones are joined after them with a blank.
void appendOption(QMap<QString, QString>& keywords, const QString& option)
{
    // operator[] creates an empty entry when the key is absent, so the first option is stored
    // without a leading blank.
    QString& options = keywords[u"options"_s];
    options = options.isEmpty() ? option : options + QLatin1Char(' ') + option;
}

} // namespace

bool ServerAddress::isServerLine(const QString& line)
{
    const QString text = line.trimmed();
    return text.startsWith(u"postgresql://"_s, Qt::CaseInsensitive) ||
           text.startsWith(u"postgres://"_s, Qt::CaseInsensitive);
}

std::optional<ServerAddress> ServerAddress::parse(const QString& uri, QString* error)
{
    const QString text = uri.trimmed();
    if (!isServerLine(text)) {
        setError(error, u"\"%1\" is not a server address (postgresql://...)"_s.arg(text));
        return std::nullopt;
    }
    char* message = nullptr;
    // PQconninfoParse applies libpq's URI rules without connecting. On failure it may fill
    // `message`, which is freed with PQfreemem; null options with no message is taken as lack of
    // memory.
    PQconninfoOption* options = PQconninfoParse(text.toUtf8().constData(), &message);
    if (!options) {
        const QString reason = message ? QString::fromUtf8(message).trimmed() : u"out of memory"_s;
        PQfreemem(message);
        setError(error, u"The server address \"%1\" is not valid: %2"_s.arg(text, reason));
        return std::nullopt;
    }
    ServerAddress address;
    address.m_uri = text;
    // The array ends at an entry whose keyword is null. Entries without a value are keywords the
    // URI did not set and are left out, so m_keywords holds only what was written.
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (option->val)
            address.m_keywords.insert(QString::fromUtf8(option->keyword), QString::fromUtf8(option->val));
    }
    PQconninfoFree(options);

    // A password in the URI refuses the whole line rather than being silently dropped.
    if (address.m_keywords.contains(u"password"_s)) {
        setError(error, u"Net.txt must not hold the password; put it in ~/.pgpass or let me keep it in "
                        "your keyring"_s);
        return std::nullopt;
    }
    // Every keyword's value is checked, and the first one holding ';' is named in the error.
    for (auto it = address.m_keywords.cbegin(); it != address.m_keywords.cend(); ++it) {
        // Qt passes the connect options on with every ";" turned into a blank.
        if (it.value().contains(QLatin1Char(';'))) {
            setError(error, u"The server address \"%1\" holds a \";\" in its %2; I can not pass that on"_s
                                .arg(text, it.key()));
            return std::nullopt;
        }
    }
    return address;
}

QString ServerAddress::displayText() const
{
    const QString hosts = host();
    // A mixed host list with any network name is written in the authority part as it stands.
    const bool socket = !hosts.isEmpty() && !overNetwork(hosts);
    QString text = u"postgresql://"_s;
    if (!user().isEmpty())
        text += user() + QLatin1Char('@');
    if (!socket)
        text += hosts;
    if (!value(u"port"_s).isEmpty())
        text += QLatin1Char(':') + value(u"port"_s);
    text += QLatin1Char('/') + database();
    if (socket)
        text += u"?host="_s + hosts;
    return text;
}

// The user's own values win, because connect_timeout, application_name and each keepalive keyword
// are added only when absent. The session switches, by contrast, are always appended to whatever
// options the URI held.
QMap<QString, QString> ServerAddress::effectiveKeywords(bool readOnlySession) const
{
    QMap<QString, QString> keywords = m_keywords;
    if (!keywords.contains(u"connect_timeout"_s))
        keywords.insert(u"connect_timeout"_s, u"10"_s);
    if (!keywords.contains(u"application_name"_s))
        keywords.insert(u"application_name"_s, u"Brivane Organizer"_s);
    // A writer waits for another machine's lock as long as SQLite's busy
    // timeout did; a transaction left open by a hung program ends by itself.
    appendOption(keywords, u"-c lock_timeout=5s -c idle_in_transaction_session_timeout=600s -c client_min_messages=warning"_s);
    // With default_transaction_read_only, the server starts every transaction of the session as
    // read-only, so writes are refused.
    if (readOnlySession)
        appendOption(keywords, u"-c default_transaction_read_only=on"_s);
    // Keepalives are TCP settings, so a socket-only or empty host gets none. tcp_user_timeout is
    // in milliseconds (20000 is 20 s). Idle 10 s, then 3 probes 5 s apart, notice a silent peer
    // after about 10 + 3×5 = 25 s.
    if (overNetwork(value(u"host"_s))) {
        // Without these a pulled cable hangs a statement for many minutes.
        const std::pair<const char*, const char*> keepalives[] = {
            {"keepalives", "1"},
            {"keepalives_idle", "10"},
            {"keepalives_interval", "5"},
            {"keepalives_count", "3"},
            {"tcp_user_timeout", "20000"},
        };
        for (const auto& [keyword, setting] : keepalives) {
            if (!keywords.contains(QLatin1String(keyword)))
                keywords.insert(QLatin1String(keyword), QLatin1String(setting));
        }
    }
    return keywords;
}

QString ServerAddress::conninfo() const
{
    // The string is for a read-write session. Each value is quoted so blanks and quotes survive,
    // and pairs come in the map's key order.
    const QMap<QString, QString> keywords = effectiveKeywords(false);
    QStringList parts;
    for (auto it = keywords.cbegin(); it != keywords.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + quoted(it.value());
    return parts.join(QLatin1Char(' '));
}

void ServerAddress::applyTo(QSqlDatabase& db, bool readOnlySession) const
{
    QMap<QString, QString> keywords = effectiveKeywords(readOnlySession);
    // take() both reads and removes host, dbname and user, so they go to Qt's own fields and are
    // not repeated among the options. The rest, port included, becomes quoted keyword=value
    // options.
    db.setHostName(keywords.take(u"host"_s));
    db.setDatabaseName(keywords.take(u"dbname"_s));
    db.setUserName(keywords.take(u"user"_s));
    // The password is cleared here; a caller that has one sets it afterwards, as
    // ServerSessions::reopen() does.
    db.setPassword(QString());
    QStringList options;
    for (auto it = keywords.cbegin(); it != keywords.cend(); ++it)
        options << it.key() + QLatin1Char('=') + quoted(it.value());
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

ServerAddress ServerAddress::inSchema(const QString& schema) const
{
    ServerAddress address = *this;
    // Written as "-c" without a blank, so the switch stays one token among other options.
    appendOption(address.m_keywords, u"-csearch_path="_s + schema);
    // The URI gains the same option, so uri() agrees with conninfo() and applyTo(). The '=' is
    // encoded as %3D, and '&' or '?' is chosen by whether a query exists. Example: .../org with
    // schema t1 gives .../org?options=-csearch_path%3Dt1.
    address.m_uri += (m_uri.contains(QLatin1Char('?')) ? u"&"_s : u"?"_s) + u"options=-csearch_path%3D"_s + schema;
    return address;
}

namespace {
// Percent-encoding for the parts of a URI the user typed.

QString encoded(const QString& text)
{
    // QUrl::toPercentEncoding encodes everything outside the unreserved characters, so '@', ':',
    // '/' or '?' in a typed name cannot be read as URI separators.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

ServerFields ServerFields::fromUri(const QString& uri)
{
    ServerFields fields;
    // Text without either scheme gives the default fields (empty, port 5432).
    if (!uri.startsWith(u"postgresql://"_s) && !uri.startsWith(u"postgres://"_s))
        return fields;
    // A URI libpq refuses yields a null array; the loop's null check then leaves the defaults, and
    // the unique_ptr frees the array on return.
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(uri.toUtf8().constData(), nullptr), &PQconninfoFree);
    for (PQconninfoOption* option = options.get(); option && option->keyword; ++option) {
        if (!option->val)
            continue;
        const QByteArray keyword(option->keyword);
        const QString value = QString::fromUtf8(option->val);
        if (keyword == "host")
            fields.host = value;
        else if (keyword == "port")
            fields.port = value.toInt();
        else if (keyword == "dbname")
            fields.database = value;
        else if (keyword == "user")
            fields.user = value;
    }
    return fields;
}

QString ServerFields::uri() const
{
    const QString who = user.trimmed().isEmpty() ? QString() : encoded(user.trimmed()) + QLatin1Char('@');
    const QString where = host.trimmed();
    const QString name = encoded(database.trimmed());
    const QString portText = QString::number(port);
    if (where.startsWith(QLatin1Char('/')))
        return u"postgresql://"_s + who + u"/"_s + name + u"?host="_s +
               QString::fromLatin1(QUrl::toPercentEncoding(where, "/")) +
               (port == 5432 ? QString() : u"&port="_s + portText);
    const QString hostText = where.contains(QLatin1Char(':')) ? u"["_s + where + u"]"_s : encoded(where);
    return u"postgresql://"_s + who + hostText + (port == 5432 ? QString() : u":"_s + portText) + u"/"_s + name;
}

QString ServerFields::missing() const
{
    // Only the first gap is reported, checked in the order host, database, port.
    if (host.trimmed().isEmpty())
        return u"the server's name or address"_s;
    if (database.trimmed().isEmpty())
        return u"the database"_s;
    if (port < 1 || port > 65535)
        return u"a port between 1 and 65535"_s;
    return {};
}

ServerProbe ServerProbe::run(const QString& uri)
{
    ServerProbe probe;
    // Without a password in the address libpq uses its own sources
    // (~/.pgpass, PGPASSFILE, a service file), as the program does.
    const QByteArray conninfo = uri.toUtf8() + (uri.contains(QLatin1Char('?')) ? "&" : "?") + "connect_timeout=10";
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(conninfo.constData()), &PQfinish);
    if (connection && PQstatus(connection.get()) == CONNECTION_OK) {
        probe.outcome = Outcome::Reached;
        probe.message = u"The server answers: %1 on %2, as %3."_s.arg(
            QString::fromUtf8(PQdb(connection.get())), QString::fromUtf8(PQhost(connection.get())),
            QString::fromUtf8(PQuser(connection.get())));
        return probe;
    }
    // This is the case where the server asked for a password and libpq had none to give.
    if (connection && PQconnectionNeedsPassword(connection.get())) {
        probe.outcome = Outcome::NeedsPassword;
        probe.message = u"The server answers and asks for a password: I will ask for it at start "
                        "(or put it in ~/.pgpass)."_s;
        return probe;
    }
    // The outcome stays Failed, its default, and the message carries libpq's own reason.
    probe.message = u"I can not reach the server: %1"_s.arg(
        connection ? QString::fromUtf8(PQerrorMessage(connection.get())).trimmed() : u"out of memory"_s);
    return probe;
}

} // namespace brivane::store
