/*
 * Configures the columns of a task grid from a query model and wires the gestures that open a task
 * from the grid. showColumns first hides every model column, then shows only the named ones, moves
 * each to its place in the list and picks a resize mode by name. connectOpenGestures turns a
 * double click into an open request and a click on a filled "Presenza" cell into an open request
 * on the note. Both functions find columns by name through the model's columnOf.
 */
#include "agenda/widgets/TaskColumns.h"

#include "agenda/TaskQueryModel.h"

#include <QHeaderView>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace brivane::agenda::widgets {

void showColumns(QTableView* grid, agenda::TaskQueryModel* model, const QStringList& columns, const QStringList& captions)
{
    // With no model there are no columns to look up, so the grid is left unchanged.
    if (!model)
        return;
    QHeaderView* header = grid->horizontalHeader();
    // Everything is hidden first, so a column that is not in `columns` stays hidden, including one
    // that an earlier call with a different list had shown.
    for (int i = 0; i < model->columnCount(); ++i)
        grid->setColumnHidden(i, true);
    for (int visual = 0; visual < columns.size(); ++visual) {
        const int logical = model->columnOf(columns[visual]);
        // A name the model lacks gives a negative index and is skipped. Captions are still paired
        // with `columns` by position.
        if (logical < 0)
            continue;
        grid->setColumnHidden(logical, false);
        // QStringList::value gives an empty caption when `captions` is shorter than `columns`.
        model->setHeaderData(logical, Qt::Horizontal, captions.value(visual));
        // The section moves from wherever it sits now to `visual`, so the shown columns end up in
        // list order whatever order the model has them in.
        header->moveSection(header->visualIndex(logical), visual);
        if (columns[visual] == QLatin1String("id")) {
            header->setSectionResizeMode(logical, QHeaderView::Stretch);
        } else if (columns[visual] == QLatin1String("Presenza")) {
            header->setSectionResizeMode(logical, QHeaderView::Fixed);
            // In Fixed mode the user cannot drag this width.
            header->resizeSection(logical, 42);
        } else {
            header->setSectionResizeMode(logical, QHeaderView::ResizeToContents);
        }
    }
}

void connectOpenGestures(QTableView* grid, agenda::TaskQueryModel* model, QObject* context,
                         const std::function<void(bool onNote)>& open)
{
    // The clicked index is not passed on, so `open` has to find the task itself.
    QObject::connect(grid, &QTableView::doubleClicked, context, [open] { open(false); });
    QObject::connect(grid, &QTableView::clicked, context, [model, open](const QModelIndex& index) {
        // The column is looked up on each click. A marker cell with empty text opens nothing.
        if (index.column() == model->columnOf(u"Presenza"_s) && !index.data().toString().isEmpty())
            open(true);
    });
}

} // namespace brivane::agenda::widgets
