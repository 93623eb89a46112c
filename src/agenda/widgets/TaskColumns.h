#pragma once

#include <QStringList>

#include <functional>

class QObject;
class QTableView;

namespace brivane::agenda {
class TaskQueryModel;
}

namespace brivane::agenda::widgets {

// Shows only the named columns of a query model, in that order, with the
// given captions; the description ("id") stretches to fill the grid and the
// note marker ("Presenza") keeps a narrow fixed width.
void showColumns(QTableView* grid, agenda::TaskQueryModel* model, const QStringList& columns, const QStringList& captions);

// The gestures that open the current task of a task grid: a double click on
// a row opens it (`onNote` false), a click on a filled note marker
// ("Presenza") opens it on its note (`onNote` true).
void connectOpenGestures(QTableView* grid, agenda::TaskQueryModel* model, QObject* context,
                         const std::function<void(bool onNote)>& open);

} // namespace brivane::agenda::widgets
