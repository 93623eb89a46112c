/*
 * Uses Qt Test to check the theme code. It covers how colour texts are parsed and written back,
 * how Fonts.txt and Colors.clr are read by line position with fallback values and problem reports,
 * line endings, and how the default theme folder is prepared. It also covers how button and
 * title-bar pictures are layered, how themes are deleted and imported, and how grid cells are
 * coloured. Tests that apply themes go through the Program fixture, which re-applies the default
 * layer before each named theme, so each theme is judged on its own. Data-driven tests pair an
 * _data slot that defines the rows with a slot that fetches them.
 */
#include "themes/BuiltinArt.h"
#include "themes/ButtonPictures.h"
#include "platform/ColorText.h"
#include "themes/FontsFile.h"
#include "themes/GridColors.h"
#include "themes/SectionColorsFile.h"
#include "themes/ThemeFolder.h"
#include "themes/ThemeState.h"
#include "themes/ThemeText.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane::themes;

namespace {

// Builds a width × height RGB32 image of one colour, so a test can tell which file a picture came
// from by sampling it with centre.
QImage solid(int width, int height, QColor color)
{
    // Format_RGB32 has no alpha channel, so transparency can only come from the marker pixel
    // below.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    // The bottom-left pixel is a bitmap's transparent colour.
    image.setPixel(0, height - 1, qRgb(255, 0, 255));
    return image;
}

// Creates the folder if needed and saves the image there as a BMP. A failing QVERIFY returns only
// from this helper; the test is still recorded as failed, but the caller goes on.
void putPicture(const QString& folder, const QString& file, const QImage& image)
{
    QDir().mkpath(folder);
    QVERIFY(image.save(QDir(folder).filePath(file), "BMP"));
}

// Samples the pixel at a quarter of the width and half the height, e.g. (16, 16) for a 64 × 32
// picture. This stays well away from the magenta marker in the bottom-left corner.
QColor centre(const QImage& image)
{
    return image.pixelColor(image.width() / 4, image.height() / 2);
}

// Creates the parent folder first, because writeThemeLines is only asked to write the file. Lines
// are written with CRLF endings, as themeFilesUseCrLfAndReadAnyLineEnd checks.
void writeLines(const QString& path, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(writeThemeLines(path, lines));
}

// A program folder with its default theme written, and the state after the
// default layer as the first show leaves it.
struct Program
{
    // Program folder; its themes live under it and are removed with it when the fixture goes out
    // of scope.
    QTemporaryDir dir;
    // Starts from the built-in state, so anything a theme folder lacks keeps its built-in value.
    ThemeState state = ThemeState::builtin();

    // Writes the default theme into the empty program folder, then applies that folder as both the
    // theme and its fallback.
    Program()
    {
        prepareThemes(dir.path(), u"default"_s, builtinButtonPictures());
        applyThemeFolder(theme(u"default"_s), theme(u"default"_s), state);
    }
    // Only builds the path; the folder exists only after putPicture, writeLines or mkpath has
    // created it.
    QString theme(const QString& name) const { return themeFolder(dir.path(), name); }
    // The default layer is applied again before the named theme, so pictures and title-bar
    // settings from an earlier apply cannot carry over. The second argument is always the default
    // folder, which serves as the fallback.
    void apply(const QString& name)
    {
        applyThemeFolder(theme(u"default"_s), theme(u"default"_s), state);
        applyThemeFolder(theme(name), theme(u"default"_s), state);
    }
};

} // namespace

class TestThemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a colour text, the colour it parses to and the text colorToText writes for
    // that colour. The rows show that hex is read as $00BBGGRR: "$00A6A6D2" gives red D2 = 210 and
    // green and blue A6 = 166. Likewise "$00FF0000" is pure blue.
    void colourTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("written");
        QTest::newRow("hex form") << u"$00A6A6D2"_qs << QColor(210, 166, 166) << u"$00A6A6D2"_qs;
        QTest::newRow("name of blue") << u"clBlue"_qs << QColor(0, 0, 255) << u"clBlue"_qs;
        QTest::newRow("hex of blue writes the name") << u"$00FF0000"_qs << QColor(0, 0, 255) << u"clBlue"_qs;
        // A decimal text is the same number as the hex form, so 255 is red 255, and red is written
        // back as its name.
        QTest::newRow("decimal") << u"255"_qs << QColor(255, 0, 0) << u"clRed"_qs;
        QTest::newRow("money green") << u"clMoneyGreen"_qs << QColor(0xC0, 0xDC, 0xC0) << u"clMoneyGreen"_qs;
        QTest::newRow("suspended default") << u"$004F4F4F"_qs << QColor(0x4F, 0x4F, 0x4F) << u"$004F4F4F"_qs;
    }
    // Checks all three directions for each row. A colour that has a name is always written by
    // name, even when it was read as hex or decimal.
    void colourTexts()
    {
        QFETCH(QString, text);
        QFETCH(QColor, color);
        QFETCH(QString, written);
        QVERIFY(brivane::platform::isColorText(text));
        QCOMPARE(brivane::platform::colorFromText(text), color);
        QCOMPARE(brivane::platform::colorToText(color), written);
    }

    // A colour text from a file is kept as the program writes it, and the
    // two special values are no colour of their own.
    void colourTextsAsKept_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QColor>("color"); // invalid: the fallback
        QTest::newRow("name in another letter case") << u"clred"_qs << u"clRed"_qs << QColor(255, 0, 0);
        QTest::newRow("hex of a named colour") << u"$000000FF"_qs << u"clRed"_qs << QColor(255, 0, 0);
        QTest::newRow("decimal of a named colour") << u"16711680"_qs << u"clBlue"_qs << QColor(0, 0, 255);
        QTest::newRow("lower-case hex, short") << u" $a6a6d2 "_qs << u"$00A6A6D2"_qs << QColor(210, 166, 166);
        // System colours follow the desktop palette, so their expected values are read from
        // QGuiApplication at run time rather than fixed.
        QTest::newRow("system colour by number")
            << u"$8000000F"_qs << u"clBtnFace"_qs << QGuiApplication::palette().color(QPalette::Button);
        // Read as a signed 32-bit number, $80000005 is 2147483653 - 4294967296 = -2147483643. So
        // this is the same clWindow value that systemColoursFollowTheDesktop reads in hex.
        QTest::newRow("system colour as a negative decimal")
            << u"-2147483643"_qs << u"clWindow"_qs << QGuiApplication::palette().color(QPalette::Base);
        // clNone and clDefault are written back by name but parse to no colour, so the fallback is
        // returned.
        QTest::newRow("clNone by number") << u"$1FFFFFFF"_qs << u"clNone"_qs << QColor();
        QTest::newRow("clDefault by number") << u"536870912"_qs << u"clDefault"_qs << QColor();
        // A palette index is kept exactly as written and yields no colour.
        QTest::newRow("palette index") << u"$01000005"_qs << u"$01000005"_qs << QColor();
        QTest::newRow("no colour at all") << u"green-ish"_qs << u"green-ish"_qs << QColor();
    }
    // canonicalColorText must give the kept form, and colorFromText must return the fallback
    // exactly when the row's colour is invalid.
    void colourTextsAsKept()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(QColor, color);
        QCOMPARE(brivane::platform::canonicalColorText(text), kept);
        // An unusual colour, so a returned fallback cannot be mistaken for a real parse.
        const QColor fallback(1, 2, 3);
        QCOMPARE(brivane::platform::colorFromText(text, fallback), color.isValid() ? color : fallback);
    }

    // Lower-case names, decimal numbers and lower-case hex read from Colors.clr come back in the
    // canonical form; the same holds for a colour line in Fonts.txt.
    void sectionColoursAreKeptInTheirWrittenForm()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Colors.clr"_qs);
        QStringList colors = builtinSectionColors();
        colors[0] = u"clred"_qs;
        colors[1] = u"255"_qs;
        colors[2] = u"$0058a554"_qs;
        writeLines(path, colors);
        // The built-in list is what a bad line falls back to; passing nullptr shows that a problem
        // list is optional.
        const QStringList read = readSectionColors(path, builtinSectionColors(), nullptr);
        QCOMPARE(read.mid(0, 3), (QStringList{u"clRed"_qs, u"clRed"_qs, u"$0058A554"_qs}));
        // Index 3 holds the title colour, as the check on title.color shows.
        QStringList lines = completeFontsLines(builtinFontsLines());
        lines[3] = u"clnavy"_qs;
        QCOMPARE(parseFontsLines(lines, u"Fonts.txt"_qs, ThemeFonts(), nullptr).title.color, u"clNavy"_qs);
    }

    // Names of system colours resolve through the desktop palette. A near-miss name and an empty
    // string are not colour text.
    void systemColoursFollowTheDesktop()
    {
        const QPalette palette = QGuiApplication::palette();
        QCOMPARE(brivane::platform::colorFromText(u"clBtnFace"_qs), palette.color(QPalette::Button));
        QCOMPARE(brivane::platform::colorFromText(u"$80000005"_qs), palette.color(QPalette::Base)); // clWindow by number
        QVERIFY(brivane::platform::isColorText(u"clBtnFace"_qs));
        QVERIFY(!brivane::platform::isColorText(u"clBlu"_qs));
        QVERIFY(!brivane::platform::isColorText(QString()));
    }

    // Files cut to a given length stand for files written before later lines were added. A 23-line
    // file has no suspended-colour line, so clGray is expected instead of the built-in value.
    void fontsFilesOfEveryAge_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QString>("suspended");
        QTest::newRow("23 lines, before the suspended colour") << 23 << u"clGray"_qs;
        QTest::newRow("the 26 built-in lines") << 26 << u"$004F4F4F"_qs;
    }
    // completeFontsLines fills in the missing lines, so index 27 holds the "LED (28)" header
    // whatever the input length. It also adds no problems, and the LED options and grid style get
    // their defaults.
    void fontsFilesOfEveryAge()
    {
        QFETCH(int, lineCount);
        QFETCH(QString, suspended);
        const QStringList lines = completeFontsLines(builtinFontsLines().mid(0, lineCount));
        QCOMPARE(lines.value(27), u"LED (28)"_qs);
        QStringList problems;
        const ThemeFonts fonts = parseFontsLines(lines, u"Fonts.txt"_qs, ThemeFonts(), &problems);
        QCOMPARE(problems, QStringList());
        QCOMPARE(fonts.suspendedColor, suspended);
        QVERIFY(fonts.ledBorder);
        QVERIFY(fonts.ledDefaultColors);
        QCOMPARE(fonts.title.family, u"Arial"_qs);
        QCOMPARE(fonts.grid.pointSize, 10);
        QVERIFY(fonts.hasGridStyle);
        QCOMPARE(fonts.gridStyle, GridStyle::Colorate);
    }

    // fontsLines writes 30 lines, and parsing goes only by index. As the rest of the test shows,
    // index 12 is the grid point size, 13 the grid colour, 22 the grid style word and 28 the LED
    // border option.
    void fontsLinesAreReadByPosition()
    {
        ThemeFonts written;
        written.grid = {u"DejaVu Sans"_qs, 12, u"$00112233"_qs};
        written.gridStyle = GridStyle::Indicatori;
        written.ledBorder = false;
        written.ledDefaultColors = false;
        QStringList lines = fontsLines(written);
        QCOMPARE(lines.size(), 30);
        lines[21] = u"COLORATE  (22)"_qs; // headers are never read
        const ThemeFonts read = parseFontsLines(completeFontsLines(lines), u"Fonts.txt"_qs, ThemeFonts(), nullptr);
        QCOMPARE(read.grid.family, u"DejaVu Sans"_qs);
        QCOMPARE(read.grid.pointSize, 12);
        QCOMPARE(read.grid.color, u"$00112233"_qs);
        QCOMPARE(read.gridStyle, GridStyle::Indicatori);
        QVERIFY(!read.ledBorder);
        QVERIFY(!read.ledDefaultColors);

        // Only the exact words switch the options off; a bad size falls back.
        lines[28] = u"Noborder"_qs;
        lines[12] = u"abc"_qs;
        lines[22] = u"bright"_qs;
        ThemeFonts base;
        base.gridStyle = GridStyle::Coloratissime;
        // The lines are already 30 long, so they are parsed without completeFontsLines.
        const ThemeFonts odd = parseFontsLines(lines, u"Fonts.txt"_qs, base, nullptr);
        // "Noborder" differs from the written word only in letter case, yet the border stays on.
        QVERIFY(odd.ledBorder);
        // The unreadable "abc" gives 9, not the 12 written before.
        QCOMPARE(odd.grid.pointSize, 9);
        // An unknown style word clears hasGridStyle and leaves the base's Coloratissime in place.
        QVERIFY(!odd.hasGridStyle);
        QCOMPARE(odd.gridStyle, GridStyle::Coloratissime);
    }

    // A bad colour line keeps the base value, records one problem and does not stop the lines
    // after it from being read.
    void aBadColourLineKeepsThePreviousColour()
    {
        QStringList lines = completeFontsLines(builtinFontsLines());
        // Index 13 is the grid colour; "clBlu" is not a colour text, as
        // systemColoursFollowTheDesktop checks.
        lines[13] = u"clBlu"_qs;
        ThemeFonts base;
        base.grid.color = u"clNavy"_qs;
        QStringList problems;
        const ThemeFonts fonts = parseFontsLines(lines, u"Fonts.txt"_qs, base, &problems);
        QCOMPARE(fonts.grid.color, u"clNavy"_qs);
        QCOMPARE(fonts.everyDayColor, u"clBlue"_qs); // later lines are still read
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().startsWith(u"Fonts.txt, line 14"_qs), qPrintable(problems.first()));

        QTemporaryDir dir;
        const QString path = dir.filePath(u"Colors.clr"_qs);
        QStringList colors = builtinSectionColors();
        colors[2] = u"green-ish"_qs;
        writeLines(path, colors);
        // The current colours, not the built-in ones, are what a bad line falls back to: index 2
        // keeps clLime while index 3 is read normally.
        QStringList current = builtinSectionColors();
        current[2] = u"clLime"_qs;
        problems.clear();
        const QStringList read = readSectionColors(path, current, &problems);
        QCOMPARE(read.value(2), u"clLime"_qs);
        QCOMPARE(read.value(3), builtinSectionColors().value(3));
        QCOMPARE(problems.size(), 1);
        QVERIFY(problems.first().startsWith(u"Colors.clr, line 3"_qs));
    }

    // Writing always uses CRLF, and an empty string becomes an empty line.
    void themeFilesUseCrLfAndReadAnyLineEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Fonts.txt"_qs);
        QVERIFY(writeThemeLines(path, {u"a"_qs, QString(), u"c"_qs}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("a\r\n\r\nc\r\n"));
        file.close();
        // LF-only without a final newline and CR-only with one must both read back as the same
        // three lines, with the empty middle line kept. The same QFile is reopened and truncated
        // for each form.
        for (const QByteArray& bytes : {QByteArray("a\n\nc"), QByteArray("a\r\rc\r")}) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            QCOMPARE(readThemeLines(path), (QStringList{u"a"_qs, QString(), u"c"_qs}));
        }
    }

    // prepareThemes returns the theme to use: an unknown name gives "default", and an existing
    // folder keeps its own name.
    void defaultThemeIsWrittenAndRebuiltWhenItsMarkerIsMissing()
    {
        QTemporaryDir dir;
        const QString folder = themeFolder(dir.path(), u"default"_qs);
        QCOMPARE(prepareThemes(dir.path(), u"gone"_qs, builtinButtonPictures()), u"default"_qs);
        // Every file of the default theme must be written, including the preview and a sample of
        // button pictures.
        for (const char* file : {"Fonts.txt", "Fonts.def", "Colors.clr", "Colors.def", "preview.bmp", "key.bmp",
                                 "bo_kill.bmp", "date_cal.bmp", "contact_map.bmp", "note_find.bmp", "todo_chk.bmp",
                                 "help_hint.bmp", "invert.bmp", "date_dup.bmp"})
            QVERIFY2(QFile::exists(QDir(folder).filePath(QLatin1String(file))), file);
        QCOMPARE(readThemeLines(QDir(folder).filePath(u"Fonts.txt"_qs)), builtinFontsLines());
        QCOMPARE(QImage(QDir(folder).filePath(u"help_hint.bmp"_qs)).size(), QSize(64, 32));
        QCOMPARE(QImage(QDir(folder).filePath(u"preview.bmp"_qs)).size(), QSize(372, 255));

        // Files removed from the default folder are restored by the next prepareThemes, even when
        // another existing theme is chosen and returned.
        QVERIFY(QFile::remove(QDir(folder).filePath(u"key.bmp"_qs)));
        QVERIFY(QFile::remove(QDir(folder).filePath(u"Fonts.txt"_qs)));
        QDir().mkpath(themeFolder(dir.path(), u"mine"_qs));
        QCOMPARE(prepareThemes(dir.path(), u"mine"_qs, builtinButtonPictures()), u"mine"_qs);
        QVERIFY(QFile::exists(QDir(folder).filePath(u"key.bmp"_qs)));
        QVERIFY(QFile::exists(QDir(folder).filePath(u"Fonts.txt"_qs)));
    }

    // Picture file names map to roles by replacing the dot with an underscore: day_add.bmp is the
    // picture for day.add.
    void aFinerFileOverridesTheGroupFileForItsButton()
    {
        Program program;
        // A copy of the pictures after the default layer, used to show that only day.add changed.
        const ButtonPictures defaults = program.state.pictures;
        putPicture(program.theme(u"onlyday"_qs), u"day_add.bmp"_qs, solid(64, 32, Qt::red));
        program.apply(u"onlyday"_qs);
        QCOMPARE(centre(program.state.pictures.picture(u"day.add"_qs)), QColor(Qt::red));
        for (const QString& role : ButtonPictures::roles()) {
            if (role != QLatin1String("day.add"))
                QVERIFY2(program.state.pictures.picture(role) == defaults.picture(role), qPrintable(role));
        }

        // add.bmp covers the add role of every listed section, while year_add.bmp overrides it for
        // the year section alone.
        putPicture(program.theme(u"groups"_qs), u"add.bmp"_qs, solid(64, 32, Qt::blue));
        putPicture(program.theme(u"groups"_qs), u"year_add.bmp"_qs, solid(64, 32, Qt::green));
        program.apply(u"groups"_qs);
        for (const char* role : {"today.add", "day.add", "month.add", "week.add", "contact.add", "note.add", "todo.add"})
            QCOMPARE(centre(program.state.pictures.picture(QLatin1String(role))), QColor(Qt::blue));
        QCOMPARE(centre(program.state.pictures.picture(u"year.add"_qs)), QColor(Qt::green));
        // The default layer is applied first again, so the earlier theme has left no trace.
        QVERIFY(centre(program.state.pictures.picture(u"day.del"_qs)) != QColor(Qt::red));
    }

    // One file fills several roles: date_mod.bmp covers the date sections' mod roles but not
    // contact.mod. help_hint.bmp covers the listed hint roles, option.hint included, and exp.bmp
    // covers the listed exp roles.
    void copiesFollowTheTodayButtons()
    {
        Program program;
        putPicture(program.theme(u"t"_qs), u"date_mod.bmp"_qs, solid(64, 32, Qt::yellow));
        putPicture(program.theme(u"t"_qs), u"help_hint.bmp"_qs, solid(64, 32, Qt::cyan));
        putPicture(program.theme(u"t"_qs), u"exp.bmp"_qs, solid(64, 32, Qt::darkRed));
        program.apply(u"t"_qs);
        for (const char* role : {"today.mod", "day.mod", "year.mod", "month.mod", "week.mod"})
            QCOMPARE(centre(program.state.pictures.picture(QLatin1String(role))), QColor(Qt::yellow));
        QVERIFY(centre(program.state.pictures.picture(u"contact.mod"_qs)) != QColor(Qt::yellow));
        for (const char* role : {"today.hint", "day.hint", "contact.hint", "option.hint"})
            QCOMPARE(centre(program.state.pictures.picture(QLatin1String(role))), QColor(Qt::cyan));
        for (const char* role : {"contact.exp", "today.exp", "note.exp", "todo.exp"})
            QCOMPARE(centre(program.state.pictures.picture(QLatin1String(role))), QColor(Qt::darkRed));
    }

    // Neither a file that is not a bitmap nor one whose header claims a huge size replaces the
    // pictures from the default layer.
    void unreadableOrHugePicturesAreSkipped()
    {
        Program program;
        const QImage before = program.state.pictures.picture(u"day.add"_qs);
        QDir().mkpath(program.theme(u"broken"_qs));
        QFile garbage(QDir(program.theme(u"broken"_qs)).filePath(u"day_add.bmp"_qs));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a bitmap at all");
        garbage.close();
        // A bitmap header that claims 60000 x 60000 pixels.
        QByteArray huge(54, '\0');
        huge[0] = 'B';
        huge[1] = 'M';
        // Writes a 32-bit value with its lowest byte first; for example, 60000 = 0x0000EA60 is
        // stored as 60 EA 00 00.
        const auto put32 = [&huge](int at, quint32 value) {
            for (int i = 0; i < 4; ++i)
                huge[at + i] = char((value >> (8 * i)) & 0xFF);
        };
        put32(10, 54);
        put32(14, 40);
        put32(18, 60000);
        put32(22, 60000);
        huge[26] = 1;
        huge[28] = 24;
        QFile big(QDir(program.theme(u"broken"_qs)).filePath(u"day_del.bmp"_qs));
        QVERIFY(big.open(QIODevice::WriteOnly));
        big.write(huge);
        big.close();
        // Taken before apply, so the comparison shows that day.del was not replaced.
        const QImage beforeDelete = program.state.pictures.picture(u"day.del"_qs);
        program.apply(u"broken"_qs);
        QCOMPARE(program.state.pictures.picture(u"day.add"_qs), before);
        QCOMPARE(program.state.pictures.picture(u"day.del"_qs), beforeDelete);
    }

    // The bar stays 30 high for a middle picture up to 30 high. In both taller rows it is the
    // picture height plus 4: 31 gives 35 and 40 gives 44.
    void titleBarPictures_data()
    {
        QTest::addColumn<int>("middleHeight");
        QTest::addColumn<int>("barHeight");
        QTest::newRow("no picture") << 0 << 30;
        QTest::newRow("20 high") << 20 << 30;
        QTest::newRow("30 high") << 30 << 30;
        QTest::newRow("31 high") << 31 << 35;
        QTest::newRow("40 high") << 40 << 44;
    }
    void titleBarPictures()
    {
        QFETCH(int, middleHeight);
        QFETCH(int, barHeight);
        Program program;
        if (middleHeight > 0)
            putPicture(program.theme(u"bar"_qs), u"barra_mid.bmp"_qs, solid(200, middleHeight, Qt::gray));
        // Makes the theme folder exist in the "no picture" row too, where putPicture was not
        // called.
        QDir().mkpath(program.theme(u"bar"_qs));
        program.apply(u"bar"_qs);
        QCOMPARE(program.state.titleBar.height(), barHeight);
        QVERIFY(program.state.titleBar.sidesShown);
        QVERIFY(program.state.titleBar.titleShown);
    }

    // With both barra_mid_x.bmp and barra_mid_f.bmp present, the 800-wide _x picture is the one
    // used, and the sides and title are hidden. A theme without a middle picture shows them again;
    // it is rebuilt from the default layer with its own left side, which is stretched.
    void aWideMiddlePictureHidesTheSidesUntilAnotherTheme()
    {
        Program program;
        putPicture(program.theme(u"wide"_qs), u"barra_mid_x.bmp"_qs, solid(800, 28, Qt::darkBlue));
        putPicture(program.theme(u"wide"_qs), u"barra_mid_f.bmp"_qs, solid(300, 28, Qt::darkGreen));
        putPicture(program.theme(u"plain"_qs), u"barra_sx_s.bmp"_qs, solid(20, 20, Qt::darkGreen));
        program.apply(u"wide"_qs);
        QVERIFY(!program.state.titleBar.sidesShown);
        QVERIFY(!program.state.titleBar.titleShown);
        QCOMPARE(program.state.titleBar.middle.picture.width(), 800);
        program.apply(u"plain"_qs);
        QVERIFY(program.state.titleBar.sidesShown);
        QVERIFY(program.state.titleBar.titleShown);
        QVERIFY(program.state.titleBar.middle.picture.isNull());
        QVERIFY(program.state.titleBar.left.stretched);
    }

    // The width of the today hint picture decides between one and two pictures; the switch lies
    // between 38 and 39.
    void pictureCountFollowsTheTodayHint_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("two");
        QTest::newRow("32 wide: one picture") << 32 << false;
        QTest::newRow("38 wide: one picture") << 38 << false;
        QTest::newRow("39 wide: two pictures") << 39 << true;
        QTest::newRow("64 wide: two pictures") << 64 << true;
    }
    void pictureCountFollowsTheTodayHint()
    {
        QFETCH(int, width);
        QFETCH(bool, two);
        Program program;
        QVERIFY(program.state.twoPictures); // the built-in glyphs come in pairs
        putPicture(program.theme(u"count"_qs), u"help_hint.bmp"_qs, solid(width, 32, Qt::magenta));
        program.apply(u"count"_qs);
        QCOMPARE(program.state.twoPictures, two);
    }

    // A theme holding only Colors.clr gets the missing files written before it is read: the fonts
    // files from the built-in lines, and Colors.def as a copy of the Colors.clr present.
    void missingFilesOfAThemeAreWrittenFirst()
    {
        Program program;
        QDir().mkpath(program.theme(u"bare"_qs));
        writeLines(QDir(program.theme(u"bare"_qs)).filePath(u"Colors.clr"_qs),
                   QStringList(9, u"clTeal"_qs));
        program.apply(u"bare"_qs);
        const QDir bare(program.theme(u"bare"_qs));
        QCOMPARE(readThemeLines(bare.filePath(u"Fonts.txt"_qs)), builtinFontsLines());
        QCOMPARE(readThemeLines(bare.filePath(u"Fonts.def"_qs)), builtinFontsLines());
        QCOMPARE(readThemeLines(bare.filePath(u"Colors.def"_qs)), QStringList(9, u"clTeal"_qs));
        QCOMPARE(program.state.sectionColors, QStringList(9, u"clTeal"_qs));
        // An existing .def file is never overwritten.
        writeLines(bare.filePath(u"Colors.clr"_qs), QStringList(9, u"clNavy"_qs));
        program.apply(u"bare"_qs);
        QCOMPARE(readThemeLines(bare.filePath(u"Colors.def"_qs)), QStringList(9, u"clTeal"_qs));
    }

    // deleteTheme refuses an empty name, the default theme and names that lead outside the themes
    // folder. It removes a link to an outside folder and an ordinary theme folder.
    void deletingStaysInsideTheThemesFolder()
    {
        Program program;
        QTemporaryDir outside;
        QFile keep(outside.filePath(u"keep.txt"_qs));
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.close();
        // A link placed in the themes folder that points at a folder outside it.
        QVERIFY(QFile::link(outside.path(), program.theme(u"link"_qs)));
        QDir().mkpath(program.theme(u"old"_qs));

        for (const QString& name : {QString(), u".."_qs, u"default"_qs, u"old/../.."_qs, u"../myarcs"_qs})
            QVERIFY2(!deleteTheme(program.dir.path(), name), qPrintable(name));
        QVERIFY(QFileInfo::exists(program.theme(u"default"_qs)));

        QVERIFY(deleteTheme(program.dir.path(), u"link"_qs));
        QVERIFY(QFile::exists(outside.filePath(u"keep.txt"_qs))); // the link goes, never what it points to
        QVERIFY(deleteTheme(program.dir.path(), u"old"_qs));
        QVERIFY(!QFileInfo::exists(program.theme(u"old"_qs)));
    }

    // Only regular files are imported. The link named alarm.wav is returned in the failed list and
    // not created in the new theme.
    void importingCopiesPlainFilesOnly()
    {
        Program program;
        QTemporaryDir source;
        QTemporaryDir secret;
        writeLines(source.filePath(u"Fonts.txt"_qs), builtinFontsLines());
        writeLines(source.filePath(u"Colors.clr"_qs), builtinSectionColors());
        writeLines(secret.filePath(u"private.txt"_qs), {u"secret"_qs});
        QVERIFY(QFile::link(secret.filePath(u"private.txt"_qs), source.filePath(u"alarm.wav"_qs)));
        // The source has Fonts.txt and Colors.clr and counts as a theme, whereas a folder with
        // only private.txt does not.
        QVERIFY(isValidThemeFolder(source.path()));
        const QStringList failed = importTheme(source.path(), program.dir.path(), u"new"_qs);
        QCOMPARE(failed, QStringList{u"alarm.wav"_qs});
        QVERIFY(QFile::exists(QDir(program.theme(u"new"_qs)).filePath(u"Fonts.txt"_qs)));
        QVERIFY(!QFileInfo::exists(QDir(program.theme(u"new"_qs)).filePath(u"alarm.wav"_qs)));
        QVERIFY(!isValidThemeFolder(secret.path()));
    }

    // Each row gives the list, the style, the row facts, whether the current row uses the button
    // face, and the expected background, text colour and kind bar.
    void gridColours_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("record");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("dayofweek");
        QTest::addColumn<bool>("suspended");
        QTest::addColumn<bool>("buttonFace");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<bool>("bar");

        const int shot = int(GridList::OneShot), today = int(GridList::Today), contacts = int(GridList::Contacts);
        const int classic = int(GridStyle::Colorate), colored = int(GridStyle::Coloratissime),
                  indicators = int(GridStyle::Indicatori);
        const QColor odd(0xF4, 0xF4, 0xF4), white(Qt::white), black(Qt::black);
        // oneShot is what the first built-in section colour parses to; it is the background of a
        // selected row in the first list row.
        const QColor oneShot(210, 166, 166), weekly(0x07, 0x8F, 0xBC);
        // tint 80 of (210,166,166): 210+80*45/100=246, 166+80*89/100=237; tint 70: 241, 228.
        QTest::newRow("list, coloratissime, first row") << shot << colored << u"O"_qs << 1 << false << u"N"_qs << false << false << QColor(246, 237, 237) << black << false;
        QTest::newRow("list, coloratissime, second row") << shot << colored << u"O"_qs << 2 << false << u"N"_qs << false << false << QColor(241, 228, 228) << black << false;
        QTest::newRow("list, colorate, odd") << shot << classic << u"O"_qs << 1 << false << u"N"_qs << false << false << odd << black << false;
        QTest::newRow("list, colorate, even") << shot << classic << u"O"_qs << 2 << false << u"N"_qs << false << false << white << black << false;
        // With the button face in use, the expected background is an invalid colour, meaning the
        // cell sets no colour of its own.
        QTest::newRow("list, button face keeps the grid's rows") << contacts << classic << QString() << 1 << false << QString() << false << true << QColor() << black << false;
        QTest::newRow("list, selected") << shot << indicators << u"O"_qs << 3 << true << u"N"_qs << false << false << oneShot << QColor(Qt::darkBlue) << false;
        QTest::newRow("list, every day") << shot << classic << u"O"_qs << 1 << false << u"T"_qs << false << false << odd << QColor(Qt::blue) << false;
        QTest::newRow("list, delete after") << shot << classic << u"O"_qs << 1 << false << u"X"_qs << false << false << odd << QColor(Qt::red) << false;
        // The suspended colour wins over the every-day blue.
        QTest::newRow("list, every day and suspended") << shot << classic << u"O"_qs << 1 << false << u"T"_qs << true << false << odd << QColor(Qt::gray) << false;
        // The contacts list ignores both the day-of-week flag and suspension.
        QTest::newRow("contacts have no status colours") << contacts << classic << QString() << 1 << false << u"X"_qs << true << false << odd << black << false;
        QTest::newRow("today, colorate") << today << classic << u"W"_qs << 2 << false << u"N"_qs << false << false << white << black << false;
        QTest::newRow("today, colorate, selected weekly") << today << classic << u"W"_qs << 2 << true << u"N"_qs << false << false << weekly << QColor(Qt::darkBlue) << false;
        QTest::newRow("today, coloratissime, weekly") << today << colored << u"W"_qs << 1 << false << u"N"_qs << false << false << tint(weekly, 80) << black << false;
        // An unknown flag "?" still gets a tinted background, from the colour given in this row.
        QTest::newRow("today, coloratissime, no kind") << today << colored << u"?"_qs << 2 << false << u"N"_qs << false << false << tint(QColor(0x9D, 0x9D, 0xCE), 70) << black << false;
        QTest::newRow("today, indicators, bar") << today << indicators << u"Y"_qs << 1 << false << u"T"_qs << false << false << odd << QColor(Qt::blue) << true;
        QTest::newRow("today, indicators, selected") << today << indicators << u"Y"_qs << 1 << true << u"N"_qs << false << false << QColor(0x9D, 0x9D, 0xCE) << QColor(Qt::darkBlue) << true;
    }
    // Builds the palette from the built-in section colours: index 4 is today, 0 to 3 are the
    // kinds, and the section colour is index 5 for contacts and the first kind otherwise.
    void gridColours()
    {
        QFETCH(int, list);
        QFETCH(int, style);
        QFETCH(QString, flag);
        QFETCH(int, record);
        QFETCH(bool, selected);
        QFETCH(QString, dayofweek);
        QFETCH(bool, suspended);
        QFETCH(bool, buttonFace);
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        QFETCH(bool, bar);

        GridPalette palette;
        palette.style = GridStyle(style);
        const QStringList colors = builtinSectionColors();
        palette.today = brivane::platform::colorFromText(colors.at(4));
        for (int i = 0; i < 4; ++i)
            palette.kinds[i] = brivane::platform::colorFromText(colors.at(i));
        palette.section = GridList(list) == GridList::Contacts ? brivane::platform::colorFromText(colors.at(5)) : palette.kinds[0];
        palette.titleText = Qt::darkBlue;
        palette.currentIsButtonFace = buttonFace;
        RowFacts row;
        row.recordNumber = record;
        row.selected = selected;
        row.flag = flag;
        row.dayofweek = dayofweek;
        row.suspended = suspended;
        // The final argument is true here; kindBarAndStrikeThrough shows that false suppresses the
        // kind bar.
        const CellLook look = cellLook(GridList(list), palette, row, true);
        QCOMPARE(look.background, background);
        QCOMPARE(look.text, text);
        QCOMPARE(look.kindBar, bar);
    }

    // With the built-in LED colours and border turned on, the bar is filled with the built-in
    // colour for "W" and outlined in black. With both turned off, kinds[3] is used for both fill
    // and outline.
    void kindBarAndStrikeThrough()
    {
        GridPalette palette;
        palette.style = GridStyle::Indicatori;
        palette.kinds[3] = QColor(Qt::darkCyan);
        palette.today = Qt::gray;
        RowFacts row;
        row.flag = u"W"_qs;
        row.done = true;
        palette.ledDefaultColors = true;
        palette.ledBorder = true;
        CellLook look = cellLook(GridList::Today, palette, row, true);
        QCOMPARE(look.barFill, builtinKindColor(u"W"_qs));
        QCOMPARE(look.barOutline, QColor(Qt::black));
        palette.ledDefaultColors = false;
        palette.ledBorder = false;
        look = cellLook(GridList::Today, palette, row, true);
        QCOMPARE(look.barFill, QColor(Qt::darkCyan));
        QCOMPARE(look.barOutline, QColor(Qt::darkCyan));
        // Passing false drops the kind bar even in the Indicatori style.
        QVERIFY(!cellLook(GridList::Today, palette, row, false).kindBar);
        // A weekly task done for the viewed date is struck through in every style.
        for (GridStyle style : {GridStyle::Colorate, GridStyle::Coloratissime, GridStyle::Indicatori}) {
            palette.style = style;
            QVERIFY(cellLook(GridList::Today, palette, row, false).strikeOut);
        }
        // A to-do item is struck through only when checked.
        QVERIFY(cellLook(GridList::ToDo, palette, row, false).strikeOut);
        row.done = false;
        QVERIFY(!cellLook(GridList::ToDo, palette, row, false).strikeOut);
    }
};

// System colours and the drawn preview need the desktop palette and fonts.
QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
