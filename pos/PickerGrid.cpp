/*
 * Keeps a table view and its dataset on the same row in both directions, and paints the cells'
 * backgrounds itself. A new current row, by touch or by wheel, moves the dataset, while a model
 * reset moves the view to the dataset's record. The delegate reads the marks and the centred
 * column from the grid at each paint.
 */
#include "PickerGrid.h"

#include "Dataset.h"
#include "DatasetModel.h"
#include "Touch.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

class PickerGridDelegate : public QStyledItemDelegate
{
public:
    explicit PickerGridDelegate(PickerGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // Record numbers count from 1: the first row is odd.
        QColor fill =
            index.row() % 2 == 0 ? PickerGrid::ActiveCaptionGradient : PickerGrid::InactiveCaptionGradient;
        if (opt.state & QStyle::State_Selected)
            fill = PickerGrid::Selected;
        if (m_grid->m_marked && m_grid->m_marked(index.row()))
            fill = PickerGrid::Marked;
        painter->fillRect(opt.rect, fill);
        // With these states left on, the style would draw its own highlight and focus frame over
        // the fill chosen above.
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.backgroundBrush = Qt::NoBrush;
        const QColor text = QApplication::palette().color(QPalette::WindowText);
        opt.palette.setColor(QPalette::Text, text);
        opt.palette.setColor(QPalette::HighlightedText, text);
        if (index.column() == m_grid->m_centred)
            opt.displayAlignment = Qt::AlignCenter;
        // The fill already covers the whole cell, so the inset narrows only the content.
        opt.rect.adjust(2, 0, -2, 0);
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

private:
    PickerGrid* m_grid;
};

PickerGrid::PickerGrid(const QString& objectName, QWidget* parent) : QTableView(parent)
{
    setObjectName(objectName);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    // The view does not own its delegate; the grid deletes it as the delegate's parent.
    setItemDelegate(new PickerGridDelegate(this));
    verticalHeader()->hide();
    // Fixed row heights: the view never measures rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
}

void PickerGrid::setDatasetModel(DatasetModel* model)
{
    m_model = model;
    setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &PickerGrid::followDataset);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Dataset* d = m_model ? m_model->dataset() : nullptr;
                // Comparing the record number ends the circle: when followDataset() sets the
                // current row, the dataset already stands there and is not moved again.
                if (d && d->isOpen() && current.isValid() && d->recNo() != current.row())
                    d->moveTo(current.row());
            });
    followDataset();
}

void PickerGrid::followDataset()
{
    Dataset* d = m_model ? m_model->dataset() : nullptr;
    const int row = d ? d->recNo() : -1;
    // Without a model, a dataset or a current record, the view keeps its row.
    if (row < 0)
        return;
    const QModelIndex at = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(at);
}

// An empty function marks no row, as the delegate tests it before the call.
void PickerGrid::setMarkedRows(std::function<bool(int row)> marked) { m_marked = std::move(marked); }

void PickerGrid::setColumnShares(const QList<int>& tenThousandths)
{
    const int w = width();
    // At a width of 800, a share of 2500 gives 200 pixels. The width is read now, so a later
    // resize needs another call.
    for (int i = 0; i < tenThousandths.size(); ++i)
        setColumnWidth(i, int(Touch::roundHalfEven(qint64(w) * tenThousandths[i], 10000)));
}

void PickerGrid::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // An empty model must not get past here: the clamp below would have an upper bound of -1 under
    // its lower bound of 0.
    if (delta == 0 || !m_model || m_model->rowCount() == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    // The system's lines per notch, then the grid's own one-row step: every turn moves the
    // current row, towards the end for a wheel turned towards the user.
    const int rows = QApplication::wheelScrollLines() + 1;
    const int from = std::max(currentIndex().row(), 0);
    // Only the sign of the turn counts, not its size. With 3 lines per notch the step is 4: from
    // row 7 of 10, 11 is held at 9; from row 2 upwards, -2 is held at 0.
    const int to = std::clamp(from + (delta < 0 ? rows : -rows), 0, m_model->rowCount() - 1);
    const QModelIndex at = m_model->index(to, std::max(currentIndex().column(), 0));
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(at);
    event->accept();
}
