#include "ui/GridSetup.h"

#include <QHeaderView>
#include <QTableView>

namespace brivane::ui {

QTableView* makeGrid(const QString& objectName)
{
    auto* grid = new QTableView;
    grid->setObjectName(objectName);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setWordWrap(false);
    // Tab leaves the grid for the next control; the arrows move in it.
    grid->setTabKeyNavigation(false);
    // Columns fit their contents from the rows on screen and a bounded
    // sample around them, never from every row of a long list.
    grid->horizontalHeader()->setResizeContentsPrecision(kFitSampleRows);
    return grid;
}

} // namespace brivane::ui
