#pragma once

#include <QAbstractItemView>
#include <QPointer>

#include <functional>

namespace brivane::ui {

// Where a list stands, its current row (by key) and how far it is scrolled,
// kept across a re-run of its query: a change another machine made shows
// without moving the user's place.
class ListPlace
{
public:
    // The place of `view` now; `key` is the key of its current row (-1
    // without one).
    ListPlace(QAbstractItemView* view, qint64 key);

    struct Rows
    {
        // The key of a row of the re-run list (-1 past its end).
        std::function<qint64(int row)> keyAt;
        // The row of a key in the re-run list, -1 when it is not there.
        std::function<int(qint64 key)> rowOfKey;
        // Makes a row current, as the list's own commands do.
        std::function<void(int row)> select;
    };

    // After the re-run: the row of the remembered key becomes current
    // again, or, when it went, the row now at its place; the list scrolls
    // back to where it was. A list that had no current row is left as the
    // re-run made it.
    void restore(const Rows& rows) const;

private:
    QPointer<QAbstractItemView> m_view;
    qint64 m_key = -1;
    int m_row = -1;
    int m_vertical = 0;
    int m_horizontal = 0;
};

} // namespace brivane::ui
