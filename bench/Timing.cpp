/*
 * Turns lists of run times in milliseconds into summaries: median, minimum, maximum, run count,
 * and the raw times in run order. measure produces such a summary by timing a callable after
 * untimed warm-ups. pairedRatios divides two equally long summaries run by run and summarises the
 * quotients. ratioText formats that ratio summary for a report.
 */
#include "Timing.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::bench {

// The list is taken by value. Sorting it here leaves summary.times, copied just before the sort,
// in the order the runs ran.
Summary summarize(QList<double> milliseconds)
{
    Summary summary;
    summary.runs = int(milliseconds.size());
    summary.times = milliseconds;
    // An empty list gives runs 0 and zero median, min and max.
    if (milliseconds.isEmpty())
        return summary;
    std::sort(milliseconds.begin(), milliseconds.end());
    const qsizetype middle = milliseconds.size() / 2;
    // An even count averages the two middle values. For example, 4, 1, 3, 2 sorts to 1, 2, 3, 4,
    // middle is 2, and the median is (2 + 3) / 2 = 2.5.
    summary.median = milliseconds.size() % 2 != 0 ? milliseconds[middle]
                                                  : (milliseconds[middle - 1] + milliseconds[middle]) / 2;
    summary.min = milliseconds.first();
    summary.max = milliseconds.last();
    return summary;
}

std::optional<Summary> pairedRatios(const Summary& figure, const Summary& floor)
{
    // Pairs are matched by index, so both series need the same length. An empty or mismatched pair
    // gives no result rather than a partial one.
    if (figure.times.isEmpty() || figure.times.size() != floor.times.size())
        return std::nullopt;
    QList<double> ratios;
    for (qsizetype i = 0; i < figure.times.size(); ++i) {
        // A zero or negative floor time would make the quotient meaningless, so the whole ratio is
        // dropped. For example, 12 ms over 10 ms gives 1.2.
        if (floor.times[i] <= 0)
            return std::nullopt;
        ratios << figure.times[i] / floor.times[i];
    }
    return summarize(ratios);
}

QString ratioText(const Summary& ratios)
{
    // Two decimals each, with an en dash between min and max: median 1.234, min 1.1, max 1.35
    // gives "1.23 x (1.10–1.35)".
    return QString::number(ratios.median, 'f', 2) + u" x ("_s +
           QString::number(ratios.min, 'f', 2) + QChar(0x2013) + QString::number(ratios.max, 'f', 2) +
           QLatin1Char(')');
}

Summary measure(int warmups, int runs, const std::function<void()>& body)
{
    for (int i = 0; i < warmups; ++i)
        body();
    QList<double> milliseconds;
    milliseconds.reserve(runs);
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        // start() restarts the timer on each pass, so every run is timed alone, excluding earlier
        // runs and the list append.
        timer.start();
        body();
        // Nanoseconds divided by 1e6 give milliseconds: 1,500,000 ns becomes 1.5 ms.
        milliseconds << double(timer.nsecsElapsed()) / 1e6;
    }
    return summarize(milliseconds);
}

} // namespace brivane::bench
