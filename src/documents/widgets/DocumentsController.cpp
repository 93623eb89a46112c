/*
 * Answers the Documents page. produce sends each document to a method that asks for the file
 * first, then reads or builds the content into a DocumentBuffer and saves it in the chosen format.
 * Any failure is shown in a warning box. The daily plan and week documents move the Today view
 * while the dialog is open and always put the viewed date back afterwards. exportToday writes the
 * Today rows as CSV without going through the buffer.
 */
#include "documents/widgets/DocumentsController.h"

#include "documents/BookDocuments.h"
#include "documents/TaskDocuments.h"
#include "documents/TodayCsv.h"
#include "documents/widgets/DocumentsPage.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "store/SettingsRecord.h"
#include "to_do/ToDoQuery.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <utility>

using namespace Qt::StringLiterals;

namespace brivane::documents::widgets {

namespace {
constexpr int kDocumentPointSize = 10;

QString proposedPath(const QString& name)
{
    // A name may hold characters a file name cannot ("d-mm-yyyy" cannot, a group could).
    QString safe = name;
    // A slash would be taken as a folder, so it becomes a dash; the name is then proposed on the
    // desktop.
    safe.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDir(platform::Shell::desktopFolder()).filePath(safe);
}
} // namespace

// settings is kept by reference, so the record must outlive the controller.
DocumentsController::DocumentsController(QWidget* window, const store::SettingsRecord& settings,
                                         ListSources sources, QObject* parent)
    : QObject(parent), m_window(window), m_settings(settings), m_sources(std::move(sources))
{
}

void DocumentsController::attachPage(DocumentsPage* page)
{
    // The lambda keeps page, so each page gets its own options read back.
    connect(page, &DocumentsPage::produceRequested, this,
            [this, page](int document) { produce(page, document); });
}

void DocumentsController::produce(DocumentsPage* page, int document)
{
    // Numbers that match no document are ignored.
    switch (document) {
    case DocumentsPage::DailyPlan:
        produceDailyPlan(page);
        break;
    case DocumentsPage::Week:
        produceWeek(page);
        break;
    case DocumentsPage::List:
        produceList(page);
        break;
    case DocumentsPage::Contacts:
        produceContacts(page);
        break;
    case DocumentsPage::ToDo:
        produceToDo(page);
        break;
    }
}

bool DocumentsController::chooseFile(const QString& proposedName, QString& path, DocumentFormat& format)
{
    QString filter;
    path = platform::FileDialog::saveFile(m_window, u"Produce document"_s,
                                          proposedPath(proposedName), documentFilter(), &filter);
    // An empty path means the dialog was cancelled; format is then left as it was.
    if (path.isEmpty())
        return false;
    // The format follows the chosen filter, and the path gets that format's extension.
    format = formatOfFilter(filter);
    path = withExtension(path, format);
    return true;
}

void DocumentsController::save(const QString& path, DocumentFormat format, const DocumentBuffer& buffer)
{
    QString error;
    // The document uses the application font family at 10 points.
    if (!saveDocument(path, format, buffer, QApplication::font().family(), kDocumentPointSize, &error))
        reportError(error);
}

void DocumentsController::reportError(const QString& message)
{
    platform::MessageBox::warning(m_window, message);
}

void DocumentsController::restoreViewedDate(const QDate& date)
{
    m_sources.viewDate(date);
}

void DocumentsController::produceDailyPlan(DocumentsPage* page)
{
    const DailyPlanOptions options = page->dailyPlanOptions();
    const QDate viewed = m_sources.viewedDate();
    // The Today view shows the first day of the plan while the file is chosen.
    m_sources.viewDate(options.start);
    QString path;
    DocumentFormat format;
    // The file is asked for before the plan is built; a cancel or a build error still reaches the
    // restore below.
    if (chooseFile(dailyPlanTitle(options.start, options.end), path, format)) {
        DocumentBuffer buffer;
        QString error;
        // dataShot is the day format for the plan's headings.
        if (buildDailyPlan(m_db, options, m_settings.dataShot, buffer, &error))
            save(path, format, buffer);
        else
            reportError(error);
    }
    restoreViewedDate(viewed);
}

void DocumentsController::produceWeek(DocumentsPage* page)
{
    const QDate viewed = m_sources.viewedDate();
    // The view moves to Monday while the dialog is open. The document is still built from the
    // original viewed date, whose Monday buildWeeklyTasks finds itself.
    m_sources.viewDate(mondayOf(viewed));
    QString path;
    DocumentFormat format;
    if (chooseFile(weeklyTasksTitle(), path, format)) {
        DocumentBuffer buffer;
        QString error;
        if (buildWeeklyTasks(m_db, viewed, m_sources.showSuspended(), page->weeklyOptions(),
                             buffer, &error))
            save(path, format, buffer);
        else
            reportError(error);
    }
    restoreViewedDate(viewed);
}

void DocumentsController::produceList(DocumentsPage* page)
{
    const int section = page->listSection();
    QString path;
    DocumentFormat format;
    // Cancelling returns before anything is read; this document never changes the viewed date.
    if (!chooseFile(listSectionNames().value(section), path, format))
        return;
    QList<QSqlRecord> rows;
    QString error;
    // taskLists is indexed by the combo index, so it must hold an entry for every section.
    if (!readTaskListRows(m_db, *m_sources.taskLists.at(section), rows, &error)) {
        reportError(error);
        return;
    }
    DocumentBuffer buffer;
    buildListDocument(section, rows, page->listOptions(),
                      section == 1 ? m_settings.dataYear : m_settings.dataShot, buffer);
    save(path, format, buffer);
}

void DocumentsController::produceContacts(DocumentsPage* page)
{
    const QString group = m_sources.contactGroup();
    QString path;
    DocumentFormat format;
    if (!chooseFile(contactsDocumentName(group), path, format))
        return;
    QList<QSqlRecord> rows;
    QString error;
    // Contacts are read through the contacts source, while the group and today's date go into the
    // document.
    if (!readContactRows(m_db, *m_sources.contacts, rows, &error)) {
        reportError(error);
        return;
    }
    DocumentBuffer buffer;
    buildContactsDocument(group, platform::Clock::instance().today(), rows, page->contactFields(), buffer);
    save(path, format, buffer);
}

void DocumentsController::produceToDo(DocumentsPage* page)
{
    const QDate today = platform::Clock::instance().today();
    QString path;
    DocumentFormat format;
    if (!chooseFile(toDoDocumentName(today), path, format))
        return;
    DocumentBuffer buffer;
    buildToDoDocument(today, m_sources.toDo->items(), page->toDoOptions(), buffer);
    save(path, format, buffer);
}

void DocumentsController::exportToday()
{
    QString path = platform::FileDialog::saveFile(m_window, u"Export daily plan"_s,
                                                  proposedPath(todayCsvFileName(m_sources.viewedDate())),
                                                  todayCsvFilter());
    if (path.isEmpty())
        return;
    // .csv is added only when the chosen name has no suffix at all, so "plan.txt" is kept as it
    // is.
    if (QFileInfo(path).suffix().isEmpty())
        path += u".csv"_s;
    QString error;
    if (!saveFile(path, todayCsv(todayRows(*m_sources.today)), &error))
        reportError(error);
    // Emitted after every attempt, even when saving failed.
    Q_EMIT todayExported();
}

} // namespace brivane::documents::widgets
