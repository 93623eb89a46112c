#pragma once

#include "agenda/CalendarMarks.h"

#include <QDate>
#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolButton;

namespace brivane::agenda {
class TodayQuery;
}

namespace brivane::sky::widgets {
class SkyStrip;
}

namespace brivane::ui {
class ListContextMenu;
}

namespace brivane::agenda::widgets {

class LitCalendar;

// The Today tab: the tasks of the viewed date with the commands on them,
// the date stepping buttons, and the side panel with the month calendar and
// the archive counts. It forwards every command to the main window.
class TodayTab : public QWidget
{
    Q_OBJECT

public:
    explicit TodayTab(agenda::TodayQuery* model, QWidget* parent = nullptr);

    QDate viewedDate() const;
    // The viewed date at the time of day the view keeps: the moment whose Moon
    // is shown. Stepping keeps the time of day; viewing today brings in the
    // current time.
    QDateTime viewedMoment() const;
    sky::widgets::SkyStrip* skyStrip() const { return m_sky; }
    // Shows the date the agenda views: the picker, the side calendar and the
    // Moon follow, without a request of their own.
    void showViewedDate(const QDate& date);
    // Ticks or clears "Show suspended" without a request.
    void showSuspendedState(bool show);
    void setStartupControlsEnabled(bool enabled);
    void setSidePanelShown(bool shown);
    bool sidePanelShown() const;
    void setCount(QChar section, const QString& text);
    int highlightChoice() const;
    int excludeChoice() const;
    // After the Today query ran for the viewed date.
    void afterRefresh(const QDate& today);
    void refitColumns();
    void selectRow(int row);
    int currentRow() const;
    bool selectKey(qint64 codimp);
    // The key of the current row; -1 without one.
    qint64 currentKey() const;
    QTableView* grid() const { return m_grid; }
    QWidget* focusTarget() const;
    QToolButton* attachButton() const { return m_attach; }
    QToolButton* printButton() const { return m_print; }
    QToolButton* exportButton() const { return m_export; }
    LitCalendar* calendar() const;
    // What the calendar lights: the two lists and "Show suspended".
    agenda::MarkingOptions markingOptions() const;
    // The alarm message strip: text on the colour of the ringing task's kind.
    void setAlarmMessage(const QString& text, const QColor& background);
    void clearAlarmMessage();
    QString alarmMessage() const;
    // The button that announces important tasks ahead, shown when there are some.
    void setLookAheadButton(bool shown, int days);
    // Pops up the attachment and link menu of the current row under a button.
    void popupAttachMenu(QWidget* under);
    // The list's pop-up menu; its commands act on the current row.
    ui::ListContextMenu* contextMenu() const { return m_menu; }
    // Read-only mode: the pop-up menu does not open. Locked: its entries are
    // disabled.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void setLocked(bool locked) { m_locked = locked; }

Q_SIGNALS:
    // The user asks to view a date (picker, side calendar, Today), to step
    // by days (Day Before, Day After) or by months, or to show suspended
    // tasks or not; the agenda decides and shows the result.
    void dateRequested(const QDate& date);
    void daysStepRequested(int days);
    void monthStepRequested(int months);
    void showSuspendedRequested(bool show);
    // The tab shows another viewed date (the Moon follows it).
    void viewedDateShown(const QDate& date);
    void sidePanelToggled(bool shown);
    void calendarFilterChanged();
    void checkRequested(qint64 codimp);
    void modifyRequested(qint64 codimp, bool enlargedNote);
    void deleteRequested(qint64 codimp);
    void originRequested(qint64 codimp);
    void addRequested(QChar kind);
    void entriesLabelActivated(QChar section);
    void attachmentRequested(const QString& attachment);
    void linkRequested(const QString& link);
    void alarmMessageClicked();
    void lookAheadRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QToolButton* button(const QString& name, const QString& hint, const QString& text);
    void rowChanged();
    void showContextMenu(const QPoint& position);

    agenda::TodayQuery* m_model;
    QDateEdit* m_picker;
    QLabel* m_count;
    QLabel* m_message;
    QToolButton* m_lookAheadHome;
    QTableView* m_grid;
    QPlainTextEdit* m_memo;
    QWidget* m_side;
    LitCalendar* m_calendar;
    QCheckBox* m_showSuspended;
    QComboBox* m_highlights;
    QComboBox* m_exclude;
    QToolButton* m_sideButton;
    QToolButton* m_today;
    QToolButton* m_todaySmall;
    QToolButton* m_check;
    QToolButton* m_modify;
    QToolButton* m_delete;
    QToolButton* m_origin;
    QToolButton* m_attach;
    QToolButton* m_print;
    QToolButton* m_export;
    QMenu* m_attachMenu;
    QHash<QChar, QLabel*> m_counts;
    sky::widgets::SkyStrip* m_sky;
    QTime m_timeOfDay;
    ui::ListContextMenu* m_menu;
    bool m_readOnly = false;
    bool m_locked = false;
};

} // namespace brivane::agenda::widgets
