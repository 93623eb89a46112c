/*
 * A frameless dialog that lists the theme folders installed under the program folder as "[name]"
 * items and shows each one's preview.bmp. It offers commands to apply, play the sound, import,
 * delete, open the folder, refresh and rebuild the default. Every change of the current row runs
 * showSelection, which refreshes the preview and the sound and delete buttons. Applying saves
 * theme_name (and, if confirmed, wavesound) through the settings store and closes with accept,
 * leaving the name in m_applied for the caller. Rebuilding closes with reject and then calls the
 * host's terminate; the other commands keep the dialog open.
 */
#include "themes/widgets/ThemeChooser.h"

#include "ui/DialogChrome.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Sound.h"
#include "store/ArchiveLocation.h"
#include "store/SettingsStore.h"
#include "platform/ColorText.h"
#include "themes/ThemeFolder.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::themes::widgets {

using platform::MessageBox;

namespace {

// Builds a text-only tool button whose tooltip falls back to its caption when no hint is given;
// the 110-pixel minimum keeps the command column an even width.
QToolButton* commandButton(const char* name, const QString& text, const QString& hint = QString())
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(hint.isEmpty() ? text : hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(110);
    return button;
}

// A label that forwards double-clicks to a callback; the chooser uses it to switch the preview
// between fitted and full size.
class PreviewLabel : public QLabel
{
public:
    std::function<void()> doubleClicked;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        if (doubleClicked)
            doubleClicked();
    }
};

} // namespace

ThemeChooser::ThemeChooser(ThemeInUse& theme, const ThemeHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_theme(theme), m_host(host)
{
    setObjectName(u"TThemesForm"_s);
    // The title bar takes its colour from section colour 8, or light grey when that entry is
    // missing or unreadable.
    const QColor options = platform::colorFromText(host.settings().sectionColors.value(8), Qt::lightGray);
    auto* title = new ui::DialogTitleBar(
        u"Current Theme ["_s + theme.currentThemeName() + QLatin1Char(']'), options, this);
    auto* dragger = new ui::WindowDragger(this);
    dragger->watch(title);

    m_list = new QListWidget;
    m_list->setObjectName(u"ListBox_Temi"_s);
    m_list->setToolTip(u"Installed Themes"_s);
    m_count = new QLabel;
    m_count->setObjectName(u"Label_NumeroTemi"_s);
    auto* preview = new PreviewLabel;
    preview->setObjectName(u"Image_Preview"_s);
    preview->setAlignment(Qt::AlignCenter);
    // A double-click flips fit mode and redraws the current preview at once.
    preview->doubleClicked = [this] {
        m_fit = !m_fit;
        showSelection();
    };
    m_preview = preview;
    m_noPreview = new QLabel(u"- Preview not available -"_s);
    m_noPreview->setObjectName(u"Label_NoPreview"_s);
    m_noPreview->setAlignment(Qt::AlignCenter);
    auto* scroll = new QScrollArea;
    scroll->setWidget(m_preview);
    scroll->setWidgetResizable(true);
    scroll->setMinimumSize(380, 262);

    auto* apply = commandButton("SpeedButtonApplica", u"Apply"_s);
    m_sound = commandButton("SpeedButtonSuonoTema", u"Sound"_s,
                            u"This graphic theme also has a default sound. Click here to listen."_s);
    auto* import = commandButton("SpeedButtonImportaTema", u"Import theme"_s);
    m_delete = commandButton("SpeedButtonCancellaTema", u"Delete theme"_s);
    auto* folder = commandButton("SpeedButtonCartellaTema", u"Open folder"_s,
                                 u"Open the folder of the theme selected"_s);
    auto* update = commandButton("SpeedButtonAggiornaTemi", u"Update"_s,
                                 u"Update theme list"_s);
    auto* rebuild = commandButton("SpeedButtonRicostruisci", u"Rebuild default"_s,
                                  u"Allows you to rebuild the default theme"_s);
    auto* hint = commandButton("SpeedButtonHintTemi", u"?"_s, u"Hint"_s);
    // The hint button drops the 110-pixel minimum so it stays small beside the title.
    hint->setMinimumWidth(0);
    auto* close = commandButton("SpeedButtonChiudi", u"Close"_s);

    auto* commands = new QVBoxLayout;
    for (QToolButton* button : {apply, m_sound, import, m_delete, folder, update, rebuild})
        commands->addWidget(button);
    commands->addStretch();
    commands->addWidget(close);
    auto* body = new QGridLayout;
    body->addWidget(m_list, 0, 0);
    body->addWidget(m_count, 1, 0);
    body->addWidget(scroll, 0, 1);
    body->addWidget(m_noPreview, 1, 1);
    // The command column spans both grid rows in column 2, beside the list and the preview.
    body->addLayout(commands, 0, 2, 2, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(hint);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body);

    connect(m_list, &QListWidget::currentRowChanged, this, &ThemeChooser::showSelection);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ThemeChooser::applySelected);
    connect(apply, &QToolButton::clicked, this, &ThemeChooser::applySelected);
    connect(m_sound, &QToolButton::clicked, this, &ThemeChooser::playSound);
    connect(import, &QToolButton::clicked, this, &ThemeChooser::importTheme);
    connect(m_delete, &QToolButton::clicked, this, &ThemeChooser::deleteSelected);
    connect(folder, &QToolButton::clicked, this, [this] { platform::Shell::openPath(selectedFolder()); });
    connect(update, &QToolButton::clicked, this, &ThemeChooser::refreshList);
    connect(rebuild, &QToolButton::clicked, this, &ThemeChooser::rebuildDefault);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    connect(hint, &QToolButton::clicked, this, [this] {
        MessageBox::information(this, u"In this section you can choose the theme of the program."_s);
    });

    const QString themes = themesFolder(host.programFolder());
    // A themes folder that cannot be created only produces a warning; the list is still filled
    // from whatever installedThemes finds.
    if (!QDir().mkpath(themes))
        MessageBox::warning(this, u"I can not create the folder \""_s + QDir::toNativeSeparators(themes)
                                      + u"\""_s);
    refreshList();
    selectTheme(theme.currentThemeName());
}

QString ThemeChooser::selectedName() const
{
    const QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return {};
    QString text = item->text();
    // Items read "[name]", so the first and last characters are dropped: "[ocean]" gives "ocean".
    // With no current item, the result is empty.
    return text.mid(1, text.size() - 2);
}

QString ThemeChooser::selectedFolder() const
{
    return themeFolder(m_host.programFolder(), selectedName());
}

void ThemeChooser::selectTheme(const QString& name)
{
    // Matches the exact bracketed text. An unknown name falls back to the first row, and an empty
    // list leaves nothing selected.
    const QList<QListWidgetItem*> found = m_list->findItems(QLatin1Char('[') + name + QLatin1Char(']'), Qt::MatchExactly);
    if (!found.isEmpty())
        m_list->setCurrentItem(found.first());
    else if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void ThemeChooser::refreshList()
{
    // The selection is read before the list is cleared so it survives the refresh. With nothing
    // selected, the theme in use is chosen; a selection that has vanished falls back to the first
    // row.
    const QString selected = selectedName();
    m_list->clear();
    const QStringList themes = installedThemes(m_host.programFolder());
    for (const QString& name : themes)
        m_list->addItem(QLatin1Char('[') + name + QLatin1Char(']'));
    m_count->setText(QString::number(themes.size()) + u"   "_s);
    selectTheme(selected.isEmpty() ? m_theme.currentThemeName() : selected);
}

void ThemeChooser::showSelection()
{
    const QDir folder(selectedFolder());
    // The preview is reloaded on each change of selection; a missing or unreadable file gives a
    // null pixmap and the "not available" label.
    const QPixmap picture(folder.filePath(u"preview.bmp"_s));
    if (picture.isNull()) {
        m_preview->clear();
        m_noPreview->show();
    } else {
        m_noPreview->hide();
        // Fit mode scales into 372×255 while keeping the aspect ratio: a 744×300 picture becomes
        // 372×150.
        m_preview->setPixmap(m_fit ? picture.scaled(372, 255, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                   : picture);
    }
    m_sound->setVisible(QFileInfo::exists(folder.filePath(u"Alarm.wav"_s)));
    // Only the exact lowercase name "default" disables Delete; deleteSelected also refuses any
    // casing of it and the theme in use.
    m_delete->setEnabled(selectedName() != QLatin1String("default"));
}

void ThemeChooser::applySelected()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    QString error;
    const store::SettingsStore settings(m_host.database());
    // theme_name is saved first; if that fails, the error is shown, the dialog stays open and
    // nothing counts as applied.
    if (!settings.saveColumn(u"theme_name"_s, name, &error)) {
        MessageBox::warning(this, error);
        return;
    }
    const QString sound = QDir(selectedFolder()).filePath(u"Alarm.wav"_s);
    // The sound is offered only when the theme has Alarm.wav and the alarm in the settings is not
    // already that same file.
    if (QFileInfo::exists(sound) && QFileInfo(m_host.settings().wavesound) != QFileInfo(sound)
        && MessageBox::question(this, u"The theme you select contain an alarm sound,\nset this as a "
                                                     "default alarm sound?"_s)
               == MessageBox::Answer::Yes) {
        // A failed wavesound save still reloads the settings and fires soundChanged.
        if (!settings.saveColumn(u"wavesound"_s, sound, &error))
            MessageBox::warning(this, error);
        m_host.reloadSettings();
        if (m_host.soundChanged)
            m_host.soundChanged();
    }
    // m_applied is set only on this path, just before accept, so applied() is true only after a
    // successful save.
    m_applied = name;
    accept();
}

void ThemeChooser::playSound()
{
    const QString sound = QDir(selectedFolder()).filePath(u"Alarm.wav"_s);
    if (!QFileInfo::exists(sound)) {
        MessageBox::warning(this, u"File \""_s + QDir::toNativeSeparators(sound)
                                      + u"\" has been deleted or moved!"_s);
        return;
    }
    // The player is created on first use and parented to the dialog.
    if (!m_player)
        m_player = new platform::Sound(this);
    m_player->play(sound);
}

void ThemeChooser::importTheme()
{
    MessageBox::information(this, u"Select the folder that contains the new theme."_s);
    // The themes that come with the program are the first offer.
    const QString shared = store::ArchiveLocation::sharedDataFolder();
    const QString themes = shared.isEmpty() ? QString() : shared + u"themes"_s;
    const QString start =
        !themes.isEmpty() && QFileInfo(themes).isDir() ? themes : platform::Shell::desktopFolder();
    const QString folder = platform::FileDialog::chooseFolder(this, u"Import theme"_s, start);
    if (folder.isEmpty())
        return;
    if (!isValidThemeFolder(folder)) {
        MessageBox::warning(this, u"Folder \""_s + QDir::toNativeSeparators(folder)
                                      + u"\" does not contain a valid theme!"_s);
        return;
    }
    // The new theme is named after the chosen folder's last component; cleanPath drops a trailing
    // separator, so ".../ocean/" gives "ocean".
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    // A theme of the same name already installed is overwritten only after the user confirms.
    if (QFileInfo(themeFolder(m_host.programFolder(), name)).exists()
        && MessageBox::question(this, u"Overwrite \""_s + name + u"\"?"_s)
               != MessageBox::Answer::Yes)
        return;
    // Each file that could not be copied gets its own warning, but the success message still
    // follows and the new theme is selected.
    const QStringList failed = themes::importTheme(folder, m_host.programFolder(), name);
    for (const QString& file : failed)
        MessageBox::warning(this, u"I can not copy: "_s + file);
    MessageBox::information(this, u"Theme \""_s + name + u"\" has been imported!"_s);
    refreshList();
    selectTheme(name);
}

void ThemeChooser::deleteSelected()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    // Neither "default" in any casing nor the theme in use can be deleted; both refusals show the
    // same message.
    if (name.compare(QLatin1String("default"), Qt::CaseInsensitive) == 0 || name == m_theme.currentThemeName()) {
        MessageBox::warning(this, u"I can not delete my default theme!"_s);
        return;
    }
    if (MessageBox::question(this, u"Delete folder \""_s + QDir::toNativeSeparators(selectedFolder())
                                       + u"\"?"_s)
        != MessageBox::Answer::Yes)
        return;
    if (!deleteTheme(m_host.programFolder(), name))
        MessageBox::warning(this, u"I can not delete \""_s + QDir::toNativeSeparators(selectedFolder())
                                      + u"\"."_s);
    // The list is refreshed even after a failed delete, so it shows what is really on disk.
    refreshList();
}

void ThemeChooser::rebuildDefault()
{
    if (MessageBox::question(this, u"Restore default theme?\r(restart needed)"_s) != MessageBox::Answer::Yes)
        return;
    // The default theme folder is removed only after confirmation. The host then gets the chance
    // to save, the dialog closes, and terminate ends the run.
    removeDefaultTheme(m_host.programFolder());
    if (m_host.unsavedFilePrompt)
        m_host.unsavedFilePrompt();
    reject();
    if (m_host.terminate)
        m_host.terminate();
}

void ThemeChooser::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter apply the selected theme instead of triggering QDialog's default button;
    // all other keys, Escape included, go to QDialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        applySelected();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace brivane::themes::widgets
