/*
 * Dresses the main window in the current theme and keeps it in step with the section colours, the
 * current tab and keyboard focus. The constructor attaches its helpers once: a tab-strip painter,
 * a background filter on the window, a title-bar painter, a frame filter on each tab page and a
 * GridDelegate on each grid found by object name. It also builds the Theme box for the Options
 * page. apply loads a theme folder into m_state, with the default theme's folder given as well. It
 * then dresses the buttons, title bar and fonts and stores the section colours, repainting them
 * directly when the settings already hold them. updateCurrentSection runs on every tab change and
 * at the end of each repaint, spreading the current tab's colour to the window, top bar, grids and
 * focused field.
 */
#include "themes/widgets/ThemeController.h"

#include "platform/widgets/MessageBox.h"
#include "store/SettingsStore.h"
#include "platform/ColorText.h"
#include "themes/BuiltinArt.h"
#include "themes/SectionColorsFile.h"
#include "themes/SectionLeds.h"
#include "themes/ThemeFolder.h"
#include "themes/widgets/ButtonDressing.h"
#include "themes/widgets/GridDelegate.h"
#include "themes/widgets/SectionTabStrip.h"
#include "themes/widgets/ThemeChooser.h"
#include "themes/widgets/ThemeEditor.h"
#include "themes/widgets/TitleBarPainter.h"
#include "ui/ListContextMenu.h"

#include <cstdio>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace brivane::themes::widgets {

using platform::MessageBox;

namespace {

// Draws a border in the section colour around a tab's content.
class SectionFrame : public QObject
{
public:
    // The filter is parented to the page, so it lives as long as the page. It sees each paint
    // event before the page does, so the border is drawn first and the page then paints over
    // whatever it fills.
    SectionFrame(QWidget* page) : QObject(page), m_page(page) { page->installEventFilter(this); }
    void setColor(const QColor& color)
    {
        m_color = color;
        m_page->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_page && event->type() == QEvent::Paint && m_color.isValid()) {
            QPainter painter(m_page);
            painter.setPen(QPen(m_color, 4));
            painter.setBrush(Qt::NoBrush);
            // A 4-pixel pen centred on a rectangle inset by 2 puts the whole stroke inside the
            // page, covering its outer 4 pixels.
            painter.drawRect(m_page->rect().adjusted(2, 2, -2, -2));
        }
        // Returning false passes the event on, so the page still paints normally.
        return false;
    }

private:
    QWidget* m_page;
    QColor m_color;
};

// Fills the main window's own background (its margins around the tabs) in
// the current section colour, without handing that colour down to the
// dialogs and message boxes the window parents.
class WindowBackground : public QObject
{
public:
    WindowBackground(QWidget* window) : QObject(window), m_window(window) { window->installEventFilter(this); }
    void setColor(const QColor& color)
    {
        m_color = color;
        m_window->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Until a valid colour is set, nothing is filled and the window keeps its usual
        // background.
        if (watched == m_window && event->type() == QEvent::Paint && m_color.isValid()) {
            QPainter painter(m_window);
            painter.fillRect(m_window->rect(), m_color);
        }
        return false;
    }

private:
    QWidget* m_window;
    QColor m_color;
};

// Ties each grid list to its grid's object name, its memo's object name (nullptr for Notes) and
// the section colour index used for its header and memo.
struct GridName
{
    GridList list;
    const char* grid;
    const char* memo;
    int section;
};

// Grids and memos are looked up by these names each time; any that is not found is skipped.
constexpr GridName kGrids[] = {
    {GridList::OneShot, "DBGrid_Shot", "DBMemo_Shot", 0},   {GridList::Yearly, "DBGrid_Year", "DBMemo_Year", 1},
    {GridList::Monthly, "DBGrid_Month", "DBMemo_Month", 2}, {GridList::Weekly, "DBGrid_Week", "DBMemo_Week", 3},
    {GridList::Today, "DBGrid_Today", "DBMemoToday", 4},    {GridList::Contacts, "DBGrid_Contact", "DBMemo_Contact_bottom", 5},
    {GridList::Notes, "DBGrid_Note", nullptr, 6},           {GridList::ToDo, "DBGrid_ToDo", "DBMemo_ToDo", 7},
};

QString cssColor(const QColor& color)
{
    // Gives "#rrggbb" for style sheets; alpha is dropped.
    return color.name(QColor::HexRgb);
}

QFont themedFont(const FontSpec& fontSpec, const QFont& base)
{
    QFont font = base;
    if (!fontSpec.family.trimmed().isEmpty())
        font.setFamily(fontSpec.family);
    // A blank family keeps the base font's family, and a size below 1 (such as 0 from a theme
    // file) becomes 1 point.
    font.setPointSize(qMax(1, fontSpec.pointSize));
    return font;
}

} // namespace

ThemeController::ThemeController(ThemeHost host, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_state(ThemeState::builtin())
{
    QTabBar* bar = m_host.tabs->tabBar();
    m_strip = new SectionTabStrip(bar);
    m_background = new WindowBackground(m_host.window);
    m_titleBar = new TitleBarPainter(m_host.topBar, m_host.topBar->findChild<QLabel*>(u"panel_credit"_s));
    // One frame per tab that exists at construction. repaintSectionColors later finds each frame
    // by the object name "SectionFrame" among the page's direct children.
    for (int i = 0; i < m_host.tabs->count(); ++i) {
        auto* frame = new SectionFrame(m_host.tabs->widget(i));
        frame->setObjectName(u"SectionFrame"_s);
    }
    for (const GridName& name : kGrids) {
        auto* grid = m_host.window->findChild<QTableView*>(QLatin1String(name.grid));
        if (!grid)
            continue;
        // The delegate is parented to its grid; paintGrids repaints through that parent.
        auto* delegate = new GridDelegate(name.list, grid);
        grid->setItemDelegate(delegate);
        m_delegates.append({name.list, delegate});
    }
    // The window's own background shows the current section colour; the
    // tabs keep the desktop's.
    m_host.tabs->setAutoFillBackground(true);
    buildOptionsBox();
    connect(m_host.tabs, &QTabWidget::currentChanged, this, &ThemeController::updateCurrentSection);
    // Focus changes anywhere in the application reach focusChanged, which recolours only fields of
    // the main window.
    connect(qApp, &QApplication::focusChanged, this, &ThemeController::focusChanged);
}

void ThemeController::buildOptionsBox()
{
    auto* box = new QGroupBox(u"Theme"_s);
    box->setObjectName(u"GroupBox_Tema"_s);
    // Two rows, so the box fits one column of the Options page.
    auto* layout = new QVBoxLayout(box);
    m_nameLabel = new QLabel(u"Theme [default]"_s);
    m_nameLabel->setObjectName(u"Label_NomeTema"_s);
    auto* change = new QToolButton;
    change->setObjectName(u"SpeedButtonCambiaTema"_s);
    change->setText(u"Change"_s);
    change->setToolTip(u"Allows you to select, import, and delete the graphic themes of the program"_s);
    auto* modify = new QToolButton;
    modify->setObjectName(u"SpeedButtonModificaTema"_s);
    modify->setText(u"Modify"_s);
    modify->setToolTip(u"Allows you to make changes to fonts, graphics and colors of the theme in use"_s);
    m_styleBox = new QComboBox;
    m_styleBox->setObjectName(u"ComboBox_Stile"_s);
    // The entry's index is cast straight to GridStyle, so this order must follow that enum.
    m_styleBox->addItems({u"colorate"_s, u"coloratissime"_s, u"indicatori"_s});
    m_styleBox->setToolTip(u"Grid style of the theme in use"_s);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_nameLabel, 1);
    nameRow->addWidget(m_styleBox);
    layout->addLayout(nameRow);
    auto* commands = new QHBoxLayout;
    commands->addWidget(change);
    commands->addWidget(modify);
    commands->addStretch();
    layout->addLayout(commands);
    connect(change, &QToolButton::clicked, this, &ThemeController::openChooser);
    connect(modify, &QToolButton::clicked, this, &ThemeController::openEditor);
    connect(m_styleBox, &QComboBox::activated, this, [this](int index) { setGridStyle(GridStyle(index)); });
    m_optionsBox = box;
}

QString ThemeController::folderOf(const QString& name) const
{
    return themeFolder(m_host.programFolder(), name);
}

void ThemeController::apply(const QString& themeName)
{
    QString name = themeName;
    // Only on the first call does prepareThemes choose the theme for this run, and its result
    // replaces the requested name. Later calls load themeName as given.
    const bool first = !m_prepared;
    if (!m_prepared) {
        m_prepared = true;
        // The theme named in the settings may have gone: "default" serves this run.
        m_current = prepareThemes(m_host.programFolder(), themeName, builtinButtonPictures());
        name = m_current;
    }
    // The label always shows m_current, even while reapply loads "default" first.
    m_nameLabel->setText(u"Theme ["_s + m_current + QLatin1Char(']'));
    applyThemeFolder(folderOf(name), folderOf(u"default"_s), m_state);

    dressButtons(m_host.window, m_state.pictures, m_state.twoPictures);
    // The old height is read before setLook so the host is told only of a real change. For
    // example, a 40-pixel middle picture gives 44 against 30 before, and the host is told 44.
    const int barHeight = m_titleBar->look().height();
    m_titleBar->setLook(m_state.titleBar);
    if (m_state.titleBar.height() != barHeight && m_host.titleBarHeightChanged)
        m_host.titleBarHeightChanged(m_state.titleBar.height());
    applyFonts();
    storeSectionColors(m_state.sectionColors);
    // Skipped lines are listed one per line, joined by carriage returns.
    if (!m_state.problems.isEmpty())
        MessageBox::warning(m_host.window, u"Some lines of the theme \""_s + name
                                               + u"\" could not be read and were skipped:\r"_s
                                               + m_state.problems.join(QLatin1Char('\r')));
    // The benchmark times the start up to the window dressed in its theme.
    if (first && qEnvironmentVariableIsSet("BRIVANE_REPORT_THEMED")) {
        std::fputs("themed\n", stderr);
        std::fflush(stderr);
    }
}

void ThemeController::reapply()
{
    // The default theme is loaded first and the current theme second, so the current theme is what
    // finally dresses the window.
    apply(u"default"_s);
    apply(m_current);
}

void ThemeController::applyFonts()
{
    const ThemeFonts& fonts = m_state.fonts;
    if (auto* title = m_host.topBar->findChild<QLabel*>(u"panel_credit"_s)) {
        QFont font = themedFont(fonts.title, m_host.window->font());
        font.setBold(true);
        title->setFont(font);
        QPalette palette = title->palette();
        QColor text = platform::colorFromText(fonts.title.color, Qt::black);
        // A hidden title is drawn fully transparent rather than hidden, so the label keeps its
        // place in the title bar.
        text.setAlpha(m_state.titleBar.titleShown ? 255 : 0);
        palette.setColor(QPalette::WindowText, text);
        title->setPalette(palette);
    }
    QTabBar* bar = m_host.tabs->tabBar();
    bar->setFont(themedFont(fonts.tabs, m_host.window->font()));
    const QString tabStyle = u"QTabBar::tab { padding: 4px 2px; min-width: 0px; height: 20px; }"_s;
    // The style sheet is set only when it differs, since setting one makes Qt polish the tab bar
    // again.
    if (bar->styleSheet() != tabStyle)
        bar->setStyleSheet(tabStyle);
    for (const GridName& name : kGrids) {
        const QFont gridFont = themedFont(fonts.grid, m_host.window->font());
        // A font or style change makes the grid measure its rows again: only real changes are made.
        if (auto* grid = m_host.window->findChild<QTableView*>(QLatin1String(name.grid))) {
            if (grid->font() != gridFont) {
                grid->setFont(gridFont);
                // Rows are the font height plus 6: a font 16 pixels high gives 22-pixel rows.
                grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(gridFont).height() + 6);
            }
        }
        if (name.memo) {
            if (auto* memo = m_host.window->findChild<QWidget*>(QLatin1String(name.memo)); memo && memo->font() != gridFont)
                memo->setFont(gridFont);
        }
    }
    GridStyle style = fonts.gridStyle;
    // The combo box moves only when the theme names a grid style; otherwise it keeps its last
    // choice.
    if (fonts.hasGridStyle)
        m_styleBox->setCurrentIndex(int(style));
    if (auto* picker = m_host.window->findChild<QDateEdit*>(u"DateTimePickerTODAY"_s)) {
        if (QCalendarWidget* calendar = picker->calendarWidget()) {
            QTextCharFormat header = calendar->headerTextFormat();
            // The calendar's weekday header takes the tab text colour, or black when that is
            // unreadable.
            header.setForeground(platform::colorFromText(fonts.tabs.color, Qt::black));
            calendar->setHeaderTextFormat(header);
        }
    }
}

void ThemeController::storeSectionColors(const QStringList& colors)
{
    // Reloading the settings re-runs the Today view and refits the grids:
    // colours the record already holds are only painted again.
    if (m_host.settings().sectionColors == colors) {
        repaintSectionColors();
        return;
    }
    QString error;
    // When the save fails, a warning is shown and the settings are not reloaded, so the old
    // colours stay on screen.
    if (!store::SettingsStore(m_host.database()).colourSave(colors, &error)) {
        MessageBox::warning(m_host.window, error);
        return;
    }
    m_host.reloadSettings();
}

void ThemeController::useSectionColors(const QStringList& colors)
{
    m_state.sectionColors = colors;
    // The colours go into the current theme's Colors.clr as well as into the settings.
    writeSectionColors(QDir(folderOf(m_current)).filePath(u"Colors.clr"_s), colors);
    storeSectionColors(colors);
}

void ThemeController::setGridStyle(GridStyle style)
{
    m_state.fonts.gridStyle = style;
    // Marking the style as set keeps the combo box in step on the next applyFonts.
    m_state.fonts.hasGridStyle = true;
    m_styleBox->setCurrentIndex(int(style));
    paintGrids();
}

void ThemeController::previewFonts(const ThemeFonts& fonts)
{
    m_state.fonts.title = fonts.title;
    m_state.fonts.tabs = fonts.tabs;
    applyFonts();
    // The stored strip colours are reused, so a font preview changes only the caption colour.
    m_strip->setColors(m_stripColors, platform::colorFromText(fonts.tabs.color, Qt::black));
}

void ThemeController::repaintSectionColors()
{
    const store::SettingsRecord settings = m_host.settings();
    const QStringList& texts = settings.sectionColors;
    // A missing or unreadable section colour becomes light grey.
    const auto section = [&texts](int i) { return platform::colorFromText(texts.value(i), QColor(Qt::lightGray)); };
    const QColor caption = platform::colorFromText(m_state.fonts.tabs.color, Qt::black);

    for (int i = 0; i < m_host.tabs->count(); ++i) {
        if (auto* frame = m_host.tabs->widget(i)->findChild<QObject*>(u"SectionFrame"_s,
                                                                      Qt::FindDirectChildrenOnly))
            static_cast<SectionFrame*>(frame)->setColor(section(i));
    }
    for (const GridName& name : kGrids) {
        const QColor color = section(name.section);
        if (auto* grid = m_host.window->findChild<QTableView*>(QLatin1String(name.grid))) {
            // Header cells take the section colour with the caption colour as text, and borders
            // 30% darker (darker(130)).
            const QString style =
                u"QHeaderView::section { background-color: %1; color: %2; padding: 2px 4px;"
                               " border: none; border-right: 1px solid %3; border-bottom: 1px solid %3; }"_s
                    .arg(cssColor(color), cssColor(caption), cssColor(color.darker(130)));
            if (grid->horizontalHeader()->styleSheet() != style)
                grid->horizontalHeader()->setStyleSheet(style);
        }
        if (!name.memo)
            continue;
        if (auto* memo = m_host.window->findChild<QWidget*>(QLatin1String(name.memo))) {
            QPalette palette = memo->palette();
            palette.setColor(QPalette::Base, color);
            palette.setColor(QPalette::Text, caption);
            memo->setPalette(palette);
        }
    }
    const auto paintPanel = [&](const char* name, const QColor& color) {
        if (auto* panel = m_host.window->findChild<QWidget*>(QLatin1String(name))) {
            panel->setAutoFillBackground(true);
            QPalette palette = panel->palette();
            palette.setColor(QPalette::Window, color);
            palette.setColor(QPalette::WindowText, caption);
            panel->setPalette(palette);
        }
    };
    paintPanel("Panel_NoteTitle", section(6));
    paintPanel("Label_Card_Title", section(5));
    if (auto* splitter = m_host.window->findChild<QSplitter*>(u"Splitter_Note"_s)) {
        const QString style =
            u"QSplitter#Splitter_Note::handle { background-color: %1; }"_s.arg(cssColor(section(6)));
        if (splitter->styleSheet() != style)
            splitter->setStyleSheet(style);
    }

    // The LED pictures are built from the section colour texts with the theme's border and default
    // colours, over the palette's button colour.
    m_leds = sectionLeds(texts, m_state.fonts.ledBorder, m_state.fonts.ledDefaultColors,
                         QApplication::palette().color(QPalette::Button));
    if (m_host.trayMenu) {
        const QList<QAction*> actions = m_host.trayMenu->actions();
        // The first nine tray actions get the LED icons in order; a menu with fewer actions gets
        // fewer icons.
        for (int i = 0; i < 9 && i < actions.size(); ++i)
            actions[i]->setIcon(QIcon(QPixmap::fromImage(m_leds.value(i))));
    }
    for (ui::ListContextMenu* menu : m_host.window->findChildren<ui::ListContextMenu*>())
        menu->setSectionIcons(m_leds);
    if (m_host.calendarMarksChanged) {
        LedOptions leds;
        leds.border = m_state.fonts.ledBorder;
        leds.defaultColors = m_state.fonts.ledDefaultColors;
        m_host.calendarMarksChanged(texts, leds);
    }

    QList<QColor> tabColors;
    for (int i = 0; i < 9; ++i)
        tabColors << section(i);
    m_stripColors = tabColors;
    m_strip->setColors(tabColors, caption);
    // Once any tab is hidden, m_systemTabs turns true and nothing here sets it back, so the strip
    // stays unfilled from then on.
    const bool allShown = !settings.tabVisible.contains(false);
    if (!allShown)
        m_systemTabs = true;
    m_strip->setFilled(!m_systemTabs);
    // Ends by recolouring for the current tab, which also repaints the grids.
    updateCurrentSection(m_host.tabs->currentIndex());
}

bool ThemeController::tabStripFilled() const
{
    return m_strip->isFilled();
}

GridPalette ThemeController::gridPalette(GridList list) const
{
    const QStringList texts = m_host.settings().sectionColors;
    const auto section = [&texts](int i) { return platform::colorFromText(texts.value(i), QColor(Qt::lightGray)); };
    GridPalette palette;
    palette.style = m_state.fonts.gridStyle;
    for (const GridName& name : kGrids) {
        // A list with no entry in kGrids keeps the palette's default section colour.
        if (name.list == list)
            palette.section = section(name.section);
    }
    palette.today = section(4);
    // kinds 0 to 3 take the one-shot, yearly, monthly and weekly section colours, the sections
    // kGrids gives those lists.
    for (int i = 0; i < 4; ++i)
        palette.kinds[i] = section(i);
    palette.gridText = platform::colorFromText(m_state.fonts.grid.color, Qt::black);
    palette.everyDay = platform::colorFromText(m_state.fonts.everyDayColor, Qt::blue);
    palette.deleteAfter = platform::colorFromText(m_state.fonts.deleteAfterColor, Qt::red);
    palette.suspended = platform::colorFromText(m_state.fonts.suspendedColor, Qt::gray);
    palette.titleText = platform::colorFromText(m_state.fonts.tabs.color, Qt::black);
    // True when the current tab's colour text is the name clBtnFace, compared trimmed and ignoring
    // case.
    palette.currentIsButtonFace = m_currentText.trimmed().compare(QLatin1String("clBtnFace"), Qt::CaseInsensitive) == 0;
    palette.ledBorder = m_state.fonts.ledBorder;
    palette.ledDefaultColors = m_state.fonts.ledDefaultColors;
    return palette;
}

void ThemeController::paintGrids()
{
    // Each delegate gets a fresh palette. Both the view and its viewport are updated, since cells
    // are painted in the viewport.
    for (const auto& [list, delegate] : m_delegates) {
        delegate->setPalette(gridPalette(list));
        if (auto* view = qobject_cast<QWidget*>(delegate->parent()))
            view->update();
        if (auto* grid = qobject_cast<QTableView*>(delegate->parent()))
            grid->viewport()->update();
    }
}

void ThemeController::updateCurrentSection(int tab)
{
    const QStringList texts = m_host.settings().sectionColors;
    m_currentText = texts.value(tab);
    // A missing or unreadable colour for this tab falls back to the application's window colour.
    m_currentColor = platform::colorFromText(m_currentText, QApplication::palette().color(QPalette::Window));
    static_cast<WindowBackground*>(m_background)->setColor(m_currentColor);
    QPalette bar = m_host.topBar->palette();
    bar.setColor(QPalette::Window, m_currentColor);
    m_host.topBar->setPalette(bar);
    m_host.topBar->setAutoFillBackground(true);
    m_host.tabs->tabBar()->update();
    paintGrids();
    // Recolours the field that already has focus with the new colour; passing no old widget leaves
    // every other field as it is.
    focusChanged(nullptr, QApplication::focusWidget());
}

void ThemeController::focusChanged(QWidget* old, QWidget* now)
{
    const auto isField = [](QWidget* widget) {
        return qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)
               || qobject_cast<QAbstractSpinBox*>(widget);
    };
    const auto colour = [](QWidget* widget, const QColor& base, const QColor& text) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, base);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Button, base);
        palette.setColor(QPalette::ButtonText, text);
        widget->setPalette(palette);
    };
    const auto ownField = [this](QWidget* widget) {
        // Only fields inside the main window are recoloured; fields in dialogs keep their own
        // colours.
        return widget && widget->window() == m_host.window && m_host.window->isAncestorOf(widget);
    };
    // A field that loses focus goes back to black on white.
    if (old && old != now && isField(old) && ownField(old))
        colour(old, Qt::white, Qt::black);
    if (now && isField(now) && ownField(now) && m_currentColor.isValid())
        colour(now, m_currentColor, platform::colorFromText(m_state.fonts.tabs.color, Qt::black));
}

void ThemeController::openChooser()
{
    // The controller itself is passed as the theme in use; the modal exec returns once the dialog
    // closes.
    ThemeChooser chooser(*this, m_host, m_host.window);
    chooser.exec();
    if (chooser.applied()) {
        m_current = chooser.appliedName();
        // The window is re-dressed only when a theme was applied; closing without applying changes
        // nothing.
        reapply();
    }
}

void ThemeController::openEditor()
{
    {
        // The editor is destroyed before reapply, which runs however the editor was closed.
        ThemeEditor editor(*this, m_host, m_host.window);
        editor.exec();
    }
    reapply();
}

} // namespace brivane::themes::widgets
