#include "documents/widgets/DocumentsEntry.h"

#include "documents/widgets/DocumentsPage.h"

#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::documents::widgets {

void addDocumentsEntry(QToolButton* button, DocumentsPage* page)
{
    auto* window = new QWidget(button->window(), Qt::Tool);
    window->setObjectName(u"Form_Documents"_s);
    window->setWindowTitle(u"Documents"_s);
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(page);
    window->resize(620, 260);
    QObject::connect(button, &QToolButton::clicked, window, [window, button] {
        // It opens over the main window, where the user is looking; once
        // shown it stays where the user puts it.
        if (!window->isVisible()) {
            const QRect over = button->window()->frameGeometry();
            window->move(over.center() - QPoint(window->width() / 2, window->height() / 2));
        }
        window->show();
        window->raise();
        window->activateWindow();
    });
}

} // namespace brivane::documents::widgets
