// The window follows what other machines write to the archive: the change
// watch names the tables, and the lists, the Today view with its calendar
// marks, the counters and the alarm list read them again. Nothing on screen
// moves under the user: while a dialog, a message or a menu is open, or a
// note has unsaved text, the change waits and runs when that ends.

#include "shell/MainWindow.h"

#include "agenda/widgets/AgendaController.h"
#include "contacts/widgets/ContactsController.h"
#include "notes/widgets/NotesTab.h"
#include "store/ChangeWatch.h"
#include "to_do/widgets/ToDoTab.h"

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace brivane::shell {

void MainWindow::buildChangeWatch()
{
    m_changeWatch = new store::ChangeWatch(this);
    connect(m_changeWatch, &store::ChangeWatch::changed, this, &MainWindow::followArchiveChanges);
}

void MainWindow::followArchiveChanges(const QStringList& tables)
{
    // The alarm list is not on screen: it follows at once, so a task added
    // elsewhere for later today rings at its time even with a dialog open.
    if (tables.contains(u"brarc66"_s))
        runAlarmListQuery();
    for (const QString& table : tables)
        m_pendingChanges.insert(table);
    runPendingChanges();
}

bool MainWindow::userIsInDialog() const
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return window->isVisible() && qobject_cast<const QDialog*>(window);
    });
}

void MainWindow::runPendingChanges()
{
    if (m_pendingChanges.isEmpty() || !m_archive.isOpen() || !m_startupFinished || m_busy || userIsInDialog())
        return;
    const QSet<QString> tables = std::exchange(m_pendingChanges, {});
    const bool groups = tables.contains(u"brcat80"_s);
    if (tables.contains(u"brarc66"_s))
        m_agenda->followArchiveChange();
    if (groups || tables.contains(u"brcon63"_s))
        m_contacts->followArchiveChange(groups);
    if (groups || tables.contains(u"brtod63"_s))
        m_toDoTab->followArchiveChange(groups);
    // An unsaved note keeps the notes waiting; the rest has followed.
    if ((groups || tables.contains(u"brnot80"_s)) && !m_notesTab->followArchiveChange(groups)) {
        m_pendingChanges.insert(u"brnot80"_s);
        if (groups)
            m_pendingChanges.insert(u"brcat80"_s);
    }
}

} // namespace brivane::shell
