#pragma once

#include "reminders/AlarmSchedule.h"
#include "reminders/Announcements.h"
#include "reminders/MissedAlarms.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

namespace brivane::platform {
class DesktopNotifications;
struct DesktopNotice;
class Sound;
class TrayIcon;
} // namespace brivane::platform

namespace brivane::store {
struct SettingsRecord;
}

namespace brivane::agenda::widgets {
class AgendaController;
}

namespace brivane::reminders::widgets {

// The resident reminders: the alarm clock over today's alarm list, the
// flashing alarm message, the day-start check, the look-ahead notice of
// important tasks and the alarms missed while the machine slept. Notices go
// to the desktop's notification service when one answers and the user has
// not chosen the program's own popups; the main window lends it the rest.
class ReminderController : public QObject
{
    Q_OBJECT

public:
    struct Window
    {
        std::function<void()> reveal;           // bring the main window forward
        std::function<void()> showTodayTab;
        std::function<bool()> isHidden;         // minimised to the tray
        std::function<bool()> isOptionsTabActive;
        std::function<void(const reminders::PopupContent&)> showPopup;
        std::function<void()> closePopups;
        // A notification's "Open": the window forward on that task of that day.
        std::function<void(qint64 codimp, const QDate& day)> openTask;
        // A notification's "Done": ticks the task done for the day; false
        // when the window refuses (locked, read-only, the row gone).
        std::function<bool(qint64 codimp, const QDate& day)> tickDone;
    };

    // The keys of the alarm notification's actions.
    static constexpr const char* kActionDone = "done";
    static constexpr const char* kActionSnooze = "snooze";
    static constexpr const char* kActionOpen = "open";
    static constexpr int kSnoozeSeconds = 600;

    ReminderController(const store::SettingsRecord& settings, agenda::widgets::AgendaController* agenda,
                       platform::TrayIcon* tray, Window window, QObject* parent = nullptr);

    void setDatabase(const QSqlDatabase& db) { m_db = db; }
    void setProgramFolder(const QString& folder) { m_programFolder = folder; }
    void setArguments(const QStringList& arguments) { m_arguments = arguments; }
    // Started with --tray: announces as a start with "Start minimized" does.
    void setStartsInTray(bool inTray) { m_startsInTray = inTray; }
    void setLocked(bool locked) { m_locked = locked; }
    bool isLookAheadDeferred() const { return m_lookAheadDeferred; }

    // Re-reads today's alarm list; the tick scans it without any query.
    // Withdraws the desktop notifications of alarms that left the list.
    void reloadAlarmList();
    // One alarm clock tick at the given instant.
    void alarmTick(const QDateTime& now);

    // Records a clock tick; the span leapt over when the clock jumped
    // forward by more than a minute since the previous tick.
    std::optional<reminders::ClockJump::Span> noticeClockLeap(const QDateTime& now) { return m_clockJump.tick(now); }
    // The clock leapt over a span: the alarms (and snoozes) due in it,
    // which the alarm tick will not ring any more.
    QList<reminders::MissedAlarm> takeMissed(const QDateTime& from, const QDateTime& to);
    // One notice of the missed alarms; asks for the sound once.
    void announceMissed(const QList<reminders::MissedAlarm>& missed);
    // The day-start check of a date the program did not see (the machine
    // slept over it): the tray tells when it had pending tasks; the rest of
    // the check belongs to today's own run.
    void skippedDayStartCheck(const QDate& day);
    // While held, requests for the alarm sound are gathered and released
    // plays it once: a burst of alarms, or a wake, rings once.
    void holdSound();
    void releaseSound();
    // One clock tick of the message strip: banner and task text alternate.
    void flashTick();
    void stopFlashing();
    bool isFlashing() const { return m_flashing; }

    // The day-start check; returns false when the program must end
    // (started with "control" on a day without tasks).
    bool dayStartCheck();
    // The look-ahead notice; `automatic` runs come from the day start and
    // the first show.
    void runLookAhead(bool automatic);
    void evaluateLookAheadButton();
    bool isFirstLookAheadPending() const { return m_firstLookAheadPending; }
    void clearFirstLookAheadPending() { m_firstLookAheadPending = false; }

    // The sound the settings name, or the one of the same name in the alarms
    // folder; empty for the built-in sound.
    QString resolvedSound() const;
    void playAlarmSound();

    // Whether notices go to the desktop's notification service now.
    bool desktopNotificationsInUse() const;
    qsizetype snoozedCount() const { return m_schedule.snoozedCount(); }

Q_SIGNALS:
    void errorRaised(const QString& message);

private:
    // "Start minimized" or --tray: the window is not revealed at start.
    bool startsHidden() const;
    enum class NoticeKind { Alarm, Announcement };
    struct OpenNotice
    {
        NoticeKind kind = NoticeKind::Announcement;
        reminders::AlarmEntry entry;
    };

    void loadAlarmListOf(const QDate& day);
    void ring(const reminders::AlarmEntry& entry);
    void requestSound();
    // Shows a notice: through the desktop's service when in use (the popup
    // when the call fails and `popupFallback`), else the program's popup.
    void present(const reminders::PopupContent& popup, const platform::DesktopNotice& notice, const OpenNotice& meta,
                 bool popupFallback = true);
    void present(const reminders::PopupContent& popup);
    void closeAnnouncements();
    void withdrawLeftAlarms(const QDate& day);
    // Whether the task is still in the alarm list of its day.
    bool isPending(const reminders::AlarmEntry& entry) const;
    void onAction(uint id, const QString& key);
    bool passwordLocked() const;
    QColor kindColor(const QString& flag) const;

    const store::SettingsRecord& m_settings;
    agenda::widgets::AgendaController* m_agenda;
    platform::TrayIcon* m_tray;
    platform::Sound* m_sound;
    platform::DesktopNotifications* m_desktop;
    Window m_window;
    QSqlDatabase m_db;
    QString m_programFolder;
    QStringList m_arguments;
    bool m_startsInTray = false;
    reminders::AlarmSchedule m_schedule;
    reminders::ClockJump m_clockJump;
    QString m_banner;
    QString m_taskText;
    QColor m_messageColor;
    bool m_flashing = false;
    bool m_locked = false;
    bool m_lookAheadDeferred = false;
    bool m_firstLookAheadPending = true;
    int m_soundHeld = 0;
    bool m_soundRequested = false;
    QHash<uint, OpenNotice> m_openNotices; // by the service's id
};

} // namespace brivane::reminders::widgets
