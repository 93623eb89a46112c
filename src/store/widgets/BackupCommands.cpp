/*
 * Runs the backup and restore commands. Backup writes a copy of the open database to a file the
 * user picks. Restore only places the chosen file in the archive folder as a pending restore and
 * then ends the program. swapPendingRestore carries out a pending restore found in that folder.
 * Each m_window callback (unsaved-file prompt, refresh, terminate) is optional and checked before
 * use. Every PendingRestore outcome becomes a message box, and parts left out of a restored file
 * are reported through leftOutText.
 */
#include "store/widgets/BackupCommands.h"

#include "platform/Clock.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "store/ArchiveBackup.h"
#include "store/PendingRestore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace brivane::store::widgets {

using platform::MessageBox;

namespace {

QString leftOutText(const QString& fileName, const QString& leftOut)
{
    return u"\"%1\" held parts that are not of Brivane Organizer and could change or delete your "
                          "data: %2.\rI left them out of the restored archive."_s
        .arg(fileName, leftOut);
}

} // namespace

QString BackupCommands::fileFilter()
{
    return u"Brivane Organizer Archive Backup (*.abs)"_s;
}

void BackupCommands::backup(const QSqlDatabase& db, const QString& desktopFolder)
{
    if (m_window.unsavedFilePrompt)
        m_window.unsavedFilePrompt();
    const QString proposed =
        QDir(desktopFolder).filePath(ArchiveBackup::timestampedName(platform::Clock::instance().now()));
    // The dialog is told that the caller asks about overwriting, which the QFileInfo::exists check
    // below does with its own question.
    const QString chosen =
        platform::FileDialog::saveFile(m_window.parent, u"Backup"_s, proposed, fileFilter(),
                                       platform::FileDialog::Overwrite::CallerAsks);
    if (chosen.isEmpty())
        return;
    if (QFileInfo::exists(chosen)
        && MessageBox::question(m_window.parent, u"Overwrite \""_s + QFileInfo(chosen).fileName()
                                                     + u"\"?"_s)
               != MessageBox::Answer::Yes)
        return;
    QString error;
    {
        // The cursor is restored before any warning, so the message box never shows under a busy
        // cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool written = ArchiveBackup::write(db, chosen, &error);
        QApplication::restoreOverrideCursor();
        if (!written) {
            MessageBox::warning(m_window.parent, u"I can not write the backup \"%1\": %2"_s.arg(chosen, error));
            return;
        }
    }
    if (m_window.refreshAll)
        m_window.refreshAll();
}

void BackupCommands::restore(const QString& archiveFolder, const QString& desktopFolder, bool autostartOn)
{
    if (m_window.unsavedFilePrompt)
        m_window.unsavedFilePrompt();
    MessageBox::information(m_window.parent, u"Restored archive overwrites the archive in use."_s);
    const QString chosen =
        platform::FileDialog::openFile(m_window.parent, u"Restore"_s, desktopFolder, fileFilter());
    if (chosen.isEmpty())
        return;
    const PendingRestore::Placement placement =
        PendingRestore::place(chosen, archiveFolder, autostartOn ? u"Y"_s : u"N"_s);
    switch (placement.result) {
    case PendingRestore::PlaceResult::NotAnArchive:
        MessageBox::warning(m_window.parent, u"\"%1\" is not an archive of Brivane Organizer (%2): "
                                                            "nothing was imported."_s
                                                 .arg(QFileInfo(chosen).fileName(), placement.reason));
        return;
    case PendingRestore::PlaceResult::CopyFailed:
        MessageBox::information(m_window.parent, u"I can not import!"_s);
        return;
    case PendingRestore::PlaceResult::Placed:
        break;
    }
    // Even a placed file may have had parts dropped; the user hears of them before being told to
    // restart.
    if (!placement.leftOut.isEmpty())
        MessageBox::warning(m_window.parent, leftOutText(QFileInfo(chosen).fileName(), placement.leftOut));
    MessageBox::information(m_window.parent,
                            u" The import procedure is complete!\r You will have to restart me manually!"_s);
    if (m_window.terminate)
        m_window.terminate();
}

void BackupCommands::swapPendingRestore(QWidget* parent, const QString& archiveFolder)
{
    const PendingRestore::Swap swap = PendingRestore::swap(archiveFolder, platform::Clock::instance().now());
    switch (swap.result) {
    case PendingRestore::SwapResult::NothingPending:
        return;
    case PendingRestore::SwapResult::Swapped:
        // The pending file's fixed name is shown, since the name the user once chose is not passed
        // to this function.
        if (!swap.leftOut.isEmpty())
            MessageBox::warning(parent, leftOutText(QString::fromLatin1(PendingRestore::kFileName), swap.leftOut));
        return;
    case PendingRestore::SwapResult::RenameFailed:
        MessageBox::information(parent, u"Non riesco ad importare il backup!"_s);
        return;
    // The archive in use is kept. The message names the set-aside file only when swap.refusedName
    // is not empty.
    case PendingRestore::SwapResult::Refused:
        MessageBox::warning(
            parent,
            u"The pending restore \"%1\" in \"%2\" is not an archive of Brivane Organizer (%3).\r"
                           "I kept the archive in use%4."_s
                .arg(QString::fromLatin1(PendingRestore::kFileName), archiveFolder, swap.reason,
                     swap.refusedName.isEmpty() ? QString()
                                                : u" and put the file aside as \"%1\""_s.arg(swap.refusedName)));
        return;
    }
}

} // namespace brivane::store::widgets
