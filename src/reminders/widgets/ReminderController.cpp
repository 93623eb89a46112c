/*
 * Runs the resident reminders. Each alarm tick scans today's alarm list held in m_schedule,
 * reloads it when the date has changed, and rings every due entry with sound, the Today tab's
 * flashing message, tray blinking and a notice. Notices pass through present(): it sends them to
 * the desktop service when that is enabled and answers, and records each returned id and its kind
 * in m_openNotices so that actions, withdrawals and closes can find it. Otherwise, or when a send
 * fails, the window's popup callback shows the notice. Sound requests made between holdSound and
 * releaseSound play once. The window callbacks are optional, and each call checks that its
 * callback is set first.
 */
#include "reminders/widgets/ReminderController.h"

#include "agenda/TodayQuery.h"
#include "platform/Clock.h"
#include "platform/widgets/DesktopNotifications.h"
#include "platform/widgets/Sound.h"
#include "platform/widgets/TrayIcon.h"
#include "agenda/widgets/AgendaController.h"
#include "store/ArchiveLocation.h"
#include "store/SettingsRecord.h"
#include "platform/ColorText.h"
#include "agenda/widgets/TodayTab.h"

#include <QFileInfo>
#include <QSqlRecord>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::reminders::widgets {

ReminderController::ReminderController(const store::SettingsRecord& settings, agenda::widgets::AgendaController* agenda,
                                       platform::TrayIcon* tray, Window window, QObject* parent)
    : QObject(parent), m_settings(settings), m_agenda(agenda), m_tray(tray), m_sound(new platform::Sound(this)),
      m_desktop(new platform::DesktopNotifications(this)), m_window(std::move(window))
{
    connect(m_desktop, &platform::DesktopNotifications::actionInvoked, this, &ReminderController::onAction);
    // A notification closed on the desktop side is forgotten, so onAction and the withdraw loops
    // no longer touch its id.
    connect(m_desktop, &platform::DesktopNotifications::closed, this, [this](uint id) { m_openNotices.remove(id); });
    connect(m_agenda->todayTab(), &agenda::widgets::TodayTab::alarmMessageClicked, this, &ReminderController::stopFlashing);
    // A look-ahead asked for from the Today tab is a manual run: it clears a deferred notice and
    // may report that nothing lies ahead.
    connect(m_agenda->todayTab(), &agenda::widgets::TodayTab::lookAheadRequested, this, [this] { runLookAhead(false); });
}

bool ReminderController::passwordLocked() const
{
    // Locked only when a password exists and the lock flag is "Y"; with an empty password the flag
    // has no effect.
    return !m_settings.psw.isEmpty() && m_settings.blocco == QLatin1String("Y");
}

void ReminderController::reloadAlarmList()
{
    loadAlarmListOf(platform::Clock::instance().today());
}

void ReminderController::loadAlarmListOf(const QDate& today)
{
    QList<reminders::AlarmEntry> entries;
    QString error;
    // On a failed load the error is signalled and the previous list stays in the schedule, so
    // ticks go on with it.
    if (!reminders::loadAlarmList(m_db, today, entries, &error)) {
        Q_EMIT errorRaised(error);
        return;
    }
    m_schedule.setEntries(today, entries);
    // Once the list is replaced, the desktop notices of that day's alarms that are no longer in it
    // (done or deleted) are closed.
    withdrawLeftAlarms(today);
}

bool ReminderController::isPending(const reminders::AlarmEntry& entry) const
{
    if (entry.day != m_schedule.day())
        return true; // another day's list: not known here
    const QList<reminders::AlarmEntry>& pending = m_schedule.entries();
    // Matching on codimp alone is enough here, because the list and the entry belong to the same
    // day.
    return std::any_of(pending.cbegin(), pending.cend(),
                       [&entry](const reminders::AlarmEntry& row) { return row.codimp == entry.codimp; });
}

void ReminderController::withdrawLeftAlarms(const QDate& day)
{
    // Erasing through the iterator keeps the loop valid. Only alarm notices of the given day are
    // tested; announcements stay.
    for (auto it = m_openNotices.begin(); it != m_openNotices.end();) {
        const bool left = it->kind == NoticeKind::Alarm && it->entry.day == day && !isPending(it->entry);
        if (left) {
            m_desktop->close(it.key());
            it = m_openNotices.erase(it);
        } else {
            ++it;
        }
    }
}

void ReminderController::alarmTick(const QDateTime& now)
{
    // Nothing rings until a list has been loaded once, for example by reloadAlarmList.
    if (!m_schedule.isLoaded())
        return;
    // The first second of a new day is evaluated against that day's list,
    // whichever of the clock and the alarm timer notices the change first.
    if (m_schedule.day() != now.date())
        loadAlarmListOf(now.date());
    const QList<reminders::AlarmEntry> ringing = m_schedule.due(now);
    // Three alarms due in the same second request the sound three times, but the hold makes it
    // play once, at releaseSound.
    holdSound();
    for (const reminders::AlarmEntry& entry : ringing)
        ring(entry);
    releaseSound();
}

void ReminderController::holdSound()
{
    ++m_soundHeld;
}

void ReminderController::releaseSound()
{
    // Holds nest. Only the release that takes the count from 1 to 0 plays, and only if a request
    // came in meanwhile. A release without a hold is ignored because of the > 0 test.
    if (m_soundHeld > 0 && --m_soundHeld == 0 && m_soundRequested) {
        m_soundRequested = false;
        playAlarmSound();
    }
}

void ReminderController::requestSound()
{
    if (m_soundHeld > 0)
        m_soundRequested = true;
    else
        playAlarmSound();
}

bool ReminderController::desktopNotificationsInUse() const
{
    return m_settings.desknotify && m_desktop->isAvailable();
}

namespace {

// A popup's lines as a notification body: without the indent the
// notifier's layout needs.
QString noticeBody(const QString& text)
{
    QStringList lines;
    // For example, "  10:00 Meeting\n\n  Call" becomes "10:00 Meeting\nCall": empty lines are
    // dropped and each line is trimmed.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

platform::DesktopNotice announcementNotice(const reminders::PopupContent& popup)
{
    platform::DesktopNotice notice;
    notice.summary = popup.title.trimmed();
    notice.body = noticeBody(popup.text);
    // The actions list alternates a key and its label; the only action here is Open.
    notice.actions = {QLatin1String(ReminderController::kActionOpen), u"Open"_s};
    // A popup time-out of 10 seconds gives 10000 ms.
    notice.expireMilliseconds = popup.timeoutSeconds * 1000;
    return notice;
}

} // namespace

void ReminderController::present(const reminders::PopupContent& popup, const platform::DesktopNotice& notice,
                                 const OpenNotice& meta, bool popupFallback)
{
    if (!desktopNotificationsInUse()) {
        // Without the service, a popup is shown only when fallback is allowed; with popupFallback
        // false nothing appears.
        if (popupFallback && m_window.showPopup)
            m_window.showPopup(popup);
        return;
    }
    // The send completes later: the callback gets an id on success or nothing on failure. popup
    // and meta are captured by value, so they outlive the caller's arguments.
    m_desktop->send(notice, [this, popup, meta, popupFallback](std::optional<uint> id) {
        if (id) {
            // The task may have been ticked done while the service answered.
            if (meta.kind == NoticeKind::Alarm && !isPending(meta.entry)) {
                m_desktop->close(*id);
                return;
            }
            // Kept so that a later action, withdrawal or close can find the notice by the
            // service's id.
            m_openNotices.insert(*id, meta);
        } else if (popupFallback && m_window.showPopup) {
            m_window.showPopup(popup);
        }
    });
}

void ReminderController::present(const reminders::PopupContent& popup)
{
    // Announcements carry no alarm entry and fall back to the popup.
    present(popup, announcementNotice(popup), OpenNotice{});
}

void ReminderController::closeAnnouncements()
{
    for (auto it = m_openNotices.begin(); it != m_openNotices.end();) {
        // Only announcements are closed. Alarm notices stay in m_openNotices, so onAction still
        // finds them for their Done and Snooze actions.
        if (it->kind == NoticeKind::Announcement) {
            m_desktop->close(it.key());
            it = m_openNotices.erase(it);
        } else {
            ++it;
        }
    }
}

void ReminderController::onAction(uint id, const QString& key)
{
    const auto found = m_openNotices.constFind(id);
    // Ids that are unknown, already closed or withdrawn are ignored.
    if (found == m_openNotices.cend())
        return;
    // A copy, so entry stays valid even if the callbacks or the removal below change
    // m_openNotices.
    const OpenNotice meta = *found;
    // An announcement answers only to Open.
    if (meta.kind == NoticeKind::Announcement) {
        if (key == QLatin1String(kActionOpen) && m_window.reveal)
            m_window.reveal();
        return;
    }
    const reminders::AlarmEntry& entry = meta.entry;
    if (key == QLatin1String(kActionDone)) {
        // Done where the window may write; otherwise the window comes up on
        // the task (its password panel or read-only state tells why).
        if (!m_window.tickDone || !m_window.tickDone(entry.codimp, entry.day)) {
            if (m_window.openTask)
                m_window.openTask(entry.codimp, entry.day);
        }
    } else if (key == QLatin1String(kActionSnooze)) {
        // Snoozed to now plus kSnoozeSeconds: pressed at 14:00:00, the entry is set for 14:10:00.
        // Its notice is closed and forgotten.
        m_schedule.snooze(entry, platform::Clock::instance().now().addSecs(kSnoozeSeconds));
        m_desktop->close(id);
        m_openNotices.remove(id);
    } else if (key == QLatin1String(kActionOpen)) {
        if (m_window.openTask)
            m_window.openTask(entry.codimp, entry.day);
    }
}

QList<reminders::MissedAlarm> ReminderController::takeMissed(const QDateTime& from, const QDateTime& to)
{
    QList<reminders::MissedAlarm> missed;
    // With no list loaded yet, nothing counts as missed.
    if (!m_schedule.isLoaded())
        return missed;
    QString error;
    if (!reminders::missedAlarms(m_db, from, to, missed, &error)) {
        // A database error is signalled and the database part is dropped, but snoozes that fell in
        // the span are still added below.
        Q_EMIT errorRaised(error);
        missed.clear();
    }
    for (const reminders::AlarmEntry& entry : m_schedule.takeSnoozedUpTo(to)) {
        // A snooze that the database already listed (same codimp and day) is not added twice.
        const bool listed = std::any_of(missed.cbegin(), missed.cend(), [&entry](const reminders::MissedAlarm& alarm) {
            return alarm.entry.codimp == entry.codimp && alarm.entry.day == entry.day;
        });
        if (!listed)
            missed << reminders::MissedAlarm{entry, QDateTime(entry.day, entry.time)};
    }
    // Moves the schedule past the span, so the alarm tick does not ring these alarms afterwards.
    m_schedule.skipTo(to);
    return missed;
}

void ReminderController::announceMissed(const QList<reminders::MissedAlarm>& missed)
{
    if (missed.isEmpty())
        return;
    if (store::soundonHasSound(m_settings.soundon))
        requestSound();
    if (m_window.showTodayTab)
        m_window.showTodayTab();
    const bool hidden = m_window.isHidden && m_window.isHidden();
    if (hidden)
        m_tray->startBlinking();
    if (store::soundonHasPopup(m_settings.soundon) && m_window.reveal)
        m_window.reveal();
    // The sound, tray and window steps run even while locked; only the notice that lists the tasks
    // is withheld.
    if (passwordLocked())
        return;
    const reminders::PopupContent popup = reminders::missedAlarmsPopup(missed, platform::Clock::instance().today());
    platform::DesktopNotice notice = announcementNotice(popup);
    // The notice is critical as soon as any one of the missed alarms is important.
    notice.critical = std::any_of(missed.cbegin(), missed.cend(),
                                  [](const reminders::MissedAlarm& alarm) { return alarm.entry.important; });
    present(popup, notice, OpenNotice{});
}

void ReminderController::skippedDayStartCheck(const QDate& day)
{
    if (reminders::dayStartHasTasks(m_db, day))
        m_tray->startBlinking();
}

QColor ReminderController::kindColor(const QString& flag) const
{
    const int kind = agenda::widgets::AgendaController::kindOf(flag);
    // A negative kind falls back to section colour 0; text that gives no colour falls back to
    // light gray.
    return platform::colorFromText(m_settings.sectionColors.value(kind < 0 ? 0 : kind), QColor(Qt::lightGray));
}

void ReminderController::ring(const reminders::AlarmEntry& entry)
{
    if (store::soundonHasSound(m_settings.soundon))
        requestSound();
    if (m_window.showTodayTab)
        m_window.showTodayTab();
    const bool popupOn = store::soundonHasPopup(m_settings.soundon);
    if (popupOn && m_window.reveal)
        m_window.reveal();
    // The banner is the first of the two texts that flashTick alternates on the Today tab.
    m_banner = u" Hurry up! It is time to... "_s;
    m_taskText = reminders::alarmTaskText(entry.id);
    // Flashing goes on until stopFlashing, which a click on the message also triggers.
    m_flashing = true;
    m_messageColor = kindColor(entry.flag);
    m_agenda->todayTab()->setAlarmMessage(m_banner, m_messageColor);
    // A hidden window makes the tray blink; a visible one is brought forward.
    const bool hidden = m_window.isHidden && m_window.isHidden();
    if (hidden)
        m_tray->startBlinking();
    else if (m_window.reveal)
        m_window.reveal();
    if (passwordLocked())
        return;
    // The desktop's notification carries the actions, so it is sent whether
    // or not the window is up; the program's own popup only while hidden.
    platform::DesktopNotice notice;
    notice.summary = u"Hurry up! It is time to..."_s;
    notice.body = entry.orario.trimmed() + u"  "_s + entry.id;
    notice.actions = {QLatin1String(kActionDone),   u"Done"_s,
                      QLatin1String(kActionSnooze), u"Snooze 10 min"_s,
                      QLatin1String(kActionOpen),   u"Open"_s};
    notice.critical = entry.important;
    // popupFallback is the hidden state: with the window visible, the strip message is all that
    // shows if the service is off or the send fails.
    present(reminders::alarmPopup(m_taskText), notice, OpenNotice{NoticeKind::Alarm, entry}, hidden);
}

void ReminderController::flashTick()
{
    if (!m_flashing)
        return;
    agenda::widgets::TodayTab* today = m_agenda->todayTab();
    // Alternates between the two texts: after ring the strip shows the banner, the next tick shows
    // the task text, the one after that the banner again.
    today->setAlarmMessage(today->alarmMessage() != m_banner ? m_banner : m_taskText, m_messageColor);
}

void ReminderController::stopFlashing()
{
    m_flashing = false;
    m_agenda->todayTab()->clearAlarmMessage();
}

QString ReminderController::resolvedSound() const
{
    const QString sound = m_settings.wavesound;
    // Empty or "mailbeep" gives an empty result, meaning the built-in sound.
    if (sound.isEmpty() || sound == QLatin1String("mailbeep"))
        return {};
    if (QFileInfo(sound).isFile())
        return sound;
    // A name that is not an existing file is looked up by its file name in the alarms folder; if
    // it is missing there too, the result is empty.
    const QString inAlarms = store::ArchiveLocation::userOrSharedPath(
        m_programFolder, u"alarms/"_s + QFileInfo(sound).fileName());
    return QFileInfo(inAlarms).isFile() ? inAlarms : QString();
}

void ReminderController::playAlarmSound()
{
    m_sound->play(resolvedSound());
}

bool ReminderController::startsHidden() const
{
    return m_settings.minimized == QLatin1String("Y") || m_startsInTray;
}

bool ReminderController::dayStartCheck()
{
    // The automatic look-ahead runs when it is enabled and the window starts hidden or the
    // first-show run is already spent; afterwards the first run no longer counts as pending.
    if (m_settings.futuroFlag && (startsHidden() || !m_firstLookAheadPending)) {
        runLookAhead(true);
        m_firstLookAheadPending = false;
    }
    const QString first = m_arguments.value(0).toUpper();
    // The first argument, compared in upper case, is "CONTROLLO" or "CONTROL"; with today's list
    // empty the check returns false and the program ends.
    const bool control = first == QLatin1String("CONTROLLO") || first == QLatin1String("CONTROL");
    if (control && m_agenda->todayQuery()->rowCount() == 0)
        return false;
    QString error;
    const QDate today = platform::Clock::instance().today();
    if (!reminders::dayStartHasTasks(m_db, today, &error)) {
        // No tasks: an error is signalled only when the query reported one, and the program goes
        // on in either case.
        if (!error.isEmpty())
            Q_EMIT errorRaised(error);
        return true;
    }
    m_tray->startBlinking();
    const bool popupOn = store::soundonHasPopup(m_settings.soundon);
    const agenda::TodayQuery* list = m_agenda->todayQuery();
    // The program's own list of today's tasks appears only when unlocked, with the popup setting
    // off, when starting hidden and with rows present.
    if (!passwordLocked() && !popupOn && startsHidden() && list->rowCount() > 0 && m_window.showPopup) {
        QList<reminders::AnnouncedTask> rows;
        for (int row = 0; row < list->rowCount(); ++row) {
            const QSqlRecord record = list->record(row);
            rows << reminders::AnnouncedTask{record.value(u"orario"_s).toString(),
                                             record.value(u"orario2"_s).toString(),
                                             record.value(u"id"_s).toString(),
                                             record.value(u"flagfatto"_s).toString() == QLatin1String("Y")};
        }
        present(reminders::todaysTasksPopup(rows, today));
    }
    if (store::soundonHasSound(m_settings.soundon))
        requestSound();
    if (popupOn && m_window.reveal)
        m_window.reveal();
    return true;
}

void ReminderController::runLookAhead(bool automatic)
{
    // A manual run shows the real lists, which settles a deferred notice.
    if (!automatic)
        m_lookAheadDeferred = false;
    // Earlier popups and announcements are closed first, so each run replaces the previous one.
    if (m_window.closePopups)
        m_window.closePopups();
    closeAnnouncements();
    QList<reminders::LookAheadDay> days;
    QString error;
    // The setting is clamped to a range: 0 becomes 1 and 500 becomes 366.
    const int dayCount = qBound(1, m_settings.futuroDays, 366);
    if (!reminders::lookAheadDays(m_db, platform::Clock::instance().today(), dayCount, days, &error)) {
        Q_EMIT errorRaised(error);
        return;
    }
    if (!days.isEmpty() && automatic && passwordLocked()) {
        // A locked automatic run with something ahead shows only the locked notice and marks it
        // deferred, and does so only when m_locked is set; otherwise it shows nothing.
        if (m_locked) {
            m_lookAheadDeferred = true;
            present(reminders::lockedLookAheadPopup());
        }
        return;
    }
    for (const reminders::LookAheadDay& day : std::as_const(days))
        present(reminders::lookAheadPopup(day));
    // An empty manual run says nothing lies ahead only while the options tab is active.
    if (days.isEmpty() && !automatic && m_window.isOptionsTabActive && m_window.isOptionsTabActive())
        present(reminders::nothingAheadPopup(dayCount));
}

void ReminderController::evaluateLookAheadButton()
{
    const int days = qBound(1, m_settings.futuroDays, 366);
    // The button shows only when the feature is on and something lies ahead within the clamped day
    // count.
    const bool shown = m_settings.futuroFlag
                       && reminders::anythingAhead(m_db, platform::Clock::instance().today(), days);
    m_agenda->todayTab()->setLookAheadButton(shown, days);
}

} // namespace brivane::reminders::widgets
