#pragma once

#include <QHash>
#include <QList>

namespace brivane::store {

// The rows of a long list held in memory page by page, as a grid shows
// them: a page is read when one of its rows is first wanted. The first page
// always stays; beyond `capacity` pages the page read longest ago goes, so
// scrolling through a long list holds only part of it.
template<typename Row>
class PagedRows
{
public:
    // Room for two pages at least: the first one and the one read last.
    PagedRows(int pageSize, int capacity) : m_pageSize(pageSize), m_capacity(capacity)
    {
        Q_ASSERT(pageSize > 0 && capacity >= 2);
    }

    int pageSize() const { return m_pageSize; }

    // Row `row` of the list when its page is held; null when it is not, or
    // when the row lies past the end of a short page.
    const Row* find(int row) const { return rowIn(m_pages.constFind(row / m_pageSize), row); }

    // Row `row`, first asking `read(page)` to keep its page when it is not
    // held; null when the read fails (false) or brings no such row.
    template<typename Read>
    const Row* fetch(int row, Read&& read)
    {
        const int page = row / m_pageSize;
        auto found = m_pages.constFind(page);
        if (found == m_pages.cend()) {
            if (!read(page))
                return nullptr;
            found = m_pages.constFind(page);
        }
        return rowIn(found, row);
    }

    // Keeps `rows` as page `page`, the page read last.
    void keep(int page, QList<Row> rows)
    {
        keepBeyondLimit(page, std::move(rows));
        while (m_order.size() > m_capacity) {
            const int oldest = m_order.first() == 0 && m_order.size() > 1 ? m_order.at(1) : m_order.first();
            m_order.removeAll(oldest);
            m_pages.remove(oldest);
        }
    }

    // Keeps a page without dropping any (reading a whole list at once); the
    // next keep() brings the pages back within the limit.
    void keepBeyondLimit(int page, QList<Row> rows)
    {
        m_pages.insert(page, std::move(rows));
        m_order.removeAll(page);
        m_order << page;
    }

    bool holds(int page) const { return m_pages.contains(page); }

    void clear()
    {
        m_pages.clear();
        m_order.clear();
    }

    // How many rows the held pages have.
    int heldRows() const
    {
        int rows = 0;
        for (const QList<Row>& page : m_pages)
            rows += int(page.size());
        return rows;
    }

    // The list row of the first held row for which `matches(listRow, row)`
    // holds (the pages in no particular order); -1 when there is none.
    template<typename Matches>
    int findHeld(Matches&& matches) const
    {
        for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
            for (int i = 0; i < it->size(); ++i) {
                const int listRow = it.key() * m_pageSize + i;
                if (matches(listRow, it->at(i)))
                    return listRow;
            }
        }
        return -1;
    }

private:
    using Pages = QHash<int, QList<Row>>;

    const Row* rowIn(typename Pages::const_iterator page, int row) const
    {
        if (page == m_pages.cend())
            return nullptr;
        const int inPage = row % m_pageSize;
        return inPage < page->size() ? &page->at(inPage) : nullptr;
    }

    int m_pageSize;
    int m_capacity;
    Pages m_pages;
    QList<int> m_order;
};

} // namespace brivane::store
