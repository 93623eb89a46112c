#include "platform/widgets/PrintPath.h"

#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PrintDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

namespace brivane::platform {

namespace {

void setUpPrinter(QPrinter& printer, const Printable& printable)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(printable.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDocName(printable.name);
}

void printWithProgress(QWidget* parent, QPrinter& printer, const Printable& printable)
{
    QProgressDialog progress(u"Printing progress"_s, u"Cancel"_s, 0, 1, parent);
    progress.setWindowTitle(u"Printing progress"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    const bool done = printable.paint(
        printer,
        [&progress](int page, int count) {
            progress.setMaximum(count);
            progress.setValue(page - 1);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return !progress.wasCanceled();
        },
        true);
    progress.setValue(progress.maximum());
    if (!done && !progress.wasCanceled())
        platform::MessageBox::warning(parent, u"The printer could not print \""_s +
                                                  printable.name + u"\"."_s);
}

void savePdf(QWidget* parent, const Printable& printable)
{
    QString name = platform::FileDialog::saveFile(
        parent, u"Save as PDF"_s,
        QDir(platform::Shell::desktopFolder()).filePath(printable.name + u".pdf"_s),
        u"PDF file (*.pdf)"_s);
    if (name.isEmpty())
        return;
    if (QFileInfo(name).suffix().isEmpty())
        name += u".pdf"_s;
    QString error;
    if (!writePdf(printable, name, &error))
        platform::MessageBox::warning(parent, error);
}

} // namespace

void runPrintAction(QWidget* parent, PrintAction action, const Printable& printable)
{
    if (action == PrintAction::SavePdf) {
        savePdf(parent, printable);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, printable);
    if (action == PrintAction::Preview) {
        platform::PrintDialogs::preview(
            parent, printer, [&printable](QPrinter* target) { printable.paint(*target, {}, true); });
        return;
    }
    if (platform::PrintDialogs::choosePrinter(parent, printer))
        printWithProgress(parent, printer, printable);
}

void popupPrintMenu(QWidget* anchor, const std::function<Printable()>& make)
{
    auto* menu = new QMenu(anchor);
    menu->setObjectName(u"PopupMenuPrint"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    struct Entry
    {
        const char* caption;
        const char* name;
        PrintAction action;
    };
    const Entry entries[] = {{"Preview", "MenuItem_Preview", PrintAction::Preview},
                             {"Print", "MenuItem_Print", PrintAction::Print},
                             {"Save as PDF", "MenuItem_SavePdf", PrintAction::SavePdf}};
    for (const auto& [caption, name, action] : entries) {
        QAction* entry = menu->addAction(QLatin1String(caption));
        entry->setObjectName(QLatin1String(name));
        // The menu closes first, so that no dialog opens under it, and the
        // entry runs only once the menu has finished with the click: the
        // printer dialog and the printing progress run event loops, and the
        // closed menu is deleted in them.
        QObject::connect(entry, &QAction::triggered, anchor, [menu, anchor, make, action = action] {
            menu->close();
            QMetaObject::invokeMethod(
                anchor, [anchor, make, action] { runPrintAction(anchor->window(), action, make()); },
                Qt::QueuedConnection);
        });
    }
    menu->addSeparator();
    QAction* cancel = menu->addAction(u"Cancel"_s);
    cancel->setObjectName(u"MenuItem_Cancel"_s);
    QObject::connect(cancel, &QAction::triggered, menu, &QMenu::close);
    // Clicked, the menu opens at the pointer, which the window system
    // reports exactly; a frameless dialog's own idea of where it stands can
    // lag behind the window manager's placement, and a menu placed from it
    // would open far from the button. From the keyboard it opens under the
    // button.
    const bool button = qobject_cast<QAbstractButton*>(anchor) != nullptr;
    menu->popup(button && !anchor->underMouse() ? anchor->mapToGlobal(QPoint(0, anchor->height()))
                                                : QCursor::pos());
}

} // namespace brivane::platform
