#pragma once

#include "DatasetModel.h"

#include <functional>

class Dataset;
class QTableView;
class QWidget;

// The read-only list of the order windows: whole rows, tall enough for a finger, with the grid's
// current row and the dataset's current row kept together whichever of them moves. `picked` runs
// when the operator moves the grid to another row (not when the grid follows the dataset).
QTableView* datasetGrid(const QString& objectName, Dataset* dataset, QList<DatasetModel::ColumnSpec> columns,
                        QWidget* parent, std::function<void()> picked = {});
// The dataset moved to the row the grid shows as current (before acting on "the selected row").
void followGrid(QTableView* grid, Dataset* dataset);
// One column's values centred.
void centreColumn(QTableView* grid, int column);
