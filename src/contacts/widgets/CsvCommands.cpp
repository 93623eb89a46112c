/*
 * Offers CSV export and import of contacts on behalf of a window. createExportMenu turns its two
 * entries into exportRequested() carrying the chosen layout. exportContacts takes the listed keys
 * and group filter, asks for a path, reads the rows from m_db, writes the file and emits
 * exported(). openImport opens an import dialog and forwards its contactsImported signal.
 */
#include "contacts/widgets/CsvCommands.h"

#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace brivane::contacts::widgets {

using platform::MessageBox;

namespace {
const QString kSaveFilter = u"Comma Separated Value (*.csv)"_s;
} // namespace

CsvCommands::CsvCommands(QWidget* window, QObject* parent) : QObject(parent), m_window(window) {}

QMenu* CsvCommands::createExportMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(u"PopupMenu_CSV"_s);
    QAction* complete = menu->addAction(u"CSV complete"_s);
    complete->setObjectName(u"MenuItem_CsvComplete"_s);
    QAction* chopped = menu->addAction(u"CSV chopped [Beta]"_s);
    chopped->setObjectName(u"MenuItem_CsvChopped"_s);
    connect(complete, &QAction::triggered, this, [this] { Q_EMIT exportRequested(CsvLayout::Complete); });
    connect(chopped, &QAction::triggered, this, [this] { Q_EMIT exportRequested(CsvLayout::Chopped); });
    return menu;
}

bool CsvCommands::exportContacts(CsvLayout layout, const QList<qint64>& listedKeys,
                                 const QString& groupFilter)
{
    // With no listed contacts no file dialog is shown and false is returned.
    if (listedKeys.isEmpty())
        return false;
    // The proposed name comes from the group filter, the layout and the current time, and the
    // picker starts in the desktop folder.
    const QString proposed = CsvExport::proposedName(groupFilter, layout, platform::Clock::instance().now());
    const QString start = QDir(platform::Shell::desktopFolder()).filePath(proposed + u".csv"_s);
    QString path = platform::FileDialog::saveFile(m_window, u"Export contacts"_s, start, kSaveFilter);
    // An empty path means the picker was cancelled.
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty()) {
        // The picker asked about the name as typed; the name with the default
        // extension is asked about here.
        path += u".csv"_s;
        if (QFileInfo::exists(path) &&
            MessageBox::question(m_window, u"The file \""_s + path +
                                               u"\" already exists. Do you want to replace it?"_s) !=
                MessageBox::Answer::Yes)
            return false;
    }

    QString error;
    const QList<CsvValues> contacts = CsvExport::load(m_db, listedKeys, &error);
    // A read failure is detected by a non-empty error text, not by the returned list.
    if (!error.isEmpty()) {
        MessageBox::warning(m_window, u"I can not read the contacts to export: %1."_s.arg(error));
        return false;
    }
    if (!CsvExport::write(path, contacts, layout, &error)) {
        MessageBox::warning(m_window, error);
        return false;
    }
    // exported() is emitted only on success, with the final path, including any appended .csv.
    Q_EMIT exported(path);
    return true;
}

ContactImportDialog* CsvCommands::openImport()
{
    auto* dialog = new ContactImportDialog(m_db, m_window, m_color);
    // The dialog frees itself once closed, so the returned pointer is only valid while it is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Signal-to-signal connection: an import re-emits contactsImported from this object.
    connect(dialog, &ContactImportDialog::contactsImported, this, &CsvCommands::contactsImported);
    dialog->open();
    return dialog;
}

} // namespace brivane::contacts::widgets
