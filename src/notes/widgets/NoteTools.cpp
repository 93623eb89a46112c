/*
 * Dialog-driven note actions: importing a text file into the store, exporting a note, printing a
 * note's text or a picture, showing statistics and starting an external program. Import reads the
 * chosen file with TextFileLoader chunk by chunk under a window-modal progress dialog, then
 * inserts it through NoteStore and returns the new key. Every failure or cancel ends in an empty
 * optional, most with a warning box. BusyCursor shows the wait cursor only for the scope it is
 * declared in, around the reading, inserting, writing and counting steps.
 */
#include "notes/widgets/NoteTools.h"

#include "platform/ExternalProgram.h"
#include "notes/NoteMessages.h"
#include "notes/NoteStats.h"
#include "notes/NoteStore.h"
#include "notes/NoteText.h"
#include "notes/TextExport.h"
#include "notes/TextImport.h"
#include "platform/widgets/PrintPath.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTextDocument>

#include <functional>

using namespace Qt::StringLiterals;

namespace brivane::notes::widgets {

using platform::MessageBox;

namespace {

const QString kTextFilter = u"Text file (*.txt);;All files (*)"_s;

// The wait cursor for the lifetime of the object.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(BusyCursor)
};

// A name usable as a file name: the characters a folder path would split on
// become "_".
QString fileNameFrom(const QString& title, const QString& fallback)
{
    // Example: the title " a/b\c " becomes "a_b_c"; a title of blanks alone gives the fallback.
    QString name = title.trimmed();
    name.replace(u'/', u'_').replace(u'\\', u'_');
    return name.isEmpty() ? fallback : name;
}

} // namespace

std::optional<qint64> importTextFile(QWidget* parent, const QSqlDatabase& db)
{
    const QString path = platform::FileDialog::openFile(parent, u"Import note"_s,
                                                        platform::Shell::desktopFolder(), kTextFilter);
    if (path.isEmpty())
        return std::nullopt;

    TextFileLoader reader(path);
    TextFileLoader::State state = reader.start();
    // The bar runs from 0 to 1000 as thousandths of the bytes read; with a 400 ms minimum duration
    // a quick read never shows it.
    QProgressDialog progress(u"Import note"_s, u"Cancel"_s, 0, 1000, parent);
    progress.setObjectName(u"ProgressDialog_Import"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    // Auto close and reset are off, so the dialog stays up until it is closed explicitly after the
    // loop.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    {
        BusyCursor busy;
        while (state == TextFileLoader::State::Reading) {
            state = reader.readChunk();
            // Example: 250000 of 1000000 bytes read sets 250; a size of zero skips the update and
            // so never divides by zero.
            if (reader.size() > 0)
                progress.setValue(int(reader.bytesRead() * 1000 / reader.size()));
            // Cancel returns at once, and nothing read so far is inserted.
            if (progress.wasCanceled())
                return std::nullopt;
        }
    }
    progress.close();
    // Every way into NotText (unopenable file, read error, non-text bytes, failed decode) gets the
    // same message.
    if (state != TextFileLoader::State::Done) {
        MessageBox::warning(parent, notTextFileMessage());
        return std::nullopt;
    }
    QString error;
    qint64 key = -1;
    {
        BusyCursor busy;
        // insertImported gives a negative key on failure, with the reason written into error.
        key = NoteStore(db).insertImported(importTitle(path), reader.text(), &error);
    }
    if (key < 0) {
        MessageBox::warning(parent, error);
        return std::nullopt;
    }
    return key;
}

void exportNoteText(QWidget* parent, const QString& title, const QString& storedText)
{
    // The proposed name is the title made file-safe, or "note", in the desktop folder.
    const QString proposed = QDir(platform::Shell::desktopFolder()).filePath(fileNameFrom(title, u"note"_s));
    const QString chosen = platform::FileDialog::saveFile(parent, u"Export note"_s, proposed, kTextFilter,
                                                          platform::FileDialog::Overwrite::CallerAsks);
    if (chosen.isEmpty())
        return;
    // exportFileName may adjust the chosen name, so the existence check, the overwrite question
    // and the write all use its result, not chosen.
    const QString path = exportFileName(chosen);
    if (QFileInfo::exists(path) &&
        MessageBox::question(parent, overwriteQuestion(QDir::toNativeSeparators(path))) !=
            MessageBox::Answer::Yes)
        return;
    QString error;
    BusyCursor busy;
    if (!exportText(path, storedText, &error))
        MessageBox::warning(parent,
                            u"I can not write \""_s + QDir::toNativeSeparators(path) + u"\": "_s + error);
}

void printNoteText(QWidget* parent, const QString& title, const QString& plainText, const QFont& font)
{
    // Each text line starts a printed line, in the editor's font.
    auto* anchor = parent->findChild<QWidget*>(u"SpeedButtonPrintNote"_s);
    // Title, text and font are copied into the callback that popupPrintMenu uses to get the
    // printable; the print button, when found, anchors the menu.
    platform::popupPrintMenu(anchor ? anchor : parent, [=] {
        return platform::textPrintable(fileNameFrom(title, u"note"_s), plainText, font);
    });
}

void printPicture(QWidget* parent, const QString& proposedName, const QPixmap& picture)
{
    // When no button of that name is found, the menu is anchored to parent instead.
    auto* anchor = parent->findChild<QWidget*>(u"SpeedButtonPrint"_s);
    platform::popupPrintMenu(anchor ? anchor : parent, [=] {
        return platform::picturePrintable(proposedName, picture.toImage());
    });
}

void showFastStats(QWidget* parent, const QString& plainText)
{
    MessageBox::information(parent, NoteStats::of(textLines(plainText)).fastText());
}

void showAdvancedStats(QWidget* parent, const QString& plainText)
{
    const QStringList lines = textLines(plainText);
    // Only texts with more than kAdvancedQuestionLines lines ask first; any answer but Yes skips
    // the stats.
    if (lines.size() > NoteStats::kAdvancedQuestionLines &&
        MessageBox::question(parent, NoteStats::advancedQuestion()) != MessageBox::Answer::Yes)
        return;
    NoteStats stats;
    {
        BusyCursor busy;
        stats = NoteStats::of(lines);
    }
    MessageBox::information(parent, stats.advancedText());
}

void startFirstInstalled(QWidget* parent, const QStringList& candidates)
{
    // An empty result means none of the candidates was found, and every name is listed back to the
    // user.
    const QString program = platform::findInstalledProgram(candidates);
    if (program.isEmpty()) {
        MessageBox::information(parent, u"I can not find any of these programs: "_s +
                                            candidates.join(u", "_s) +
                                            u".\rInstall one of them to use this button."_s);
        return;
    }
    if (!platform::ProgramLauncher::start(program))
        MessageBox::warning(parent, u"I can not start \""_s + program + u"\"."_s);
}

} // namespace brivane::notes::widgets
