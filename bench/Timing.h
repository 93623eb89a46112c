#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace brivane::bench {

// Milliseconds of a series of runs.
struct Summary
{
    double median = 0;
    double min = 0;
    double max = 0;
    int runs = 0;
    // Every run in the order it ran.
    QList<double> times;
};

Summary summarize(QList<double> milliseconds);
// The ratio of each run of `figure` to the run of `floor` beside it, when
// the two were measured as pairs (measurePaired): the spread to quote.
std::optional<Summary> pairedRatios(const Summary& figure, const Summary& floor);
// "1.23 x (1.10–1.35)": the median ratio and its spread over the runs.
QString ratioText(const Summary& ratios);

// Runs `body` `warmups` times untimed (to fill the caches and prepare the
// statements), then `runs` times, each timed on its own with QElapsedTimer.
Summary measure(int warmups, int runs, const std::function<void()>& body);

} // namespace brivane::bench
