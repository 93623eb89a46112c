#include "documents/widgets/ReportController.h"

#include "documents/Reports.h"
#include "documents/TaskDocuments.h"
#include "platform/widgets/PrintPath.h"
#include "platform/Clock.h"
#include "platform/widgets/MessageBox.h"
#include "store/SettingsRecord.h"
#include "platform/ColorText.h"
#include "to_do/ToDoQuery.h"

#include <QApplication>
#include <QPalette>
#include <QToolButton>

#include <utility>

namespace brivane::documents::widgets {

ReportController::ReportController(QWidget* window, const store::SettingsRecord& settings, ListSources sources,
                                   QObject* parent)
    : QObject(parent), m_window(window), m_settings(settings), m_sources(std::move(sources))
{
}

void ReportController::popupMenu(QToolButton* under, int tab)
{
    platform::popupPrintMenu(under, [this, tab] { return printableOf(tab); });
}

void ReportController::print(int tab, bool preview)
{
    platform::runPrintAction(m_window, preview ? platform::PrintAction::Preview : platform::PrintAction::Print, printableOf(tab));
}

platform::Printable ReportController::printableOf(int tab) const
{
    ReportData data;
    QString error;
    if (!reportOf(tab, data, &error)) {
        if (!error.isEmpty())
            platform::MessageBox::warning(m_window, error);
        // Nothing to print: an empty page set.
        return {QString(), false, [](QPagedPaintDevice&, const platform::PageProgress&, bool) { return false; }};
    }
    return reportPrintable(data, data.definition.title.trimmed());
}

bool ReportController::reportOf(int tab, ReportData& data, QString* error) const
{
    QList<QSqlRecord> rows;
    switch (tab) {
    case OneShot:
    case Yearly:
    case Monthly:
    case Weekly:
        if (!readTaskListRows(m_db, *m_sources.taskLists.at(tab), rows, error))
            return false;
        data = taskListReport(flagOfSection(tab), rows,
                              tab == Yearly ? m_settings.dataYear : m_settings.dataShot);
        break;
    case Today:
        data = todayReport(todayRows(*m_sources.today), m_sources.viewedDate());
        break;
    case Contacts:
        if (!readContactRows(m_db, *m_sources.contacts, rows, error))
            return false;
        data = contactsReport(rows, m_sources.contactGroup());
        break;
    case ToDo:
        data = toDoReport(m_sources.toDo->items());
        break;
    default:
        return false;
    }
    const QPalette palette = QApplication::palette();
    data.definition.sectionColor =
        platform::colorFromText(m_settings.sectionColors.value(tab), palette.color(QPalette::Window));
    data.definition.captionColor = palette.color(QPalette::WindowText);
    data.definition.printedAt = platform::Clock::instance().now();
    return true;
}

} // namespace brivane::documents::widgets
