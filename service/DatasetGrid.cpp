/*
 * Builds a read-only table over a dataset and keeps the grid's selected row and the dataset's
 * current row in step, in both directions. Each direction compares row numbers before it moves the
 * other side, which stops the two from calling each other endlessly.
 */
#include "DatasetGrid.h"

#include "Dataset.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

class CentredDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the model, alignment included, so the centring has
        // to come after it.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
    }
};

void showCurrent(QTableView* grid, Dataset* dataset)
{
    const int row = dataset->recNo();
    // A negative row means there is nothing to highlight.
    if (row < 0) {
        grid->clearSelection();
        return;
    }
    if (grid->currentIndex().row() != row)
        grid->setCurrentIndex(grid->model()->index(row, 0));
}

} // namespace

QTableView* datasetGrid(const QString& objectName, Dataset* dataset, QList<DatasetModel::ColumnSpec> columns,
                        QWidget* parent, std::function<void()> picked)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(objectName);
    auto* model = new DatasetModel(dataset, std::move(columns), grid);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(38);
    grid->horizontalHeader()->setMinimumHeight(38);
    grid->horizontalHeader()->setHighlightSections(false);

    // Connected after setModel, which gives the view a new selection model.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                     [dataset, picked = std::move(picked)](const QModelIndex& current) {
                         // With the dataset on row 2, a click on row 5 moves it and then runs
                         // picked; when the dataset moved first, the rows already match and picked
                         // stays silent.
                         if (!current.isValid() || current.row() == dataset->recNo())
                             return;
                         dataset->moveTo(current.row());
                         if (picked)
                             picked();
                     });
    QObject::connect(dataset, &Dataset::currentChanged, grid, [grid, dataset] { showCurrent(grid, dataset); });
    // A model reset drops the view's current index, so the dataset's row is selected again.
    QObject::connect(model, &QAbstractItemModel::modelReset, grid, [grid, dataset] { showCurrent(grid, dataset); });
    showCurrent(grid, dataset);
    return grid;
}

void followGrid(QTableView* grid, Dataset* dataset)
{
    // Without a current grid row the dataset stays where it is.
    const QModelIndex current = grid->currentIndex();
    if (current.isValid() && current.row() != dataset->recNo())
        dataset->moveTo(current.row());
}

void centreColumn(QTableView* grid, int column)
{
    // The view does not take ownership of a column delegate, so the grid is made its parent.
    grid->setItemDelegateForColumn(column, new CentredDelegate(grid));
}
