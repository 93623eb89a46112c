#pragma once

#include "Paired.h"

#include <QDate>
#include <QList>
#include <QString>

namespace brivane::bench {

// The user actions on the archive of `home` copied to a throwaway
// PostgreSQL server (its Unix socket), each measured in alternating pairs
// with the same action on the SQLite file: Today read, a list keystroke, a
// day step, one write and the terminal agenda. Each figure's name carries
// the round trips its action made to the server, counted in the server's
// statement log. The cluster is stopped at the end, also when a step fails
// (and by a watcher process should the bench itself die).
struct ServerFigures
{
    QList<Figure> socket;
    // The round trips of each action of `socket` (-1 where not counted).
    QList<int> roundTrips;
    // Which of them is the day step, held to 3 round trips and 50 ms at 5 ms.
    qsizetype dayStep = -1;
    // Why the figures over a link with 5 ms of round-trip time are not
    // there (not root, no netem in the kernel ...).
    QString linkNote;
    QString serverVersion;
    QString error;
};

ServerFigures measureServer(const QString& home, const QDate& day, int runs);

} // namespace brivane::bench
