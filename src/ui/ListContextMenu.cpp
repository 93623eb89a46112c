#include "ui/ListContextMenu.h"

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
        connect(task->addAction(QLatin1String(kinds[kind])), &QAction::triggered, this,
                [this, kind] { Q_EMIT insertTaskRequested(kind); });
    }
    connect(insert->addAction(QStringLiteral("Contact")), &QAction::triggered, this,
            &ListContextMenu::insertContactRequested);
    connect(insert->addAction(QStringLiteral("Note")), &QAction::triggered, this,
            &ListContextMenu::insertNoteRequested);
    connect(insert->addAction(QStringLiteral("To do")), &QAction::triggered, this,
            &ListContextMenu::insertToDoRequested);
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
    addAction(QStringLiteral("Cancel"))->setObjectName(QStringLiteral("MenuCancel"));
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
