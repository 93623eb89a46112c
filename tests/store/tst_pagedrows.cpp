/*
 * Checks a page cache of list rows. Pages are stored with keep and looked up by list row with
 * find. fetch loads a missing page through a read callback the caller supplies. Past the capacity
 * the least recently kept page is dropped, except page 0, which is never dropped. The helpers fill
 * each page so that a row's value equals its list row, which lets any found row be compared with
 * its own index.
 */
#include "store/PagedRows.h"

#include <QTest>

using namespace brivane;

namespace {

// Rows of a list of numbered rows, page by page: row n holds n.
QList<int> pageRows(int page, int pageSize, int count)
{
    // Builds count rows starting at page * pageSize: page 1 of size 4 with count 2 gives {4, 5}, a
    // short page.
    QList<int> rows;
    for (int i = 0; i < count; ++i)
        rows << page * pageSize + i;
    return rows;
}

// Probes pages 0 through upTo inclusive with holds, so a held page above upTo goes unreported; the
// callers pass 10, above every page they keep.
QList<int> heldPages(const store::PagedRows<int>& rows, int upTo)
{
    QList<int> pages;
    for (int page = 0; page <= upTo; ++page) {
        if (rows.holds(page))
            pages << page;
    }
    return pages;
}

} // namespace

class TestPagedRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pages of four: page 0 full, page 1 short (two rows), page 2 not held.
    void findsRowsAtThePageEdges_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("held");
        QTest::newRow("first row") << 0 << true;
        QTest::newRow("last row of a full page") << 3 << true;
        QTest::newRow("first row of the next page") << 4 << true;
        QTest::newRow("last row of a short page") << 5 << true;
        QTest::newRow("past the end of a short page") << 6 << false;
        // Row 7 lies inside page 1's four-row span but past its two stored rows, so the missing
        // tail of a short page must read as not found.
        QTest::newRow("last place of a short page") << 7 << false;
        QTest::newRow("page not held") << 8 << false;
    }
    void findsRowsAtThePageEdges()
    {
        QFETCH(int, row);
        QFETCH(bool, held);
        // The second argument is the page capacity, as in the eviction test below; two kept pages
        // stay well within 8.
        store::PagedRows<int> rows(4, 8);
        rows.keep(0, pageRows(0, 4, 4));
        rows.keep(1, pageRows(1, 4, 2));
        const int* found = rows.find(row);
        QCOMPARE(found != nullptr, held);
        if (found)
            QCOMPARE(*found, row);
        // heldRows counts stored rows, not page slots: 4 + 2 = 6, whichever row was looked up.
        QCOMPARE(rows.heldRows(), 6);
    }

    // The first page always stays; past the limit the page read longest ago goes.
    void dropsTheOldestPageButTheFirst_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<QList<int>>("held");
        QTest::newRow("within the limit") << 3 << QList<int>{0, 1, 2} << QList<int>{0, 1, 2};
        // With capacity 3, keeping page 3 drops the oldest page other than 0: {0,1,2,3} leaves
        // {0,2,3}.
        QTest::newRow("first page read first stays") << 3 << QList<int>{0, 1, 2, 3} << QList<int>{0, 2, 3};
        // For {1,2,3,0}, page 1 is the oldest and goes, even though page 0 was kept last.
        QTest::newRow("first page read last stays") << 3 << QList<int>{1, 2, 3, 0} << QList<int>{0, 2, 3};
        QTest::newRow("without a first page") << 3 << QList<int>{1, 2, 3, 4} << QList<int>{2, 3, 4};
        // Keeping page 1 again makes it the newest, so page 2 is the oldest page that can go when
        // page 3 arrives.
        QTest::newRow("a page read again is the newest")
            << 3 << QList<int>{0, 1, 2, 1, 3} << QList<int>{0, 1, 3};
        QTest::newRow("room for two pages") << 2 << QList<int>{0, 1, 2} << QList<int>{0, 2};
        // Capacity 2 with pages 0 to 4 leaves page 0 and only the newest page, so a page is
        // dropped on each keep past the limit.
        QTest::newRow("several pages over") << 2 << QList<int>{0, 1, 2, 3, 4} << QList<int>{0, 4};
    }
    void dropsTheOldestPageButTheFirst()
    {
        QFETCH(int, capacity);
        QFETCH(QList<int>, kept);
        QFETCH(QList<int>, held);
        store::PagedRows<int> rows(4, capacity);
        // std::as_const keeps the range-for from detaching the QList.
        for (int page : std::as_const(kept))
            rows.keep(page, pageRows(page, 4, 4));
        QCOMPARE(heldPages(rows, 10), held);
    }

    void fetchReadsOnlyPagesNotHeld()
    {
        store::PagedRows<int> rows(4, 8);
        QList<int> reads;
        // fetch calls this with the page of a row that is not held. It records every call, and it
        // reports a failure for page 3 without keeping anything.
        const auto read = [&](int page) {
            reads << page;
            if (page == 3)
                return false; // the read fails
            rows.keep(page, pageRows(page, 4, 4));
            if (page == 1)
                rows.keep(2, pageRows(2, 4, 1)); // one read may bring the next (short) page too
            return true;
        };
        // Row 5 is on page 1, so this fetch reads page 1, and page 2 comes in with it.
        QCOMPARE(*rows.fetch(5, read), 5);
        QCOMPARE(*rows.fetch(1, read), 1);
        QCOMPARE(*rows.fetch(0, read), 0);
        QCOMPARE(*rows.fetch(8, read), 8);       // page 2 came with the read of page 1
        QCOMPARE(rows.fetch(9, read), nullptr);  // past the end of the short page 2
        QCOMPARE(rows.fetch(13, read), nullptr); // page 3 cannot be read
        // Only pages 1, 0 and 3 were read. The repeat of page 1 and both rows of page 2 came from
        // the cache, and the failed read was still attempted once.
        QCOMPARE(reads, (QList<int>{1, 0, 3}));
        // After the failed read, page 3 is still not held.
        QVERIFY(!rows.holds(3));
    }

    void wholeListStaysUntilTheNextPage()
    {
        // The capacity is 2, yet keepBeyondLimit stores all five pages.
        store::PagedRows<int> rows(4, 2);
        for (int page = 0; page < 5; ++page)
            rows.keepBeyondLimit(page, pageRows(page, 4, 4));
        QCOMPARE(heldPages(rows, 10), (QList<int>{0, 1, 2, 3, 4}));
        // findHeld gets each held row's list row and value. Row 17 sits on page 4 (rows 16 to 19),
        // and the search returns 17.
        QCOMPARE(rows.findHeld([](int, int row) { return row == 17; }), 17);
        // The held list rows end at 19, so nothing matches over 40 and findHeld returns -1.
        QCOMPARE(rows.findHeld([](int listRow, int) { return listRow > 40; }), -1);
        // An ordinary keep trims the cache back to capacity 2, leaving page 0 and the newest page,
        // 5.
        rows.keep(5, pageRows(5, 4, 4));
        QCOMPARE(heldPages(rows, 10), (QList<int>{0, 5}));
        // clear empties the whole cache, page 0 included.
        rows.clear();
        QCOMPARE(rows.heldRows(), 0);
        QCOMPARE(rows.find(0), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestPagedRows)
#include "tst_pagedrows.moc"
