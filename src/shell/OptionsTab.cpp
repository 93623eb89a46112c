/*
 * Builds the scrollable Options page and connects its controls to the rest of the program. Each
 * control reacts in one of three ways: it emits fullSaveRequested, it emits columnChanged with a
 * column name and value, or it emits a request for an action. The controller pushes values back
 * through showSettings and the setters. showSettings sets m_showing and blocks signals so that
 * filling the page never looks like a user edit. An event filter handles clicks on two labels,
 * scrolls newly shown sections into view and turns wheel turns over lists and spin boxes into page
 * scrolling.
 */
#include "shell/OptionsTab.h"

#include "platform/ColorText.h"
#include "ui/ColorSwatch.h"

#include "ui/ToolButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace brivane::shell {

namespace {

// Creates the label without a parent; the widget of the layout it is added to becomes its parent
// and owns it.
QLabel* label(const QString& name, const QString& text = QString())
{
    auto* l = new QLabel(text);
    l->setObjectName(name);
    return l;
}

// The widgets side by side from the left.
QHBoxLayout* leftRow(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    // The trailing stretch takes the spare width, so the widgets stay packed at the left instead
    // of spreading along the row.
    row->addStretch();
    return row;
}

// The record keeps these flags as "Y" or "N" text; showSettings compares minimized and timecheck
// against "Y" to read them back.
QString yesNo(bool value)
{
    return value ? u"Y"_s : u"N"_s;
}

} // namespace

OptionsTab::OptionsTab(QWidget* parent) : QWidget(parent)
{
    // Two columns of sections, the archive and access rows under them: the
    // whole page shows in the default window, and a larger window leaves
    // the sections at their own size instead of stretching them.
    auto* content = new QWidget;
    content->setMaximumWidth(kMaximumPageWidth);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setSpacing(4);
    m_left = new QVBoxLayout;
    m_left->setSpacing(4);
    m_left->addWidget(buildStartBox());
    m_left->addWidget(buildAlarmBox());
    m_left->addWidget(buildDateBox());
    m_right = new QVBoxLayout;
    m_right->setSpacing(4);
    m_right->addWidget(buildWindowBox());
    m_right->addWidget(buildColorBox());
    m_right->addWidget(buildEditorBox());
    auto* left = new QVBoxLayout;
    // m_left sits above a stretch, so boxes added later by addBox land under the built-in ones but
    // above the stretch, and the column stays packed at the top.
    left->addLayout(m_left);
    left->addStretch();
    // The hint sits at the foot of the shorter column, not on a row of its own.
    auto* right = new QVBoxLayout;
    right->addLayout(m_right);
    right->addStretch();
    auto* hint = ui::makeTextButton(u"SpeedButtonHintOpzioni"_s, u"?"_s,
                        u"Options: every change is saved at once in the archive."_s);
    right->addWidget(hint, 0, Qt::AlignRight);
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addWidget(buildArchiveBox(), 1, 0, 1, 2);
    // Sections other parts of the window add across the page (the special menu).
    m_sections = new QVBoxLayout;
    m_sections->setSpacing(4);
    grid->addLayout(m_sections, 2, 0, 1, 2);
    // Row 3 is empty and takes all spare height, so rows 0 to 2 keep their natural heights and
    // stay at the top of the page.
    grid->setRowStretch(3, 1);
    // This runs after the built-in boxes exist, so it reaches only those; addBox gives the same
    // margins to group boxes added later.
    for (QGroupBox* box : content->findChildren<QGroupBox*>())
        box->layout()->setContentsMargins(8, 2, 8, 4);

    auto* scroll = new QScrollArea;
    m_scroll = scroll;
    // With a resizable widget capped at kMaximumPageWidth, a wide window leaves free space beside
    // the page, and the alignment keeps the page centred and at the top.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Only controls that exist now are caught; addBox and addSection call this again for the
    // widgets they bring.
    listenToWheelsOf(content);
}

void OptionsTab::addBox(QWidget* box, Column column)
{
    (column == Column::Left ? m_left : m_right)->addWidget(box);
    // The same margins the constructor gives its own group boxes; a box that is not a QGroupBox
    // keeps its own layout margins.
    if (auto* group = qobject_cast<QGroupBox*>(box))
        group->layout()->setContentsMargins(8, 2, 8, 4);
    // Lists and number fields inside the added box scroll the page like the built-in ones.
    listenToWheelsOf(box);
}

QWidget* OptionsTab::buildStartBox()
{
    auto* box = new QGroupBox(u"Start"_s);
    auto* layout = new QVBoxLayout(box);
    m_autostart = ui::makeCheckBox(u"CheckBox_Autostart"_s, u"Autostart"_s);
    m_minimized = ui::makeCheckBox(u"CheckBox_Minimized"_s, u"Start minimized"_s);
    auto* link = ui::makeTextButton(u"SpeedButton5"_s, u"Link to Desktop"_s,
                        u"Put a launcher of the program on the Desktop"_s);
    auto* autorun = ui::makeTextButton(u"SpeedButton4"_s, u"Autorun.inf"_s,
                           u"Start the program from the removable disk that carries it"_s);
    auto* boxes = leftRow({m_autostart, m_minimized});
    layout->addLayout(boxes);
    auto* links = leftRow({link, autorun});
    layout->addLayout(links);
    // Autostart is forwarded with its new state for the receiver to act on. The minimized box only
    // asks for a full save, which reads the box back through collectFullSave.
    connect(m_autostart, &QCheckBox::clicked, this, &OptionsTab::autostartClicked);
    connect(link, &QToolButton::clicked, this, &OptionsTab::desktopLinkRequested);
    connect(autorun, &QToolButton::clicked, this, &OptionsTab::autorunRequested);
    connect(m_minimized, &QCheckBox::clicked, this, &OptionsTab::fullSaveRequested);
    return box;
}

QWidget* OptionsTab::buildAlarmBox()
{
    auto* box = new QGroupBox(u"Alarm"_s);
    auto* layout = new QGridLayout(box);
    // The box has no text of its own; its caption is a separate label, so setTimeCheckLabelAlert
    // can colour the caption red without touching the box.
    m_timeCheck = ui::makeCheckBox(u"CheckBox_TimeCheck"_s, QString());
    m_timeCheckLabel = label(u"Label_TimeCheck"_s, u"Time alarm"_s);
    m_timeCheckLabel->setBuddy(m_timeCheck);
    // The caption toggles its box, like the caption of any other box.
    m_timeCheckLabel->installEventFilter(this);
    auto* timeRow = leftRow({m_timeCheck, m_timeCheckLabel});
    layout->addLayout(timeRow, 0, 0, 1, 3);
    m_soundOn = ui::makeCheckBox(u"CheckBox_Soundon"_s, u"Sound alarm"_s);
    m_popup = ui::makeCheckBox(u"CheckBox_Visivo"_s, u"Pop-up!"_s);
    m_desktopNotify = ui::makeCheckBox(u"CheckBox_DesktopNotify"_s, u"Desktop notifications"_s);
    m_desktopNotify->setToolTip(
        u"Show alarms and notices through the desktop's notifications, with Done, Snooze and Open; "
                       "off, or when the desktop has no notification service, the program's own pop-ups show them"_s);
    auto* signals = leftRow({m_soundOn, m_popup, m_desktopNotify});
    layout->addLayout(signals, 1, 0, 1, 3);
    m_chooseSound = ui::makeTextButton(u"SpeedButtonSound"_s, u"Choose"_s);
    m_playSound = ui::makeTextButton(u"SpeedButtonCambiaSuono"_s, u"Play sound"_s);
    m_systemSound = ui::makeTextButton(u"SpeedButtonWinSound"_s, u"Windows"_s,
                           u"Use the system's new-mail sound"_s);
    auto* sounds = new QHBoxLayout;
    sounds->addWidget(m_chooseSound);
    sounds->addWidget(m_playSound);
    sounds->addWidget(m_systemSound);
    m_soundName = label(u"Label_SoundName"_s);
    sounds->addWidget(m_soundName, 1);
    layout->addLayout(sounds, 2, 0, 1, 3);

    m_importantNotice = ui::makeCheckBox(u"CheckBoxFuturo"_s, u"Important task notification"_s);
    m_lookAheadDays = new QSpinBox;
    m_lookAheadDays->setObjectName(u"SpinEditFuturo"_s);
    // Wider than the allowed range so a typed 500 can be set back to 366.
    m_lookAheadDays->setRange(1, 9999);
    m_lookAheadDays->setSuffix(u" days"_s);
    m_lookAhead = ui::makeTextButton(u"SpeedButtonAnticipo"_s, u"Check for important tasks"_s);
    layout->addWidget(m_importantNotice, 3, 0, 1, 2);
    layout->addWidget(m_lookAheadDays, 3, 2);
    layout->addWidget(m_lookAhead, 4, 0, 1, 3);

    connect(m_timeCheck, &QCheckBox::clicked, this, &OptionsTab::timeCheckChanged);
    connect(m_soundOn, &QCheckBox::clicked, this, &OptionsTab::fullSaveRequested);
    connect(m_popup, &QCheckBox::clicked, this, &OptionsTab::fullSaveRequested);
    // Desktop notifications are written as their own column straight away instead of going through
    // the full save.
    connect(m_desktopNotify, &QCheckBox::clicked, this,
            [this](bool on) { Q_EMIT columnChanged(u"desknotify"_s, on); });
    connect(m_chooseSound, &QToolButton::clicked, this, &OptionsTab::chooseSoundRequested);
    connect(m_playSound, &QToolButton::clicked, this, &OptionsTab::playSoundRequested);
    connect(m_systemSound, &QToolButton::clicked, this, &OptionsTab::systemSoundRequested);
    connect(m_lookAhead, &QToolButton::clicked, this, &OptionsTab::lookAheadRequested);
    // Changing the notice box enables or disables the day count and the check button with it, then
    // stores the flag.
    connect(m_importantNotice, &QCheckBox::clicked, this, [this](bool on) {
        setLookAheadControlsEnabled(on);
        Q_EMIT columnChanged(u"futuro_flag"_s, on);
    });
    // Ignored while showSettings fills the page. A value above 366 is pulled back and the slot
    // returns; setValue(366) fires this slot again, which then emits 366, so typing 500 stores 366
    // once.
    connect(m_lookAheadDays, &QSpinBox::valueChanged, this, [this](int days) {
        if (m_showing)
            return;
        if (days > 366) {
            m_lookAheadDays->setValue(366);
            return;
        }
        Q_EMIT columnChanged(u"futuro_days"_s, days);
    });
    return box;
}

QWidget* OptionsTab::buildDateBox()
{
    auto* box = new QGroupBox(u"Date formats"_s);
    auto* layout = new QGridLayout(box);
    m_oneShotFormat = new QComboBox;
    m_oneShotFormat->setObjectName(u"ComboBox_FormatoDataShot"_s);
    // The items come from the store's list; the full save records both the chosen text and its
    // index.
    m_oneShotFormat->addItems(store::oneShotDateFormats());
    m_yearlyFormat = new QComboBox;
    m_yearlyFormat->setObjectName(u"ComboBox_FormatoDataYear"_s);
    m_yearlyFormat->addItems(store::yearlyDateFormats());
    m_oneShotSample = label(u"Label_esempio_Full"_s);
    m_yearlySample = label(u"Label_esempio_short"_s);
    layout->addWidget(new QLabel(u"One Shot"_s), 0, 0);
    layout->addWidget(m_oneShotFormat, 0, 1);
    layout->addWidget(m_oneShotSample, 1, 1);
    layout->addWidget(new QLabel(u"Yearly"_s), 2, 0);
    layout->addWidget(m_yearlyFormat, 2, 1);
    layout->addWidget(m_yearlySample, 3, 1);
    layout->setVerticalSpacing(1);
    layout->setColumnStretch(1, 1);
    // activated fires only for a choice the user makes, not for setCurrentIndex, so showSettings
    // does not set off a save from these lists.
    connect(m_oneShotFormat, &QComboBox::activated, this, &OptionsTab::fullSaveRequested);
    connect(m_yearlyFormat, &QComboBox::activated, this, &OptionsTab::fullSaveRequested);
    return box;
}

QWidget* OptionsTab::buildColorBox()
{
    auto* box = new QGroupBox(u"Section colours"_s);
    auto* layout = new QGridLayout(box);
    const QStringList names = {u"Panel_ShotColor"_s,    u"Panel_YearColor"_s,
                               u"Panel_MonthColor"_s,   u"Panel_WeekColor"_s,
                               u"Panel_TodayColor"_s,   u"Panel_ContactColor"_s,
                               u"Panel_NotesColor"_s,   u"Panel_TodoColor"_s,
                               u"Panel_UserColor"_s};
    const QStringList captions = {u"One Shot"_s, u"Yearly"_s,  u"Monthly"_s,
                                  u"Weekly"_s,   u"Today"_s,   u"Contacts"_s,
                                  u"Notes"_s,    u"To Do"_s,   u"Options"_s};
    // Three swatches per row, each pair taking two grid columns, swatch then caption. For i = 4
    // (Today): row 4 / 3 = 1, swatch in column (4 % 3) * 2 = 2, caption in column 3.
    for (int i = 0; i < names.size(); ++i) {
        auto* swatch = new ui::ColorSwatch(names[i]);
        swatch->setToolTip(captions[i]);
        m_swatches << swatch;
        layout->addWidget(swatch, i / 3, (i % 3) * 2);
        layout->addWidget(new QLabel(captions[i]), i / 3, (i % 3) * 2 + 1);
        // The index emitted is the position in names, which is also the order swatchColorTexts
        // returns and setSwatchColorTexts reads.
        connect(swatch, &ui::ColorSwatch::clicked, this, [this, i] { Q_EMIT swatchClicked(i); });
    }
    auto* base = ui::makeTextButton(u"SpeedButtonBase"_s, u"Base"_s,
                        u"Back to the original colours"_s);
    // The nine swatches fill rows 0 to 2, so the Base button takes row 3, under the first swatch
    // and its caption.
    layout->addWidget(base, 3, 0, 1, 2);
    connect(base, &QToolButton::clicked, this, &OptionsTab::baseColorsRequested);
    return box;
}

QWidget* OptionsTab::buildWindowBox()
{
    auto* box = new QGroupBox(u"Window"_s);
    auto* layout = new QFormLayout(box);
    // The caption is replaced by setWindowSizeCaption with the real size.
    m_fix = ui::makeTextButton(u"SpeedButtonFix"_s, u"Fix 9999 x 9999"_s,
                   u"Save the current size as the default size"_s);
    m_scale = new QComboBox;
    m_scale->setObjectName(u"ComboBoxScala"_s);
    // activated passes the chosen index; showSettings clamps the stored index to the entries added
    // here.
    m_scale->addItems(store::scaleEntries());
    m_ampm = ui::makeCheckBox(u"CheckBoxAmPm"_s, u"am/pm clock"_s);
    m_hideTips = ui::makeCheckBox(u"CheckBoxHideTips"_s, u"Hide hints"_s);
    layout->addRow(m_fix);
    layout->addRow(u"Dialog scale %"_s, m_scale);
    auto* boxes = leftRow({m_ampm, m_hideTips});
    layout->addRow(boxes);
    connect(m_fix, &QToolButton::clicked, this, &OptionsTab::fixRequested);
    connect(m_scale, &QComboBox::activated, this, &OptionsTab::scaleChanged);
    connect(m_ampm, &QCheckBox::clicked, this, &OptionsTab::ampmChanged);
    connect(m_hideTips, &QCheckBox::clicked, this, &OptionsTab::hideTipsChanged);
    return box;
}

QWidget* OptionsTab::buildArchiveBox()
{
    auto* box = new QGroupBox(u"Archive folder"_s);
    auto* layout = new QHBoxLayout(box);
    m_archiveFolder = label(u"Label_Archives_Folder"_s);
    m_archiveFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_archiveFolder->setToolTip(u"Double-click to open the folder"_s);
    m_archiveFolder->installEventFilter(this);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"ScrollBox_Archives_Folder"_s);
    scroll->setWidget(m_archiveFolder);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The label sits in its own scroll area, so a long path scrolls sideways there instead of
    // widening the page. The strip's height is fixed at the label's height plus 18 pixels.
    scroll->setFixedHeight(m_archiveFolder->sizeHint().height() + 18);
    m_change = ui::makeTextButton(u"SpeedButton_unico"_s, u"Change"_s,
                      u"Use an archive in another folder"_s);
    m_auto = ui::makeTextButton(u"SpeedButton_Multi"_s, u"Auto"_s,
                    u"Go back to the default archive folder"_s);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_change);
    layout->addWidget(m_auto);
    connect(m_change, &QToolButton::clicked, this, &OptionsTab::changeFolderRequested);
    connect(m_auto, &QToolButton::clicked, this, &OptionsTab::autoFolderRequested);
    return box;
}

QWidget* OptionsTab::buildEditorBox()
{
    auto* box = new QGroupBox(u"Notes editor"_s);
    auto* layout = new QGridLayout(box);
    m_fonts = new QFontComboBox;
    m_fonts->setObjectName(u"ComboBox_Fonts"_s);
    m_fontSize = new QSpinBox;
    m_fontSize->setObjectName(u"SpinEdit_Size"_s);
    m_fontSize->setRange(4, 96);
    m_fontColor = new ui::ColorSwatch(u"Panel_Font_Color"_s);
    m_fontColor->setToolTip(u"Font colour"_s);
    m_editorColor = new ui::ColorSwatch(u"Panel_Editor_Color"_s);
    m_editorColor->setToolTip(u"Background colour"_s);
    m_editorSave = ui::makeTextButton(u"SpeedButton_Aggiorna_Editor_Setup"_s, u"Save"_s,
                          u"Save the editor settings"_s);
    // Starts disabled until the controller calls setEditorSaveEnabled. While it is enabled,
    // showSettings leaves the editor controls as the user set them.
    m_editorSave->setEnabled(false);
    layout->addWidget(m_fonts, 0, 0, 1, 4);
    layout->addWidget(m_fontSize, 1, 0);
    layout->addWidget(m_fontColor, 1, 1);
    layout->addWidget(m_editorColor, 1, 2);
    layout->addWidget(m_editorSave, 1, 3);
    // Guarded by m_showing as well as blocked in showSettings, so only edits made by the user
    // report a change.
    connect(m_fonts, &QFontComboBox::currentFontChanged, this, [this] {
        if (!m_showing)
            Q_EMIT editorSettingChanged();
    });
    connect(m_fontSize, &QSpinBox::valueChanged, this, [this] {
        if (!m_showing)
            Q_EMIT editorSettingChanged();
    });
    // false asks for the font colour and true for the background colour.
    connect(m_fontColor, &ui::ColorSwatch::clicked, this, [this] { Q_EMIT editorColorRequested(false); });
    connect(m_editorColor, &ui::ColorSwatch::clicked, this, [this] { Q_EMIT editorColorRequested(true); });
    connect(m_editorSave, &QToolButton::clicked, this, &OptionsTab::editorSaveRequested);
    return box;
}

void OptionsTab::addSection(QWidget* section)
{
    m_sections->addWidget(section);
    listenToWheelsOf(section);
    // A section that opens (the special menu) scrolls into view.
    section->installEventFilter(this);
}

void OptionsTab::listenToWheelsOf(QWidget* area)
{
    // A wheel turned over a list or a number scrolls the page; it never
    // picks a value, so only a deliberate choice writes a setting.
    for (QWidget* control : area->findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractSpinBox*>(control)) {
            // StrongFocus leaves out wheel focus, so turning the wheel over the control does not
            // focus it; the filter installed next sends the turn to the page.
            control->setFocusPolicy(Qt::StrongFocus);
            control->installEventFilter(this);
        }
    }
}

bool OptionsTab::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the folder path asks for the folder to be opened and is consumed, so the
    // label's own text selection does not act on it.
    if (watched == m_archiveFolder && event->type() == QEvent::MouseButtonDblClick) {
        Q_EMIT openArchiveFolderRequested();
        return true;
    }
    // A left-button release on the caption acts as a click on the box, but only while the box is
    // enabled. click() emits clicked, so timeCheckChanged follows just as if the box itself were
    // clicked.
    if (watched == m_timeCheckLabel && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_timeCheck->isEnabled()) {
        m_timeCheck->click();
        return true;
    }
    // Only widgets handed to addSection are in m_sections. The Show event is not consumed, so
    // showing goes on as usual.
    if (event->type() == QEvent::Show && watched->isWidgetType() && m_sections->indexOf(static_cast<QWidget*>(watched)) >= 0) {
        // After the page has made room for it.
        QTimer::singleShot(0, this, [this, section = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
            // The QPointer turns null if the section is deleted before the timer fires. A section
            // hidden again in the meantime is left where it is.
            if (section && section->isVisible())
                m_scroll->ensureWidgetVisible(section, 0, 0);
        });
    }
    // The wheel event goes to the page's vertical scroll bar and is consumed, so the control under
    // the pointer never changes value.
    if (event->type() == QEvent::Wheel && watched != m_archiveFolder && watched->isWidgetType()
        && (qobject_cast<QComboBox*>(watched) || qobject_cast<QAbstractSpinBox*>(watched))) {
        QCoreApplication::sendEvent(m_scroll->verticalScrollBar(), event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void OptionsTab::showSettings(const store::SettingsRecord& s)
{
    // There are two guards. The blockers silence every listed control, and m_showing covers the
    // slots that check it; both are lifted only after the last value is set.
    m_showing = true;
    const QList<QObject*> controls = {m_autostart, m_minimized, m_timeCheck, m_soundOn, m_popup, m_desktopNotify, m_importantNotice,
                                      m_lookAheadDays, m_oneShotFormat, m_yearlyFormat, m_scale, m_ampm,
                                      m_hideTips, m_fonts, m_fontSize};
    QList<QSignalBlocker*> blockers;
    for (QObject* control : controls)
        blockers << new QSignalBlocker(control);

    // Autostart is not part of the record shown here; setAutostart sets it separately.
    m_oneShotFormat->setCurrentIndex(s.dataShotIndex);
    m_yearlyFormat->setCurrentIndex(s.dataYearIndex);
    m_minimized->setChecked(s.minimized == QLatin1String("Y"));
    m_soundOn->setChecked(store::soundonHasSound(s.soundon));
    m_popup->setChecked(store::soundonHasPopup(s.soundon));
    m_desktopNotify->setChecked(s.desknotify);
    m_timeCheck->setChecked(s.timecheck == QLatin1String("Y"));
    setSwatchColorTexts(s.sectionColors);
    // The sound buttons and the sound name follow the sound box as just set, and the look-ahead
    // controls follow the notice flag two lines below.
    setSoundControlsEnabled(m_soundOn->isChecked());
    m_importantNotice->setChecked(s.futuroFlag);
    // Stored values are clamped before they are shown: futuroDays 0 shows as 1 and 400 as 366. The
    // scale index is kept within the combo's entries, so 20 with ten entries shows entry 9.
    m_lookAheadDays->setValue(qBound(1, s.futuroDays, 366));
    setLookAheadControlsEnabled(s.futuroFlag);
    m_scale->setCurrentIndex(qBound(0, s.scalaIndex, m_scale->count() - 1));
    m_ampm->setChecked(s.ampm);
    m_hideTips->setChecked(s.hidetips);
    // Editor choices not saved yet stay on screen over a reload caused by
    // another setting; saving them (or the first load) shows the record.
    if (!m_editorSave->isEnabled()) {
        m_fonts->setCurrentFont(QFont(s.fontname));
        m_fontSize->setValue(s.fontsize);
        // Black and white are passed as the defaults for the font and background colours.
        m_fontColor->setColor(platform::colorFromText(s.fontcolor, Qt::black));
        m_editorColor->setColor(platform::colorFromText(s.backcolor, Qt::white));
    }

    // Deleting the blockers restores each control's earlier blocked state, so signals flow again
    // only from here on.
    qDeleteAll(blockers);
    m_showing = false;
}

store::SettingsRecord OptionsTab::collectFullSave(store::SettingsRecord s) const
{
    // Starts from the record passed in and overwrites only the fields the full save takes from
    // this page; every other field comes back as it was in base.
    s.autostart = yesNo(m_autostart->isChecked());
    s.minimized = yesNo(m_minimized->isChecked());
    // The sound and pop-up boxes are folded into the one soundon code, the reverse of
    // soundonHasSound and soundonHasPopup in showSettings.
    s.soundon = store::soundonCode(m_soundOn->isChecked(), m_popup->isChecked());
    s.timecheck = yesNo(m_timeCheck->isChecked());
    s.dataShot = m_oneShotFormat->currentText();
    s.dataShotIndex = m_oneShotFormat->currentIndex();
    s.dataYear = m_yearlyFormat->currentText();
    s.dataYearIndex = m_yearlyFormat->currentIndex();
    return s;
}

QStringList OptionsTab::swatchColorTexts() const
{
    // One colour text per swatch, in the order of the names in buildColorBox.
    QStringList colors;
    for (const ui::ColorSwatch* swatch : m_swatches)
        colors << platform::colorToText(swatch->color());
    return colors;
}

void OptionsTab::setSwatchColorTexts(const QStringList& colors)
{
    // A list shorter than the swatches does not fail: value(i) past its end returns an empty
    // QString, and the palette's button colour is passed as the fallback.
    for (int i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setColor(platform::colorFromText(colors.value(i), palette().color(QPalette::Button)));
}

void OptionsTab::setAutostart(bool on)
{
    // The only way the page shows the autostart state, since showSettings does not touch it.
    m_autostart->setChecked(on);
}

void OptionsTab::setArchiveFolder(const QString& folder, bool sharedFolderInUse)
{
    m_archiveFolder->setText(folder);
    // Auto can be clicked only while sharedFolderInUse is true.
    m_auto->setEnabled(sharedFolderInUse);
}

void OptionsTab::setSoundName(const QString& name, bool missing, const QString& hint)
{
    m_soundName->setText(name);
    m_soundName->setToolTip(hint);
    // A missing sound shows in red; otherwise the style sheet is cleared and the label takes its
    // normal colour.
    m_soundName->setStyleSheet(missing ? u"color: red;"_s : QString());
}

void OptionsTab::setSoundControlsEnabled(bool enabled)
{
    // The name label greys out together with the three sound buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{m_chooseSound, m_playSound, m_systemSound, m_soundName})
        w->setEnabled(enabled);
}

void OptionsTab::setWindowSizeCaption(int width, int height)
{
    // For 1024 and 768 the button reads Fix 1024 x 768.
    m_fix->setText(u"Fix %1 x %2"_s.arg(width).arg(height));
}

void OptionsTab::setDateSamples(const QString& oneShot, const QString& yearly)
{
    m_oneShotSample->setText(oneShot);
    m_yearlySample->setText(yearly);
}

void OptionsTab::setTimeCheckLabelAlert(bool alert)
{
    // Clearing the style sheet returns the caption to the palette's colour.
    m_timeCheckLabel->setStyleSheet(alert ? u"color: red;"_s : QString());
}

void OptionsTab::setEditorSaveEnabled(bool enabled)
{
    // This state also decides whether showSettings refreshes the editor controls.
    m_editorSave->setEnabled(enabled);
}

// true sets the background swatch and false the font swatch, the same meaning editorColorRequested
// gives its flag.
void OptionsTab::setEditorColor(bool background, const QColor& color)
{
    (background ? m_editorColor : m_fontColor)->setColor(color);
}

void OptionsTab::setLookAheadControlsEnabled(bool enabled)
{
    // Called both when the notice box is clicked and from showSettings.
    m_lookAheadDays->setEnabled(enabled);
    m_lookAhead->setEnabled(enabled);
}

QString OptionsTab::editorFontName() const
{
    // Only the family is returned; the size comes from editorFontSize.
    return m_fonts->currentFont().family();
}

int OptionsTab::editorFontSize() const
{
    return m_fontSize->value();
}

QString OptionsTab::editorFontColor() const
{
    // The colour goes out as text through colorToText, the form showSettings reads back with
    // colorFromText.
    return platform::colorToText(m_fontColor->color());
}

QString OptionsTab::editorBackColor() const
{
    return platform::colorToText(m_editorColor->color());
}

} // namespace brivane::shell
