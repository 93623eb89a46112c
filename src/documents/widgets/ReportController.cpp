/*
 * Connects the print controls of the four agenda lists, the Today tab, the contacts tab and the
 * to-do tab to print actions. A button click or to-do request pops up the print menu with a
 * callback; a list's pop-up menu goes straight to the preview or printer. Either way printableOf
 * asks reportOf for fresh report data, read from the database through m_db or from the tabs'
 * in-memory queries. reportOf then stamps the report with colours from the settings and palette
 * and with the current time. setDatabase must be called first, or the list and contacts queries
 * have no connection to run on.
 */
#include "documents/widgets/ReportController.h"

#include "agenda/TaskListQuery.h"
#include "agenda/TodayQuery.h"
#include "agenda/widgets/AgendaController.h"
#include "agenda/widgets/TaskListTab.h"
#include "agenda/widgets/TodayTab.h"
#include "contacts/widgets/ContactsTab.h"
#include "documents/Reports.h"
#include "documents/TaskDocuments.h"
#include "documents/widgets/PrintPath.h"
#include "platform/Clock.h"
#include "platform/widgets/MessageBox.h"
#include "store/SettingsRecord.h"
#include "store/WriteTransaction.h"
#include "themes/ColorText.h"
#include "ui/ListContextMenu.h"
#include "to_do/ToDoQuery.h"
#include "to_do/widgets/ToDoTab.h"

#include <QApplication>
#include <QPalette>
#include <QSqlError>
#include <QSqlQuery>
#include <QToolButton>

namespace brivane::documents::widgets {

// The agenda's list tabs are indexed 0 to 3 in the same order as OneShot to Weekly, so each loop's
// `kind` also serves as the Tab value passed on.
ReportController::ReportController(QWidget* window, const store::SettingsRecord& settings,
                                   shell::AgendaController* agenda, contacts::widgets::ContactsTab* contacts,
                                   to_do::widgets::ToDoTab* toDo, QObject* parent)
    : QObject(parent), m_window(window), m_settings(settings), m_agenda(agenda), m_contacts(contacts),
      m_toDo(toDo)
{
    // Button object names, indexed by list kind.
    const char* const listButtons[] = {"SpeedButtonDupliShot", "SpeedButtonDupliYear",
                                       "SpeedButtonDupliMonth", "SpeedButtonDupliWeek"};
    // attach skips any name that findChild cannot find, so a missing button is simply not wired.
    for (int kind = 0; kind < 4; ++kind)
        attach(agenda->listTab(kind)->findChild<QToolButton*>(QLatin1String(listButtons[kind])), kind);
    attach(agenda->todayTab()->findChild<QToolButton*>(QStringLiteral("SpeedButtonPrintToday")), Today);
    attach(contacts->findChild<QToolButton*>(QStringLiteral("SpeedButtonPrint_Contact")), Contacts);
    // The lists' own pop-up menus ask for the preview or the printer directly.
    const auto printFromMenu = [this](ui::ListContextMenu* menu, int tab) {
        // The menu's flag picks the preview or the printer; the report is built only when the
        // signal arrives, so it holds the rows as they are at that moment.
        connect(menu, &ui::ListContextMenu::printRequested, this, [this, tab](bool preview) {
            runPrintAction(m_window, preview ? PrintAction::Preview : PrintAction::Print, printableOf(tab));
        });
    };
    for (int kind = 0; kind < 4; ++kind)
        printFromMenu(agenda->listTab(kind)->contextMenu(), kind);
    printFromMenu(agenda->todayTab()->contextMenu(), Today);
    connect(contacts, &contacts::widgets::ContactsTab::printRequested, this, [this](bool preview) {
        runPrintAction(m_window, preview ? PrintAction::Preview : PrintAction::Print, printableOf(Contacts));
    });
    // The to-do tab's printRequested carries no preview flag, so it pops the print menu under the
    // tab's own button instead.
    toDo->setPrintAvailable(true);
    auto* toDoPrint = toDo->findChild<QToolButton*>(QStringLiteral("SpeedButtonPrintToDo"));
    connect(toDo, &to_do::widgets::ToDoTab::printRequested, this,
            [this, toDoPrint] { popupPrintMenu(toDoPrint, [this] { return printableOf(ToDo); }); });
}

void ReportController::attach(QWidget* button, int tab)
{
    // findChild returns null for a missing child and qobject_cast passes null through, so both a
    // missing button and a non-tool-button leave nothing connected.
    auto* toolButton = qobject_cast<QToolButton*>(button);
    if (!toolButton)
        return;
    connect(toolButton, &QToolButton::clicked, this, [this, toolButton, tab] {
        // The menu receives a callback rather than a finished report, so the rows are read only
        // when the callback is called.
        popupPrintMenu(toolButton, [this, tab] { return printableOf(tab); });
    });
}

Printable ReportController::printableOf(int tab) const
{
    ReportData data;
    QString error;
    // A failed read with error text shows a warning; Notes, Options or an unknown tab fail without
    // text and show nothing.
    if (!reportOf(tab, data, &error)) {
        if (!error.isEmpty())
            platform::MessageBox::warning(m_window, error);
        // Nothing to print: an empty page set.
        return {QString(), false, [](QPagedPaintDevice&, const PageProgress&, bool) { return false; }};
    }
    // The report's own title, trimmed, names the printable.
    return reportPrintable(data, data.definition.title.trimmed());
}

bool ReportController::reportOf(int tab, ReportData& data, QString* error) const
{
    // Reads one agenda list with the same statement and bound values the list itself uses, so the
    // report keeps the list's rows and order.
    auto readList = [&](int kind, QList<QSqlRecord>& rows) {
        const agenda::TaskListQuery* list = m_agenda->listQuery(kind);
        const QString statement = list->statement();
        QSqlQuery query(m_db);
        // Forward-only: the rows are read once, in order, with no scrolling back.
        query.setForwardOnly(true);
        if (!query.prepare(statement)) {
            if (error)
                *error = store::archiveErrorText(query.lastError());
            return false;
        }
        list->bind(query, statement);
        if (!query.exec()) {
            if (error)
                *error = store::archiveErrorText(query.lastError());
            return false;
        }
        // readAllRows sets `error` itself when reading fails partway.
        return readAllRows(query, rows, error);
    };
    QList<QSqlRecord> rows;
    switch (tab) {
    case OneShot:
    case Yearly:
    case Monthly:
    case Weekly:
        if (!readList(tab, rows))
            return false;
        // Yearly tasks take the yearly data setting; the other three lists share the one-shot
        // setting.
        data = taskListReport(flagOfSection(tab), rows,
                              tab == Yearly ? m_settings.dataYear : m_settings.dataShot);
        break;
    case Today: {
        const agenda::TodayQuery* today = m_agenda->todayQuery();
        // The Today tab's rows come from its already loaded query model; no SQL runs.
        for (int row = 0; row < today->rowCount(); ++row)
            rows << today->record(row);
        data = todayReport(rows, m_agenda->viewedDate());
        break;
    }
    case Contacts: {
        const contacts::ContactSearch search = m_contacts->query()->search;
        QSqlQuery query(m_db);
        query.setForwardOnly(true);
        if (!query.prepare(search.statement())) {
            if (error)
                *error = store::archiveErrorText(query.lastError());
            return false;
        }
        search.bind(query);
        // The query's own error text is used only when readAllRows left `error` empty, so its
        // message takes precedence.
        if (!query.exec() || !readAllRows(query, rows, error)) {
            if (error && error->isEmpty())
                *error = store::archiveErrorText(query.lastError());
            return false;
        }
        data = contactsReport(rows, m_contacts->groupFilterText());
        break;
    }
    case ToDo:
        data = toDoReport(m_toDo->query()->items());
        break;
    // Notes, Options and any other value have no report.
    default:
        return false;
    }
    const QPalette palette = QApplication::palette();
    // sectionColors is indexed by tab; the palette's window colour goes along to colorFromText
    // with the stored text.
    data.definition.sectionColor =
        themes::colorFromText(m_settings.sectionColors.value(tab), palette.color(QPalette::Window));
    data.definition.captionColor = palette.color(QPalette::WindowText);
    // The print time comes from the platform clock, not straight from the system.
    data.definition.printedAt = platform::Clock::instance().now();
    return true;
}

} // namespace brivane::documents::widgets
