/*
 * Builds two themes in a home folder and times how long applying them takes, each timing set
 * beside a floor. The default theme comes from the built-in pictures. A "chosen" theme copies
 * every file of the default and adds its own colours file. The in-process timing applies both
 * folders to a fresh copy of the built-in state, layering the chosen one after the default. Its
 * floor only reads the bytes of the same files. The whole-process timing starts the program until
 * it reports it is themed, beside a run of its --agenda command that goes to its end.
 */
#include "ThemeBench.h"

#include "Paired.h"

#include "themes/BuiltinArt.h"
#include "themes/SectionColorsFile.h"
#include "themes/ThemeFolder.h"
#include "themes/ThemeState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace brivane::bench {

namespace {

// A chosen theme that replaces every picture of the default one.
void writeChosenTheme(const QString& home)
{
    // The default folder must already hold its files, so measureThemes calls prepareThemes before
    // this function.
    const QDir source(themes::themeFolder(home, u"default"_s));
    const QString chosen = themes::themeFolder(home, u"chosen"_s);
    QDir().mkpath(chosen);
    // Copies only plain files. QFile::copy does not overwrite, so on a second call any file
    // already in the chosen folder keeps its old content.
    for (const QString& file : source.entryList(QDir::Files))
        QFile::copy(source.filePath(file), QDir(chosen).filePath(file));
    // The colours file is a list of nine copies of the same value. Without it the chosen theme
    // would differ from the default in no file.
    themes::writeSectionColors(QDir(chosen).filePath(u"Colors.clr"_s), QStringList(9, u"clTeal"_s));
}

// One run of the program to its first show in the theme, or to its end.
void runProcess(const QString& home, const QString& program, const QStringList& arguments, bool untilThemed)
{
    // The child inherits the whole environment of this process. The inserted variables point it at
    // `home`, make it draw offscreen, let it start even when another instance runs, and ask it to
    // report on standard error when it is themed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"BRIVANE_HOME"_s, home);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"BRIVANE_NO_SINGLE_INSTANCE"_s, u"1"_s);
    environment.insert(u"BRIVANE_REPORT_THEMED"_s, u"1"_s);
    QProcess process;
    process.setProcessEnvironment(environment);
    // Reading from standard error is what lets the loop below see the child's report.
    process.setReadChannel(QProcess::StandardError);
    process.start(program, arguments);
    if (untilThemed) {
        QByteArray seen;
        // Each wait allows 30 s for new output. Stops once the accumulated text contains "themed",
        // or when a wait returns false because no data came or the child ended.
        while (!seen.contains("themed") && process.waitForReadyRead(30000))
            seen += process.readAllStandardError();
        // Stops the whole bench with everything the child printed, so a child that crashed or hung
        // shows its messages.
        if (!seen.contains("themed"))
            qFatal("the program never showed its window: %s", seen.constData());
        // The window would stay open, so it is killed once it has reported. The wait then reaps it
        // before the next run starts.
        process.kill();
        process.waitForFinished(10000);
    } else if (!process.waitForFinished(60000)) {
        qFatal("the program did not finish");
    }
}

} // namespace

// Both themes are written once, before any timing, so every timed run reads the same files.
ThemeFigures measureThemes(const QString& home, const QString& program)
{
    ThemeFigures figures;
    themes::prepareThemes(home, u"default"_s, themes::builtinButtonPictures());
    writeChosenTheme(home);
    const QString defaultFolder = themes::themeFolder(home, u"default"_s);
    const QString chosenFolder = themes::themeFolder(home, u"chosen"_s);
    // Taken once. Each timed run copies it, so no run starts from a state an earlier run changed.
    const themes::ThemeState base = themes::ThemeState::builtin();
    QStringList files;
    // Lists the files of both folders, after writeChosenTheme, so the floor reads exactly the
    // files the apply step can read.
    for (const QString& folder : {defaultFolder, chosenFolder}) {
        for (const QString& file : QDir(folder).entryList(QDir::Files))
            files << QDir(folder).filePath(file);
    }
    figures.files = int(files.size());
    // The two lambdas are timed as alternating pairs. Their results go to figures.apply and
    // figures.floor, which pairedRatios later divides run by run.
    measurePaired(
        3, 31,
        [&] {
            themes::ThemeState state = base;
            themes::applyThemeFolder(defaultFolder, defaultFolder, state);
            // Both calls pass the default folder as their second argument. The chosen folder is
            // applied on top of the state the default left.
            themes::applyThemeFolder(chosenFolder, defaultFolder, state);
        },
        [&] {
            for (const QString& path : files) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    file.readAll();
            }
        },
        &figures.apply, &figures.floor);
    // These whole-process runs are much slower, hence the smaller numbers than the in-process pair
    // above.
    measurePaired(
        1, 7, [&] { runProcess(home, program, {}, true); },
        [&] {
            runProcess(home, program, {u"--agenda"_s, u"2025-07-15"_s}, false);
        },
        &figures.firstShow, &figures.processFloor);
    return figures;
}

} // namespace brivane::bench
