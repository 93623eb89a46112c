#include "ui/ListPlace.h"

#include <QScrollBar>

namespace brivane::ui {

ListPlace::ListPlace(QAbstractItemView* view, qint64 key) : m_view(view), m_key(key)
{
    if (!view)
        return;
    m_row = key >= 0 && view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    m_vertical = view->verticalScrollBar()->value();
    m_horizontal = view->horizontalScrollBar()->value();
}

void ListPlace::restore(const Rows& rows) const
{
    if (!m_view || m_row < 0 || !m_view->model() || m_view->model()->rowCount() == 0)
        return;
    // The common case first: nothing moved above the row.
    int row = rows.keyAt(m_row) == m_key ? m_row : rows.rowOfKey(m_key);
    if (row < 0)
        row = m_row; // the row went: its neighbour takes its place (the select bounds it)
    rows.select(row);
    // The scroll bars learn the new list's length from the layout.
    m_view->doItemsLayout();
    m_view->verticalScrollBar()->setValue(m_vertical);
    m_view->horizontalScrollBar()->setValue(m_horizontal);
}

} // namespace brivane::ui
