#include "ui/ListContextMenu.h"

#include <QIcon>
#include <QPixmap>

namespace brivane::ui {

ListContextMenu::ListContextMenu(const QString& objectName, QWidget* parent) : QMenu(parent)
{
    setObjectName(objectName);
    QMenu* insert = addMenu(QStringLiteral("Insert"));
    insert->menuAction()->setObjectName(QStringLiteral("MenuInsert"));
    QMenu* task = insert->addMenu(QStringLiteral("Task"));
    task->menuAction()->setObjectName(QStringLiteral("MenuInsertTask"));
    const char* const kinds[] = {"One Shot", "Yearly", "Monthly", "Weekly"};
    for (int kind = 0; kind < 4; ++kind) {
        m_sections << task->addAction(QLatin1String(kinds[kind]));
        connect(m_sections.last(), &QAction::triggered, this, [this, kind] { Q_EMIT insertTaskRequested(kind); });
    }
    m_sections << insert->addAction(QStringLiteral("Contact"));
    connect(m_sections.last(), &QAction::triggered, this, &ListContextMenu::insertContactRequested);
    m_sections << insert->addAction(QStringLiteral("Note"));
    connect(m_sections.last(), &QAction::triggered, this, &ListContextMenu::insertNoteRequested);
    m_sections << insert->addAction(QStringLiteral("To do"));
    connect(m_sections.last(), &QAction::triggered, this, &ListContextMenu::insertToDoRequested);
    m_delete = addAction(QStringLiteral("Delete"));
    m_delete->setObjectName(QStringLiteral("MenuDelete"));
    connect(m_delete, &QAction::triggered, this, &ListContextMenu::deleteRequested);
    m_modify = addAction(QStringLiteral("Modify"));
    m_modify->setObjectName(QStringLiteral("MenuModify"));
    connect(m_modify, &QAction::triggered, this, &ListContextMenu::modifyRequested);
    QMenu* print = addMenu(QStringLiteral("Print"));
    m_print = print->menuAction();
    m_print->setObjectName(QStringLiteral("MenuPrint"));
    connect(print->addAction(QStringLiteral("Preview")), &QAction::triggered, this,
            [this] { Q_EMIT printRequested(true); });
    connect(print->addAction(QStringLiteral("Print")), &QAction::triggered, this,
            [this] { Q_EMIT printRequested(false); });
    m_exportCalendar = addAction(QStringLiteral("Export calendar (.ics)"));
    m_exportCalendar->setObjectName(QStringLiteral("MenuExportCalendar"));
    connect(m_exportCalendar, &QAction::triggered, this, &ListContextMenu::exportCalendarRequested);
    m_importCalendar = addAction(QStringLiteral("Import calendar (.ics)"));
    m_importCalendar->setObjectName(QStringLiteral("MenuImportCalendar"));
    connect(m_importCalendar, &QAction::triggered, this, &ListContextMenu::importCalendarRequested);
    showCalendarCommands(false);
    addAction(QStringLiteral("Cancel"))->setObjectName(QStringLiteral("MenuCancel"));
}

void ListContextMenu::showCalendarCommands(bool shown)
{
    m_exportCalendar->setVisible(shown);
    m_importCalendar->setVisible(shown);
}

void ListContextMenu::setSectionIcons(const QList<QImage>& leds)
{
    // The entries stand for the sections 0 to 3, 5, 6 and 7 of the tab order.
    const int sections[] = {0, 1, 2, 3, 5, 6, 7};
    for (int i = 0; i < m_sections.size(); ++i) {
        const QImage led = leds.value(sections[i]);
        m_sections[i]->setIcon(led.isNull() ? QIcon() : QIcon(QPixmap::fromImage(led)));
    }
}

void ListContextMenu::popupAt(const QPoint& globalPosition, bool rowCommands, bool locked)
{
    for (QAction* action : actions())
        action->setEnabled(!locked);
    for (QAction* action : {m_delete, m_modify, m_print})
        action->setEnabled(rowCommands && !locked);
    popup(globalPosition);
}

} // namespace brivane::ui
