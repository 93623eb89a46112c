/*
 * Builds the day view of the agenda: a top row with date picker, day steppers, row count and a
 * message strip; a command row; a grid bound to the TodayQuery model with the selected row's note
 * under it; and a fixed-width side panel with a calendar, per-section counters, calendar marking
 * choices and a sky strip. The tab decides little itself: buttons, menu entries, calendar gestures
 * and filtered mouse and key events are turned into signals such as dateRequested, modifyRequested
 * or addRequested for a receiver to act on. That receiver calls back in: showViewedDate() moves
 * picker and calendar without echo and emits viewedDateShown, which redraws the Moon, and
 * afterRefresh() runs after the model reloaded. State that depends on the current row (the note,
 * the attach button) is recomputed in rowChanged(), both when the grid's current row moves and
 * after rows are selected from code.
 */
#include "agenda/widgets/TodayTab.h"

#include "agenda/TodayQuery.h"
#include "platform/Clock.h"
#include "platform/widgets/MessageBox.h"
#include "agenda/widgets/CalendarMarker.h"
#include "agenda/widgets/TaskColumns.h"
#include "ui/GridSetup.h"
#include "ui/ListContextMenu.h"
#include "agenda/widgets/LitCalendar.h"
#include "sky/widgets/SkyStrip.h"
#include "ui/TypedDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::agenda::widgets {

namespace {

// Keeps the text after the last separator, slash or backslash, whichever comes later. For
// "C:\docs/a.pdf" the slash is at 7 and the backslash at 2, so the result is "a.pdf"; text without
// a separator comes back whole, and a trailing separator gives an empty string.
QString lastPathPart(const QString& text)
{
    // lastIndexOf gives -1 for a missing separator, so qMax picks the one present, and -1 only
    // when neither is.
    const int slash = qMax(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    return slash >= 0 ? text.mid(slash + 1) : text;
}

// Room for the widest date the picker can show: the longest weekday and
// month names of the locale, with the arrow of the pop-up calendar.
int longestDateWidth(const QDateEdit* picker)
{
    // A default QLocale follows the application's default locale, so the names measured are the
    // ones the picker will show.
    const QLocale locale;
    const QFontMetrics metrics(picker->font());
    int weekday = 0;
    for (int day = 1; day <= 7; ++day)
        weekday = qMax(weekday, metrics.horizontalAdvance(locale.dayName(day)));
    int month = 0;
    for (int m = 1; m <= 12; ++m)
        month = qMax(month, metrics.horizontalAdvance(locale.monthName(m)));
    // A sample of the day number and year parts of the "dddd d MMMM yyyy" format, with their
    // spaces, measured in the picker's font.
    const int rest = metrics.horizontalAdvance(u" 30  2026"_s);
    // The longest weekday and the longest month are added even if no real date pairs them, so any
    // date fits; the scroll-bar extent plus 24 pixels leave room for the pop-up arrow and frame.
    return weekday + month + rest + picker->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
}

} // namespace

// The button is created without a parent; it gets one when the layout it is added to is installed
// on a widget. The object name, tool tip and visible text are set as given.
QToolButton* TodayTab::button(const QString& name, const QString& hint, const QString& text)
{
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(hint);
    b->setText(text);
    return b;
}

TodayTab::TodayTab(agenda::TodayQuery* model, QWidget* parent) : QWidget(parent), m_model(model)
{
    m_picker = new ui::TypedDateEdit;
    m_picker->setObjectName(u"DateTimePickerTODAY"_s);
    m_picker->setCalendarPopup(true);
    m_picker->setDisplayFormat(u"dddd d MMMM yyyy"_s);
    // Worked out from the picker's own font here, before any layout, so the top row reserves room
    // for the widest date from the start.
    m_picker->setMinimumWidth(longestDateWidth(m_picker));
    m_count = new QLabel;
    m_count->setObjectName(u"panel_today"_s);
    m_count->setFrameShape(QFrame::StyledPanel);
    m_count->setMinimumWidth(40);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_message = new QLabel;
    m_message->setObjectName(u"Panel_MEssaggio"_s);
    m_message->setAutoFillBackground(true);
    // The strip keeps its size whatever it shows, so the row never jumps
    // while banner and task text alternate; a long text takes a second line.
    m_message->setWordWrap(true);
    m_message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_message->setMinimumWidth(120);
    // Two text lines plus 4 pixels: with a line spacing of 16 the strip is 36 pixels high whether
    // it is empty, holds one line or wraps.
    m_message->setFixedHeight(2 * m_message->fontMetrics().lineSpacing() + 4);
    // Lets a click on the strip reach eventFilter(), which turns it into alarmMessageClicked.
    m_message->installEventFilter(this);
    m_lookAheadHome = button(u"SpeedButtonAnticipoHome"_s, QString(), u"!"_s);
    // Stays hidden until setLookAheadButton() shows it.
    m_lookAheadHome->hide();

    auto* dayBefore = button(u"SpeedButton_DateBack"_s, u"Day Before"_s, u"<"_s);
    m_today = button(u"SpeedButtonToday"_s, u"Today"_s, u"Today"_s);
    auto* dayAfter = button(u"SpeedButtonNextDay"_s, u"Day After "_s, u">"_s);
    auto* insert = button(u"SpeedButtonAddToday"_s, u"Insert"_s, u"Insert"_s);
    m_check = button(u"SpeedButtonSvoltoToday"_s, u"Check"_s, u"Check"_s);
    m_modify = button(u"SpeedButtonModToday"_s, u"Modify "_s, u"Modify"_s);
    m_delete = button(u"SpeedButtonDelToday"_s, u"Delete "_s, u"Delete"_s);
    m_origin = button(u"SpeedButtonFollowToday"_s, u"Origin"_s, u"Origin"_s);
    m_attach = button(u"SpeedButtonAllegatoToday"_s, u"Attach"_s, u"Attach"_s);
    m_print = button(u"SpeedButtonPrintToday"_s, u"Print"_s, u"Print"_s);
    m_export = button(u"SpeedButtonEportToday"_s, u"Export"_s, u"Export"_s);
    m_sideButton = button(u"SpeedButtonClendarioLato"_s, u"Show Calendar & Information "_s,
                          u"Calendar"_s);
    m_sideButton->setCheckable(true);
    auto* help = button(u"SpeedButton_Help"_s, u"Hint"_s, u"?"_s);

    // Parented to the Insert button, so it is destroyed with it; each kind entry emits
    // addRequested with its letter, and Cancel has no connection, so choosing it only closes the
    // menu.
    auto* addMenu = new QMenu(insert);
    addMenu->setObjectName(u"PopupMenuToday"_s);
    const QList<QPair<QString, QChar>> kinds = {{u"One Shot"_s, QLatin1Char('O')},
                                                {u"Yearly"_s, QLatin1Char('Y')},
                                                {u"Monthly"_s, QLatin1Char('M')},
                                                {u"Weekly"_s, QLatin1Char('W')}};
    for (const auto& [caption, kind] : kinds)
        connect(addMenu->addAction(caption), &QAction::triggered, this, [this, kind = kind] { Q_EMIT addRequested(kind); });
    addMenu->addSeparator();
    addMenu->addAction(u"Cancel"_s);
    connect(insert, &QToolButton::clicked, this, [insert, addMenu] {
        // Opens the menu just under the button's bottom-left corner, in screen coordinates.
        addMenu->popup(insert->mapToGlobal(QPoint(0, insert->height())));
    });
    // Left empty here: popupAttachMenu() clears and refills it each time it opens, from the
    // current row.
    m_attachMenu = new QMenu(m_attach);
    m_attachMenu->setObjectName(u"PopupMenuAllegato"_s);

    auto* top = new QHBoxLayout;
    top->setSpacing(2);
    top->addWidget(dayBefore);
    top->addWidget(m_picker);
    top->addWidget(dayAfter);
    top->addWidget(m_today);
    top->addWidget(m_count);
    // Stretch factor 1 gives the message strip all spare width of the top row; its Ignored
    // horizontal policy keeps long text from widening the row.
    top->addWidget(m_message, 1);
    top->addWidget(m_lookAheadHome);
    top->addWidget(m_sideButton);
    top->addWidget(help);
    auto* commands = new QHBoxLayout;
    commands->setSpacing(2);
    for (QToolButton* b : {insert, m_check, m_modify, m_delete, m_origin, m_attach, m_print, m_export})
        commands->addWidget(b);
    commands->addStretch();

    m_grid = ui::makeGrid(u"DBGrid_Today"_s);
    m_grid->setModel(model);
    // Watches the grid so Return and Enter open the current row for editing in eventFilter().
    m_grid->installEventFilter(this);
    // With a custom policy the grid emits customContextMenuRequested, wired below to
    // showContextMenu().
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new ui::ListContextMenu(u"PopupMenuListToday"_s, this);
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(u"DBMemoToday"_s);
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(90);
    // Mouse events of a QPlainTextEdit arrive at its viewport, so the double-click filter has to
    // sit there.
    m_memo->viewport()->installEventFilter(this);

    m_side = new QWidget;
    m_side->setObjectName(u"Panel_LATO"_s);
    m_calendar = new LitCalendar;
    QFont calendarFont = m_calendar->font();
    calendarFont.setFamily(m_picker->font().family());
    calendarFont.setPointSize(10);
    m_calendar->setFont(calendarFont);
    m_calendar->setMinimumHeight(170);
    // Either button views the day, so the calendar's selection and the
    // viewed date never part.
    connect(m_calendar, &LitCalendar::dateClicked, this, [this](const QDate& date) { Q_EMIT dateRequested(date); });
    connect(m_calendar, &LitCalendar::dateKeyed, this, [this](const QDate& date) { Q_EMIT dateRequested(date); });
    // The date request is emitted before the insert request, so a receiver of addRequested has
    // already been asked to view the clicked date.
    connect(m_calendar, &LitCalendar::dateDoubleClicked, this, [this](const QDate& date) {
        Q_EMIT dateRequested(date);
        Q_EMIT addRequested(QLatin1Char('O'));
    });

    auto* monthBack = button(u"SpeedButton_Mese_Precedente"_s, u"Previous month"_s,
                             u"<<"_s);
    auto* dayBack = button(u"SpeedButton14"_s, u"<"_s, u"<"_s);
    m_todaySmall = button(u"SpeedButton_oggi_piccolo"_s, u"O"_s, u"O"_s);
    auto* dayNext = button(u"SpeedButton9"_s, u">"_s, u">"_s);
    auto* monthNext = button(u"SpeedButton_Mese_Successivo"_s, u"Next month"_s,
                             u">>"_s);
    auto* stepper = new QHBoxLayout;
    for (QToolButton* b : {monthBack, dayBack, m_todaySmall, dayNext, monthNext})
        stepper->addWidget(b);

    auto* sideTabs = new QTabWidget;
    sideTabs->setObjectName(u"PageControlLato"_s);
    auto* entries = new QWidget;
    auto* entriesLayout = new QVBoxLayout(entries);
    entriesLayout->setSpacing(2);
    // Each section letter maps to one counter label; setCount() fills them by letter, and a click
    // on one is reported as entriesLabelActivated with that letter.
    const QList<QPair<QChar, const char*>> counts = {
        {QLatin1Char('O'), "Label_Conteggio_Giornalieri"}, {QLatin1Char('Y'), "Label_Conteggio_Annuali"},
        {QLatin1Char('M'), "Label_Conteggio_Mensili"},     {QLatin1Char('W'), "Label_Conteggio_Settimanali"},
        {QLatin1Char('C'), "Label_Conteggio_Contatti"},    {QLatin1Char('N'), "Label_Conteggio_Note"},
        {QLatin1Char('L'), "Label_Conteggio_Lista"},       {QLatin1Char('D'), "Label_Conteggio_Deposito"}};
    for (const auto& [section, name] : counts) {
        auto* label = new QLabel;
        label->setObjectName(QLatin1String(name));
        label->setCursor(Qt::PointingHandCursor);
        // The label is watched so eventFilter() can find which section was clicked.
        label->installEventFilter(this);
        entriesLayout->addWidget(label);
        m_counts.insert(section, label);
    }
    entriesLayout->addStretch();
    auto* calendarPage = new QWidget;
    auto* calendarLayout = new QVBoxLayout(calendarPage);
    m_showSuspended = new QCheckBox(u"Show suspended"_s);
    m_showSuspended->setObjectName(u"CheckBox_Visualizza_Sospesi"_s);
    m_highlights = new QComboBox;
    m_highlights->setObjectName(u"ComboBoxNero"_s);
    m_exclude = new QComboBox;
    m_exclude->setObjectName(u"ComboBoxEscludiNero"_s);
    // Both combos get their choices here, with a callback that emits calendarFilterChanged.
    setUpMarkingChoices(m_highlights, m_exclude, [this] { Q_EMIT calendarFilterChanged(); });
    calendarLayout->addWidget(new QLabel(u"Highlights"_s));
    calendarLayout->addWidget(m_highlights);
    calendarLayout->addWidget(new QLabel(u"Exclude"_s));
    calendarLayout->addWidget(m_exclude);
    calendarLayout->addWidget(m_showSuspended);
    auto* calendarHelp = button(u"SpeedButtonHelpCalendar"_s, u"Hint"_s, u"?"_s);
    calendarLayout->addWidget(calendarHelp, 0, Qt::AlignLeft);
    connect(calendarHelp, &QToolButton::clicked, this, [this] {
        platform::MessageBox::information(this, u"These settings are not saved."_s);
    });
    calendarLayout->addStretch();
    sideTabs->addTab(entries, u"Entries"_s);
    sideTabs->addTab(calendarPage, u"Calendar"_s);
    auto* sideLayout = new QVBoxLayout(m_side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_calendar);
    sideLayout->addLayout(stepper);
    sideLayout->addWidget(sideTabs, 1);
    // Time of day taken once at construction; viewedMoment() joins it to the viewed date, and only
    // the Today buttons refresh it later.
    m_timeOfDay = platform::Clock::instance().now().time();
    m_sky = new sky::widgets::SkyStrip;
    sideLayout->addWidget(m_sky);
    // The side panel keeps 240 pixels; the main area takes the rest through its stretch factor.
    m_side->setFixedWidth(240);

    auto* main = new QWidget;
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addLayout(commands);
    mainLayout->addWidget(m_grid, 1);
    mainLayout->addWidget(m_memo);
    auto* body = new QHBoxLayout;
    body->addWidget(m_side);
    body->addWidget(main, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    // The marking controls start disabled and stay so until setStartupControlsEnabled(true) is
    // called.
    setStartupControlsEnabled(false);
    // The picker changes only by the user here: showViewedDate() sets it quietly.
    connect(m_picker, &QDateEdit::dateChanged, this, &TodayTab::dateRequested);
    // Each confirmed date, changed or not, redraws the Moon for the viewed date at the kept time
    // of day.
    connect(this, &TodayTab::viewedDateShown, this, [this] { m_sky->showMoon(viewedMoment()); });
    // Shared by both Today buttons; it refreshes the time of day first, so the Moon later drawn
    // for today uses the current time and not the constructor's.
    const auto viewToday = [this] {
        const QDateTime now = platform::Clock::instance().now();
        m_timeOfDay = now.time();
        Q_EMIT dateRequested(now.date());
    };
    connect(m_today, &QToolButton::clicked, this, viewToday);
    connect(m_todaySmall, &QToolButton::clicked, this, viewToday);
    // The top-row arrows and the side-panel arrows emit the same steps: -1 and 1 day, and -1 and 1
    // month for the outer pair.
    connect(dayBefore, &QToolButton::clicked, this, [this] { Q_EMIT daysStepRequested(-1); });
    connect(dayBack, &QToolButton::clicked, this, [this] { Q_EMIT daysStepRequested(-1); });
    connect(dayAfter, &QToolButton::clicked, this, [this] { Q_EMIT daysStepRequested(1); });
    connect(dayNext, &QToolButton::clicked, this, [this] { Q_EMIT daysStepRequested(1); });
    connect(monthNext, &QToolButton::clicked, this, [this] { Q_EMIT monthStepRequested(1); });
    connect(monthBack, &QToolButton::clicked, this, [this] { Q_EMIT monthStepRequested(-1); });
    connect(m_showSuspended, &QCheckBox::toggled, this, &TodayTab::showSuspendedRequested);
    // The button is checkable, so clicked carries its new checked state; zodiac and season are
    // drawn for the viewed date before the panel appears.
    connect(m_sideButton, &QToolButton::clicked, this, [this](bool shown) {
        if (shown)
            m_sky->showZodiacAndSeason(viewedDate());
        m_side->setVisible(shown);
        Q_EMIT sidePanelToggled(shown);
    });
    connect(help, &QToolButton::clicked, this, [this] {
        platform::MessageBox::information(this, u"The Tasks calendar organizes all the tasks you entered "
                                                               "into the One Shot, Weekly, Monthly, and Yearly tabs."_s);
    });
    // Without a current row no request is emitted; the same guard is kept by Modify, Delete and
    // Origin.
    connect(m_check, &QToolButton::clicked, this, [this] {
        if (currentRow() >= 0)
            Q_EMIT checkRequested(currentKey());
    });
    connect(m_modify, &QToolButton::clicked, this, [this] {
        if (currentRow() >= 0)
            Q_EMIT modifyRequested(currentKey(), false);
    });
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (currentRow() >= 0)
            Q_EMIT deleteRequested(currentKey());
    });
    connect(m_origin, &QToolButton::clicked, this, [this] {
        if (currentRow() >= 0)
            Q_EMIT originRequested(currentKey());
    });
    connect(m_attach, &QToolButton::clicked, this, [this] { popupAttachMenu(m_attach); });
    connect(m_lookAheadHome, &QToolButton::clicked, this, &TodayTab::lookAheadRequested);
    // A gesture on the note skips the row check, so with no current row currentKey() hands -1 to
    // modifyRequested.
    connectOpenGestures(m_grid, m_model, this, [this](bool onNote) {
        if (onNote || currentRow() >= 0)
            Q_EMIT modifyRequested(currentKey(), onNote);
    });
    // Keeps the note and the attach button in step with whichever row becomes current.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TodayTab::rowChanged);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &TodayTab::showContextMenu);
    // The menu acts through the buttons' click(), which does nothing on a disabled button, so menu
    // entries follow the same enabling and row checks as the buttons.
    connect(m_menu, &ui::ListContextMenu::modifyRequested, m_modify, &QToolButton::click);
    connect(m_menu, &ui::ListContextMenu::deleteRequested, m_delete, &QToolButton::click);
}

// In read-only mode nothing opens. The menu is told whether Delete is enabled, which
// afterRefresh() ties to the list having rows, and whether the tab is locked.
void TodayTab::showContextMenu(const QPoint& position)
{
    if (m_readOnly)
        return;
    // For a scroll area the requested position is in viewport coordinates, hence the mapping
    // through the viewport.
    m_menu->popupAt(m_grid->viewport()->mapToGlobal(position), m_delete->isEnabled(), m_locked);
}

LitCalendar* TodayTab::calendar() const
{
    return m_calendar;
}

agenda::MarkingOptions TodayTab::markingOptions() const
{
    // Combines both combo choices with the suspended check box into one set of options for the
    // calendar marking.
    return agenda::widgets::markingOptions(m_highlights, m_exclude, m_showSuspended->isChecked());
}

qint64 TodayTab::currentKey() const
{
    const int row = currentRow();
    // -1 stands for no current row; the key itself comes from the model.
    return row >= 0 ? m_model->keyAt(row) : -1;
}

int TodayTab::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    // A current index that points past the model's rows, as after a reload with fewer rows, counts
    // as no row.
    return index.isValid() && index.row() < m_model->rowCount() ? index.row() : -1;
}

// Clamps into range: with 5 rows, 9 selects row 4 and -3 selects row 0. An empty model selects
// nothing.
void TodayTab::selectRow(int row)
{
    if (m_model->rowCount() > 0)
        m_grid->selectRow(qBound(0, row, m_model->rowCount() - 1));
    // Called directly because selecting the row that is already current emits no
    // currentRowChanged, and the note still has to match the reloaded data.
    rowChanged();
}

// Returns false and leaves the selection alone when the key is not in the list.
bool TodayTab::selectKey(qint64 codimp)
{
    const int row = m_model->rowOfKey(codimp);
    if (row < 0)
        return false;
    m_grid->selectRow(row);
    rowChanged();
    return true;
}

void TodayTab::rowChanged()
{
    const int row = currentRow();
    // With no row an empty record is used; its values read as empty strings, which clears the note
    // and disables the attach button.
    const QSqlRecord record = row >= 0 ? m_model->record(row) : QSqlRecord();
    const QString note = record.value(u"note"_s).toString();
    m_memo->setPlainText(note);
    // An empty note shows no scroll bar at all; otherwise one appears as the text needs.
    m_memo->setVerticalScrollBarPolicy(note.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    const QString attachment = record.value(u"allegato"_s).toString();
    const QString link = record.value(u"ricerca"_s).toString();
    // Enabled only for a current row that has an attachment, a link or both.
    m_attach->setEnabled(row >= 0 && (!attachment.isEmpty() || !link.isEmpty()));
}

// Rebuilds the menu from the current row each time, so its entries never lag behind a changed row;
// nothing opens without a current row.
void TodayTab::popupAttachMenu(QWidget* under)
{
    const int row = currentRow();
    if (row < 0)
        return;
    const QSqlRecord record = m_model->record(row);
    const QString attachment = record.value(u"allegato"_s).toString();
    const QString link = record.value(u"ricerca"_s).toString();
    m_attachMenu->clear();
    if (!attachment.isEmpty()) {
        const QFileInfo file(attachment);
        // An attachment that exists on disk gets its file-type icon; a missing one gets the
        // generic link icon.
        const QIcon icon = file.exists() ? QFileIconProvider().icon(file)
                                         : style()->standardIcon(QStyle::SP_FileLinkIcon);
        // The entry shows only the last path part but emits the full stored text.
        connect(m_attachMenu->addAction(icon, lastPathPart(attachment)), &QAction::triggered, this,
                [this, attachment] { Q_EMIT attachmentRequested(attachment); });
    }
    if (!link.isEmpty()) {
        connect(m_attachMenu->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), lastPathPart(link)),
                &QAction::triggered, this, [this, link] { Q_EMIT linkRequested(link); });
    }
    m_attachMenu->popup(under->mapToGlobal(QPoint(0, under->height())));
}

void TodayTab::setAlarmMessage(const QString& text, const QColor& background)
{
    m_message->setText(text);
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::Window, background);
    // Text colour follows the background's lightness on the 0 to 255 scale: 100 gets white text,
    // 200 gets black.
    palette.setColor(QPalette::WindowText, background.lightness() < 110 ? Qt::white : Qt::black);
    m_message->setPalette(palette);
    // The hand cursor marks the strip as clickable while a message is shown; clearAlarmMessage()
    // removes it again.
    m_message->setCursor(Qt::PointingHandCursor);
}

void TodayTab::clearAlarmMessage()
{
    m_message->clear();
    // A default-constructed palette drops the strip's own colours, so it takes the inherited ones
    // again.
    m_message->setPalette(QPalette());
    m_message->unsetCursor();
}

QString TodayTab::alarmMessage() const
{
    return m_message->text();
}

void TodayTab::setLookAheadButton(bool shown, int days)
{
    // The tool tip names the look-ahead span: with 7 it reads "Check for important tasks in the
    // next 7 days".
    m_lookAheadHome->setToolTip(u"Check for important tasks in the next "_s + QString::number(days)
                                + u" days"_s);
    m_lookAheadHome->setVisible(shown);
}

QDate TodayTab::viewedDate() const
{
    return m_picker->date();
}

QDateTime TodayTab::viewedMoment() const
{
    // Example for the gap: on a day whose clocks jump from 02:00 to 03:00, a kept time of 02:30
    // gives an invalid moment, and 2.5 hours past the start of day lands at 03:30.
    const QDateTime moment(viewedDate(), m_timeOfDay);
    if (moment.isValid())
        return moment;
    // A time of day the clocks skip (the hour summer time starts): the same
    // time past the start of the day, which lands just after the gap.
    return viewedDate().startOfDay().addMSecs(m_timeOfDay.msecsSinceStartOfDay());
}

// The calendar is always set and viewedDateShown always emitted, even when the picker already
// showed the date.
void TodayTab::showViewedDate(const QDate& date)
{
    // A date the user is typing stays as typed.
    if (m_picker->date() != date) {
        // Blocked so this change does not loop back as another dateRequested.
        const QSignalBlocker quiet(m_picker);
        m_picker->setDate(date);
    }
    m_calendar->setDate(date);
    Q_EMIT viewedDateShown(date);
}

void TodayTab::showSuspendedState(bool show)
{
    // Blocked so restoring the state does not emit showSuspendedRequested back.
    const QSignalBlocker quiet(m_showSuspended);
    m_showSuspended->setChecked(show);
}

void TodayTab::setStartupControlsEnabled(bool enabled)
{
    m_showSuspended->setEnabled(enabled);
    m_highlights->setEnabled(enabled);
    m_exclude->setEnabled(enabled);
}

// Unlike a click on the side button, setChecked() emits no clicked, so sidePanelToggled is not
// emitted from here.
void TodayTab::setSidePanelShown(bool shown)
{
    if (shown)
        m_sky->showZodiacAndSeason(viewedDate());
    m_sideButton->setChecked(shown);
    m_side->setVisible(shown);
}

bool TodayTab::sidePanelShown() const
{
    return m_sideButton->isChecked();
}

void TodayTab::setCount(QChar section, const QString& text)
{
    // A section letter without a counter label finds nullptr and is ignored.
    if (QLabel* label = m_counts.value(section))
        label->setText(text);
}

int TodayTab::highlightChoice() const
{
    return m_highlights->currentIndex();
}

int TodayTab::excludeChoice() const
{
    return m_exclude->currentIndex();
}

// To be called after the model reloaded; today is passed in and compared with the viewed date.
void TodayTab::afterRefresh(const QDate& today)
{
    const int rows = m_model->rowCount();
    // The row count, e.g. "12" followed by three spaces, in the right-aligned panel.
    m_count->setText(QString::number(rows) + u"   "_s);
    const bool viewingToday = viewedDate() == today;
    // A white picker marks the real today; any other day gets the button colour.
    m_picker->setStyleSheet(viewingToday ? u"QDateEdit { background: white; }"_s
                                         : u"QDateEdit { background: palette(button); }"_s);
    // Row commands are enabled only when the list has rows; Attach is left to rowChanged().
    for (QToolButton* b : {m_check, m_modify, m_delete, m_origin, m_print, m_export})
        b->setEnabled(rows > 0);
    // Both Today buttons are disabled while today is already viewed.
    m_today->setEnabled(!viewingToday);
    m_todaySmall->setEnabled(!viewingToday);
    if (sidePanelShown())
        m_sky->showZodiacAndSeason(viewedDate());
    // Columns are refitted before the note is refreshed for the possibly moved current row.
    refitColumns();
    rowChanged();
}

void TodayTab::refitColumns()
{
    // Model fields and captions pair up by position: orario is shown as From, orario2 as To, id as
    // Description and Presenza as Note.
    showColumns(m_grid, m_model,
                {u"orario"_s, u"orario2"_s, u"id"_s, u"Presenza"_s},
                {u"From"_s, u"To"_s, u"Description"_s, u"Note"_s});
}

QWidget* TodayTab::focusTarget() const
{
    return m_grid;
}

// The Moon is redrawn here as well as on viewedDateShown, so a tab shown again after time passed
// does not keep an old picture.
void TodayTab::showEvent(QShowEvent* event)
{
    // Each visit of the tab shows the Moon of the viewed moment afresh.
    m_sky->showMoon(viewedMoment());
    QWidget::showEvent(event);
}

bool TodayTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Without a current row Return and Enter pass on to the grid.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && currentRow() >= 0) {
            Q_EMIT modifyRequested(currentKey(), false);
            return true;
        }
    }
    // A double-click on the note opens the current row with the enlarged note; without a row it
    // passes on.
    if (watched == m_memo->viewport() && event->type() == QEvent::MouseButtonDblClick && currentRow() >= 0) {
        Q_EMIT modifyRequested(currentKey(), true);
        return true;
    }
    // A release of any mouse button on the strip counts as a click and is consumed.
    if (watched == m_message && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT alarmMessageClicked();
        return true;
    }
    // Any released label is looked up among the section counters; objects that are none of these
    // fall through to QWidget.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
            if (it.value() == watched) {
                Q_EMIT entriesLabelActivated(it.key());
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brivane::agenda::widgets
