/*
 * Lays out a banded report as pages of positioned items without painting anything. Builder derives
 * fonts and column widths from the definition, then build() opens the first page, adds the title
 * and the header, and adds one detail band per row. startPage() adds the footer item as soon as a
 * page exists. m_y is the running vertical position on the last page, and every band added
 * advances it. When a band does not fit, addDetail starts a new page and repeats the header there.
 */
#include "documents/ReportLayout.h"

#include "agenda/DateFormat.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace brivane::documents {

namespace {

// Space inside a cell on each side, in report pixels.
constexpr qreal kCellPadding = 3;
// Vertical space left after each band.
constexpr qreal kBandGap = 2;

} // namespace

namespace {

QStringList wrapped(const QString& text, const QFont& font, qreal width)
{
    return platform::wrapText(text, font, width);
}

// Columns with a positive width keep it, and the others share what remains in proportion to
// `share`. For example, with 1000 available and columns of width 200, share 1 and share 3, the
// remaining 800 gives widths 200, 200 and 600. When the fixed widths exceed the space available,
// sharing columns get 0.
QList<qreal> columnWidths(const QList<ReportColumn>& columns, qreal available)
{
    qreal fixed = 0;
    qreal shares = 0;
    for (const ReportColumn& column : columns) {
        fixed += column.width;
        if (column.width <= 0)
            shares += column.share;
    }
    const qreal rest = std::max<qreal>(0, available - fixed);
    QList<qreal> widths;
    for (const ReportColumn& column : columns)
        widths << (column.width > 0 ? column.width : (shares > 0 ? rest * column.share / shares : 0));
    return widths;
}

class Builder
{
public:
    // The fonts must be set before m_widths, because fittedColumns() measures cells with them.
    Builder(const ReportData& data, const QSizeF& pageSize)
        : m_data(data), m_def(data.definition), m_pageSize(pageSize), m_left(kReportMargin),
          m_right(pageSize.width() - kReportMargin), m_bottom(pageSize.height() - kReportMargin)
    {
        m_detailFont = reportFont(m_def.fontFamily, m_def.detailPointSize);
        m_boldDetailFont = reportFont(m_def.fontFamily, m_def.detailPointSize, true);
        m_headerFont = reportFont(m_def.fontFamily, m_def.headerPointSize, true, true);
        m_footerFont = reportFont(m_def.fontFamily, 10);
        m_widths = columnWidths(fittedColumns(), m_right - m_left);
        m_footerHeight = QFontMetricsF(m_footerFont).height() + 2 * kCellPadding;
    }

    // m_layout points at this local layout only while build() runs. startPage() has to come first,
    // because page() uses the last page.
    ReportLayout build()
    {
        ReportLayout layout;
        layout.pageSize = m_pageSize;
        m_layout = &layout;
        startPage();
        addTitle();
        addHeader();
        for (int row = 0; row < m_data.rows.size(); ++row)
            addDetail(row);
        return layout;
    }

private:
    // This requires at least one page, which build() guarantees by calling startPage() first.
    ReportPage& page() { return m_layout->pages.last(); }

    // Flagged columns are widened to fit their widest cell over all rows and are never narrowed.
    // For example, a widest cell of 80.3 gives ceil 81 + 6 + 1 = 88. A width set this way then
    // counts as fixed in columnWidths.
    QList<ReportColumn> fittedColumns() const
    {
        QList<ReportColumn> columns = m_def.columns;
        for (int i = 0; i < columns.size(); ++i) {
            if (!columns[i].fitsWidestCell)
                continue;
            const QFontMetricsF metrics(columns[i].bold ? m_boldDetailFont : m_detailFont);
            qreal widest = 0;
            for (const QStringList& cells : m_data.rows)
                widest = std::max(widest, metrics.horizontalAdvance(cells.value(i)));
            columns[i].width = std::max(columns[i].width, std::ceil(widest) + 2 * kCellPadding + 1);
        }
        return columns;
    }

    // The page number is the page count after the append. The footer band is placed on the bottom
    // margin and spans the full width.
    void startPage()
    {
        m_layout->pages.append(ReportPage());
        m_y = kReportMargin;
        const int number = int(m_layout->pages.size());
        QString footer = u"Page: "_s + QString::number(number);
        if (m_def.showGroup)
            footer += u"     Group: "_s + groupText();
        page().footer = footer;
        ReportItem item;
        item.role = ReportItem::Role::Footer;
        item.font = m_footerFont;
        item.rect = QRectF(m_left, m_bottom - m_footerHeight, m_right - m_left, m_footerHeight);
        item.lines = {footer};
        item.rightAligned = true;
        page().items << item;
    }

    QString groupText() const
    {
        // An empty group text is printed as "Tutti".
        return m_def.groupText.isEmpty() ? u"Tutti"_s : m_def.groupText;
    }

    // Detail bands must end this far above the footer.
    qreal bodyBottom() const { return m_bottom - m_footerHeight - kBandGap; }

    ReportItem text(ReportItem::Role role, const QRectF& rect, const QString& line, const QFont& font)
    {
        ReportItem item;
        item.role = role;
        item.rect = rect;
        item.lines = {line};
        item.font = font;
        return item;
    }

    // The title box sits at the right edge. Caption lines run down the left in the remaining width
    // minus 8. `y` tracks the captions and `bottom` tracks the title and date boxes, and m_y
    // continues 10 below whichever is lower.
    void addTitle()
    {
        const QFont titleFont = reportFont(m_def.fontFamily, 14, true);
        const qreal titleHeight = QFontMetricsF(titleFont).height() + 2 * kCellPadding;
        ReportItem title = text(ReportItem::Role::Title,
                                QRectF(m_right - m_def.titleBoxWidth, m_y, m_def.titleBoxWidth, titleHeight),
                                m_def.title, titleFont);
        title.fill = m_def.sectionColor;
        title.color = m_def.captionColor;
        title.framed = true;
        title.rightAligned = true;
        page().items << title;

        const QFont label = reportFont(m_def.fontFamily, 10, true, true);
        const QFont plain = reportFont(m_def.fontFamily, 10);
        const qreal lineHeight = QFontMetricsF(plain).height();
        const qreal labelWidth = 70;
        const qreal infoWidth = m_right - m_def.titleBoxWidth - m_left - 8;
        qreal y = m_y + kCellPadding;
        auto addInfo = [&](const QString& caption, const QString& value, const QColor& color) {
            ReportItem c =
                text(ReportItem::Role::Caption, QRectF(m_left, y, labelWidth, lineHeight), caption, label);
            ReportItem v =
                text(ReportItem::Role::Caption,
                     QRectF(m_left + labelWidth, y, infoWidth - labelWidth, lineHeight), value, plain);
            c.color = color;
            v.color = color;
            page().items << c << v;
            y += lineHeight;
        };
        addInfo(u"Today:"_s,
                agenda::formatDateTime(m_def.printedAt, u"dddd d mmmm yyyy   hh:nn"_s),
                m_def.captionColor);
        // This is the number of rows in the report, not the number of pages or lines.
        addInfo(u"Entries:"_s, QString::number(m_data.rows.size()), QColor(Qt::black));
        if (m_def.showGroup)
            addInfo(u"Group:"_s, groupText(), QColor(Qt::black));

        qreal bottom = m_y + titleHeight;
        if (!m_def.dateLabel.isEmpty()) {
            const QFont dateFont = reportFont(m_def.fontFamily, 11, true);
            const qreal height = QFontMetricsF(dateFont).height() + 2 * kCellPadding;
            ReportItem date =
                text(ReportItem::Role::DateLabel,
                     QRectF(m_right - m_def.titleBoxWidth, bottom + 4, m_def.titleBoxWidth, height),
                     m_def.dateLabel, dateFont);
            date.fill = QColor(0xFE, 0xF8, 0xCD);
            date.framed = true;
            date.rightAligned = true;
            page().items << date;
            bottom += 4 + height;
        }
        m_y = std::max(bottom, y) + 10;
    }

    // Captions come from the definition, but widths come from m_widths, so fitted columns get
    // wider headers too.
    void addHeader()
    {
        const qreal height = QFontMetricsF(m_headerFont).height() + 2 * kCellPadding;
        qreal x = m_left;
        for (int i = 0; i < m_def.columns.size(); ++i) {
            ReportItem item = text(ReportItem::Role::Header, QRectF(x, m_y, m_widths[i], height),
                                   m_def.columns[i].caption, m_headerFont);
            item.column = i;
            item.centred = m_def.columns[i].centred;
            page().items << item;
            x += m_widths[i];
        }
        m_y += height;
        if (m_def.lineUnderHeader) {
            ReportItem line;
            line.role = ReportItem::Role::Line;
            line.rect = QRectF(m_left, m_y, m_right - m_left, 0);
            page().items << line;
            m_y += 1;
        }
        m_y += kBandGap;
    }

    // Each cell wraps to its column width minus padding, with at least 1. The band is as tall as
    // its tallest cell and at least one line high. A band that does not fit in the space left but
    // would fit on a fresh page moves there whole. A longer band is split, filling each page with
    // as many lines as fit.
    void addDetail(int row)
    {
        const QStringList& cells = m_data.rows[row];
        QList<QStringList> lines;
        int lineCount = 1;
        for (int i = 0; i < m_def.columns.size(); ++i) {
            const QFont& font = m_def.columns[i].bold ? m_boldDetailFont : m_detailFont;
            lines << wrapped(cells.value(i), font, std::max<qreal>(1, m_widths[i] - 2 * kCellPadding));
            lineCount = std::max(lineCount, int(lines.last().size()));
        }
        const qreal lineHeight = QFontMetricsF(m_detailFont).height();
        int from = 0;
        bool first = true;
        while (from < lineCount) {
            int fit = int((bodyBottom() - m_y) / lineHeight);
            const int wanted = lineCount - from;
            // A band that fits a fresh page starts on one rather than split.
            const int pageLines = int((bodyBottom() - firstBodyY()) / lineHeight);
            if (fit < wanted && (fit < 1 || wanted <= pageLines)) {
                startPage();
                addHeader();
                continue;
            }
            const int count = std::min(fit, wanted);
            // A row is recorded only on the page where its band starts.
            if (first)
                page().rows << row;
            first = false;
            qreal x = m_left;
            for (int i = 0; i < m_def.columns.size(); ++i) {
                ReportItem item;
                item.role = ReportItem::Role::Detail;
                item.rect = QRectF(x, m_y, m_widths[i], count * lineHeight);
                item.lines = lines[i].mid(from, count);
                item.font = m_def.columns[i].bold ? m_boldDetailFont : m_detailFont;
                item.centred = m_def.columns[i].centred;
                item.row = row;
                item.column = i;
                // Cells with no lines on this piece of the band add no item, but x still advances
                // past their column.
                if (!item.lines.isEmpty())
                    page().items << item;
                x += m_widths[i];
            }
            m_y += count * lineHeight + kBandGap;
            from += count;
        }
    }

    // Where detail bands start on a page after the first.
    qreal firstBodyY() const
    {
        qreal y = kReportMargin + QFontMetricsF(m_headerFont).height() + 2 * kCellPadding + kBandGap;
        return m_def.lineUnderHeader ? y + 1 : y;
    }

    // These are references, so the data passed to layoutReport must outlive the Builder, which it
    // does because the Builder is a temporary.
    const ReportData& m_data;
    const ReportDefinition& m_def;
    QSizeF m_pageSize;
    qreal m_left;
    qreal m_right;
    qreal m_bottom;
    qreal m_y = 0;
    qreal m_footerHeight = 0;
    QFont m_detailFont;
    QFont m_boldDetailFont;
    QFont m_headerFont;
    QFont m_footerFont;
    QList<qreal> m_widths;
    ReportLayout* m_layout = nullptr;
};

} // namespace

QSizeF a4PageSize(bool landscape)
{
    // A4's 210 by 297 mm at 96 pixels to the inch gives about 793.7 by 1122.5 pixels.
    const QSizeF portrait(210.0 / 25.4 * 96, 297.0 / 25.4 * 96);
    return landscape ? portrait.transposed() : portrait;
}

QFont reportFont(const QString& family, int pointSize, bool bold, bool italic)
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    // Points at 96 pixels to the inch, so 10 points are 13 pixels high.
    font.setPixelSize(int(pointSize * 96 / 72));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

ReportLayout layoutReport(const ReportData& data, const QSizeF& pageSize)
{
    return Builder(data, pageSize).build();
}

} // namespace brivane::documents
