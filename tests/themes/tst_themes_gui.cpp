/*
 * Drives the main window and its theme chooser and editor dialogs from start to finish, checking
 * how a theme folder under the test home dresses the window: section colours, fonts, title
 * pictures, grid painting and stored settings. Each test builds a fresh WindowHome, may preset
 * settings or write theme files before MainWindow::create, then reveals the window from the tray
 * before inspecting widgets by object name. Dialogs opened by a button are modal, so each test
 * registers its actions through onNextDialog before clicking. File, colour and message box answers
 * are queued on the platform doubles beforehand, and the texts shown are read back through
 * MessageBox::shownTexts.
 */
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"
#include "platform/ColorText.h"
#include "themes/SectionColorsFile.h"
#include "themes/ThemeFolder.h"
#include "themes/ThemeText.h"
#include "themes/widgets/GridDelegate.h"
#include "themes/widgets/SectionTabStrip.h"
#include "themes/widgets/ThemeController.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::MessageBox;
using test::child;
using themes::widgets::ThemeController;

namespace {

// Runs `step` on the modal dialog the next command opens, then closes it.
void onNextDialog(const std::function<void(QDialog*)>& step)
{
    // The callback runs while the dialog's modal loop is active, so the click that opened the
    // dialog returns only once the dialog is hidden. Rejecting a dialog the step left open ends
    // that loop; a dialog the step already closed, for example through an Apply button, is left
    // alone.
    test::answerNextModal<QDialog>(qApp, [step](QDialog* dialog) {
        step(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Chooser rows show theme names in square brackets, so "red" is looked up as the exact text
// "[red]". A QVERIFY2 failure here returns from this helper only, but the failure is already
// recorded for the test.
void selectTheme(QDialog* chooser, const QString& name)
{
    auto* list = child<QListWidget>(chooser, "ListBox_Temi");
    const auto items = list->findItems(QLatin1Char('[') + name + QLatin1Char(']'), Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    list->setCurrentItem(items.first());
}

} // namespace

class TestThemesGui : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Installs the named scripted doubles once for the whole run, so file and colour pickers
        // and message boxes answer from queued values instead of blocking.
        test::scriptPlatform(test::kWindowDoubles | test::Double::FileDialog | test::Double::ColorDialog | test::Double::SoundRecording);
    }

    // Drops answers, names and colours still queued from an earlier test, so an unused script
    // cannot answer a later prompt.
    void init() { test::forgetScripts(); }

    void theWindowOpensDressedInTheDefaultTheme()
    {
        // The first start writes the default theme into the fresh home; key.bmp existing there
        // shows the folder was populated.
        test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        QVERIFY(QFile::exists(QDir(themes::themeFolder(home.path(), u"default"_s)).filePath(u"key.bmp"_s)));
        QCOMPARE(child<QLabel>(&window, "Label_NomeTema")->text(), u"Theme [default]"_s);
        // Each title-bar button must carry a theme icon and show it alone, with no text.
        for (const char* name : {"SpeedButtonAddToday", "SpeedButtonadShot", "SpeedButtonEXIT", "SpeedButtonGoMap",
                                 "SpeedButtonCheckToDo", "SpeedButtonHintOpzioni"}) {
            auto* button = child<QToolButton>(&window, name);
            QVERIFY2(button && !button->icon().isNull(), name);
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        }
        // The section colours come from the theme's Colors.clr.
        QCOMPARE(home.storedSettings().sectionColors, themes::builtinSectionColors());
        // Index 4 of the strip is compared with the text colour "$00CE9D9D"; the memo check below
        // expects QColor(0x9D, 0x9D, 0xCE), because the text form lists blue, green and red after
        // the leading "$00".
        auto* strip = window.tabs()->tabBar()->findChild<themes::widgets::SectionTabStrip*>();
        QVERIFY(strip->isFilled());
        QCOMPARE(strip->fillOf(4), brivane::platform::colorFromText(u"$00CE9D9D"_s));
        // The current section colour dresses the title bar and the window.
        window.tabs()->setCurrentIndex(shell::MainWindow::TabMonthly);
        // Switching to the Monthly tab changes the controller's current section colour, and the
        // top panel's palette takes the same colour.
        QCOMPARE(window.findChild<ThemeController*>()->currentSectionColor(), QColor(0x54, 0xA5, 0x58));
        QCOMPARE(child<QWidget>(&window, "Panel_Top")->palette().color(QPalette::Window), QColor(0x54, 0xA5, 0x58));
        // The memo box under a list takes its section colour.
        window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
        auto* memo = child<QPlainTextEdit>(&window, "DBMemoToday");
        QTRY_VERIFY(memo->isVisible());
        // Grabbing the viewport checks what was actually painted rather than only the palette; the
        // sample is the middle column, three rows above the bottom edge.
        const QImage memoPixels = memo->viewport()->grab().toImage();
        QCOMPARE(memoPixels.pixelColor(memoPixels.width() / 2, memoPixels.height() - 3),
                 QColor(0x9D, 0x9D, 0xCE));
        // Each of the eight lists is painted by the grid rules.
        for (const char* grid : {"DBGrid_Shot", "DBGrid_Year", "DBGrid_Month", "DBGrid_Week", "DBGrid_Today",
                                 "DBGrid_Contact", "DBGrid_Note", "DBGrid_ToDo"})
            QVERIFY2(qobject_cast<themes::widgets::GridDelegate*>(child<QTableView>(&window, grid)->itemDelegate()), grid);
    }

    void aHiddenTabLeavesTheStripToTheSystem()
    {
        test::WindowHome home;
        // With the Monthly tab hidden, the strip must stay unfilled and report no valid fill for
        // index 4, leaving the tabs to the system style.
        QVERIFY(test::presetSettings(home, u"TabMonthVisible = 0"_s));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        auto* strip = window.tabs()->tabBar()->findChild<themes::widgets::SectionTabStrip*>();
        QVERIFY(!strip->isFilled());
        QVERIFY(!strip->fillOf(4).isValid());
    }

    void aChosenThemeIsLayeredOverTheDefault()
    {
        test::WindowHome home;
        // The preset names the theme before its folder exists; the files written below are in
        // place before MainWindow::create reads them.
        QVERIFY(test::presetSettings(home, u"theme_name = 'green'"_s));
        // Created after the first start, so the start finds it.
        QDir().mkpath(themes::themeFolder(home.path(), u"green"_s));
        QVERIFY(themes::writeSectionColors(QDir(themes::themeFolder(home.path(), u"green"_s)).filePath(u"Colors.clr"_s),
                                           QStringList(9, u"clGreen"_s)));
        QStringList fonts = themes::builtinFontsLines();
        fonts[13] = u"not-a-colour"_s;
        QVERIFY(themes::writeThemeLines(QDir(themes::themeFolder(home.path(), u"green"_s)).filePath(u"Fonts.txt"_s), fonts));
        // A middle picture 40 pixels tall gives a top panel 44 pixels tall, the picture height
        // plus 4, as the tall-picture test also shows with 60 and 64.
        QImage wide(200, 40, QImage::Format_RGB32);
        wide.fill(Qt::darkGreen);
        QVERIFY(wide.save(QDir(themes::themeFolder(home.path(), u"green"_s)).filePath(u"barra_mid.bmp"_s), "BMP"));

        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        QCOMPARE(child<QLabel>(&window, "Label_NomeTema")->text(), u"Theme [green]"_s);
        // The nine clGreen entries of the theme's Colors.clr become the stored section colours.
        QCOMPARE(home.storedSettings().sectionColors, QStringList(9, u"clGreen"_s));
        QCOMPARE(child<QWidget>(&window, "Panel_Top")->height(), 44);
        // The unreadable line is skipped with one warning naming file and line.
        const QStringList texts = MessageBox::shownTexts();
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().contains(u"Fonts.txt, line 14"_s), qPrintable(texts.first()));
    }

    // A title picture taller than the bar makes the window taller by as
    // much, so the pages keep their room: the Options page needs no scrolling.
    void aTallTitlePictureMakesTheWindowTaller()
    {
        test::WindowHome home;
        // The stored window size is 670 by 592. The expected height adds 34 for a title picture 60
        // pixels tall, and the minimum size grows with it, so the window cannot be shrunk back
        // below that height.
        QVERIFY(test::presetSettings(home, u"theme_name = 'tall', WinWidth = 670, WinHeight = 592"_s));
        QDir().mkpath(themes::themeFolder(home.path(), u"tall"_s));
        // The colour and font files are the built-in ones, so the tall title picture is the only
        // way this theme differs from the default.
        QVERIFY(themes::writeSectionColors(
            QDir(themes::themeFolder(home.path(), u"tall"_s)).filePath(u"Colors.clr"_s),
            themes::builtinSectionColors()));
        QVERIFY(themes::writeThemeLines(
            QDir(themes::themeFolder(home.path(), u"tall"_s)).filePath(u"Fonts.txt"_s),
            themes::builtinFontsLines()));
        QImage tall(200, 60, QImage::Format_RGB32);
        tall.fill(Qt::darkCyan);
        QVERIFY(tall.save(QDir(themes::themeFolder(home.path(), u"tall"_s)).filePath(u"barra_mid.bmp"_s),
                          "BMP"));

        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        // The panel height is the picture height plus 4: 60 gives 64.
        QCOMPARE(child<QWidget>(&window, "Panel_Top")->height(), 64);
        // QTRY_COMPARE waits because the window may reach its new height only after pending events
        // are processed.
        QTRY_COMPARE(window.height(), 592 + 34);
        QCOMPARE(window.minimumSize(), QSize(670, 592 + 34));
        window.tabs()->setCurrentIndex(shell::MainWindow::TabOptions);
        auto* options = child<QWidget>(&window, "TabSheetOptions");
        QTRY_VERIFY(options->isVisible());
        // The Options page sits in a scroll area; a hidden vertical scroll bar means the grown
        // window left it enough room.
        auto* scroll = options->findChild<QScrollArea*>();
        QVERIFY(scroll);
        QVERIFY2(!scroll->verticalScrollBar()->isVisible(), "the Options page scrolls");
    }

    // The title text keeps clear of what the side pictures paint, also in
    // a large font that cannot fit between them.
    void theTitleTextKeepsClearOfTheSidePictures_data()
    {
        // Point size 11 fits between the side pictures, while 22 is wider than the room between
        // them; in both cases no title pixel may fall over the pictures.
        QTest::addColumn<int>("pointSize");
        QTest::newRow("title font 11") << 11;
        QTest::newRow("title font 22, wider than the room") << 22;
    }
    void theTitleTextKeepsClearOfTheSidePictures()
    {
        QFETCH(int, pointSize);
        // A long caption: the weekday and month with the most letters.
        test::MockClock clock(QDateTime(QDate(2028, 9, 27), QTime(12, 34, 56)));
        test::WindowHome home;
        QVERIFY(test::presetSettings(home, u"theme_name = 'sunny'"_s));
        const QString folder = themes::themeFolder(home.path(), u"sunny"_s);
        QDir().mkpath(folder);
        QStringList fonts = themes::builtinFontsLines();
        // Entry 2 of the font lines holds the title point size and entry 3 its colour; "$00123456"
        // is drawn as QColor(0x56, 0x34, 0x12), the ink counted below.
        fonts[2] = QString::number(pointSize);
        fonts[3] = u"$00123456"_s; // a colour no button picture holds
        QVERIFY(themes::writeThemeLines(QDir(folder).filePath(u"Fonts.txt"_s), fonts));
        QVERIFY(themes::writeSectionColors(QDir(folder).filePath(u"Colors.clr"_s),
                                           themes::builtinSectionColors()));
        // Side pictures on the transparent key colour, painting their right
        // and left 90 pixels.
        for (const char* file : {"barra_sx.bmp", "barra_dx.bmp"}) {
            // Each picture is 150 by 26 pixels on the key colour. The left one paints columns 60
            // to 149 and the right one columns 0 to 89, in rows 2 to 23, so each paints the 90
            // columns nearest the title area.
            QImage side(150, 26, QImage::Format_RGB32);
            side.fill(QColor(255, 0, 255));
            const bool left = QLatin1String(file) == QLatin1String("barra_sx.bmp");
            for (int y = 2; y < 24; ++y)
                for (int x = left ? 60 : 0; x < (left ? 150 : 90); ++x)
                    side.setPixelColor(x, y, QColor(0x20, 0x90, 0x60));
            side.setPixelColor(0, 25, QColor(255, 0, 255));
            QVERIFY(side.save(QDir(folder).filePath(QLatin1String(file)), "BMP"));
        }
        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        // At a window width of 670 the top panel becomes 668 wide, leaving 368 columns between the
        // two 150-pixel pictures.
        window.resize(670, 592);
        auto* bar = child<QWidget>(&window, "Panel_Top");
        QTRY_COMPARE(bar->width(), 668);
        // Each pixel in the ink colour is counted either inside the outer 150 columns on either
        // side or between them. Since no picture holds that colour, only title text produces it,
        // and all of it must land between the pictures.
        const QImage painted = bar->grab().toImage();
        const QColor ink(0x56, 0x34, 0x12);
        int inPictures = 0;
        int inTitle = 0;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                if (painted.pixelColor(x, y) != ink)
                    continue;
                if (x < 150 || x >= painted.width() - 150)
                    ++inPictures;
                else
                    ++inTitle;
            }
        }
        QVERIFY(inTitle > 0);
        QCOMPARE(inPictures, 0);
    }

    void theChooserAppliesImportsAndRefusesDeletes()
    {
        test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        // The first start reports on the archive; clearing that report keeps it out of the texts
        // checked below.
        MessageBox::clearShown(); // the archive report of the first start
        auto* change = child<QToolButton>(&window, "SpeedButtonCambiaTema");

        // Importing a folder named "default" asks first; No leaves it alone.
        QTemporaryDir source;
        const QString imported = source.filePath(u"default"_s);
        QDir().mkpath(imported);
        QVERIFY(themes::writeThemeLines(imported + u"/Fonts.txt"_s, themes::builtinFontsLines()));
        QVERIFY(themes::writeSectionColors(imported + u"/Colors.clr"_s, QStringList(9, u"clRed"_s)));
        // The folder double will return the "default" folder and the message box double will
        // answer No. Both are queued before the click, because the click blocks inside the modal
        // chooser.
        platform::FileDialog::setNextNames({imported});
        MessageBox::setNextAnswers({MessageBox::Answer::No});
        onNextDialog([](QDialog* chooser) { child<QToolButton>(chooser, "SpeedButtonImportaTema")->click(); });
        change->click();
        // The folder prompt is listed before the overwrite question. Answering No keeps the
        // installed Colors.clr at the built-in colours instead of nine clRed.
        QCOMPARE(MessageBox::shownTexts(), (QStringList{u"Select the folder that contains the new theme."_s,
                                                        u"Overwrite \"default\"?"_s}));
        QCOMPARE(themes::readThemeLines(QDir(themes::themeFolder(home.path(), u"default"_s)).filePath(u"Colors.clr"_s)),
                 themes::builtinSectionColors());

        // A folder without the two files is refused.
        MessageBox::clearShown();
        // source.path() holds only the "default" subfolder and neither of the two files itself, so
        // it is refused. The refusal is the second text because the folder prompt comes first.
        platform::FileDialog::setNextNames({source.path()});
        onNextDialog([](QDialog* chooser) { child<QToolButton>(chooser, "SpeedButtonImportaTema")->click(); });
        change->click();
        QCOMPARE(MessageBox::shownTexts().value(1),
                 u"Folder \""_s + QDir::toNativeSeparators(source.path())
                     + u"\" does not contain a valid theme!"_s);

        // A new theme with a sound: imported, then applied with the sound question.
        const QString red = source.filePath(u"red"_s);
        QDir().mkpath(red);
        QVERIFY(QFile::copy(imported + u"/Fonts.txt"_s, red + u"/Fonts.txt"_s));
        QVERIFY(QFile::copy(imported + u"/Colors.clr"_s, red + u"/Colors.clr"_s));
        // An empty Alarm.wav is enough for the theme to carry a sound: the chooser shows the sound
        // button, and Apply asks the alarm question.
        QFile wav(red + u"/Alarm.wav"_s);
        QVERIFY(wav.open(QIODevice::WriteOnly));
        wav.close();
        MessageBox::clearShown();
        platform::FileDialog::setNextNames({red});
        // Yes answers the sound question; the stored wavesound then points at the copy inside the
        // home's red folder, not at the source.
        MessageBox::setNextAnswers({MessageBox::Answer::Yes});
        onNextDialog([](QDialog* chooser) {
            child<QToolButton>(chooser, "SpeedButtonImportaTema")->click();
            selectTheme(chooser, u"red"_s);
            QVERIFY(!child<QToolButton>(chooser, "SpeedButtonSuonoTema")->isHidden());
            child<QToolButton>(chooser, "SpeedButtonApplica")->click();
        });
        change->click();
        QCOMPARE(MessageBox::shownTexts().value(1), u"Theme \"red\" has been imported!"_s);
        QCOMPARE(MessageBox::shownTexts().value(2),
                 u"The theme you select contain an alarm sound,\nset this as a default alarm sound?"_s);
        const store::SettingsRecord stored = home.storedSettings();
        QCOMPARE(stored.themeName, u"red"_s);
        // The paths are compared as QFileInfo so that differences in how each path is written do
        // not fail the check.
        QCOMPARE(QFileInfo(stored.wavesound), QFileInfo(themes::themeFolder(home.path(), u"red"_s) + u"/Alarm.wav"_s));
        QCOMPARE(stored.sectionColors, QStringList(9, u"clRed"_s));
        QCOMPARE(child<QLabel>(&window, "Label_NomeTema")->text(), u"Theme [red]"_s);

        // Applying it again asks nothing: its sound is the alarm sound already.
        MessageBox::clearShown();
        // The stored alarm sound is already red's Alarm.wav, so Apply shows no message at all.
        onNextDialog([](QDialog* chooser) { child<QToolButton>(chooser, "SpeedButtonApplica")->click(); });
        change->click();
        QCOMPARE(MessageBox::shownTexts(), QStringList());

        // The theme in use and "default" cannot be deleted.
        for (const QString& name : {u"red"_s, u"default"_s}) {
            MessageBox::clearShown();
            onNextDialog([name](QDialog* chooser) {
                selectTheme(chooser, name);
                child<QToolButton>(chooser, "SpeedButtonCancellaTema")->click();
            });
            change->click();
            if (name == QLatin1String("red"))
                QCOMPARE(MessageBox::shownTexts(), QStringList{u"I can not delete my default theme!"_s});
            QVERIFY(QFileInfo::exists(themes::themeFolder(home.path(), name)));
        }
    }

    // A font the theme names but this desktop lacks keeps its name through
    // the editor: the desktop's substitute is only what is drawn.
    void theEditorKeepsTheNameOfAMissingFont()
    {
        test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        const QString fontsFile =
            QDir(themes::themeFolder(home.path(), u"default"_s)).filePath(u"Fonts.txt"_s);
        // Entry 1 of Fonts.txt names the font shown in ComboBox_FontBarra. A family absent from
        // QFontDatabase means the desktop must substitute another when drawing.
        QStringList lines = themes::readThemeLines(fontsFile);
        const QString missing = u"Brivane Missing Font"_s;
        QVERIFY(!QFontDatabase::families().contains(missing));
        lines[1] = missing;
        QVERIFY(themes::writeThemeLines(fontsFile, lines));
        // The combo box must show the stored name rather than the substitute, and applying and
        // closing must write the same name back to entry 1.
        onNextDialog([&missing](QDialog* editor) {
            QCOMPARE(child<QComboBox>(editor, "ComboBox_FontBarra")->currentText(), missing);
            child<QToolButton>(editor, "SpeedButtonApplicaChiudi")->click();
        });
        child<QToolButton>(&window, "SpeedButtonModificaTema")->click();
        QCOMPARE(themes::readThemeLines(fontsFile).value(1), missing);
    }

    // A large bitmap is shown in the picture frame without squeezing the list.
    void theEditorShowsALargePictureBesideAFullList()
    {
        test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        // The 900 by 300 picture is larger than the frame. Its name is expected at row 0 of the
        // picture list, as checked below.
        QImage large(900, 300, QImage::Format_RGB32);
        large.fill(Qt::darkCyan);
        QVERIFY(large.save(
            QDir(themes::themeFolder(home.path(), u"default"_s)).filePath(u"aaa_large.bmp"_s), "BMP"));
        int listWidth = 0;
        int dialogWidth = 0;
        onNextDialog([&](QDialog* editor) {
            auto* list = child<QListWidget>(editor, "ListBox_Immagini");
            // The width is read before selecting the picture and again after activating the
            // layout, so any widening the picture causes shows up in dialogWidth.
            const int before = editor->width();
            list->setCurrentRow(0);
            QCOMPARE(list->currentItem()->text(), u"aaa_large.bmp"_s);
            editor->layout()->activate();
            listWidth = list->width();
            dialogWidth = editor->width() - before;
        });
        child<QToolButton>(&window, "SpeedButtonModificaTema")->click();
        // The list keeps at least 160 pixels and the dialog does not widen.
        QVERIFY2(listWidth >= 160, qPrintable(QString::number(listWidth)));
        QCOMPARE(dialogWidth, 0);
    }

    void theEditorKeepsIndicatorsReadableAndWritesFonts()
    {
        test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        // With Fonts.def removed, the font reset button must be disabled while the colour reset
        // stays enabled.
        QVERIFY(QFile::remove(QDir(themes::themeFolder(home.path(), u"default"_s)).filePath(u"Fonts.def"_s)));
        onNextDialog([](QDialog* editor) {
            QVERIFY(!child<QToolButton>(editor, "SpeedButtonResetFont")->isEnabled());
            QVERIFY(child<QToolButton>(editor, "SpeedButtonResetColori")->isEnabled());
            auto* size = child<QSpinBox>(editor, "SpinEdit_SizeGriglie");
            QCOMPARE(size->value(), 10);
            // Choosing style 2 raises the grid size from 10 to 12, and the value stays 12 when 9
            // is set.
            child<QComboBox>(editor, "ComboBox_Stile_Griglia")->setCurrentIndex(2); // Indicators
            QCOMPARE(size->value(), 12);
            size->setValue(9);
            QCOMPARE(size->value(), 12);
            child<QToolButton>(editor, "SpeedButtonApplicaChiudi")->click();
        });
        child<QToolButton>(&window, "SpeedButtonModificaTema")->click();
        // Fonts.txt is written with 30 entries: entry 12 holds the grid size and entry 22 the
        // style name. The main window's style combo and the Today grid's delegate palette follow
        // at once.
        const QStringList lines =
            themes::readThemeLines(QDir(themes::themeFolder(home.path(), u"default"_s)).filePath(u"Fonts.txt"_s));
        QCOMPARE(lines.size(), 30);
        QCOMPARE(lines.value(12), u"12"_s);
        QCOMPARE(lines.value(22), u"indicatori"_s);
        QCOMPARE(child<QComboBox>(&window, "ComboBox_Stile")->currentText(), u"indicatori"_s);
        auto* today = qobject_cast<themes::widgets::GridDelegate*>(child<QTableView>(&window, "DBGrid_Today")->itemDelegate());
        QCOMPARE(today->palette().style, themes::GridStyle::Indicatori);

        // A section colour chosen in the editor reaches Colors.clr and the settings at once.
        platform::ColorDialog::setNextColors({QColor(0x11, 0x22, 0x33)});
        onNextDialog([](QDialog* editor) { child<QToolButton>(editor, "SpeedButtonColore5")->click(); });
        child<QToolButton>(&window, "SpeedButtonModificaTema")->click();
        QCOMPARE(themes::readThemeLines(QDir(themes::themeFolder(home.path(), u"default"_s)).filePath(u"Colors.clr"_s)).value(4),
                 u"$00332211"_s);
        QCOMPARE(home.storedSettings().sectionColors.value(4), u"$00332211"_s);

        // The contact card's body follows a new Contacts colour at once.
        window.tabs()->setCurrentIndex(shell::MainWindow::TabContacts);
        // The card's bottom-right area, 4 pixels in from the edges, must be painted in the new
        // Contacts colour without switching tabs.
        auto* card = child<QWidget>(&window, "Panel_Card");
        QTRY_VERIFY(card->isVisible());
        const QColor contacts(0x44, 0x88, 0x22);
        platform::ColorDialog::setNextColors({contacts});
        onNextDialog([](QDialog* editor) { child<QToolButton>(editor, "SpeedButtonColore6")->click(); });
        child<QToolButton>(&window, "SpeedButtonModificaTema")->click();
        const QImage painted = card->grab().toImage();
        QCOMPARE(painted.pixelColor(painted.width() - 4, painted.height() - 4), contacts);
    }
};

QTEST_MAIN(TestThemesGui)
#include "tst_themes_gui.moc"
