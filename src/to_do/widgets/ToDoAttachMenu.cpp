/*
 * A popup menu with up to two actions for a to-do item, one for its attachment and one for its
 * link. Each is labelled by the last part of its path and emits the full text when chosen;
 * setValues rebuilds the menu from scratch.
 */
#include "to_do/widgets/ToDoAttachMenu.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace brivane::to_do::widgets {

ToDoAttachMenu::ToDoAttachMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(u"PopupMenuAllegatoToDo"_s);
}

QString ToDoAttachMenu::lastPathPart(const QString& text)
{
    QString trimmed = text;
    // Example: "C:\docs\" trims to "C:\docs" and gives "docs"; a lone "/" is kept because at least
    // one character stays.
    while (trimmed.size() > 1 && (trimmed.endsWith(QLatin1Char('/')) || trimmed.endsWith(QLatin1Char('\\'))))
        trimmed.chop(1);
    const int slash = qMax(trimmed.lastIndexOf(QLatin1Char('/')), trimmed.lastIndexOf(QLatin1Char('\\')));
    return slash >= 0 ? trimmed.mid(slash + 1) : trimmed;
}

void ToDoAttachMenu::setValues(const QString& attachment, const QString& link)
{
    // Drops the previous actions so repeated calls do not pile them up.
    clear();
    if (!attachment.isEmpty()) {
        const QFileInfo file(attachment);
        // A path not found on disk gets a generic link icon.
        const QIcon icon = file.exists() ? QFileIconProvider().icon(file) : style()->standardIcon(QStyle::SP_FileLinkIcon);
        QAction* open = addAction(icon, lastPathPart(attachment));
        open->setObjectName(u"MenuItemAllegato"_s);
        // The lambda holds its own copy of the path for when the action fires later.
        connect(open, &QAction::triggered, this, [this, attachment] { Q_EMIT attachmentRequested(attachment); });
    }
    if (!link.isEmpty()) {
        QAction* find = addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), lastPathPart(link));
        find->setObjectName(u"MenuItemRicerca"_s);
        connect(find, &QAction::triggered, this, [this, link] { Q_EMIT linkRequested(link); });
    }
}

} // namespace brivane::to_do::widgets
