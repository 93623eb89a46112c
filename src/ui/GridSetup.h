#pragma once

#include <QStringList>

class QTableView;

namespace brivane::ui {

// The rows, besides those on screen, that a grid reads to fit a column to
// its contents.
constexpr int kFitSampleRows = 24;
QTableView* makeGrid(const QString& objectName);

} // namespace brivane::ui
