/*
 * Draws laid-out reports on paged devices. paintReport sets A4 paper unless asked to keep it,
 * opens a painter and has layoutReport split the data for the frame's page size. Each page then
 * goes to paintPage between frame.enter and painter.restore. reportPrintable wraps paintReport in
 * a callback for the platform printing code, and writeReportPdf hands that callback to the
 * platform PDF writer.
 */
#include "documents/ReportPainter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace brivane::documents {

void paintPage(QPainter& painter, const ReportPage& page)
{
    for (const ReportItem& item : page.items) {
        // A Line item is only a rule along the top edge of its rect, so fill, frame and text are
        // all skipped for it.
        if (item.role == ReportItem::Role::Line) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(item.rect.topLeft(), item.rect.topRight());
            continue;
        }
        if (item.fill.isValid())
            painter.fillRect(item.rect, item.fill);
        // A frame draws the top, bottom and right edges of the rect, but not the left one.
        if (item.framed) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(item.rect.topLeft(), item.rect.topRight());
            painter.drawLine(item.rect.bottomLeft(), item.rect.bottomRight());
            painter.drawLine(item.rect.topRight(), item.rect.bottomRight());
        }
        painter.setFont(item.font);
        painter.setPen(item.color);
        const qreal lineHeight = QFontMetricsF(item.font).height();
        // Centred wins when both centred and rightAligned are set.
        const int horizontal = item.centred        ? Qt::AlignHCenter
                               : item.rightAligned ? Qt::AlignRight
                                                   : Qt::AlignLeft;
        const QRectF inner = item.rect.adjusted(3, 0, -3, 0);
        qreal y = item.rect.top();
        // A lone line outside Detail rows is centred vertically: a rect from 100 to 130 with
        // 14-pixel lines starts its text at 108. Detail lines stack from the top.
        if (item.lines.size() == 1 && item.role != ReportItem::Role::Detail)
            y = item.rect.center().y() - lineHeight / 2;
        for (const QString& line : item.lines) {
            painter.drawText(QRectF(inner.left(), y, inner.width(), lineHeight),
                             horizontal | Qt::AlignVCenter, line);
            y += lineHeight;
        }
    }
}

bool paintReport(const ReportData& data, QPagedPaintDevice& device, const platform::PageProgress& progress,
                 bool keepPaper)
{
    if (!keepPaper)
        platform::setA4Paper(device, data.definition.landscape);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const platform::PageFrame frame(device);
    const ReportLayout layout = layoutReport(data, frame.pageSize());
    for (int i = 0; i < layout.pages.size(); ++i) {
        // Progress is asked before each page with its 1-based number and the page total; a false
        // answer ends the painter and reports failure.
        if (progress && !progress(i + 1, int(layout.pages.size()))) {
            painter.end();
            return false;
        }
        if (i > 0)
            device.newPage();
        frame.enter(painter);
        paintPage(painter, layout.pages[i]);
        painter.restore();
    }
    return painter.end();
}

platform::Printable reportPrintable(const ReportData& data, const QString& name)
{
    return {name, data.definition.landscape,
            [data](QPagedPaintDevice& device, const platform::PageProgress& progress, bool keepPaper) {
                return paintReport(data, device, progress, keepPaper);
            }};
}

bool writeReportPdf(const ReportData& data, const QString& path, QString* error)
{
    // The title is trimmed for the name, so "  Daily Plan  " becomes "Daily Plan".
    return platform::writePdf(reportPrintable(data, data.definition.title.trimmed()), path, error);
}

} // namespace brivane::documents
