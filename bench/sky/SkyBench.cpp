// brivane-sky-bench: times one phase angle of the Moon (the complete Earth
// series of 2,425 terms and the 120 lunar terms) and what the zodiac strip
// and the Moon picture add to stepping the Today view by one day. Each
// figure stands beside its floor, measured in the same run.

#include "Timing.h"

#include "agenda/TodayQuery.h"
#include "agenda/widgets/TodayTab.h"
#include "sky/Moon.h"
#include "sky/PhaseAngle.h"
#include "sky/Sun.h"
#include "sky/widgets/SkyStrip.h"

#include <QApplication>
#include <QTextStream>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;

using namespace brivane;
using bench::Summary;

namespace {

QTextStream out(stdout);

// Keeps the compiler from dropping a result it sees unused.
volatile double g_sink = 0;

struct Line
{
    QString name;
    Summary summary;
    double targetMs = 0; // 0: no target
    bool floor = false;  // the part of another figure that cannot be avoided
};

void printTable(const QList<Line>& lines)
{
    auto ms = [](double value) -> QString { return QString::number(value, 'f', 4) + u" ms"_s; };
    out << "| Measurement | Median | Min | Max | Runs | Target | Result |\n"
        << "|---|---:|---:|---:|---:|---:|---|\n";
    for (const Line& line : lines) {
        const Summary& s = line.summary;
        const QString target =
            line.targetMs > 0 ? u"≤ "_s + QString::number(line.targetMs) + u" ms"_s
                              : u"—"_s;
        const QString result = line.floor                  ? u"floor"_s
                               : line.targetMs <= 0        ? u"report"_s
                               : s.median <= line.targetMs ? u"PASS"_s
                                                           : u"OVER"_s;
        out << "| " << line.name << " | " << ms(s.median) << " | " << ms(s.min) << " | " << ms(s.max) << " | "
            << s.runs << " | " << target << " | " << result << " |\n";
    }
}

QString ratio(const Summary& figure, const Summary& floor)
{
    return QString::number(figure.median / floor.median, 'f', 2) + u" x"_s;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    out << "Build: " << BRIVANE_BENCH_BUILD_TYPE << ", Qt " << qVersion() << ", platform "
        << QGuiApplication::platformName() << "\n\n";

    // Moments an hour and a day apart over some decades, so no two runs sum the same series.
    sky::Real julianDay = 2451545.0L;
    const Summary earth = bench::measure(50, 2001, [&] {
        julianDay += 1.0417L;
        g_sink = double(sky::earthPosition(julianDay).longitude);
    });
    const Summary moon = bench::measure(50, 2001, [&] {
        julianDay += 1.0417L;
        g_sink = double(sky::moonPosition(julianDay).longitude);
    });
    const Summary phase = bench::measure(50, 2001, [&] {
        julianDay += 1.0417L;
        g_sink = double(sky::phaseAngle(julianDay));
    });

    // The Today tab, its side panel shown, as a day step finds it.
    agenda::TodayQuery model;
    agenda::widgets::TodayTab today(&model);
    today.resize(1000, 700);
    today.setSidePanelShown(true);
    today.show();

    // The strip's share of a day step: the sign and season, the phase angle
    // and the Moon, repainted where the step repaints them, in the Today tab
    // (a strip of its own, a window of its own, would add the cost of
    // flushing a whole window that the step pays only once).
    sky::widgets::SkyStrip* strip = today.skyStrip();
    QDateTime moment(QDate(2024, 1, 1), QTime(9, 30));
    const Summary stripStep = bench::measure(20, 501, [&] {
        moment = moment.addDays(1);
        strip->showMoon(moment);
        strip->showZodiacAndSeason(moment.date());
        strip->repaint();
    });

    // A whole day step of the Today tab (picker, side calendar, strip; no
    // archive query), pressing its next-day button; the step is shown as the
    // agenda shows it.
    QObject::connect(&today, &agenda::widgets::TodayTab::daysStepRequested, &today,
                     [&today](int days) { today.showViewedDate(today.viewedDate().addDays(days)); });
    auto* next = today.findChild<QToolButton*>(u"SpeedButtonNextDay"_s);
    const auto dayStep = [&] {
        next->click();
        today.afterRefresh(QDate(2000, 1, 1));
        today.repaint();
    };
    const Summary todayStep = bench::measure(20, 501, dayStep);
    // The same step with the strip's work taken out: the strip hidden (the
    // side calendar stays) and the Moon no longer following the viewed date.
    // The strip's share of the step is what the step costs more with it, a
    // part of the whole.
    strip->hide();
    QObject::disconnect(&today, &agenda::widgets::TodayTab::viewedDateShown, &today, nullptr);
    const Summary stepWithoutStrip = bench::measure(20, 501, dayStep);
    const double stripShare =
        todayStep.median > 0 ? std::max(0.0, todayStep.median - stepWithoutStrip.median) / todayStep.median
                             : 0;

    QList<Line> lines;
    lines << Line{u"Earth from the complete VSOP87D series (2,425 terms)"_s, earth, 0, true}
          << Line{u"Moon from the lunar tables (120 terms)"_s, moon, 0, true}
          << Line{u"Phase angle of the Moon (Sun, Moon, angle)"_s, phase, 1.0}
          << Line{u"Strip's share of a day step (sign, season, Moon picture, repaint)"_s,
                  stripStep, 2.0}
          << Line{u"Whole day step of the Today tab, without the archive query"_s, todayStep, 0}
          << Line{u"The same step without the strip (strip hidden, Moon not followed)"_s,
                  stepWithoutStrip, 0};
    printTable(lines);
    out << "\nPhase angle / its Earth series floor: " << ratio(phase, earth) << "\n"
        << "Strip's share of a step / the phase angle in it: " << ratio(stripStep, phase) << "\n"
        << "Strip's share of the whole Today step without query (the step with the strip less the step "
           "without it): "
        << QString::number(100.0 * stripShare, 'f', 0) << " %\n";
    out.flush();
    return 0;
}
