/*
 * Joins the calendar and vCard import and export to the main window: a Documents tab, the task
 * lists' pop-up menus, the contact buttons and files dropped on the window. Each export builds the
 * whole file in memory and only then saves it to disk. Each import reads its file first, shows the
 * import's summary, and writes to the archive only after a Yes. A single progress dialog, held in
 * m_progress, serves whichever command is running; progress() creates it and endProgress() removes
 * it. Every command returns early until setArchive has supplied an open database.
 */
#include "exchange/widgets/ExchangeCommands.h"

#include "contacts/VCardExport.h"
#include "contacts/VCardImport.h"
#include "exchange/IcsExport.h"
#include "exchange/IcsImport.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "store/DataWriteGuard.h"
#include "ui/ListContextMenu.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brivane::platform::MessageBox;

namespace brivane::exchange::widgets {

namespace {

const QString kCalendarFilter = u"iCalendar (*.ics)"_s;
const QString kVCardFilter = u"vCard (*.vcf)"_s;
// Larger files are refused before they are read.
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

QString countText(qsizetype count, const QString& singular, const QString& plural)
{
    // Example: 1 gives "1 task", 0 or 3 give "0 tasks" or "3 tasks".
    return QString::number(count) + u' ' + (count == 1 ? singular : plural);
}

// Where the file pickers start: the desktop, or the home folder without one.
QString startFolder()
{
    const QString desktop = platform::Shell::desktopFolder();
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

QString withSuffix(QString path, const QString& suffix)
{
    // Only a name with no suffix gains one: "plan" becomes "plan.ics", while "plan.txt" stays as
    // it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    return path;
}

} // namespace

// The window is only the parent for dialogs and message boxes; this object does not own it.
ExchangeCommands::ExchangeCommands(QWidget* window, QObject* parent) : QObject(parent), m_window(window) {}

QString ExchangeCommands::readImportFile(const QString& given, const QString& caption, const QString& filter,
                                         QByteArray* bytes)
{
    // The archive checks come before the file dialog, so a closed or read-only archive never asks
    // for a file.
    if (!m_db.isOpen() || !writable())
        return {};
    const QString path =
        given.isEmpty() ? platform::FileDialog::openFile(m_window, caption, startFolder(), filter) : given;
    if (path.isEmpty() || !readable(path, bytes))
        return {};
    return path;
}

template <class Import>
bool ExchangeCommands::confirmAndApply(Import& import, bool read, const QString& question, const QString& writing)
{
    if (!read) {
        // A failed read has already stopped; its reason comes from the import itself.
        MessageBox::warning(m_window, import.error());
        return false;
    }
    if (MessageBox::question(m_window, import.summary().join(u'\n') + u"\n\n"_s + question) !=
        MessageBox::Answer::Yes)
        return false;
    QString error;
    // The progress callback reads m_progressLabel on every call, so any progress reported while
    // applying shows `writing` instead of the read's label.
    m_progressLabel = writing;
    const bool applied = import.apply(m_db, &error);
    // The dialog goes away before any message box opens, whether or not the apply succeeded.
    endProgress();
    if (!applied) {
        MessageBox::warning(m_window, u"Nothing was imported: %1"_s.arg(error));
        return false;
    }
    return true;
}

void ExchangeCommands::setArchive(const QSqlDatabase& db, const QString& programFolder)
{
    // Until this is called m_db is not open, and every command returns at its first check.
    m_db = db;
    m_programFolder = programFolder;
}

bool ExchangeCommands::isImportable(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Lower-casing the suffix lets "ICS" or "VCard" through as well.
    return suffix == u"ics" || suffix == u"vcf" || suffix == u"vcard";
}

void ExchangeCommands::addDocumentsTab(QTabWidget* documentsPage)
{
    auto* page = new QWidget;
    page->setObjectName(u"TabSheetCalendar"_s);
    auto* layout = new QVBoxLayout(page);
    auto* text =
        new QLabel(u"The agenda and the to-do list as an iCalendar file for other calendar programs "
                   "(Thunderbird, Evolution, GNOME Calendar, Google Calendar, Nextcloud, Outlook), and "
                   "their calendar files into the agenda. Before an import you see what it keeps."_s);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    for (const auto& [name, caption, hint] :
         {std::tuple(u"SpeedButton_ExportCalendar"_s, u"Export calendar (.ics)"_s,
                     u"Writes every task and to-do item to an iCalendar file"_s),
          std::tuple(u"SpeedButton_ImportCalendar"_s, u"Import calendar (.ics)"_s,
                     u"Reads the events and to-do items of an iCalendar file"_s)}) {
        auto* button = new QToolButton;
        button->setObjectName(name);
        button->setText(caption);
        button->setToolTip(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        buttons->addWidget(button);
        // The button's name decides which command its click runs.
        if (name.contains(u"Export"_s))
            connect(button, &QToolButton::clicked, this, [this] { exportCalendar(); });
        else
            connect(button, &QToolButton::clicked, this, [this] { importCalendar(); });
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    documentsPage->addTab(page, u"Calendar"_s);
}

void ExchangeCommands::attachTaskListMenus(QWidget* window)
{
    static const QStringList names{u"PopupMenuListToday"_s, u"PopupMenuShot"_s, u"PopupMenuYear"_s,
                                   u"PopupMenuMonth"_s, u"PopupMenuWeek"_s};
    for (ui::ListContextMenu* menu : window->findChildren<ui::ListContextMenu*>()) {
        // Only the five task-list menus named above get the calendar commands; any other list menu
        // is left unchanged.
        if (!names.contains(menu->objectName()))
            continue;
        menu->showCalendarCommands(true);
        connect(menu, &ui::ListContextMenu::exportCalendarRequested, this, [this] { exportCalendar(); });
        connect(menu, &ui::ListContextMenu::importCalendarRequested, this, [this] { importCalendar(); });
    }
}

void ExchangeCommands::attachContactButtons(QToolButton* exportButton, QToolButton* importButton,
                                            std::function<QList<qint64>()> listedContacts)
{
    // The export entry is added only to a button that already has a menu.
    if (exportButton && exportButton->menu()) {
        QMenu* menu = exportButton->menu();
        menu->addSeparator();
        QAction* action = menu->addAction(u"Export vCard"_s);
        action->setObjectName(u"MenuItem_VCardExport"_s);
        connect(action, &QAction::triggered, this,
                [this, listedContacts] { exportContacts(listedContacts()); });
    }
    if (importButton) {
        auto* menu = new QMenu(importButton);
        menu->setObjectName(u"PopupMenu_Import"_s);
        QAction* csv = menu->addAction(u"Import CSV"_s);
        csv->setObjectName(u"MenuItem_CsvImport"_s);
        // "Import CSV" just clicks the button, so it runs whatever the button's own click already
        // does.
        connect(csv, &QAction::triggered, importButton, &QToolButton::click);
        QAction* vcard = menu->addAction(u"Import vCard"_s);
        vcard->setObjectName(u"MenuItem_VCardImport"_s);
        connect(vcard, &QAction::triggered, this, [this] { importContacts(); });
        // A click still opens the CSV import; the arrow offers both.
        importButton->setMenu(menu);
        importButton->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void ExchangeCommands::acceptDrops(QWidget* window)
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool ExchangeCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Only drag-enter, drag-move and drop are handled; every other event goes to the base class.
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove &&
        event->type() != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    // All three drag event types derive from QDropEvent, so one cast serves them all.
    auto* drop = static_cast<QDropEvent*>(event);
    QString file;
    for (const QUrl& url : drop->mimeData()->urls()) {
        // The first local file with an importable suffix wins; the other URLs are ignored.
        if (url.isLocalFile() && isImportable(url.toLocalFile())) {
            file = url.toLocalFile();
            break;
        }
    }
    if (file.isEmpty())
        return QObject::eventFilter(watched, event);
    // Accepting on enter and move is what lets Qt deliver the later drop.
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        // The import asks its questions once the drop has finished.
        QMetaObject::invokeMethod(
            this,
            [this, file] {
                // Only .ics goes to the calendar import; .vcf and .vcard, the other suffixes
                // isImportable accepts, go to the contacts import.
                if (QFileInfo(file).suffix().compare(u"ics"_s, Qt::CaseInsensitive) == 0)
                    importCalendar(file);
                else
                    importContacts(file);
            },
            Qt::QueuedConnection);
    }
    // Returning true consumes the event, so the window gets no drag event for an importable file.
    return true;
}

std::function<bool(qint64, qint64)> ExchangeCommands::progress(const QString& label)
{
    m_progressLabel = label;
    // The dialog is built on the first call. With a minimum duration of 500 ms, it appears only
    // when a run lasts that long.
    return [this](qint64 done, qint64 total) {
        if (!m_progress) {
            m_progress = new QProgressDialog(m_progressLabel, u"Stop"_s, 0, int(total), m_window);
            m_progress->setObjectName(u"ProgressExchange"_s);
            m_progress->setWindowModality(Qt::WindowModal);
            m_progress->setMinimumDuration(500);
            m_progress->setMinimumWidth(360);
        }
        m_progress->setLabelText(m_progressLabel);
        // Totals above int's range are truncated by the int conversions here and in the
        // constructor.
        m_progress->setMaximum(int(total));
        // done is capped at total so the bar never passes its maximum.
        m_progress->setValue(int(qMin(done, total)));
        return !m_progress->wasCanceled();
    };
}

void ExchangeCommands::endProgress()
{
    if (m_progress) {
        // reset() hides the dialog now, and deleteLater() frees it later; the QPointer then
        // becomes null, so the next run builds a new one.
        m_progress->reset();
        m_progress->deleteLater();
    }
}

bool ExchangeCommands::readable(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    // A folder is refused up front, before any open is tried.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        MessageBox::warning(m_window, u"The file \"%1\" cannot be read: %2."_s.arg(path, file.errorString()));
        return false;
    }
    // The size is checked before readAll, so an oversized file is never loaded into memory.
    if (file.size() > kMaxFileBytes) {
        MessageBox::warning(
            m_window, u"\"%1\" is larger than %2 MB: nothing was imported."_s.arg(QFileInfo(path).fileName())
                          .arg(kMaxFileBytes >> 20));
        return false;
    }
    *bytes = file.readAll();
    return true;
}

bool ExchangeCommands::writable()
{
    // Imports are refused whenever the DataWriteGuard reports the archive as blocked.
    if (!store::DataWriteGuard::isBlocked(m_db))
        return true;
    MessageBox::warning(m_window, u"The archive is open for reading only: nothing can be imported."_s);
    return false;
}

void ExchangeCommands::exportCalendar()
{
    if (!m_db.isOpen())
        return;
    // The suggested file sits in the start folder under a fixed name.
    const QString start = QDir(startFolder()).filePath(u"Brivane Organizer.ics"_s);
    const QString chosen =
        platform::FileDialog::saveFile(m_window, u"Export calendar"_s, start, kCalendarFilter);
    if (chosen.isEmpty())
        return;
    const QString path = withSuffix(chosen, u"ics"_s);
    IcsExportOptions options;
    options.now = platform::Clock::instance().now();
    options.programFolder = m_programFolder;
    options.progress = progress(u"Writing the calendar..."_s);
    // The export writes into memory first, so a failed export leaves no file on disk.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    IcsExportResult result;
    const bool exported = exchange::exportCalendar(m_db, options, buffer, result);
    endProgress();
    if (!exported) {
        MessageBox::warning(m_window, u"The calendar was not written: %1"_s.arg(result.error));
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size() || !file.commit()) {
        MessageBox::warning(m_window,
                            u"The file \"%1\" could not be written: %2."_s.arg(path, file.errorString()));
        return;
    }
    QString text = u"The calendar \"%1\" was written: %2 and %3."_s.arg(
        path, countText(result.events, u"task"_s, u"tasks"_s),
        countText(result.toDoItems, u"to-do item"_s, u"to-do items"_s));
    // Example: with 13 such tasks the first 10 are named, followed by "and 3 more.".
    if (!result.neverOccur.isEmpty()) {
        text +=
            u"\n\nNot written, they fall on no day: "_s + result.neverOccur.mid(0, 10).join(u", "_s) +
            (result.neverOccur.size() > 10 ? u" and %1 more."_s.arg(result.neverOccur.size() - 10) : u"."_s);
    }
    MessageBox::information(m_window, text);
}

void ExchangeCommands::importCalendar(const QString& given)
{
    QByteArray bytes;
    const QString path = readImportFile(given, u"Import calendar"_s, kCalendarFilter, &bytes);
    if (path.isEmpty())
        return;
    IcsImportOptions options;
    options.today = platform::Clock::instance().today();
    options.progress = progress(u"Reading the calendar..."_s);
    IcsImport import;
    // The file name is passed to the import alongside its bytes.
    const bool read = import.read(m_db, bytes, QFileInfo(path).fileName(), options);
    endProgress();
    if (!confirmAndApply(import, read, u"Import these tasks and to-do items?"_s, u"Writing the tasks..."_s))
        return;
    // Listeners hear of the new tasks before the confirmation box, which blocks until it is
    // closed.
    Q_EMIT tasksImported();
    MessageBox::information(m_window,
                            u"Imported %1 and %2."_s.arg(
                                countText(import.taskCount(), u"task"_s, u"tasks"_s),
                                countText(import.toDoItems().size(), u"to-do item"_s, u"to-do items"_s)));
}

void ExchangeCommands::exportContacts(const QList<qint64>& keys)
{
    // An empty selection does nothing, without opening a dialog.
    if (!m_db.isOpen() || keys.isEmpty())
        return;
    const QString start = QDir(startFolder()).filePath(u"Contacts.vcf"_s);
    const QString chosen = platform::FileDialog::saveFile(m_window, u"Export vCard"_s, start, kVCardFilter);
    if (chosen.isEmpty())
        return;
    const QString path = withSuffix(chosen, u"vcf"_s);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    contacts::VCardExportResult result;
    // The contact export gets no progress callback, unlike the calendar export.
    if (!contacts::exportContacts(m_db, m_programFolder, buffer, result, keys)) {
        MessageBox::warning(m_window, u"The contacts were not written: %1"_s.arg(result.error));
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.size() || !file.commit()) {
        MessageBox::warning(m_window,
                            u"The file \"%1\" could not be written: %2."_s.arg(path, file.errorString()));
        return;
    }
    MessageBox::information(m_window, u"The address book \"%1\" was written: %2."_s.arg(
                                          path, countText(result.cards, u"contact"_s, u"contacts"_s)));
}

void ExchangeCommands::importContacts(const QString& given)
{
    QByteArray bytes;
    const QString path = readImportFile(given, u"Import vCard"_s, kVCardFilter, &bytes);
    if (path.isEmpty())
        return;
    contacts::VCardImportOptions options;
    options.today = platform::Clock::instance().today();
    options.programFolder = m_programFolder;
    options.progress = progress(u"Reading the address book..."_s);
    contacts::VCardImport import;
    const bool read = import.read(m_db, bytes, QFileInfo(path).fileName(), options);
    endProgress();
    if (!confirmAndApply(import, read, u"Import these contacts?"_s, u"Writing the contacts..."_s))
        return;
    // Unlike the calendar import, no count is shown afterwards; only the signal is emitted.
    Q_EMIT contactsImported();
}

} // namespace brivane::exchange::widgets
