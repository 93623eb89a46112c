#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace brivane::test {

// A print server of the test's own: cupsd on a Unix socket in a temporary
// folder, with one PDF printer that writes every job it prints to a file
// there.
// CUPS_SERVER points the test process at it, so the printer dialog lists
// that queue as the default printer. Start it before anything in the
// process asks for printers (the CUPS library keeps the first server it
// reads). The server is stopped when the object goes.
class PrivateCups
{
public:
    PrivateCups() = default;
    ~PrivateCups();
    Q_DISABLE_COPY_MOVE(PrivateCups)

    static constexpr auto kQueue = "BrivaneTestPrinter";

    // False with the reason when cupsd or lpadmin is missing or the server
    // does not come up.
    bool start(QString* error);
    // The file the queue writes the last job to.
    QString outputFile() const;
    // What the server wrote to its error log, for a failure message.
    QString log() const;

private:
    bool runClient(const QString& program, const QStringList& arguments, QString* error,
                   QString* output = nullptr) const;

    QTemporaryDir m_dir;
    QProcess m_server;
};

} // namespace brivane::test
