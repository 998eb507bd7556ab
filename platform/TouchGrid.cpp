#include "TouchGrid.h"

#include "Dataset.h"
#include "Touch.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QStyleOptionHeader>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace GridColours {

namespace {

double channel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto mix = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

} // namespace GridColours

namespace {

// Text must stay readable at arm's length: a fill the skin gives too close to its text is moved
// away from the text (darker under light text, lighter under dark text) until it is.
constexpr double ReadableContrast = 4.5;

QColor readableFill(QColor fill, const QColor& text)
{
    const QColor away = GridColours::contrast(text, Qt::black) > GridColours::contrast(text, Qt::white)
                            ? QColor(Qt::black)
                            : QColor(Qt::white);
    for (int step = 0; step < 20 && GridColours::contrast(fill, text) < ReadableContrast; ++step)
        fill = GridColours::mixed(fill, away, 0.1);
    return fill;
}

} // namespace

TouchGridDelegate::TouchGridDelegate(TouchGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QSize TouchGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index) + QSize(2 * Inset, 0);
}

void TouchGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool current = opt.state & QStyle::State_Selected;
    const int row = index.row();
    painter->fillRect(opt.rect, m_grid->rowFill(row, current));
    const QColor text = m_grid->rowText(row, current);
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    opt.backgroundBrush = Qt::NoBrush;
    opt.palette.setColor(QPalette::Text, text);
    opt.palette.setColor(QPalette::HighlightedText, text);
    if (m_grid->m_centred.contains(index.column()))
        opt.displayAlignment = Qt::AlignCenter;
    opt.rect.adjust(Inset, 0, -Inset, 0);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (current && m_grid->m_frameMarked && m_grid->isMarked(row)) {
        painter->save();
        painter->setPen(QPen(m_grid->rowFill(-1, true), 3));
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
}

TouchGrid::TouchGrid(const QString& objectName, QWidget* parent) : QTableView(parent)
{
    setObjectName(objectName);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setItemDelegate(new TouchGridDelegate(this));
    verticalHeader()->hide();
    // Fixed row heights: the view never measures rows it does not show.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(38);
    // Scrolled to its top, a list that shows a stretch of a long one shows the rows before it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const QScrollBar* bar = verticalScrollBar();
        if (!m_wholeList && value == bar->minimum() && bar->maximum() > bar->minimum())
            showEarlierRows();
    });
    // The thumb dragged to the bottom shows the list's end at once: a long list shows only a
    // stretch of its rows, whose bottom is not the list's.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        if (m_placingBar || m_modelRowsDepth > 0)
            return;
        if (value == verticalScrollBar()->maximum())
            goToEnd(true);
    });
    // Let go away from the rows held, the thumb shows the rows at its place.
    connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this] {
        const bool held = std::exchange(m_heldPlace, -1) >= 0;
        const int value = verticalScrollBar()->value();
        if (m_wholeList && held && value != verticalScrollBar()->maximum())
            showPlace(value);
    });
    // Scrolled by whole rows, so the top row in sight is whole while the list is scrolled.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

bool TouchGrid::goToEnd(bool last)
{
    const DatasetModel* m = rowsModel();
    if (!m || !m_dataset || !m_dataset->isOpen())
        return false;
    // Only where rows lie beyond those shown; otherwise the view's own step does the same.
    if (last ? !m->canFetchMore(QModelIndex()) : !m->canFetchEarlier())
        return false;
    if (last)
        m_dataset->last();
    else
        m_dataset->first();
    emit rowPicked();
    return true;
}

QModelIndex TouchGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if ((action == MoveEnd || action == MoveHome) && goToEnd(action == MoveEnd)) {
        const int row = gridRow(m_dataset->currentPlace());
        if (row >= 0)
            return model()->index(row, std::max(currentIndex().column(), 0));
    }
    return QTableView::moveCursor(action, modifiers);
}

bool TouchGrid::wholeListApplies() const
{
    // Only the dataset's own model numbers its rows by the dataset's places.
    const DatasetModel* m = rowsModel();
    if (!m || model() != m || !m_dataset || !m_dataset->isOpen())
        return false;
    return m_dataset->lengthEstimate() > m->rowCount();
}

int TouchGrid::rowsInSight() const
{
    return std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

int TouchGrid::barUnit() const
{
    return verticalScrollMode() == ScrollPerPixel ? std::max(1, verticalHeader()->defaultSectionSize()) : 1;
}

void TouchGrid::barToModelRows()
{
    if (!m_wholeList || m_modelRowsDepth++ > 0)
        return;
    QScrollBar* bar = verticalScrollBar();
    // Where a finger holds the thumb: it may stand ahead of the value while a move is handled.
    m_placeValue = bar->sliderPosition();
    const int rows = model() ? model()->rowCount() : 0;
    m_placingBar = true;
    if (barUnit() > 1) {
        // By pixels: the bar's value is the rows' offset, as the view keeps it.
        bar->setRange(0, std::max(0, verticalHeader()->length() - viewport()->height()));
        bar->setValue(verticalHeader()->offset());
    } else {
        // By rows: the first row whole at the top (a row cut there stands so only while the last
        // row stands whole at the bottom).
        const int most = std::max(0, rows - rowsInSight());
        int top = std::max(rowAt(0), 0);
        if (rowViewportPosition(top) < 0)
            ++top;
        bar->setRange(0, most);
        bar->setValue(std::min(top, most));
    }
    m_placingBar = false;
}

void TouchGrid::barToPlaces()
{
    if (m_modelRowsDepth > 0 && --m_modelRowsDepth > 0)
        return;
    m_wholeList = wholeListApplies();
    if (m_wholeList)
        placeBar();
}

void TouchGrid::placeBar()
{
    const DatasetModel* m = rowsModel();
    if (!m_wholeList || !m)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int unit = barUnit();
    const qint64 first = qint64(m->datasetRow(0)) * unit;
    qint64 at = 0;
    if (unit > 1) {
        at = first + verticalHeader()->offset();
    } else {
        // The first row whole in sight: at the end of the rows the last one is whole instead.
        int row = std::max(rowAt(0), 0);
        if (rowViewportPosition(row) < 0 && row + 1 < m->rowCount())
            ++row;
        at = first + row;
    }
    const qint64 most = unit > 1 ? qint64(m_dataset->lengthEstimate()) * unit - viewport()->height()
                                 : qint64(m_dataset->lengthEstimate()) - rowsInSight();
    constexpr qint64 Widest = std::numeric_limits<int>::max();
    m_placingBar = true;
    bar->setRange(0, int(std::clamp<qint64>(most, 0, Widest)));
    bar->setPageStep(unit > 1 ? viewport()->height() : rowsInSight());
    bar->setSingleStep(unit);
    // A thumb held by a finger stays under it.
    bar->setValue(bar->isSliderDown() ? m_placeValue : int(std::min(at, Widest)));
    m_placeValue = bar->value();
    m_placingBar = false;
}

void TouchGrid::updateGeometries()
{
    barToModelRows();
    QTableView::updateGeometries();
    barToPlaces();
}

void TouchGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!m_wholeList && !wholeListApplies()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    m_wholeList = true;
    barToModelRows();
    QTableView::scrollTo(index, hint);
    barToPlaces();
    readOnAtTheEdges();
}

void TouchGrid::scrollContentsBy(int dx, int dy)
{
    // The bar turned from places into rows or back: the rows in sight stay.
    if (m_placingBar) {
        if (dx != 0)
            QTableView::scrollContentsBy(dx, 0);
        return;
    }
    if (!m_wholeList || m_modelRowsDepth > 0) {
        QTableView::scrollContentsBy(dx, dy);
        return;
    }
    if (dx != 0)
        QTableView::scrollContentsBy(dx, 0);
    if (dy != 0)
        followBar();
}

void TouchGrid::verticalScrollbarValueChanged(int value)
{
    // Over the whole list the bar's end is the list's: followBar reads on.
    if (!m_wholeList)
        QTableView::verticalScrollbarValueChanged(value);
}

void TouchGrid::followBar()
{
    auto* m = const_cast<DatasetModel*>(rowsModel());
    if (!m)
        return;
    QScrollBar* bar = verticalScrollBar();
    const int value = bar->value();
    m_placeValue = value;
    const int unit = barUnit();
    const int place = value / unit;
    const int sight = rowsInSight();
    // A little beyond the rows held: the next ones join them, read on by the order.
    const int below = place + sight + 1 - (m->datasetRow(0) + m->rowCount());
    if (below > 0 && below <= DatasetModel::Page && m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    const int above = m->datasetRow(0) - place;
    if (above > 0 && above <= DatasetModel::Page && m->canFetchEarlier())
        m->fetchEarlier();
    if (unit > 1) {
        const qint64 offset = qint64(value) - qint64(m->datasetRow(0)) * unit;
        if (offset >= 0 && offset <= std::max(0, verticalHeader()->length() - viewport()->height())) {
            m_heldPlace = -1;
            verticalHeader()->setOffset(int(offset));
            viewport()->update();
            return;
        }
    } else {
        const int top = place - m->datasetRow(0);
        if (top >= 0 && top <= std::max(0, m->rowCount() - sight)) {
            m_heldPlace = -1;
            // The list's last row whole at the bottom, as any list shows it at its end.
            if (top == m->rowCount() - sight && !m->canFetchMore(QModelIndex()))
                verticalHeader()->setOffsetToLastSection();
            else
                verticalHeader()->setOffsetToSectionPosition(top);
            viewport()->update();
            return;
        }
    }
    // Far from them: shown where the thumb is let go.
    if (bar->isSliderDown()) {
        m_heldPlace = place;
        return;
    }
    showPlace(value);
}

void TouchGrid::showPlace(int value)
{
    if (!m_dataset || !m_dataset->isOpen())
        return;
    m_heldPlace = -1;
    if (value >= verticalScrollBar()->maximum() && goToEnd(true))
        return;
    m_dataset->moveToPlace(value / barUnit());
    emit rowPicked();
    // The row found at the top, the rows after it below.
    const int row = gridRow(m_dataset->currentPlace());
    if (row >= 0)
        scrollTo(model()->index(row, std::max(currentIndex().column(), 0)), PositionAtTop);
}

void TouchGrid::readOnAtTheEdges()
{
    auto* m = const_cast<DatasetModel*>(rowsModel());
    if (!m_wholeList || !m || m_readingOn)
        return;
    m_readingOn = true;
    // Rows in sight up to the last held, or the first: the next ones join, as in any list.
    const int top = std::max(rowAt(0), 0);
    if (top + rowsInSight() >= m->rowCount() && m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    else if (top == 0 && m->canFetchEarlier())
        showEarlierRows();
    m_readingOn = false;
}

TouchGrid::TouchGrid(const QString& objectName, Dataset* dataset, QList<DatasetModel::ColumnSpec> columns,
                     QWidget* parent)
    : TouchGrid(objectName, parent)
{
    setDatasetModel(new DatasetModel(dataset, std::move(columns), this));
}

TouchGrid* TouchGrid::list(const QString& objectName, Dataset* dataset, QList<DatasetModel::ColumnSpec> columns,
                           QWidget* parent)
{
    auto* grid = new TouchGrid(objectName, dataset, std::move(columns), parent);
    grid->setStriped(true);
    grid->setRowHeight(38);
    grid->horizontalHeader()->setMinimumHeight(38);
    return grid;
}

void TouchGrid::setDatasetModel(DatasetModel* model) { setRows(model, model->dataset()); }

void TouchGrid::setRows(QAbstractItemModel* model, Dataset* dataset)
{
    m_dataset = dataset;
    m_fitTexts.reset();
    setModel(model);
    // What is on the screen is no longer the model's until the next paint.
    const auto unseen = [this] { m_seenStale = m_painted; };
    connect(model, &QAbstractItemModel::modelReset, this, unseen);
    connect(model, &QAbstractItemModel::layoutChanged, this, unseen);
    connect(model, &QAbstractItemModel::modelReset, this, &TouchGrid::showCurrent);
    // Fitted columns follow the values shown.
    const auto refit = [this] {
        m_fitTexts.reset();
        // A closed list is fitted when it opens again: a new search closes and reopens it.
        if (m_dataset && !m_dataset->isOpen())
            return;
        fitColumns();
    };
    connect(model, &QAbstractItemModel::modelReset, this, refit);
    connect(model, &QAbstractItemModel::layoutChanged, this, refit);
    connect(model, &QAbstractItemModel::rowsInserted, this, refit);
    connect(model, &QAbstractItemModel::rowsRemoved, this, refit);
    connect(model, &QAbstractItemModel::dataChanged, this, refit);
    connect(model, &QAbstractItemModel::headerDataChanged, this, refit);
    connect(model, &QAbstractItemModel::columnsInserted, this, refit);
    connect(model, &QAbstractItemModel::columnsRemoved, this, refit);
    if (dataset) {
        connect(dataset, &Dataset::currentChanged, this, &TouchGrid::showCurrent);
        // Rows renumbered while read: the thumb follows once the reading is done.
        connect(dataset, &Dataset::placesMoved, this, [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_wholeList && m_modelRowsDepth == 0)
                        placeBar();
                },
                Qt::QueuedConnection);
        });
    }
    showCurrent();
}

void TouchGrid::setSelectionModel(QItemSelectionModel* selection)
{
    if (selectionModel())
        disconnect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, nullptr);
    QTableView::setSelectionModel(selection);
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (!m_dataset || !m_dataset->isOpen() || !current.isValid() ||
            datasetRow(current.row()) == m_dataset->currentPlace())
            return;
        m_dataset->moveTo(datasetRow(current.row()));
        emit rowPicked();
    });
}

const DatasetModel* TouchGrid::rowsModel() const
{
    const QAbstractItemModel* m = model();
    while (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(m))
        m = proxy->sourceModel();
    return qobject_cast<const DatasetModel*>(m);
}

int TouchGrid::datasetRow(int row) const
{
    const DatasetModel* m = rowsModel();
    return m ? m->datasetRow(row) : row;
}

int TouchGrid::gridRow(int index) const
{
    const DatasetModel* m = rowsModel();
    return m ? m->modelRow(index) : index;
}

void TouchGrid::showEarlierRows()
{
    auto* m = const_cast<DatasetModel*>(rowsModel());
    if (!m || !m->canFetchEarlier())
        return;
    // The rows shown stay where they are on the screen while the earlier ones join above them.
    const QModelIndex top = indexAt(QPoint(0, 0));
    const int topIndex = top.isValid() ? datasetRow(top.row()) : -1;
    m->fetchEarlier();
    // The scroll range takes the new rows now, not at the next layout, so the row can be reached.
    updateGeometries();
    if (topIndex >= 0)
        if (const int row = gridRow(topIndex); row >= 0)
            scrollTo(model()->index(row, std::max(top.column(), 0)), QAbstractItemView::PositionAtTop);
}

QModelIndex TouchGrid::reachRow(int row)
{
    // A model that reads its rows as they come into view reads as far as the current row only.
    QAbstractItemModel* m = model();
    while (m && row >= m->rowCount() && m->canFetchMore(QModelIndex()))
        m->fetchMore(QModelIndex());
    return m ? m->index(row, std::max(currentIndex().column(), 0)) : QModelIndex();
}

void TouchGrid::showCurrent()
{
    const int index = m_dataset && m_dataset->isOpen() ? m_dataset->currentPlace() : -1;
    const int row = index < 0 ? -1 : gridRow(index);
    if (row < 0) {
        // No row is current: none is marked, and none is taken for "the selected row".
        clearSelection();
        if (selectionModel())
            selectionModel()->clearCurrentIndex();
        return;
    }
    if (currentIndex().row() == row && selectionModel()->isRowSelected(row, QModelIndex()))
        return;
    const QModelIndex at = reachRow(row);
    if (!at.isValid())
        return;
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(at);
}

void TouchGrid::followGrid()
{
    const QModelIndex current = currentIndex();
    if (m_dataset && m_dataset->isOpen() && current.isValid() && datasetRow(current.row()) != m_dataset->currentPlace())
        m_dataset->moveTo(datasetRow(current.row()));
}

void TouchGrid::setRowHeight(int pixels)
{
    verticalHeader()->setMinimumSectionSize(std::min(pixels, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(pixels);
}

int TouchGrid::rowsOnScreen() const
{
    // From the grid's own height, which its layout gives it before it is shown (its viewport
    // takes its size only then).
    const int room = height() - horizontalHeader()->sizeHint().height() - 2 * frameWidth();
    const int row = std::max(verticalHeader()->defaultSectionSize(), 1);
    return std::max(1, (room + row - 1) / row);
}

void TouchGrid::setFingerScrollBars()
{
    m_fingerScrollBars = true;
    applySheet();
}

void TouchGrid::applySheet()
{
    // The scroll bars' rules on the bars themselves: a sheet on the grid would be worked out
    // again for the grid, its heading and its rows at every change.
    if (m_fingerScrollBars) {
        const QString bars =
            QStringLiteral(
                "QScrollBar:horizontal { height: %1px; border: 1px solid palette(mid); margin: 0px; }"
                "QScrollBar:vertical { width: %1px; border: 1px solid palette(mid); margin: 0px; }"
                "QScrollBar::handle:horizontal { background: palette(mid); min-width: 60px; border-radius: 6px; margin: 4px; }"
                "QScrollBar::handle:vertical { background: palette(mid); min-height: 60px; border-radius: 6px; margin: 4px; }"
                "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; }"
                "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
                .arg(FingerScrollBar);
        for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
            if (bar->styleSheet() != bars)
                bar->setStyleSheet(bars);
    }
    // The fitted type in a rule, for the heading and its sections too: a rule of the skins' or
    // of the window's would keep the heading's type as it was. Once a type was fitted the rule
    // stays, naming the full type where no step is needed: a rule taken away leaves the heading's
    // viewport, which paints the headings, in the stepped type.
    int type = m_fittedPointSize;
    if (type == 0 && !styleSheet().isEmpty())
        type = QFontInfo(m_fullFont).pointSize();
    const QString sheet =
        type > 0 ? QStringLiteral("QTableView, QHeaderView, QHeaderView::section { font-size: %1pt; }").arg(type)
                 : QString();
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

void TouchGrid::setColumnFit(const ColumnFit& fit)
{
    m_fit = fit;
    m_fullFont = font();
    m_fitTexts.reset();
    m_fittedPointSize = 0;
    fitColumns();
}

const TouchGrid::FitTexts& TouchGrid::fitTexts() const
{
    if (m_fitTexts)
        return *m_fitTexts;
    // A grid over many rows measures the first ones it has read, never the whole list.
    constexpr int MeasuredRows = 500;
    // Only the few values likely widest are measured: each value's width is first estimated from
    // its letters' advances (measuring a text shapes it, which costs more than the rest of a fit),
    // the leaders are measured whole, and the widest of them stand for the column at every size
    // the fit tries (smaller type keeps the order of widths but for a pixel here and there).
    constexpr int Estimated = 8, Candidates = 3;
    const QAbstractItemModel* m = model();
    const int columns = m->columnCount();
    const int rows = std::min(m->rowCount(), MeasuredRows);
    QFont valueType = m_fit ? m_fullFont : font();
    valueType.setBold(m_fit && m_fit->boldValues);
    const QFontMetrics values(valueType);
    QHash<char16_t, int> advances;
    const auto estimate = [&](const QString& text) {
        int w = 0;
        for (QChar c : text) {
            if (c.isSurrogate())
                return values.horizontalAdvance(text);
            auto it = advances.find(c.unicode());
            if (it == advances.end())
                it = advances.insert(c.unicode(), values.horizontalAdvance(c));
            w += *it;
        }
        return w;
    };
    const auto widestFirst = [](const auto& a, const auto& b) { return a.first > b.first; };
    FitTexts t;
    for (int c = 0; c < columns; ++c) {
        t.headings << m->headerData(c, Qt::Horizontal).toString();
        QList<std::pair<int, QString>> estimated, startEstimated;
        QSet<QString> seen;
        for (int r = 0; r < rows; ++r) {
            QString text = m->index(r, c).data().toString();
            if (seen.contains(text))
                continue;
            seen.insert(text);
            startEstimated.append({estimate(text.left(NameStart)), text});
            estimated.append({estimate(text), std::move(text)});
        }
        // The widest whole values, and apart from them the values whose start is widest: a long
        // name of narrow letters can start narrower than a shorter one of wide capitals.
        QStringList widest;
        const auto leadersOf = [&](QList<std::pair<int, QString>>& list, auto measured) {
            const qsizetype leaders = std::min<qsizetype>(Estimated, list.size());
            std::partial_sort(list.begin(), list.begin() + leaders, list.end(), widestFirst);
            list.resize(leaders);
            for (auto& [width, text] : list)
                width = measured(text);
            std::sort(list.begin(), list.end(), widestFirst);
            for (qsizetype i = 0; i < std::min<qsizetype>(Candidates, list.size()); ++i)
                if (!widest.contains(list[i].second))
                    widest << list[i].second;
        };
        leadersOf(estimated, [&](const QString& text) { return values.horizontalAdvance(text); });
        leadersOf(startEstimated, [&](const QString& text) { return values.horizontalAdvance(text.left(NameStart)); });
        t.widest << widest;
    }
    m_fitTexts = std::move(t);
    return *m_fitTexts;
}

TouchGrid::ColumnNeed TouchGrid::columnNeed(const QFont& type) const
{
    const FitTexts& texts = fitTexts();
    QFont headingType = type;
    headingType.setBold(true);
    QFont valueType = type;
    valueType.setBold(m_fit->boldValues);
    const QFontMetrics headings(headingType), values(valueType);
    ColumnNeed n;
    for (qsizetype c = 0; c < texts.headings.size(); ++c) {
        const int heading = headings.horizontalAdvance(texts.headings[c]) + HeadingPadding;
        int w = heading, start = heading;
        for (const QString& value : texts.widest[c]) {
            w = std::max(w, values.horizontalAdvance(value) + ColumnPadding);
            start = std::max(start, values.horizontalAdvance(value.left(NameStart)) + ColumnPadding);
        }
        const bool stretch = m_fit->stretch.contains(int(c));
        const bool givesWay = m_fit->givesWay.contains(int(c));
        n.headingOf << heading;
        n.leastOf << (!stretch ? w : givesWay ? heading : start);
        n.wholeOf << w;
        n.least += n.leastOf.last();
        n.whole += w;
    }
    return n;
}

int TouchGrid::smallestPointSize() const
{
    const int full = QFontInfo(m_fullFont).pointSize();
    return m_fit->smallestPointSize > 0 ? std::min(m_fit->smallestPointSize, full) : full;
}

void TouchGrid::fitColumns()
{
    QAbstractItemModel* m = model();
    // A hidden grid (a window being built, a tab not shown) fits when shown: its width is not
    // yet its own, and a window of many lists would measure every one of them for nothing.
    if (!m_fit && m_shares && !m_fitting && m && isVisible()) {
        m_fitting = true;
        applyShares();
        m_fitting = false;
        return;
    }
    // A hidden grid has no width of its own yet: it fits when shown.
    if (!m_fit || m_fitting || !m || !isVisible())
        return;
    m_fitting = true;
    const int columns = m->columnCount();
    const int room = viewport()->width();
    const int full = QFontInfo(m_fullFont).pointSize();
    const int smallest = smallestPointSize();
    // The largest type in which the columns fit, the stretch columns whole if two points less
    // do it, else cut; at the smallest type the grid scrolls.
    QFont type = m_fullFont;
    ColumnNeed n;
    std::optional<std::pair<int, ColumnNeed>> cut;
    int chosen = -1;
    for (int pt = full; pt >= smallest; --pt) {
        type.setPointSize(pt);
        n = columnNeed(type);
        if (n.whole <= room && (pt >= full - 2 || !cut)) {
            chosen = pt;
            break;
        }
        if (n.least <= room && !cut)
            cut = {pt, n};
        if (cut && pt <= full - 2)
            break;
    }
    if (chosen < 0 && cut) {
        chosen = cut->first;
        n = cut->second;
    } else if (chosen < 0) {
        chosen = smallest;
        type.setPointSize(smallest);
        n = columnNeed(type);
    }
    type.setPointSize(chosen);
    if (type.pointSize() != m_fittedPointSize) {
        m_fittedPointSize = type.pointSize();
        applySheet();
    }
    QList<int> widths = n.wholeOf;
    if (n.whole <= room) {
        // What is left goes to the stretch columns, in equal parts.
        const int left = room - n.whole;
        const int shares = int(m_fit->stretch.size());
        for (int i = 0; i < shares; ++i)
            if (const int c = m_fit->stretch[i]; c < columns)
                widths[c] += left / shares + (i < left % shares ? 1 : 0);
    } else if (n.whole > room && n.least <= room) {
        // The columns that give way first give up what their values need beyond their headings,
        // then the other stretch columns beyond their values' start, each in proportion, until
        // the columns fit.
        int over = n.whole - room;
        int first = 0;
        for (int c : m_fit->givesWay)
            if (c < columns)
                first += n.wholeOf[c] - n.leastOf[c];
        if (first > 0) {
            const int taken = std::min(over, first);
            for (int c : m_fit->givesWay)
                if (c < columns)
                    widths[c] -= int((qint64(n.wholeOf[c] - n.leastOf[c]) * taken + first - 1) / first);
            over -= taken;
        }
        const int give = n.whole - n.least - first;
        for (int c = 0; c < columns && over > 0 && give > 0; ++c)
            if (!m_fit->givesWay.contains(c))
                widths[c] -= int((qint64(n.wholeOf[c] - n.leastOf[c]) * over + give - 1) / give);
    }
    // Otherwise the grid scrolls sideways, every value whole.
    setColumnWidths(widths);
    if (m_fit->keepWhole)
        updateGeometry();
    m_fitting = false;
    // The new widths can bring the vertical scroll bar or take it away, and with it the room the
    // columns were fitted to; its resize came while fitting and was let pass. Once more then.
    if (viewport()->width() != room && !m_refitting) {
        m_refitting = true;
        fitColumns();
        m_refitting = false;
    }
}

QSize TouchGrid::minimumSizeHint() const
{
    QSize least = QTableView::minimumSizeHint();
    // A sideways scroll bar that never shows takes no height, however large a finger's.
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        least.rheight() -= horizontalScrollBar()->sizeHint().height();
    if (!m_fit || !m_fit->keepWhole || !model())
        return least;
    QFont type = m_fullFont;
    type.setPointSize(smallestPointSize());
    const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0
                    : m_fingerScrollBars                                ? FingerScrollBar
                                         : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    least.setWidth(std::max(least.width(), columnNeed(type).least + 2 * frameWidth() + bar));
    return least;
}

void TouchGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    fitColumns();
}

bool TouchGrid::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize: fitColumns(); break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The list changed under the finger before the operator saw it.
        if (m_painted && m_seenStale && m_dataset) {
            takeSeenRow(static_cast<QMouseEvent*>(event)->position().toPoint());
            m_swallowRelease = true;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_swallowRelease) {
            m_swallowRelease = false;
            return true;
        }
        break;
    default: break;
    }
    return QTableView::viewportEvent(event);
}

void TouchGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    rememberSeenRows();
}

void TouchGrid::rememberSeenRows()
{
    m_seen.clear();
    m_seenStale = false;
    m_painted = true;
    QAbstractItemModel* m = model();
    if (!m || !m_dataset || !m_dataset->isOpen())
        return;
    const int rows = m->rowCount();
    const int height = viewport()->height();
    for (int r = std::max(rowAt(0), 0); r < rows; ++r) {
        const int top = rowViewportPosition(r);
        if (top >= height)
            break;
        if (top + rowHeight(r) > 0)
            m_seen.append({top, top + rowHeight(r), m_dataset->rowKey(datasetRow(r))});
    }
}

void TouchGrid::takeSeenRow(const QPoint& at)
{
    std::optional<qint64> key;
    for (const SeenRow& r : std::as_const(m_seen))
        if (at.y() >= r.top && at.y() < r.bottom)
            key = r.key;
    if (!m_dataset->isOpen())
        return;
    if (key && m_dataset->moveToKey(*key)) {
        emit rowPicked();
        return;
    }
    // The row under the finger is no longer listed (or there was none): no row is current.
    m_dataset->clearCurrent();
}

void TouchGrid::setMarkedRows(std::function<bool(int row)> marked, bool frameCurrent)
{
    m_marked = std::move(marked);
    m_frameMarked = frameCurrent;
    viewport()->update();
}

void TouchGrid::setColumnShares(const ColumnShares& shares)
{
    m_shares = shares;
    m_fitTexts.reset();
    if (shares.smallestPointSize > 0) {
        ensurePolished();
        horizontalHeader()->ensurePolished();
        m_fullFont = font();
        m_fullHeadingFont = horizontalHeader()->font();
    }
    fitColumns();
}

void TouchGrid::applyShares()
{
    const ColumnShares& s = *m_shares;
    qint64 sum = 10000;
    if (s.ofSum)
        sum = std::accumulate(s.tenThousandths.begin(), s.tenThousandths.end(), qint64(0));
    if (sum <= 0)
        return;
    // What the rows can use: columns under a scroll bar would be hidden.
    const qint64 w = viewport()->width();
    QList<int> widths;
    for (int share : s.tenThousandths)
        widths << int(Touch::roundHalfEven(w * share, sum));
    QHeaderView* head = horizontalHeader();
    const QAbstractItemModel* m = model();
    if (m && !widths.isEmpty() && m->columnCount() >= widths.size()) {
        const int n = int(widths.size());
        const FitTexts& texts = fitTexts();
        QList<int> heading, whole, start;
        // What each column needs `steps` points below the full type.
        const auto measure = [&](int steps) {
            heading.clear();
            whole.clear();
            start.clear();
            QFont valueType = s.smallestPointSize > 0 ? m_fullFont : font();
            QFont headingType = s.smallestPointSize > 0 ? m_fullHeadingFont : head->font();
            // The fitted type is set for rows and heading alike; once a rule names it, the
            // heading keeps the rows' type, the full one where no step is needed.
            const bool ruled = s.smallestPointSize > 0 && (steps > 0 || !styleSheet().isEmpty());
            if (ruled) {
                valueType.setPointSize(QFontInfo(m_fullFont).pointSize() - steps);
                headingType.setPointSize(QFontInfo(m_fullFont).pointSize() - steps);
            }
            // Measured as the header measures a section: in its type, bold.
            headingType.setBold(true);
            const QFontMetrics values(valueType);
            const QFontMetrics headings(headingType);
            for (int i = 0; i < n; ++i) {
                QStyleOptionHeader opt;
                opt.initFrom(head);
                opt.section = i;
                opt.text = m->headerData(i, Qt::Horizontal).toString();
                opt.fontMetrics = headings;
                int drawn = head->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), head).width();
                if (ruled) {
                    // The header's rule names the type it is drawn in now, which the style measures
                    // in; the type it is about to get may be larger (back to the full type after a
                    // step): the section's margins (an empty text, not a missing one, keeps the
                    // text's margin) and the text in that type.
                    const QString text = opt.text;
                    opt.text = QStringLiteral("");
                    const int margins =
                        head->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), head).width();
                    drawn = std::max(drawn, margins + headings.horizontalAdvance(text));
                }
                heading << drawn;
                int need = heading.last(), begin = heading.last();
                for (const QString& value : texts.widest[i]) {
                    need = std::max(need, values.horizontalAdvance(value) + ColumnPadding);
                    begin = std::max(begin, values.horizontalAdvance(value.left(NameStart)) + ColumnPadding);
                }
                whole << need;
                start << begin;
            }
        };
        const int full = QFontInfo(m_fullFont).pointSize();
        // A list emptied for a moment (a search typed on) keeps the type its rows were fitted
        // in: stepping up for the headings alone and down again would restyle the grid twice.
        const bool keepType = s.smallestPointSize > 0 && m_fittedPointSize > 0 && m->rowCount() == 0;
        measure(keepType ? full - m_fittedPointSize : 0);
        if (s.smallestPointSize > 0 && !keepType) {
            // The largest type, down to the smallest, in which every figure and date stands
            // whole beside a name's start and the headings of the columns that give way.
            const auto least = [&] {
                qint64 sum = 0;
                for (int i = 0; i < n; ++i)
                    sum += s.givesWay.contains(i) ? heading[i] : start[i];
                return sum;
            };
            int steps = 0;
            while (full - steps > s.smallestPointSize && least() > w)
                measure(++steps);
            const int fitted = steps > 0 ? full - steps : 0;
            if (fitted != m_fittedPointSize) {
                m_fittedPointSize = fitted;
                applySheet();
            }
        }
        // What each column can spare: first what its values leave unused (step 0), then what a
        // column that gives way needs beyond its heading (1), then what the others need beyond
        // their values' start (2: a figure or a date is shorter than a name's start, so whole).
        const auto spareOf = [&](int j, int cutting) {
            const bool gives = s.givesWay.contains(j);
            const int keep = cutting == 0 ? whole[j] : gives ? heading[j] : cutting == 2 ? start[j] : whole[j];
            return widths[j] - keep;
        };
        const auto widestSpare = [&](int except, int cutting) {
            int j = -1;
            for (int k = 0; k < n; ++k)
                if (k != except && spareOf(k, cutting) > 0 && (j < 0 || spareOf(k, cutting) > spareOf(j, cutting)))
                    j = k;
            return j;
        };
        // Shares that add up to more than the rows' width: the columns with room to spare give
        // up the excess, so that the last columns are not pushed out of sight.
        int over = std::accumulate(widths.begin(), widths.end(), 0) - int(w);
        for (int cutting : {0, 1, 2})
            for (int j; over > 0 && (j = widestSpare(-1, cutting)) >= 0;) {
                const int given = std::min(over, spareOf(j, cutting));
                widths[j] -= given;
                over -= given;
            }
        QList<int> lacking;
        for (int i = 0; i < n; ++i)
            if (whole[i] > widths[i])
                lacking << i;
        std::stable_sort(lacking.begin(), lacking.end(),
                         [&](int a, int b) { return whole[a] - widths[a] < whole[b] - widths[b]; });
        // Shares that leave a strip of the rows uncovered: a column its share cuts takes the strip
        // first, the smallest lack first, those that give way last.
        int strip = int(w) - std::accumulate(widths.begin(), widths.end(), 0);
        for (bool givingWay : {false, true})
            for (int i : lacking)
                if (strip > 0 && s.givesWay.contains(i) == givingWay) {
                    const int given = std::min(strip, whole[i] - widths[i]);
                    widths[i] += given;
                    strip -= given;
                }
        for (int i : lacking) {
            // A column that gives way takes only room the others leave unused: a long note must
            // not win back from a name what the name took from it.
            for (int cutting : {0, 1, 2}) {
                if (cutting > 0 && s.givesWay.contains(i))
                    break;
                for (;;) {
                    const int lack = whole[i] - widths[i];
                    if (lack <= 0)
                        break;
                    const int j = widestSpare(i, cutting);
                    if (j < 0)
                        break;
                    const int given = std::min(lack, spareOf(j, cutting));
                    widths[j] -= given;
                    widths[i] += given;
                }
            }
        }
        // A heading is never cut: a column still too narrow for it takes what it lacks from the
        // widest column, as far as that one keeps its own heading.
        for (int i = 0; i < n; ++i) {
            const int lack = heading[i] - widths[i];
            if (lack <= 0)
                continue;
            const auto widest = std::max_element(widths.begin(), widths.end());
            const int j = int(widest - widths.begin());
            const int spare = std::min(lack, *widest - heading[j]);
            if (j == i || spare <= 0)
                continue;
            widths[j] -= spare;
            widths[i] += spare;
        }
    }
    setColumnWidths(widths);
}

void TouchGrid::setColumnWidths(const QList<int>& widths)
{
    // The table hears of a resized column through its heading and lays out and paints its rows
    // once more after the next paint, on a timer of its own: a list whose columns follow the rows
    // it reads was drawn twice for every step that changed a width. The rows are laid out now
    // and drawn once, with the next paint.
    bool changed = false;
    {
        const QSignalBlocker quiet(horizontalHeader());
        for (int c = 0; c < widths.size(); ++c)
            if (columnWidth(c) != widths[c]) {
                setColumnWidth(c, widths[c]);
                changed = true;
            }
    }
    if (!changed)
        return;
    updateGeometries();
    viewport()->update();
}

QColor TouchGrid::plainText() const
{
    return m_colours.text.isValid() ? m_colours.text : palette().color(QPalette::Text);
}

QColor TouchGrid::rowFill(int row, bool current) const
{
    const QPalette& p = palette();
    const QColor text = plainText();
    const QColor base = p.color(QPalette::Base);
    // A marked row stays grey even when it is the current one.
    if (row >= 0 && isMarked(row))
        return m_colours.marked.isValid() ? m_colours.marked : readableFill(GridColours::mixed(base, text, 0.35), text);
    if (current) {
        if (m_colours.selected.isValid())
            return m_colours.selected;
        const QColor on =
            m_colours.selectedText.isValid() ? m_colours.selectedText : p.color(QPalette::HighlightedText);
        return readableFill(p.color(QPalette::Highlight), on);
    }
    if (row % 2 == 0 || !m_striped)
        return m_colours.oddRow.isValid() ? m_colours.oddRow : base;
    return m_colours.evenRow.isValid() ? m_colours.evenRow : readableFill(GridColours::mixed(base, text, 0.08), text);
}

QColor TouchGrid::rowText(int row, bool current) const
{
    const bool marked = row >= 0 && isMarked(row);
    QColor text = plainText();
    if (current && !marked)
        text = m_colours.selectedText.isValid() ? m_colours.selectedText
               : m_colours.selected.isValid()   ? text
                                                : palette().color(QPalette::HighlightedText);
    // A fill a window fixes (the grey of a black-listed row) under a dark skin's light text takes
    // the skin's background colour as its text.
    const QColor fill = rowFill(row, current);
    const QColor base = palette().color(QPalette::Base);
    if (GridColours::contrast(fill, text) < ReadableContrast &&
        GridColours::contrast(fill, base) > GridColours::contrast(fill, text))
        return base;
    return text;
}

void TouchGrid::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (!m_wheelMovesRow || delta == 0 || !model() || model()->rowCount() == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    // The system's lines per notch, then the grid's own one-row step: every turn moves the
    // current row, towards the end for a wheel turned towards the user.
    const int rows = QApplication::wheelScrollLines() + 1;
    const int from = std::max(currentIndex().row(), 0);
    const QModelIndex at = reachRow(std::max(from + (delta < 0 ? rows : -rows), 0));
    const QModelIndex target =
        at.isValid() ? at : model()->index(model()->rowCount() - 1, std::max(currentIndex().column(), 0));
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
    event->accept();
}
