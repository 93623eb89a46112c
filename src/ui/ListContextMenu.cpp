/*
 * Builds the pop-up menu that the list tabs share and turns each entry into a signal. Insert holds
 * the Task submenu with four kinds, then Contact, Note and To do; these seven actions are kept in
 * m_sections in that order, which setSectionIcons relies on. The calendar commands start hidden.
 * popupAt sets which entries are enabled each time, just before showing the menu.
 */
#include "ui/ListContextMenu.h"

#include <QIcon>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace brivane::ui {

ListContextMenu::ListContextMenu(const QString& objectName, QWidget* parent) : QMenu(parent)
{
    setObjectName(objectName);
    QMenu* insert = addMenu(u"Insert"_s);
    insert->menuAction()->setObjectName(u"MenuInsert"_s);
    QMenu* task = insert->addMenu(u"Task"_s);
    task->menuAction()->setObjectName(u"MenuInsertTask"_s);
    const char* const kinds[] = {"One Shot", "Yearly", "Monthly", "Weekly"};
    // The loop index is the kind passed on, so the names must stay in this order.
    for (int kind = 0; kind < 4; ++kind) {
        m_sections << task->addAction(QLatin1String(kinds[kind]));
        connect(m_sections.last(), &QAction::triggered, this, [this, kind] { Q_EMIT insertTaskRequested(kind); });
    }
    m_sections << insert->addAction(u"Contact"_s);
    connect(m_sections.last(), &QAction::triggered, this, &ListContextMenu::insertContactRequested);
    m_sections << insert->addAction(u"Note"_s);
    connect(m_sections.last(), &QAction::triggered, this, &ListContextMenu::insertNoteRequested);
    m_sections << insert->addAction(u"To do"_s);
    connect(m_sections.last(), &QAction::triggered, this, &ListContextMenu::insertToDoRequested);
    m_delete = addAction(u"Delete"_s);
    m_delete->setObjectName(u"MenuDelete"_s);
    connect(m_delete, &QAction::triggered, this, &ListContextMenu::deleteRequested);
    m_modify = addAction(u"Modify"_s);
    m_modify->setObjectName(u"MenuModify"_s);
    connect(m_modify, &QAction::triggered, this, &ListContextMenu::modifyRequested);
    QMenu* print = addMenu(u"Print"_s);
    // The submenu's own action is kept, so that popupAt can disable all of Print together with
    // Delete and Modify.
    m_print = print->menuAction();
    m_print->setObjectName(u"MenuPrint"_s);
    connect(print->addAction(u"Preview"_s), &QAction::triggered, this,
            [this] { Q_EMIT printRequested(true); });
    connect(print->addAction(u"Print"_s), &QAction::triggered, this,
            [this] { Q_EMIT printRequested(false); });
    m_exportCalendar = addAction(u"Export calendar (.ics)"_s);
    m_exportCalendar->setObjectName(u"MenuExportCalendar"_s);
    connect(m_exportCalendar, &QAction::triggered, this, &ListContextMenu::exportCalendarRequested);
    m_importCalendar = addAction(u"Import calendar (.ics)"_s);
    m_importCalendar->setObjectName(u"MenuImportCalendar"_s);
    connect(m_importCalendar, &QAction::triggered, this, &ListContextMenu::importCalendarRequested);
    showCalendarCommands(false);
    // Cancel has no connection; choosing it only closes the menu.
    addAction(u"Cancel"_s)->setObjectName(u"MenuCancel"_s);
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
        // Section 4 is skipped. leds.value gives a null image for a missing index, so a short list
        // leaves the last entries without an icon.
        const QImage led = leds.value(sections[i]);
        m_sections[i]->setIcon(led.isNull() ? QIcon() : QIcon(QPixmap::fromImage(led)));
    }
}

void ListContextMenu::popupAt(const QPoint& globalPosition, bool rowCommands, bool locked)
{
    // actions() holds only the top-level entries; disabling a submenu's action disables its whole
    // submenu. When locked, even Cancel is disabled.
    for (QAction* action : actions())
        action->setEnabled(!locked);
    for (QAction* action : {m_delete, m_modify, m_print})
        action->setEnabled(rowCommands && !locked);
    popup(globalPosition);
}

} // namespace brivane::ui
