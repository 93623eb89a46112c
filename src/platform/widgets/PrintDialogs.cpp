/*
 * Shows the preview and printer dialogs, or in scripted mode goes through them without showing
 * anything: the printer is pointed at a PDF file, the page painter runs at once, and each request
 * is recorded for tests.
 */
#include "platform/widgets/PrintDialogs.h"

#include <QDir>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace brivane::platform {

namespace {
bool scripted = false;
QString outputFile;
QList<bool> answers;
QStringList asked;

void printToFile(QPrinter& printer)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    // With no output file set, a fixed name in the temporary folder is used, so each scripted
    // print replaces the last one.
    printer.setOutputFileName(
        outputFile.isEmpty() ? QDir::temp().filePath(u"brivane-print.pdf"_s) : outputFile);
}
} // namespace

void PrintDialogs::preview(QWidget* parent, QPrinter& printer, const Paint& paint)
{
    if (scripted) {
        asked << u"Preview"_s;
        printToFile(printer);
        paint(&printer);
        return;
    }
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(u"Preview"_s);
    // The dialog calls `paint` each time it has to draw the pages again.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    dialog.resize(1000, 760);
    dialog.exec();
}

bool PrintDialogs::choosePrinter(QWidget* parent, QPrinter& printer)
{
    if (scripted) {
        asked << u"Print"_s;
        printToFile(printer);
        // An empty answer list accepts, so tests that script no answers still print.
        return answers.isEmpty() || answers.takeFirst();
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialogs::setScripted(bool value)
{
    scripted = value;
}

bool PrintDialogs::isScripted()
{
    return scripted;
}

void PrintDialogs::setOutputFile(const QString& path)
{
    outputFile = path;
}

void PrintDialogs::setNextAnswers(const QList<bool>& accepted)
{
    answers = accepted;
}

QStringList PrintDialogs::requests()
{
    return asked;
}

void PrintDialogs::clearRequests()
{
    asked.clear();
}

} // namespace brivane::platform
