/*
 * Turns the Options tab's signals into writes to the settings store and into signals that tell the
 * window to reload and apply the record. It holds the window's settings record by reference, so
 * the columns it mirrors after a write are seen by the window at once. setDatabase and setFolders
 * must be called before any command that writes or touches folders, because those commands read
 * m_database and the folder fields. Every failed write goes through writeOrReport, which warns and
 * puts the tab back to the stored values. Changing the archive folder or server rewrites or
 * removes the net file in the default folder and then ends the program through the terminate hook.
 */
#include "shell/OptionsController.h"

#include "platform/Shell.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Sound.h"
#include "shell/DesktopCommands.h"
#include "sky/widgets/TimeCalculatorDialog.h"
#include "store/ArchiveLocation.h"
#include "store/ServerAddress.h"
#include "store/SettingsStore.h"
#include "store/widgets/ArchivePlaceDialog.h"
#include "shell/OptionsTab.h"
#include "platform/ColorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace brivane::shell {

using platform::MessageBox;

// The settings record must outlive the controller, since only a reference is kept; the tab's
// signals are wired here, so they act from construction on.
OptionsController::OptionsController(QWidget* window, OptionsTab* tab, store::SettingsRecord& settings, Window hooks,
                                     QObject* parent)
    : QObject(parent), m_window(window), m_tab(tab), m_settings(settings), m_hooks(std::move(hooks))
{
    connectTab();
}

void OptionsController::setFolders(const QString& programFolder, const QString& defaultFolder,
                                   const QString& archiveFolder, bool sharedFolderInUse)
{
    m_programFolder = programFolder;
    m_defaultFolder = defaultFolder;
    m_archiveFolder = archiveFolder;
    m_sharedFolderInUse = sharedFolderInUse;
}

void OptionsController::openTimeCalculator()
{
    // Opened from the Options tab, whose colour is then the current section colour.
    sky::widgets::TimeCalculatorSetup setup;
    // Section colour 8 is read with value(), which gives an empty text when the list is shorter,
    // and the setup's own frame colour is passed as the fallback.
    setup.frameColor = platform::colorFromText(m_settings.sectionColors.value(8), setup.frameColor);
    setup.focusColor = setup.frameColor;
    // Same lookup as the window's, with 100 percent for an index outside the scale list.
    setup.scalePercent = store::scaleEntries().value(m_settings.scalaIndex, u"100"_s).toInt();
    sky::widgets::openTimeCalculator(m_window, setup);
}

void OptionsController::connectTab()
{
    OptionsTab* options = m_tab;
    connect(options, &OptionsTab::fullSaveRequested, this, &OptionsController::fullSave);
    // A change of the time check goes through the full save, not a single column.
    connect(options, &OptionsTab::timeCheckChanged, this, &OptionsController::fullSave);
    connect(options, &OptionsTab::columnChanged, this, &OptionsController::saveColumn);
    connect(options, &OptionsTab::swatchClicked, this, &OptionsController::chooseSwatchColor);
    connect(options, &OptionsTab::baseColorsRequested, this, &OptionsController::resetSwatchColors);
    // Editor changes only enable the save button; nothing is written until saveEditorSettings.
    connect(options, &OptionsTab::editorSettingChanged, this, [this] { m_tab->setEditorSaveEnabled(true); });
    connect(options, &OptionsTab::editorColorRequested, this, &OptionsController::chooseEditorColor);
    connect(options, &OptionsTab::editorSaveRequested, this, &OptionsController::saveEditorSettings);
    connect(options, &OptionsTab::fixRequested, this, &OptionsController::fixWindowSize);
    // The full save comes first, then the desktop autostart entry is changed; settingsWritten is
    // emitted here whatever the save's result, so the window reloads either way.
    connect(options, &OptionsTab::autostartClicked, this, [this](bool on) {
        fullSave();
        desktopCommands().setAutostart(on);
        Q_EMIT settingsWritten();
    });
    connect(options, &OptionsTab::desktopLinkRequested, this, [this] { desktopCommands().linkToDesktop(); });
    connect(options, &OptionsTab::autorunRequested, this, [this] { desktopCommands().toggleAutorun(); });
    connect(options, &OptionsTab::changeFolderRequested, this, &OptionsController::changeArchiveFolder);
    connect(options, &OptionsTab::autoFolderRequested, this, &OptionsController::backToDefaultFolder);
    connect(options, &OptionsTab::openArchiveFolderRequested, this,
            [this] { platform::Shell::openPath(m_archiveFolder); });
    connect(options, &OptionsTab::chooseSoundRequested, this, &OptionsController::chooseSound);
    connect(options, &OptionsTab::systemSoundRequested, this, &OptionsController::useSystemSound);
    // The label is refreshed before playing so its missing-file hint matches the sound about to be
    // tried.
    connect(options, &OptionsTab::playSoundRequested, this, [this] {
        updateSoundLabel();
        m_hooks.playAlarmSound();
    });
    connect(options, &OptionsTab::lookAheadRequested, this, &OptionsController::lookAheadRequested);
    connect(options, &OptionsTab::timeCalculatorRequested, this, &OptionsController::openTimeCalculator);
    // If the write fails, the hint buttons follow the stored hidetips value instead of the new
    // one.
    connect(options, &OptionsTab::hideTipsChanged, this, [this](bool hide) {
        const bool saved = saveColumn(u"hidetips"_s, hide);
        setHintsHidden(saved ? hide : m_settings.hidetips);
        Q_EMIT settingsWritten();
    });
    // The new percent is emitted only after a successful write, looked up like the stored index
    // with 100 as the fallback.
    connect(options, &OptionsTab::scaleChanged, this, [this](int index) {
        if (saveColumn(u"scala_index"_s, index))
            Q_EMIT scaleChanged(store::scaleEntries().value(index, u"100"_s).toInt());
    });
    connect(options, &OptionsTab::ampmChanged, this, [this](bool on) {
        if (saveColumn(u"ampm"_s, on))
            Q_EMIT ampmChanged(on);
    });
}

// Returns ok unchanged; on failure it also warns and shows the stored settings again, so the
// changed control stops showing a value that was not saved.
bool OptionsController::writeOrReport(bool ok, const QString& error)
{
    if (!ok) {
        MessageBox::warning(m_window, error);
        // The control the user changed goes back to what the archive holds.
        m_tab->showSettings(m_settings);
    }
    return ok;
}

// Builds the record from the tab on top of m_settings, lets the window hook add the values it
// holds, writes the whole record and, only on success, signals a reload.
void OptionsController::fullSave()
{
    store::SettingsRecord record = m_tab->collectFullSave(m_settings);
    if (m_hooks.collectFullSave)
        record = m_hooks.collectFullSave(record);
    QString error;
    // Compared before the write, against the record held now; dateFormatsChanged is sent only when
    // the short or year format differs.
    const bool formatsChanged = record.dataShot != m_settings.dataShot || record.dataYear != m_settings.dataYear;
    if (!writeOrReport(store::SettingsStore(m_database).fullSave(record, &error), error))
        return;
    Q_EMIT settingsWritten();
    if (formatsChanged)
        Q_EMIT dateFormatsChanged();
}

// Writes one column; only the columns tested below are copied into m_settings at once, while any
// other column reaches it only through the window's reload.
bool OptionsController::saveColumn(const QString& column, const QVariant& value)
{
    QString error;
    if (!writeOrReport(store::SettingsStore(m_database).saveColumn(column, value, &error), error))
        return false;
    // The window keeps copies of these columns; the write updates both.
    if (column == QLatin1String("futuro_flag") || column == QLatin1String("futuro_days")) {
        if (column == QLatin1String("futuro_flag"))
            m_settings.futuroFlag = value.toBool();
        else
            m_settings.futuroDays = value.toInt();
        // Either look-ahead column change is signalled to the window.
        Q_EMIT lookAheadSettingsChanged();
    } else if (column == QLatin1String("solalettura")) {
        m_settings.solalettura = value.toBool();
    } else if (column == QLatin1String("desknotify")) {
        m_settings.desknotify = value.toBool();
    } else if (column == QLatin1String("ampm")) {
        m_settings.ampm = value.toBool();
    } else if (column == QLatin1String("scala_index")) {
        m_settings.scalaIndex = value.toInt();
    }
    return true;
}

// "mailbeep" names the system sound and is never looked up as a file.
void OptionsController::updateSoundLabel()
{
    const QString sound = m_settings.wavesound;
    const QString name = QFileInfo(sound).fileName();
    bool missing = false;
    // A stored path that no longer exists still counts as found when a file of the same name is in
    // the user or shared alarms folder: "C:/x/ring.wav" gone but alarms/ring.wav present shows
    // "ring.wav".
    if (sound != QLatin1String("mailbeep") && !QFileInfo::exists(sound))
        missing = !QFileInfo::exists(
            store::ArchiveLocation::userOrSharedPath(m_programFolder, u"alarms/"_s + name));
    QString hint = missing ? u"Sostituto del file allarme non trovato: "_s + sound
                           : u"Allarme in uso"_s;
    if (!platform::Sound::hasAudioOutput())
        hint += u"\nNo audio output was found: alarms are shown but cannot be heard."_s;
    // A missing file is shown as "mailbeep" and flagged, since that name is what the label falls
    // back to.
    if (missing || sound == QLatin1String("mailbeep"))
        m_tab->setSoundName(u"mailbeep"_s, missing, hint);
    else
        m_tab->setSoundName(name, false, hint);
}

// Buttons are found by object name anywhere under the window; a name with no widget is skipped.
void OptionsController::setHintsHidden(bool hidden)
{
    static const char* const hints[] = {"SpeedButtonHintShot",    "SpeedButtonHintAnno", "SpeedButtonHelpMonth",
                                        "SpeedButtonHelpWeek",    "SpeedButton_Help",    "SpeedButtonHintContact",
                                        "SpeedButtonHintNote",    "SpeedButtonHintLista", "SpeedButtonHintOpzioni"};
    for (const char* name : hints) {
        if (auto* button = m_window->findChild<QWidget*>(QLatin1String(name)))
            button->setVisible(!hidden);
    }
}

// A new command object is built on each call from the window, the executable path and the program
// folder.
shell::DesktopCommands OptionsController::desktopCommands()
{
    return shell::DesktopCommands(m_window, QCoreApplication::applicationFilePath(), m_programFolder);
}

void OptionsController::chooseSound()
{
    const QString current = m_settings.wavesound;
    QString start = platform::Shell::desktopFolder();
    // Start folder: the current sound's folder if that file exists, else the alarms folder if it
    // is a directory, else the desktop.
    if (QFileInfo::exists(current))
        start = QFileInfo(current).absolutePath();
    else if (const QString alarms =
                 store::ArchiveLocation::userOrSharedPath(m_programFolder, u"alarms"_s);
             QFileInfo(alarms).isDir())
        start = alarms;
    const QString chosen = platform::FileDialog::openFile(m_window, u"Open alarm"_s, start,
                                                          u"Wave file (*.wav)"_s);
    // An empty result is a cancelled dialog, which leaves the sound unchanged.
    if (chosen.isEmpty())
        return;
    // Set before the full save, which builds on m_settings, so the written record carries the new
    // path.
    m_settings.wavesound = chosen;
    fullSave();
    updateSoundLabel();
}

void OptionsController::useSystemSound()
{
    if (MessageBox::question(m_window, u"Do you want to set the same sound as an alarm system for "
                                                      "incoming mail?"_s)
        != MessageBox::Answer::Yes)
        return;
    m_settings.wavesound = u"mailbeep"_s;
    fullSave();
    updateSoundLabel();
}

// section must index the tab's colour list, since colors[section] is assigned without a range
// check.
void OptionsController::chooseSwatchColor(int section)
{
    QStringList colors = m_tab->swatchColorTexts();
    const QColor chosen = platform::ColorDialog::choose(m_window, platform::colorFromText(colors.value(section)));
    if (!chosen.isValid())
        return;
    colors[section] = platform::colorToText(chosen);
    m_tab->setSwatchColorTexts(colors);
    QString error;
    // The result is not checked, so settingsWritten follows even a failed write, after the tab has
    // been reset to the stored colours.
    writeOrReport(store::SettingsStore(m_database).colourSave(colors, &error), error);
    Q_EMIT settingsWritten();
}

void OptionsController::resetSwatchColors()
{
    m_tab->setSwatchColorTexts(store::SettingsRecord::defaultSectionColors());
    QString error;
    // What is written is read back from the tab after the reset, so the archive gets exactly what
    // is shown.
    writeOrReport(store::SettingsStore(m_database).colourSave(m_tab->swatchColorTexts(), &error), error);
    Q_EMIT settingsWritten();
}

// Only the tab changes here; the choice is written when the editor save is asked for.
void OptionsController::chooseEditorColor(bool background)
{
    const QString current = background ? m_tab->editorBackColor() : m_tab->editorFontColor();
    const QColor chosen = platform::ColorDialog::choose(m_window, platform::colorFromText(current));
    if (!chosen.isValid())
        return;
    m_tab->setEditorColor(background, chosen);
    m_tab->setEditorSaveEnabled(true);
}

void OptionsController::saveEditorSettings()
{
    QString error;
    // The charset has no control on the tab, so the stored one is written back unchanged.
    if (!writeOrReport(store::SettingsStore(m_database)
                           .editorSave(m_tab->editorFontName(), m_tab->editorFontColor(), m_tab->editorFontSize(),
                                       m_settings.charset, m_tab->editorBackColor(), &error),
                       error))
        return;
    Q_EMIT settingsWritten();
    Q_EMIT editorSettingsSaved();
}

void OptionsController::fixWindowSize()
{
    if (MessageBox::question(m_window, u"Do you want to save my current size as a default size?"_s)
        != MessageBox::Answer::Yes)
        return;
    // The contacts layout is saved only for a window that is not maximised.
    if (!m_window->isMaximized())
        m_hooks.saveContactLayoutForDefaultSize();
    QString error;
    writeOrReport(store::SettingsStore(m_database)
                      .saveWindowSize(m_window->isMaximized(), m_window->width(), m_window->height(), &error),
                  error);
    Q_EMIT settingsWritten();
}

void OptionsController::changeArchiveFolder()
{
    // The unsaved-file prompt runs before the folder can change and the program end.
    m_hooks.unsavedFilePrompt();
    const store::ArchiveLocation::NetFile netFile = store::ArchiveLocation::readNetFile(m_defaultFolder);
    // The dialog is prefilled from the net file's line read as a server address.
    store::widgets::ArchivePlaceDialog place(store::ServerFields::fromUri(netFile.line.trimmed()), m_window);
    if (place.exec() != QDialog::Accepted)
        return;
    if (place.serverChosen()) {
        useServer(place.fields().uri());
        return;
    }
    MessageBox::information(m_window, u"If the new folder you choose contain valid archive, I will use "
                                                     "them.\nOtherwise I will create new ones."_s);
    // Browsing starts at the parent of the shared archive folder when one is in use, else at the
    // desktop.
    const QString start = m_sharedFolderInUse ? QFileInfo(m_archiveFolder).absolutePath()
                                              : platform::Shell::desktopFolder();
    const QString folder = platform::FileDialog::chooseFolder(m_window, u"Select Folder"_s, start);
    if (folder.isEmpty())
        return;
    const QString text = QDir::toNativeSeparators(folder) + u"\r\n"_s;
    // The length check counts the line ending the net file line carries, even though the folder is
    // written without it.
    if (store::ArchiveLocation::excessLength(text) > 0) {
        MessageBox::warning(m_window, store::ArchiveLocation::tooLongText(text));
        return;
    }
    QString error;
    if (!store::ArchiveLocation::writeNetFile(m_defaultFolder, QDir::toNativeSeparators(folder), &error)) {
        MessageBox::warning(m_window, u"I can not write \"%1\": %2"_s
                                          .arg(store::ArchiveLocation::netFilePath(m_defaultFolder), error));
        return;
    }
    MessageBox::information(m_window, u"You will have to restart me manually!"_s);
    // The program ends after the write; the new folder or server is used only after a manual
    // restart.
    m_hooks.terminate();
}

void OptionsController::useServer(const QString& uri)
{
    // The same length rule applies to a server address as to a folder.
    if (store::ArchiveLocation::excessLength(uri + u"\r\n"_s) > 0) {
        MessageBox::warning(m_window, store::ArchiveLocation::tooLongText(uri));
        return;
    }
    QString error;
    if (!store::ArchiveLocation::writeNetFile(m_defaultFolder, uri, &error)) {
        MessageBox::warning(m_window, u"I can not write \"%1\": %2"_s
                                          .arg(store::ArchiveLocation::netFilePath(m_defaultFolder), error));
        return;
    }
    MessageBox::information(m_window, u"You will have to restart me manually!"_s);
    m_hooks.terminate();
}

void OptionsController::backToDefaultFolder()
{
    m_hooks.unsavedFilePrompt();
    if (MessageBox::question(m_window, u"Do you want to go back to work in the default folder of your "
                                                      "profile?"_s)
        != MessageBox::Answer::Yes)
        return;
    // Removing the net file makes the next start use the profile's default folder.
    store::ArchiveLocation::removeNetFile(m_defaultFolder);
    MessageBox::information(m_window, u"This requires a manual restart!"_s);
    m_hooks.terminate();
}

} // namespace brivane::shell
