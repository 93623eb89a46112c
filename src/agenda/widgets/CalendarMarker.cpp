/*
 * Defers the calendar day marking to a single-shot timer, so several schedule() calls in one
 * event-loop pass end in a single markMonth query whose result goes to the LitCalendar. schedule()
 * only stores the date and options; markNow() reads them when a timer fires, so the last
 * schedule() before that moment decides what is marked. The free functions fill and tie the two
 * marking lists and read them back as MarkingOptions.
 */
#include "agenda/widgets/CalendarMarker.h"

#include "store/SettingsRecord.h"
#include "agenda/widgets/LitCalendar.h"

#include <QComboBox>
#include <QSqlDatabase>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace brivane::agenda::widgets {

namespace {

// Each timer is a child of the marker, so it is deleted with it. Its timeout always goes to
// markNow().
QTimer* markingTimer(const QString& name, CalendarMarker* marker)
{
    auto* timer = new QTimer(marker);
    timer->setObjectName(name);
    timer->setInterval(1);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, marker, &CalendarMarker::markNow);
    return timer;
}

// Index 0, -1 on an empty list and any index past Weekly all give Any; index 2, for example, is
// cast straight to the enum value numbered 2.
agenda::KindChoice choiceAt(const QComboBox* list)
{
    const int index = list->currentIndex();
    return index >= 1 && index <= int(agenda::KindChoice::Weekly) ? agenda::KindChoice(index)
                                                                  : agenda::KindChoice::Any;
}

} // namespace

CalendarMarker::CalendarMarker(LitCalendar* calendar, QString connectionName, QObject* parent)
    : QObject(parent), m_calendar(calendar), m_connectionName(std::move(connectionName)),
      m_sectionColors(store::SettingsRecord::defaultSectionColors()),
      m_highlightTimer(markingTimer(u"TimerNERO"_s, this)),
      m_excludeTimer(markingTimer(u"TimerEscludiNero"_s, this))
{
}

void CalendarMarker::setSectionColors(const QStringList& colors)
{
    m_sectionColors = colors;
    // The calendar is held through a QPointer, so once it is gone only the colours are kept.
    if (m_calendar)
        m_calendar->setLightColor(agenda::highlightColor(m_sectionColors, m_options));
}

void CalendarMarker::schedule(const QDate& viewedDate, const agenda::MarkingOptions& options)
{
    m_date = viewedDate;
    m_options = options;
    // Only one form runs: the one the latest options ask for.
    QTimer* armed = options.excluding() ? m_excludeTimer : m_highlightTimer;
    QTimer* other = options.excluding() ? m_highlightTimer : m_excludeTimer;
    // Both timers end in markNow(), which reads m_options, so stopping the other one only keeps a
    // single run pending.
    other->stop();
    // An active timer is not restarted, so repeated calls before it fires do not push the run
    // back.
    if (!armed->isActive())
        armed->start();
}

bool CalendarMarker::isPending() const
{
    return m_highlightTimer->isActive() || m_excludeTimer->isActive();
}

void CalendarMarker::markNow()
{
    // A direct call also cancels any pending timed run, so it does not run twice.
    m_highlightTimer->stop();
    m_excludeTimer->stop();
    if (!m_calendar)
        return;
    QString error;
    const std::optional<agenda::MonthMarks> marks =
        agenda::markMonth(QSqlDatabase::database(m_connectionName, false), m_date, m_options, &error);
    if (!marks) {
        // Clearing drops the previous month's marks so stale lit days are not shown.
        m_calendar->clearMarks();
        Q_EMIT markingFailed(error);
        return;
    }
    // The options may have changed, and the light colour follows them.
    m_calendar->setLightColor(agenda::highlightColor(m_sectionColors, m_options));
    m_calendar->setMarks(*marks);
    Q_EMIT marked();
}

void setUpMarkingChoices(QComboBox* highlights, QComboBox* exclude, const std::function<void()>& chosen)
{
    highlights->clear();
    highlights->addItems(agenda::highlightEntries());
    exclude->clear();
    exclude->addItems(agenda::excludeEntries());
    // QComboBox::activated fires only on a user choice, not on setCurrentIndex, so resetting the
    // other list does not call back into these lambdas.
    QObject::connect(highlights, &QComboBox::activated, exclude, [exclude, chosen] {
        exclude->setCurrentIndex(0);
        if (chosen)
            chosen();
    });
    QObject::connect(exclude, &QComboBox::activated, highlights, [highlights, chosen] {
        highlights->setCurrentIndex(0);
        if (chosen)
            chosen();
    });
}

agenda::MarkingOptions markingOptions(const QComboBox* highlights, const QComboBox* exclude,
                                      bool showSuspended)
{
    return {choiceAt(highlights), choiceAt(exclude), showSuspended};
}

} // namespace brivane::agenda::widgets
