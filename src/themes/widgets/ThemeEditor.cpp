/*
 * Builds and runs the dialog that edits the theme in use: three font rows, status colour swatches
 * with grid style and LED options, nine section colour buttons, three preview panels and a list of
 * the theme folder's bitmaps. The constructor reads Fonts.txt (or built-in lines when it is
 * absent) into m_loaded and fills the controls through setFonts. Every later control change runs
 * followFonts, which reads the controls back with fonts(), restyles the previews and hands the
 * result to ThemeInUse::previewFonts. Section colour changes go straight to
 * ThemeInUse::useSectionColors, and showSectionColors then reads them back from the host's
 * settings. Fonts.txt is written only by applyAndClose and resetFonts.
 */
#include "themes/widgets/ThemeEditor.h"

#include "ui/DialogChrome.h"
#include "platform/ExternalProgram.h"
#include "platform/Shell.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "store/ArchiveLocation.h"
#include "platform/ColorText.h"
#include "themes/SectionColorsFile.h"
#include "themes/ThemeFolder.h"
#include "themes/ThemeText.h"
#include "ui/ColorSwatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::themes::widgets {

using platform::MessageBox;

namespace {

// Index i names section i of the settings' sectionColors list; the constructor uses all nine for
// the colour buttons, and index 8 is also the Options colour of the title bar.
const QStringList kSectionCaptions = {u"One Shot"_s, u"Yearly"_s,  u"Monthly"_s,
                                      u"Weekly"_s,   u"Today"_s,   u"Contacts"_s,
                                      u"Notes"_s,    u"To Do"_s,   u"Options"_s};

// A text-only tool button whose tooltip falls back to its text when no hint is given.
QToolButton* commandButton(const QString& name, const QString& text, const QString& hint = QString())
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint.isEmpty() ? text : hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// A label that reports clicks and double clicks.
class ClickLabel : public QLabel
{
public:
    // Either callback may be left empty; an empty one is simply not called.
    std::function<void()> clicked;
    std::function<void()> doubleClicked;

protected:
    // Fires on release of the left button only, so a drag that starts elsewhere and ends here also
    // counts.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && clicked)
            clicked();
    }
    // Reacts to a double click with any button.
    void mouseDoubleClickEvent(QMouseEvent*) override
    {
        if (doubleClicked)
            doubleClicked();
    }
};

// The swatch keeps the colour text it was given in a dynamic property, and fonts() writes this
// text back, not the swatch's QColor; a swatch never given text yields an empty string.
QString textOf(const ui::ColorSwatch* swatch)
{
    return swatch->property("colorText").toString();
}

// The text is stored as given; text that does not parse still shows as black, but that unparsed
// text is what gets saved.
void setText(ui::ColorSwatch* swatch, const QString& text)
{
    swatch->setProperty("colorText", text);
    swatch->setColor(platform::colorFromText(text, Qt::black));
}

// Candidates handed to findInstalledProgram by modifyPicture.
QStringList paintPrograms()
{
    return {u"kolourpaint"_s, u"pinta"_s, u"gimp"_s,
            u"mtpaint"_s, u"krita"_s};
}

} // namespace

// The frameless title bar is tinted with the ninth section colour (Options, index 8), or light
// grey when the settings list has no such entry.
ThemeEditor::ThemeEditor(ThemeInUse& theme, const ThemeHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_theme(theme), m_host(host)
{
    setObjectName(u"TModThemeForm"_s);
    const QColor options = platform::colorFromText(host.settings().sectionColors.value(8), Qt::lightGray);
    auto* title = new ui::DialogTitleBar(
        u"Modify theme - ["_s + theme.currentThemeName() + QLatin1Char(']'), options, this);
    (new ui::WindowDragger(this))->watch(title);

    auto* fontsBox = new QGroupBox(u"Fonts"_s);
    auto* fontsLayout = new QGridLayout(fontsBox);
    // Each prefix becomes the object name suffix of the row's three controls.
    m_title = fontRow("Barra");
    m_tabs = fontRow("Tabs");
    m_grid = fontRow("Griglie");
    const QList<QPair<QString, FontRow*>> rows = {
        {u"Title bar"_s, &m_title}, {u"Sections"_s, &m_tabs}, {u"Grids"_s, &m_grid}};
    for (int i = 0; i < rows.size(); ++i) {
        fontsLayout->addWidget(new QLabel(rows[i].first), i, 0);
        fontsLayout->addWidget(rows[i].second->family, i, 1);
        fontsLayout->addWidget(rows[i].second->size, i, 2);
        fontsLayout->addWidget(rows[i].second->color, i, 3);
    }
    // Matches the floor the style handler sets for every style but Indicators.
    m_grid.size->setMinimum(8);

    auto* statusBox = new QGroupBox(u"Grids"_s);
    auto* statusLayout = new QGridLayout(statusBox);
    m_deleteAfter = new ui::ColorSwatch(u"Panel_Delete"_s);
    m_everyDay = new ui::ColorSwatch(u"Panel_Torment"_s);
    m_suspended = new ui::ColorSwatch(u"Panel_Suspend"_s);
    const QList<QPair<QString, ui::ColorSwatch*>> statuses = {
        {u"Delete"_s, m_deleteAfter}, {u"Torment"_s, m_everyDay}, {u"Suspend"_s, m_suspended}};
    // Each status gets a button and a swatch that open the same colour dialog. Unlike the font
    // swatches, these do not call followFonts; their text is read only when fonts() is next
    // called. Status i takes columns 2i and 2i+1, so Suspend sits in columns 4 and 5.
    for (int i = 0; i < statuses.size(); ++i) {
        auto* button = commandButton(u"SpeedButton"_s + statuses[i].first, statuses[i].first);
        statusLayout->addWidget(button, 0, i * 2);
        statusLayout->addWidget(statuses[i].second, 0, i * 2 + 1);
        ui::ColorSwatch* swatch = statuses[i].second;
        const auto choose = [this, swatch] {
            const QColor chosen = platform::ColorDialog::choose(this, swatch->color());
            if (chosen.isValid())
                setText(swatch, platform::colorToText(chosen));
        };
        connect(button, &QToolButton::clicked, this, choose);
        connect(swatch, &ui::ColorSwatch::clicked, this, choose);
    }
    m_style = new QComboBox;
    m_style->setObjectName(u"ComboBox_Stile_Griglia"_s);
    m_style->addItems({u"Classic"_s, u"Colored"_s, u"Indicators"_s});
    m_border = new QCheckBox(u"Border"_s);
    m_border->setObjectName(u"CheckBox_Border"_s);
    m_defaultColors = new QCheckBox(u"Default colors"_s);
    m_defaultColors->setObjectName(u"CheckBox_DefaultColors"_s);
    // Row 1 puts the style box, Border and Default colors under the three status pairs, two
    // columns each.
    statusLayout->addWidget(m_style, 1, 0, 1, 2);
    statusLayout->addWidget(m_border, 1, 2, 1, 2);
    statusLayout->addWidget(m_defaultColors, 1, 4, 1, 2);

    auto* colorsBox = new QGroupBox(u"Section colours"_s);
    auto* colorsLayout = new QGridLayout(colorsBox);
    // Buttons fill a 3 by 3 grid by i / 3 and i % 3; section 5 (Contacts) lands at row 1, column
    // 2. Row 3 holds the Save, Open and Reset commands.
    for (int i = 0; i < 9; ++i) {
        auto* button = commandButton(u"SpeedButtonColore%1"_s.arg(i + 1), kSectionCaptions[i]);
        button->setMinimumWidth(80);
        button->setAutoFillBackground(true);
        m_sectionButtons << button;
        colorsLayout->addWidget(button, i / 3, i % 3);
        connect(button, &QToolButton::clicked, this, [this, i] { chooseSectionColor(i); });
    }
    auto* save = commandButton(u"SpeedButtonSalvaColori"_s, u"Save"_s,
                               u"Save the nine colours as a colour list"_s);
    auto* open = commandButton(u"SpeedButtonApriColori"_s, u"Open"_s,
                               u"Load a colour list"_s);
    m_resetColors = commandButton(u"SpeedButtonResetColori"_s, u"Reset Colors"_s);
    m_resetFonts = commandButton(u"SpeedButtonResetFont"_s, u"Reset Font"_s);
    colorsLayout->addWidget(save, 3, 0);
    colorsLayout->addWidget(open, 3, 1);
    colorsLayout->addWidget(m_resetColors, 3, 2);

    auto* previewBox = new QWidget;
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    // Panel 0 previews the title bar font, 1 the tabs font and 2 the grid font. m_previewSteps
    // starts at i, so the panels open on different backgrounds: step 0 gives section 0, step 1
    // section 1, and grid step 2 gives gridSteps[2], section 2.
    for (int i = 0; i < 3; ++i) {
        auto* panel = new ClickLabel;
        panel->setObjectName(u"Panel_Preview%1"_s.arg(i + 1));
        panel->setAlignment(Qt::AlignCenter);
        panel->setAutoFillBackground(true);
        panel->setMinimumHeight(34);
        panel->setText(i == 0 ? u"Brivane Organizer"_s : i == 1 ? u"Today"_s : u"Grid text"_s);
        panel->clicked = [this, i] { cyclePreview(i); };
        m_previews << panel;
        m_previewSteps << i;
        previewLayout->addWidget(panel);
    }

    auto* picturesBox = new QGroupBox(u"Pictures"_s);
    auto* picturesLayout = new QGridLayout(picturesBox);
    m_pictures = new QListWidget;
    m_pictures->setObjectName(u"ListBox_Immagini"_s);
    auto* picture = new ClickLabel;
    picture->setObjectName(u"Image_Immagine"_s);
    picture->setAlignment(Qt::AlignCenter);
    // A fixed frame: a large bitmap is cut to it (or fitted, on a double
    // click) instead of pushing the list aside.
    picture->setMinimumSize(160, 96);
    picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // A double click toggles between cutting the bitmap to the frame and fitting it, then redraws.
    picture->doubleClicked = [this] {
        m_fitPicture = !m_fitPicture;
        showPicture();
    };
    m_picture = picture;
    m_modify = commandButton(u"SpeedButtonModificaImmagine"_s, u"Modify"_s);
    auto* refresh = commandButton(u"SpeedButtonAggiornaTema"_s, u"Update"_s,
                                  u"Update the list of themes"_s);
    auto* openFolder = commandButton(u"SpeedButtonCartellaTema"_s, u"Folder"_s,
                                     u"Open the folder that contains the theme in use"_s);
    m_pictures->setMinimumWidth(160);
    picturesLayout->addWidget(m_pictures, 0, 0, 3, 1);
    picturesLayout->setColumnStretch(0, 1);
    picturesLayout->addWidget(m_picture, 0, 1);
    picturesLayout->addWidget(m_modify, 1, 1);
    auto* pictureCommands = new QHBoxLayout;
    pictureCommands->addWidget(refresh);
    pictureCommands->addWidget(openFolder);
    picturesLayout->addLayout(pictureCommands, 2, 1);

    auto* applyClose = commandButton(u"SpeedButtonApplicaChiudi"_s, u"Apply and Close"_s);
    auto* hint = commandButton(u"SpeedButtonHintModTema"_s, u"?"_s, u"Hint"_s);
    auto* top = new QHBoxLayout;
    top->addWidget(title, 1);
    top->addWidget(hint);
    auto* grid = new QGridLayout;
    grid->addWidget(fontsBox, 0, 0);
    grid->addWidget(previewBox, 0, 1);
    grid->addWidget(statusBox, 1, 0);
    grid->addWidget(colorsBox, 2, 0);
    grid->addWidget(picturesBox, 1, 1, 2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_resetFonts);
    bottom->addStretch();
    bottom->addWidget(applyClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(bottom);

    // A family picked from the list or typed, a size and a colour each trigger followFonts, so the
    // previews follow every edit.
    for (const FontRow* row : {&m_title, &m_tabs, &m_grid}) {
        connect(row->family, &QFontComboBox::currentFontChanged, this, &ThemeEditor::followFonts);
        connect(row->family, &QComboBox::editTextChanged, this, &ThemeEditor::followFonts);
        connect(row->size, &QSpinBox::valueChanged, this, &ThemeEditor::followFonts);
        ui::ColorSwatch* swatch = row->color;
        connect(swatch, &ui::ColorSwatch::clicked, this, [this, swatch] {
            const QColor chosen = platform::ColorDialog::choose(this, swatch->color());
            if (!chosen.isValid())
                return;
            setText(swatch, platform::colorToText(chosen));
            followFonts();
        });
    }
    connect(m_style, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Indicators need room for the kind bar beside the text.
        const int smallest = index == int(GridStyle::Indicatori) ? 12 : 8;
        m_grid.size->setMinimum(smallest);
        if (m_grid.size->value() < smallest)
            m_grid.size->setValue(smallest);
    });
    connect(save, &QToolButton::clicked, this, &ThemeEditor::saveColorList);
    connect(open, &QToolButton::clicked, this, &ThemeEditor::openColorList);
    connect(m_resetColors, &QToolButton::clicked, this, &ThemeEditor::resetColors);
    connect(m_resetFonts, &QToolButton::clicked, this, &ThemeEditor::resetFonts);
    connect(m_pictures, &QListWidget::currentRowChanged, this, &ThemeEditor::showPicture);
    connect(m_pictures, &QListWidget::itemDoubleClicked, this, &ThemeEditor::modifyPicture);
    connect(m_modify, &QToolButton::clicked, this, &ThemeEditor::modifyPicture);
    // Reloads the bitmap list, reapplies the theme so edited pictures show, then followFonts sends
    // the controls' unsaved fonts through previewFonts again, over what the reapply showed.
    connect(refresh, &QToolButton::clicked, this, [this] {
        refreshPictures();
        m_theme.reapply();
        followFonts();
    });
    connect(openFolder, &QToolButton::clicked, this, [this] { platform::Shell::openPath(folder()); });
    connect(applyClose, &QToolButton::clicked, this, &ThemeEditor::applyAndClose);
    connect(hint, &QToolButton::clicked, this, [this] {
        MessageBox::information(this, u"In this section you can customize the theme of the program."_s);
    });

    // Fonts.txt of the theme folder, or the built-in lines when it is not found;
    // completeFontsLines runs on either before parsing. Each reset button is enabled only when its
    // .def file exists.
    const QDir dir(folder());
    bool found = false;
    QStringList lines = readThemeLines(dir.filePath(u"Fonts.txt"_s), &found);
    if (!found)
        lines = builtinFontsLines();
    m_loaded = parseFontsLines(completeFontsLines(lines), u"Fonts.txt"_s, ThemeFonts(), nullptr);
    setFonts(m_loaded);
    m_resetColors->setEnabled(QFileInfo::exists(dir.filePath(u"Colors.def"_s)));
    m_resetFonts->setEnabled(QFileInfo::exists(dir.filePath(u"Fonts.def"_s)));
    refreshPictures();
    showSectionColors();
}

// Sizes are held to 6 to 72 points; the grid row's floor is raised later.
ThemeEditor::FontRow ThemeEditor::fontRow(const char* prefix)
{
    FontRow row;
    row.family = new QFontComboBox;
    row.family->setObjectName(u"ComboBox_Font"_s + QLatin1String(prefix));
    // The box shows the name the theme gives, installed or not.
    row.family->setEditable(true);
    row.size = new QSpinBox;
    row.size->setObjectName(u"SpinEdit_Size"_s + QLatin1String(prefix));
    row.size->setRange(6, 72);
    row.color = new ui::ColorSwatch(u"Panel_Color"_s + QLatin1String(prefix));
    return row;
}

QString ThemeEditor::folder() const
{
    return themeFolder(m_host.programFolder(), m_theme.currentThemeName());
}

// Starts from m_loaded so any field without a control keeps its loaded value. hasGridStyle is
// always set, so text saved from here always carries the style.
ThemeFonts ThemeEditor::fonts() const
{
    ThemeFonts fonts = m_loaded;
    const auto read = [](const FontRow& row, FontSpec& fontSpec) {
        // The name as shown: a font the theme names but this desktop lacks
        // keeps its name instead of the one the desktop substitutes.
        const QString shown = row.family->currentText().trimmed();
        // An empty edit box falls back to the family of the font the combo box resolved.
        fontSpec.family = shown.isEmpty() ? row.family->currentFont().family() : shown;
        fontSpec.pointSize = row.size->value();
        fontSpec.color = textOf(row.color);
    };
    read(m_title, fonts.title);
    read(m_tabs, fonts.tabs);
    read(m_grid, fonts.grid);
    fonts.deleteAfterColor = textOf(m_deleteAfter);
    fonts.everyDayColor = textOf(m_everyDay);
    fonts.suspendedColor = textOf(m_suspended);
    // The combo box's item order is cast straight to GridStyle; index 2, Indicators, must equal
    // GridStyle::Indicatori for the size floor in the style handler to apply.
    fonts.gridStyle = GridStyle(m_style->currentIndex());
    fonts.hasGridStyle = true;
    fonts.ledBorder = m_border->isChecked();
    fonts.ledDefaultColors = m_defaultColors->isChecked();
    return fonts;
}

// m_setting makes followFonts return early while each control write fires its change signal, so
// the previews and previewFonts are updated once, at the end. The style is set before the grid row
// because the style handler is not held back by m_setting: under Indicators the floor becomes 12,
// so a grid size of 10 comes out as 12.
void ThemeEditor::setFonts(const ThemeFonts& fonts)
{
    m_setting = true;
    const auto write = [](const FontRow& row, const FontSpec& fontSpec) {
        // setCurrentFont picks the nearest installed font; setEditText then puts the theme's own
        // name back in the edit box, which fonts() reads first.
        row.family->setCurrentFont(QFont(fontSpec.family));
        row.family->setEditText(fontSpec.family);
        row.size->setValue(fontSpec.pointSize);
        setText(row.color, fontSpec.color);
    };
    write(m_title, fonts.title);
    write(m_tabs, fonts.tabs);
    m_style->setCurrentIndex(int(fonts.gridStyle));
    write(m_grid, fonts.grid);
    setText(m_deleteAfter, fonts.deleteAfterColor);
    setText(m_everyDay, fonts.everyDayColor);
    setText(m_suspended, fonts.suspendedColor);
    m_border->setChecked(fonts.ledBorder);
    m_defaultColors->setChecked(fonts.ledDefaultColors);
    m_setting = false;
    followFonts();
}

// Skipped while setFonts is filling the controls.
void ThemeEditor::followFonts()
{
    if (m_setting)
        return;
    const ThemeFonts current = fonts();
    const FontSpec* specs[] = {&current.title, &current.tabs, &current.grid};
    for (int i = 0; i < 3; ++i) {
        QFont font(specs[i]->family);
        font.setPointSize(specs[i]->pointSize);
        // Only the title bar panel is bold.
        font.setBold(i == 0);
        m_previews[i]->setFont(font);
        QPalette palette = m_previews[i]->palette();
        palette.setColor(QPalette::WindowText, platform::colorFromText(specs[i]->color, Qt::black));
        m_previews[i]->setPalette(palette);
    }
    // The section buttons' caption colour follows the Tabs font colour.
    for (QToolButton* button : m_sectionButtons) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, platform::colorFromText(current.tabs.color, Qt::black));
        button->setPalette(palette);
    }
    m_theme.previewFonts(current);
    // Negative arguments repaint each panel's background on its current step without advancing it.
    for (int i = 0; i < 3; ++i)
        cyclePreview(-1 - i);
}

// Title and tabs panels cycle ten steps: 0 to 8 are section colours and 9 becomes -1, the
// application's button colour. The grid panel cycles the seven entries of gridSteps, so a click on
// step 6 gives (6 + 1) % 7 = 0, section 0. A section missing from the settings list shows light
// grey.
void ThemeEditor::cyclePreview(int panel)
{
    // A negative panel repaints panel -1-panel without stepping.
    const bool step = panel >= 0;
    const int index = step ? panel : -1 - panel;
    static const QList<int> gridSteps = {0, 1, 2, 3, 5, 7, -1};
    const int count = index == 2 ? gridSteps.size() : 10;
    if (step)
        m_previewSteps[index] = (m_previewSteps[index] + 1) % count;
    int section = m_previewSteps[index] % count;
    if (index == 2)
        section = gridSteps.value(section);
    else if (section == 9)
        section = -1;
    const QColor color = section < 0 ? QApplication::palette().color(QPalette::Button)
                                     : platform::colorFromText(m_host.settings().sectionColors.value(section), Qt::lightGray);
    QPalette palette = m_previews[index]->palette();
    palette.setColor(QPalette::Window, color);
    m_previews[index]->setPalette(palette);
}

// Reads from the host's settings, so it shows whatever useSectionColors last stored there; the
// previews are repainted too, since their backgrounds come from the same list.
void ThemeEditor::showSectionColors()
{
    const QStringList colors = m_host.settings().sectionColors;
    for (int i = 0; i < m_sectionButtons.size(); ++i) {
        QPalette palette = m_sectionButtons[i]->palette();
        palette.setColor(QPalette::Button, platform::colorFromText(colors.value(i), Qt::lightGray));
        m_sectionButtons[i]->setPalette(palette);
    }
    for (int i = 0; i < 3; ++i)
        cyclePreview(-1 - i);
}

// Works on a copy of the settings list; section must index an existing entry, since operator[]
// does not grow the list. A cancelled dialog changes nothing.
void ThemeEditor::chooseSectionColor(int section)
{
    QStringList colors = m_host.settings().sectionColors;
    const QColor chosen = platform::ColorDialog::choose(this, platform::colorFromText(colors.value(section)));
    if (!chosen.isValid())
        return;
    colors[section] = platform::colorToText(chosen);
    m_theme.useSectionColors(colors);
    showSectionColors();
}

// Colors.def is read with the current colours also passed in; the problems found are collected
// but, unlike openColorList, not shown.
void ThemeEditor::resetColors()
{
    if (MessageBox::question(this, u"Do you want to restore the default set of colors of this theme?"_s)
        != MessageBox::Answer::Yes)
        return;
    QStringList problems;
    const QStringList colors = readSectionColors(QDir(folder()).filePath(u"Colors.def"_s),
                                                 m_host.settings().sectionColors, &problems);
    m_theme.useSectionColors(colors);
    showSectionColors();
}

// Unlike the other font edits, this writes Fonts.txt at once. m_loaded is replaced too, so later
// calls to fonts() start from the .def values.
void ThemeEditor::resetFonts()
{
    if (MessageBox::question(this, u"Do you want to restore the default character set of this theme?"_s)
        != MessageBox::Answer::Yes)
        return;
    const QStringList lines = completeFontsLines(readThemeLines(QDir(folder()).filePath(u"Fonts.def"_s)));
    writeThemeLines(QDir(folder()).filePath(u"Fonts.txt"_s), lines);
    m_loaded = parseFontsLines(lines, u"Fonts.def"_s, ThemeFonts(), nullptr);
    setFonts(m_loaded);
}

// Starts in the colors folder under the program folder when it is a directory, else in the archive
// folder. The dialog is told the caller asks about overwriting, so the question below is the only
// one shown.
void ThemeEditor::saveColorList()
{
    const QString colors = QDir(m_host.programFolder()).filePath(u"colors"_s);
    const QString start = QFileInfo(colors).isDir() ? colors : m_host.archiveFolder();
    const QString file = platform::FileDialog::saveFile(this, u"Save color list"_s, start,
                                                        u"Color list (*.clr)"_s,
                                                        platform::FileDialog::Overwrite::CallerAsks);
    if (file.isEmpty())
        return;
    if (QFileInfo::exists(file)
        && MessageBox::question(this, u"Overwrite \""_s + QFileInfo(file).fileName() + u"\"?"_s)
               != MessageBox::Answer::Yes)
        return;
    // Saves the colours from the settings, which useSectionColors keeps up to date.
    if (!writeSectionColors(file, m_host.settings().sectionColors))
        MessageBox::warning(this, u"I can not write \""_s + QDir::toNativeSeparators(file) + u"\"."_s);
}

// Starts in the colors folder chosen by userOrSharedPath, or in the home folder when that is not a
// directory.
void ThemeEditor::openColorList()
{
    const QString colors =
        store::ArchiveLocation::userOrSharedPath(m_host.programFolder(), u"colors"_s);
    const QString start = QFileInfo(colors).isDir() ? colors : QDir::homePath();
    const QString file = platform::FileDialog::openFile(this, u"Open color list"_s, start,
                                                        u"Color list (*.clr)"_s);
    if (file.isEmpty())
        return;
    QStringList problems;
    const QStringList read = readSectionColors(file, m_host.settings().sectionColors, &problems);
    // Lines that failed are listed, one per \r-separated line, and the colours that were read are
    // still applied.
    if (!problems.isEmpty())
        MessageBox::warning(this, u"Some lines could not be read and were skipped:\r"_s
                                      + problems.join(QLatin1Char('\r')));
    m_theme.useSectionColors(read);
    showSectionColors();
}

// Keeps the selection by name: the same file is selected again if it still exists, otherwise row
// 0. With no files there is no row 0, so showPicture is called directly to clear the frame and
// disable Modify.
void ThemeEditor::refreshPictures()
{
    const QString selected = m_pictures->currentItem() ? m_pictures->currentItem()->text() : QString();
    m_pictures->clear();
    const QStringList files = QDir(folder()).entryList({u"*.bmp"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    m_pictures->addItems(files);
    const int row = files.indexOf(selected);
    m_pictures->setCurrentRow(row < 0 ? 0 : row);
    if (files.isEmpty())
        showPicture();
}

// With no selection, the frame is emptied and the button goes back to plain "Modify".
void ThemeEditor::showPicture()
{
    const QListWidgetItem* item = m_pictures->currentItem();
    m_modify->setEnabled(item);
    if (!item) {
        m_picture->clear();
        m_modify->setText(u"Modify"_s);
        return;
    }
    m_modify->setText(u"Modify "_s + item->text());
    QPixmap picture(QDir(folder()).filePath(item->text()));
    // Fitting scales to the label's current size and keeps the aspect ratio; otherwise the
    // full-size bitmap is cut to the frame. A file that fails to load shows as an empty pixmap.
    if (m_fitPicture && !picture.isNull())
        picture = picture.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_picture->setPixmap(picture);
}

// Starts the paint program found on the full path of the selected bitmap and does not wait for it;
// use Update to see the edits.
void ThemeEditor::modifyPicture()
{
    const QListWidgetItem* item = m_pictures->currentItem();
    if (!item)
        return;
    const QString program = platform::findInstalledProgram(paintPrograms());
    if (program.isEmpty()) {
        MessageBox::information(this, u"No paint program is installed (kolourpaint, pinta or gimp, for example)."_s);
        return;
    }
    platform::ProgramLauncher::start(program, {QDir(folder()).filePath(item->text())});
}

// Writes the controls' fonts and options as Fonts.txt lines, then closes the dialog as accepted.
void ThemeEditor::applyAndClose()
{
    writeThemeLines(QDir(folder()).filePath(u"Fonts.txt"_s), fontsLines(fonts()));
    accept();
}

// Return, Enter and Escape all apply and close, so Escape saves as well; other keys go to QDialog.
void ThemeEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        applyAndClose();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace brivane::themes::widgets
