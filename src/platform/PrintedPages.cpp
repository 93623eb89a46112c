/*
 * Turns texts and pictures into Printable objects whose paint function draws them on any paged
 * device, and writes a Printable to a PDF file. Drawing happens in page pixels, 96 to the inch,
 * measured from the paper's top-left corner. PageFrame derives the scale and offset from the
 * device's resolution and layout, and its enter prepares the painter for one page, which the
 * caller restores afterwards. textPrintable wraps its text with wrapText and splits the lines into
 * pages. writePdf calls paint with no progress and keepPaper false, so the paper is set to A4.
 */
#include "platform/PrintedPages.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace brivane::platform {

void setA4Paper(QPagedPaintDevice& device, bool landscape)
{
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
}

PageFrame::PageFrame(QPagedPaintDevice& device)
{
    const int dpi = device.logicalDpiX();
    // At 300 dpi, as writePdf sets, the scale is 3.125, and an A4 sheet (8.27 by 11.69 inches)
    // measures about 794 by 1123 page pixels.
    m_scale = dpi / 96.0;
    const QRectF paper = device.pageLayout().fullRectPixels(dpi);
    // The painter's origin is the corner of the paint rectangle. This offset, in device pixels, is
    // undone before scaling so that page pixels start at the paper's corner. With setA4Paper's
    // zero margins the offset is zero.
    m_offset = device.pageLayout().paintRectPixels(dpi).topLeft() - paper.topLeft();
    m_size = paper.size() / m_scale;
}

void PageFrame::enter(QPainter& painter) const
{
    painter.save();
    painter.translate(-m_offset);
    painter.scale(m_scale, m_scale);
}

QStringList wrapText(const QString& text, const QFont& font, qreal width)
{
    QStringList result;
    QString source = text;
    source.replace(u"\r\n"_s, u"\n"_s);
    // CR LF is replaced before a lone CR, so each pair yields one break, not two.
    source.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Example: "a\n\n" splits into "a", "", ""; the trailing empty lines are dropped below,
    // leaving "a". An empty text keeps its single empty line.
    for (const QString& paragraph : source.split(QLatin1Char('\n'))) {
        if (paragraph.isEmpty()) {
            result << QString();
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // Each wrapped line is trimmed, so blanks at a wrap point are not printed.
            result << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    // A cell that ends in empty lines prints nothing more for them.
    while (result.size() > 1 && result.last().isEmpty())
        result.removeLast();
    return result;
}

Printable textPrintable(const QString& name, const QString& text, const QFont& font)
{
    return {
        name, false, [text, font](QPagedPaintDevice& device, const PageProgress& progress, bool keepPaper) {
            if (!keepPaper)
                setA4Paper(device, false);
            QPainter painter;
            if (!painter.begin(&device))
                return false;
            const PageFrame frame(device);
            QFont pixelFont = font;
            // The point size is converted at 96/72 with a floor of 6 pixels, so 12 pt gives 16
            // pixels. A font sized in pixels (pointSizeF not above zero) counts as 10 pt, which
            // gives 13 pixels.
            pixelFont.setPixelSize(qMax(6, int((font.pointSizeF() > 0 ? font.pointSizeF() : 10) * 96 / 72)));
            const QFontMetricsF metrics(pixelFont);
            const QRectF body(kPageMargin, kPageMargin, frame.pageSize().width() - 2 * kPageMargin,
                              frame.pageSize().height() - 2 * kPageMargin);
            const QStringList lines = wrapText(text, pixelFont, body.width());
            // Whole lines per page, at least one. Example: a body 1047 pixels high with 19-pixel
            // lines holds 55 lines, so 120 lines make 3 pages.
            const int perPage = qMax(1, int(body.height() / metrics.height()));
            const int pages = qMax(1, int((lines.size() + perPage - 1) / perPage));
            for (int page = 0; page < pages; ++page) {
                // Progress is checked before each page. Stopping ends the painter and returns
                // false, and the pages already drawn stay on the device.
                if (progress && !progress(page + 1, pages)) {
                    painter.end();
                    return false;
                }
                if (page > 0)
                    device.newPage();
                frame.enter(painter);
                painter.setFont(pixelFont);
                qreal y = body.top();
                for (const QString& line : lines.mid(page * perPage, perPage)) {
                    painter.drawText(QPointF(body.left(), y + metrics.ascent()), line);
                    y += metrics.height();
                }
                painter.restore();
            }
            return painter.end();
        }};
}

Printable picturePrintable(const QString& name, const QImage& picture)
{
    return {name, picture.width() > picture.height(),
            [picture](QPagedPaintDevice& device, const PageProgress& progress, bool keepPaper) {
                if (!keepPaper)
                    setA4Paper(device, picture.width() > picture.height());
                // A picture is always one page, so progress is asked once, as page 1 of 1, before
                // painting starts.
                if (progress && !progress(1, 1))
                    return false;
                QPainter painter;
                if (!painter.begin(&device))
                    return false;
                const PageFrame frame(device);
                const QSizeF room = frame.pageSize() - QSizeF(2 * kPageMargin, 2 * kPageMargin);
                QSizeF size = picture.size();
                // Only pictures larger than the room are scaled, keeping their aspect ratio. A
                // smaller picture is drawn at one image pixel per page pixel.
                if (size.width() > room.width() || size.height() > room.height())
                    size.scale(room, Qt::KeepAspectRatio);
                frame.enter(painter);
                painter.drawImage(QRectF(QPointF(kPageMargin, kPageMargin), size), picture);
                painter.restore();
                return painter.end();
            }};
}

bool writePdf(const Printable& printable, const QString& path, QString* error)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(printable.name);
        writer.setCreator(u"Brivane Organizer"_s);
        ok = printable.paint(writer, {}, false);
    }
    // Commit is attempted only when opening and painting succeeded. Any failure cancels the
    // writing, so the file at path is not replaced.
    ok = ok && file.commit();
    if (!ok) {
        if (error)
            *error = u"The file \""_s + QDir::toNativeSeparators(path) +
                     u"\" could not be written:\r"_s + file.errorString();
        file.cancelWriting();
    }
    return ok;
}

} // namespace brivane::platform
