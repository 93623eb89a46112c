/*
 * Wires the Contacts tab, the CSV commands and the agenda controller together. The constructor
 * builds the tab and the CSV commands, fills the shared contact dialog context with callbacks into
 * the agenda, and routes each tab request to a contact dialog, a task dialog or a CSV action.
 * setArchive hands one connection to the context, the tab and the CSV commands; clear replaces it
 * with an empty connection in all three. After a contact dialog saves, the tab reloads its groups
 * and searches again, and closing a modify dialog reruns the agenda's yearly list.
 */
#include "contacts/widgets/ContactsController.h"

#include "contacts/widgets/ContactsTab.h"
#include "contacts/widgets/CsvCommands.h"
#include "contacts/ContactQuery.h"
#include "agenda/widgets/AgendaController.h"

#include <QMenu>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace brivane::contacts::widgets {

ContactsController::ContactsController(QWidget* window, const store::SettingsRecord& settings,
                                       agenda::widgets::AgendaController* agenda, QObject* parent)
    : QObject(parent), m_window(window), m_agenda(agenda)
{
    m_tab = new contacts::widgets::ContactsTab(settings);
    m_tab->setObjectName(u"TabSheetContact"_s);
    m_csv = new contacts::widgets::CsvCommands(window, this);

    // The context points at the agenda's entry state and calls back into the agenda, so contact
    // dialogs can prepare entries and refresh the yearly list without holding the agenda
    // controller themselves.
    m_context.entry = &agenda->entryContext();
    m_context.prepareEntry = [this] { m_agenda->prepareEntryContext(); };
    m_context.settings = &settings;
    m_context.tasksChanged = [this] { m_agenda->runList(agenda::widgets::AgendaController::Yearly); };
    m_context.setYearlySearchText = [this](const QString& text) { m_agenda->showYearlyTasksMatching(text); };

    connect(m_tab, &contacts::widgets::ContactsTab::insertRequested, this, &ContactsController::openAdd);
    connect(m_tab, &contacts::widgets::ContactsTab::modifyRequested, this, &ContactsController::openModify);
    connect(m_tab, &contacts::widgets::ContactsTab::countChanged, this, &ContactsController::countChanged);
    connect(m_tab, &contacts::widgets::ContactsTab::failed, this, &ContactsController::failed);
    connect(m_tab, &contacts::widgets::ContactsTab::yearlyListChanged, this,
            [this] { m_agenda->runList(agenda::widgets::AgendaController::Yearly); });
    connect(m_tab, &contacts::widgets::ContactsTab::insertTaskRequested, this,
            [this](int kind) { openTaskWithContact(kind); });
    connect(m_agenda, &agenda::widgets::AgendaController::yearlyTasksChanged, m_tab, &contacts::widgets::ContactsTab::runSearch);
    // The connection uses m_csv as context, so it ends when the CSV commands object is destroyed.
    connect(m_tab, &contacts::widgets::ContactsTab::importRequested, m_csv, [this] { m_csv->openImport(); });

    // The export button offers the two layouts.
    if (auto* exportButton = m_tab->findChild<QToolButton*>(u"SpeedButtonCSV"_s)) {
        exportButton->setMenu(m_csv->createExportMenu(exportButton));
        exportButton->setPopupMode(QToolButton::InstantPopup);
    }
    // The query is fetched completely before the loop, so the loop over rowCount() collects the
    // key of each contact the current search lists, in list order.
    connect(m_csv, &contacts::widgets::CsvCommands::exportRequested, this, [this](contacts::CsvLayout layout) {
        contacts::ContactQuery* query = m_tab->query();
        query->fetchAll();
        QList<qint64> keys;
        for (int row = 0; row < query->rowCount(); ++row)
            keys << query->keyAt(row);
        m_csv->exportContacts(layout, keys, m_tab->groupFilterText());
    });
    connect(m_csv, &contacts::widgets::CsvCommands::exported, this, [this] { m_tab->selectRow(0); });
    // Groups are reloaded only when the import added a group; the search is then reset and run so
    // the imported contacts are not hidden by the previous filter.
    connect(m_csv, &contacts::widgets::CsvCommands::contactsImported, this, [this](bool groupAdded) {
        if (groupAdded)
            m_tab->loadGroups();
        m_tab->resetSearch();
        m_tab->runSearch();
    });
}

void ContactsController::setArchive(const QSqlDatabase& db, const QString& archiveFolder, const QString& programFolder)
{
    m_context.db = db;
    m_context.programFolder = programFolder;
    m_tab->setDatabase(db);
    m_tab->setArchiveFolder(archiveFolder);
    m_tab->setProgramFolder(programFolder);
    m_csv->setDatabase(db);
}

void ContactsController::clear()
{
    m_tab->clearResults();
    m_tab->setDatabase(QSqlDatabase());
    m_csv->setDatabase(QSqlDatabase());
    m_context.db = QSqlDatabase();
}

void ContactsController::followArchiveChange(bool groups)
{
    if (groups)
        m_tab->loadGroups();
    m_tab->followArchiveChange();
}

void ContactsController::openAdd()
{
    // A null dialog means none was opened, and nothing is connected. The new contact starts from
    // the current group filter text.
    auto* dialog = contacts::widgets::ContactDialog::openAdd(m_context, m_tab->groupFilterText(), m_window);
    if (!dialog)
        return;
    connect(dialog, &contacts::widgets::ContactDialog::contactSaved, this, &ContactsController::contactSaved);
    connect(dialog, &QDialog::finished, m_tab, [this] { m_tab->insertFinished(); });
}

void ContactsController::openModify(qint64 codcon, bool bigNote)
{
    auto* dialog = contacts::widgets::ContactDialog::openModify(m_context, codcon, bigNote, m_window);
    if (!dialog)
        return;
    connect(dialog, &contacts::widgets::ContactDialog::contactSaved, this, &ContactsController::contactSaved);
    // Closing a modify dialog restores the tab's selection and reruns the yearly list, since the
    // dialog may have changed the contact's birthday link.
    connect(dialog, &QDialog::finished, m_tab, [this] {
        m_tab->modifyFinished();
        m_agenda->runList(agenda::widgets::AgendaController::Yearly);
    });
}

void ContactsController::openTaskWithContact(int kind)
{
    // The add dialog starts from the selected contact's name, in its
    // description and its link; the shared state forgets it once open.
    agenda::EntryContext& entry = m_agenda->entryContext();
    entry.contactName = m_tab->currentName();
    // Only the contact name is carried into the task dialog; an email left from an earlier use is
    // dropped.
    entry.contactEmail.clear();
    m_agenda->openTaskDialog(kind, -1, false);
    entry.contactName.clear();
}

void ContactsController::contactSaved()
{
    // Groups are reloaded first because the saved contact may carry a group name the filter does
    // not know yet.
    m_tab->loadGroups();
    m_tab->runSearch();
}

} // namespace brivane::contacts::widgets
