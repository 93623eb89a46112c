#pragma once

#include <QFont>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace brivane::platform {

// The margin of every printed page in page pixels (96 to the inch).
constexpr qreal kPageMargin = 38;

// Called before each page is drawn with its number (from 1) and the page
// count; false stops the drawing.
using PageProgress = std::function<bool(int page, int count)>;

// Something the printing path can preview, print and save as PDF: a
// report, a note's text, a picture of a window.
struct Printable
{
    // The proposed file name, without extension.
    QString name;
    bool landscape = false;
    std::function<bool(QPagedPaintDevice& device, const PageProgress& progress, bool keepPaper)> paint;
};

// Sets the device's paper to A4 without margins, turned for landscape.
void setA4Paper(QPagedPaintDevice& device, bool landscape);

// Paints pages in page pixels from the paper's corner, whatever the device.
class PageFrame
{
public:
    explicit PageFrame(QPagedPaintDevice& device);
    QSizeF pageSize() const { return m_size; }
    // Saves the painter and sets it to page pixels; restore it after the page.
    void enter(QPainter& painter) const;

private:
    qreal m_scale = 1;
    QPointF m_offset;
    QSizeF m_size;
};

// The text broken into lines no wider than `width` (at word boundaries
// where it can, anywhere when one word is wider); its own line breaks
// start new lines.
QStringList wrapText(const QString& text, const QFont& font, qreal width);

// The text line by line in `font` (its point size), long lines wrapped, on
// A4 portrait pages.
Printable textPrintable(const QString& name, const QString& text, const QFont& font);
// The picture on one page, scaled down to fit when it is larger.
Printable picturePrintable(const QString& name, const QImage& picture);

// As a PDF file, written whole or not at all; `error` names the file and
// the reason.
bool writePdf(const Printable& printable, const QString& path, QString* error = nullptr);

} // namespace brivane::platform
