/*
 * Finds a working password for a server address by trying, in turn, no password, the keyring entry
 * under the address's display text, and then the user's answers. probe() makes a one-off libpq
 * connection and classifies how it ended. passwordFor() drives that order and keeps a typed
 * password in the keyring only after a probe accepted it. Keyring calls block in a local event
 * loop until the QtKeychain job finishes.
 */
#include "store/ServerLogin.h"

#include <QEventLoop>
#include <libpq-fe.h>
#include <qt6keychain/keychain.h>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

// A function-local static, so setKeyringService() redirects every later job, for example to a test
// service.
QString& keyringService()
{
    static QString service = QLatin1String(ServerLogin::kKeyringService);
    return service;
}

// Runs a keyring job to its end; the job's error text when it failed.
bool runJob(QKeychain::Job& job, QString* error)
{
    // The job lives on the caller's stack, so it must not delete itself when done. While waiting,
    // only user input is held back; other events still run.
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (job.error() == QKeychain::NoError)
        return true;
    if (error)
        *error = job.errorString();
    return false;
}

} // namespace

ServerLogin::Need ServerLogin::probe(const ServerAddress& server, const QString& password, QString* reason)
{
    QByteArray conninfo = server.conninfo().toUtf8();
    if (!password.isEmpty()) {
        QString quoted = password;
        // Quoted the same way as ServerAddress's conninfo values and appended at the end, since
        // conninfo() itself never carries a password.
        quoted.replace(u"\\"_s, u"\\\\"_s).replace(u"'"_s, u"\\'"_s);
        conninfo += " password='" + quoted.toUtf8() + '\'';
    }
    PGconn* connection = PQconnectdb(conninfo.constData());
    Need need = Need::Nothing;
    if (PQstatus(connection) != CONNECTION_OK) {
        // A typed password that libpq used and the server still refused counts as wrong, so the
        // caller asks again. Any other failure is Refused.
        if (PQconnectionNeedsPassword(connection) ||
            (!password.isEmpty() && PQconnectionUsedPassword(connection))) {
            need = Need::Password;
        } else {
            need = Need::Refused;
        }
        if (reason)
            *reason = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    }
    PQfinish(connection);
    return need;
}

ServerLogin::ServerLogin(Asker ask) : m_ask(std::move(ask)) {}

QString ServerLogin::passwordFor(const ServerAddress& server)
{
    QString failure;
    if (probe(server, QString(), &failure) != Need::Password)
        return QString(); // libpq's own sources suffice, or the connect says why not
    const QString key = server.displayText();
    // A kept password that no longer works falls through to asking. An empty or unreadable entry
    // is skipped the same way.
    if (const std::optional<QString> kept = readKeyring(key); kept && !kept->isEmpty()) {
        if (probe(server, *kept, &failure) != Need::Password)
            return *kept;
    }
    if (!m_ask)
        return QString();
    QString shown; // the first question carries no complaint
    for (;;) {
        const std::optional<Answer> answer = m_ask(key, shown);
        if (!answer)
            return QString();
        // Refused ends the loop too, returning that password so the real connect reports the cause
        // instead of asking again.
        const Need need = probe(server, answer->password, &failure);
        if (need == Need::Password) {
            shown = failure;
            continue;
        }
        if (need == Need::Nothing && answer->keep)
            writeKeyring(key, answer->password); // no keyring: asked again next time
        return answer->password;
    }
}

std::optional<QString> ServerLogin::readKeyring(const QString& key, QString* error)
{
    QKeychain::ReadPasswordJob job(keyringService());
    job.setKey(key);
    if (!runJob(job, error))
        return std::nullopt;
    return job.textData();
}

bool ServerLogin::writeKeyring(const QString& key, const QString& password, QString* error)
{
    QKeychain::WritePasswordJob job(keyringService());
    job.setKey(key);
    job.setTextData(password);
    return runJob(job, error);
}

bool ServerLogin::removeKeyring(const QString& key)
{
    QKeychain::DeletePasswordJob job(keyringService());
    job.setKey(key);
    return runJob(job, nullptr);
}

void ServerLogin::setKeyringService(const QString& service)
{
    keyringService() = service;
}

} // namespace brivane::store
