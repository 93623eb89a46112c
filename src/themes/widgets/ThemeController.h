#pragma once

#include "themes/GridColors.h"
#include "themes/ThemeState.h"
#include "themes/widgets/ThemeHost.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QComboBox;
class QLabel;
class QWidget;

namespace brivane::themes::widgets {

class GridDelegate;

class SectionTabStrip;
class TitleBarPainter;

// Dresses the main window in a theme: button pictures, title bar, fonts,
// section colours on every frame, grid and memo box, the tab strip, the
// section LEDs and the grid colouring; follows the active tab with the
// current section colour; and opens the theme chooser and editor.
class ThemeController : public QObject, public ThemeInUse
{
    Q_OBJECT

public:
    explicit ThemeController(ThemeHost host, QObject* parent = nullptr);

    // Applies the theme of that name over what the window shows. The first
    // call writes the default theme when it is missing.
    void apply(const QString& themeName);
    void reapply() override;
    // Paints the section colours of the settings record on the window.
    void repaintSectionColors();
    void updateCurrentSection(int tab);

    QString currentThemeName() const override { return m_current; }
    const ThemeState& state() const { return m_state; }
    QColor currentSectionColor() const { return m_currentColor; }
    GridPalette gridPalette(GridList list) const;
    bool tabStripFilled() const;
    // The nine section LEDs, rebuilt by each repaint.
    const QList<QImage>& leds() const { return m_leds; }

    void openChooser();
    void openEditor();
    void useSectionColors(const QStringList& colors) override;
    void setGridStyle(GridStyle style);
    void previewFonts(const ThemeFonts& fonts) override;

    QWidget* optionsBox() const { return m_optionsBox; }

private:
    void buildOptionsBox();
    void applyFonts();
    void storeSectionColors(const QStringList& colors);
    void paintGrids();
    void focusChanged(QWidget* old, QWidget* now);
    QString folderOf(const QString& name) const;

    ThemeHost m_host;
    ThemeState m_state;
    QString m_current = QStringLiteral("default");
    bool m_prepared = false;
    bool m_systemTabs = false;
    QColor m_currentColor;
    QString m_currentText;
    QList<QImage> m_leds;
    QList<QColor> m_stripColors;
    QList<QPair<GridList, GridDelegate*>> m_delegates;
    SectionTabStrip* m_strip = nullptr;
    QObject* m_background = nullptr;
    TitleBarPainter* m_titleBar = nullptr;
    QWidget* m_optionsBox = nullptr;
    QLabel* m_nameLabel = nullptr;
    QComboBox* m_styleBox = nullptr;
    QList<QPointer<QWidget>> m_frames;
};

} // namespace brivane::themes::widgets
