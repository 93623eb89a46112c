#include "store/ServerAddress.h"

#include <QUrl>

#include <libpq-fe.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

ServerFields ServerFields::fromUri(const QString& uri)
{
    ServerFields fields;
    if (!uri.startsWith(u"postgresql://"_s) && !uri.startsWith(u"postgres://"_s))
        return fields;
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
    if (connection && PQconnectionNeedsPassword(connection.get())) {
        probe.outcome = Outcome::NeedsPassword;
        probe.message = u"The server answers and asks for a password: I will ask for it at start "
                        "(or put it in ~/.pgpass)."_s;
        return probe;
    }
    probe.message = u"I can not reach the server: %1"_s.arg(
        connection ? QString::fromUtf8(PQerrorMessage(connection.get())).trimmed() : u"out of memory"_s);
    return probe;
}

} // namespace brivane::store
