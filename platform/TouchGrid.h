#pragma once

#include "Dataset.h"
#include "DatasetModel.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <optional>

class TouchGrid;

// The touch list of every window: whole rows high enough for a finger, the grid's current row
// and its dataset's current row kept together whichever of them moves, optional stripes, rows a
// window marks (a black-listed customer) in grey, centred columns, widths as shares of the grid.
// Colours come from the palette the skin sets, unless a window's own design fixes them.
//
// The vertical scroll bar of a long list stands for the whole list where its dataset can tell the
// list's length without counting it (Dataset::lengthEstimate): the thumb shows where the rows in
// sight lie in the list, and let go elsewhere it shows the rows at that place (read there through
// the order's index) with the first of them current, as End and the thumb at the bottom show the
// last rows with the last one current. Elsewhere the bar stands for the rows the model holds.
//
// A tap means the row the operator saw under the finger. When the list changed after it was last
// painted (the tap left a box, and leaving it re-filtered the list before the tap arrived), the
// row painted there becomes current if the list still holds it; otherwise no row is current. Such
// a tap only chooses the row: it is not also a click or a double click on the new list.
class TouchGrid : public QTableView
{
    Q_OBJECT
public:
    // A colour left invalid comes from the palette.
    struct Colours
    {
        QColor text;         // every row's text; from the palette: Text
        QColor oddRow;       // the first, third, … row when striped; from the palette: Base
        QColor evenRow;      // the second, fourth, … row when striped; from the palette: Base tinted with Text
        QColor selected;     // the current row; from the palette: Highlight (HighlightedText on it)
        QColor selectedText; // from the palette: HighlightedText; a fixed `selected` without it keeps `text`
        QColor marked;       // a marked row; from the palette: Base tinted further with Text
    };

    TouchGrid(const QString& objectName, QWidget* parent);
    // A grid over the dataset's rows with these columns.
    TouchGrid(const QString& objectName, Dataset* dataset, QList<DatasetModel::ColumnSpec> columns, QWidget* parent);

    // The read-only list of the order windows and searches: striped, rows and heading 38 pixels.
    static TouchGrid* list(const QString& objectName, Dataset* dataset, QList<DatasetModel::ColumnSpec> columns,
                           QWidget* parent);

    // Any model whose rows are the dataset's rows in order (an editor's own model). Grids that
    // share one selection model (one dataset shown on several pages) stay in step too.
    void setRows(QAbstractItemModel* model, Dataset* dataset);
    void setSelectionModel(QItemSelectionModel* selectionModel) override;
    void setDatasetModel(DatasetModel* model);
    Dataset* dataset() const { return m_dataset; }

    // The dataset moved to the row the grid shows as current (before acting on "the selected row").
    void followGrid();
    // The dataset's row that grid row `row` shows, and the grid row showing the dataset's row
    // `index` (-1 when it is not shown): a long list shows a stretch of its rows (DatasetModel).
    int datasetRow(int row) const;
    int gridRow(int index) const;

    void setRowHeight(int pixels);
    // The rows one screen of the grid holds, a row partly shown included; before the grid is
    // first shown, as its size lets them.
    int rowsOnScreen() const;
    void setStriped(bool striped)
    {
        m_striped = striped;
        viewport()->update();
    }
    void setColours(const Colours& colours)
    {
        m_colours = colours;
        viewport()->update();
    }
    // Rows for which `marked` is true are grey, the current one too; `frameCurrent`: a current
    // marked row is framed in the selection colour. `marked` is asked with the dataset's row.
    void setMarkedRows(std::function<bool(int row)> marked, bool frameCurrent = false);
    void setCentredColumn(int column)
    {
        m_centred.insert(column);
        viewport()->update();
    }
    // Column widths as shares of what the grid's rows can use (a scroll bar left out), each rounded to whole pixels, kept as the rows
    // and the width change. A column whose heading or widest value its share cuts takes what it
    // lacks from the room the other columns leave unused, then from the columns that give way
    // (notes, addresses) as far as their headings; the smallest lack is met first, so that
    // figures, dates and names stand whole before a note does.
    struct ColumnShares
    {
        QList<int> tenThousandths;
        QList<int> givesWay;
        bool ofSum = false; // in proportion to the shares' sum (they fill the rows), not of ten thousand
        // Where the values cannot all stand whole, the type steps down, not below this size
        // (0: the type stays as it is).
        int smallestPointSize = 0;
    };
    void setColumnShares(const ColumnShares& shares);
    void setColumnShares(const QList<int>& tenThousandths) { setColumnShares(ColumnShares{tenThousandths, {}, false}); }

    // How the columns fit the grid: every column as wide as its heading and its widest value in
    // the rows read so far, the stretch columns sharing what is left (their values may be cut,
    // their headings never). Where the columns do not fit, the type steps down, not below the
    // smallest size, before the grid scrolls sideways.
    struct ColumnFit
    {
        QList<int> stretch;        // the columns that share the room left
        int smallestPointSize = 0; // 0: the type stays as it is
        bool boldValues = false;   // values measured bold (a window that draws its current row bold)
        bool keepWhole = false;    // never scrolls sideways: the grid asks its layout for the room
        // Stretch columns that give up their room first (notes, addresses), as far as their
        // headings; the others keep the start of their values (a name's first NameStart letters).
        QList<int> givesWay;
    };
    // Fits the columns now and again whenever the rows or the grid's width change.
    void setColumnFit(const ColumnFit& fit);
    void fitColumns();
    QSize minimumSizeHint() const override;
    // The room a column's text needs beyond its letters: a value's the cell's margins and the grid
    // line (the delegate's 2 and the style's 3 a side, the line 1) with a pixel of air; a
    // heading's its section's margins, with a little air.
    static constexpr int ColumnPadding = 12;
    static constexpr int HeadingPadding = 14;
    // The letters of a name a cut column still shows: enough to tell one customer from another.
    static constexpr int NameStart = 20;

    // Scroll bars a finger can drag, in the skin's colours.
    void setFingerScrollBars();
    static constexpr int FingerScrollBar = 40;
    // Each wheel notch moves the current row (the pickers' step) instead of scrolling the view.
    void setWheelMovesRow(bool moves) { m_wheelMovesRow = moves; }

    // The colours a row is painted in, as the skin gives them now.
    QColor rowFill(int row, bool current) const;
    QColor rowText(int row, bool current) const;
    bool isMarked(int row) const { return m_marked && m_marked(datasetRow(row)); }

signals:
    // The operator moved the grid to another row (not when the grid follows the dataset).
    void rowPicked();

protected:
    // Home and End go to the list's first and last rows, not the first and last rows shown.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void verticalScrollbarValueChanged(int value) override;

public:
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    friend class TouchGridDelegate;
    void showCurrent();
    QColor plainText() const;
    QModelIndex reachRow(int row);
    const DatasetModel* rowsModel() const;
    void showEarlierRows();
    // The list's last or first row made current, however far from the rows shown.
    bool goToEnd(bool last);

    // The bar over the whole list: its values are places of the dataset. QTableView works the bar
    // as rows of the model, so around its own work the bar is turned into those and back.
    bool wholeListApplies() const;
    int rowsInSight() const;
    // The bar's steps per place: a row's pixels where the grid scrolls by pixels, otherwise one.
    int barUnit() const;
    void barToModelRows();
    void barToPlaces();
    void placeBar();
    // The bar moved by the operator (a drag, the wheel, a page step): the rows at its place shown.
    void followBar();
    // The rows at the place the bar's value `value` stands for.
    void showPlace(int value);
    void readOnAtTheEdges();
    bool m_wholeList = false;
    int m_modelRowsDepth = 0; // inside QTableView's own work on the bar
    bool m_placingBar = false;
    bool m_readingOn = false;
    int m_heldPlace = -1; // where the thumb is held away from the rows the model holds
    int m_placeValue = 0; // the bar's place before it was turned into model rows

    QPointer<Dataset> m_dataset;
    // The rows as last painted, each with its place in the viewport and its row key.
    struct SeenRow
    {
        int top = 0;
        int bottom = 0;
        std::optional<qint64> key;
    };
    void rememberSeenRows();
    void takeSeenRow(const QPoint& at);
    QList<SeenRow> m_seen;
    bool m_painted = false;
    bool m_seenStale = false; // the model changed since the rows in m_seen were painted
    bool m_swallowRelease = false;
    Colours m_colours;
    std::function<bool(int)> m_marked;
    bool m_frameMarked = false;
    bool m_striped = false;
    bool m_wheelMovesRow = false;
    QSet<int> m_centred;
    void applySheet();
    void setColumnWidths(const QList<int>& widths);
    struct ColumnNeed
    {
        QList<int> leastOf,
            wholeOf; // each column at its least (a stretch column's heading, or a name's start), and whole
        QList<int> headingOf;
        int least = 0, whole = 0;
    };
    ColumnNeed columnNeed(const QFont& type) const;
    int smallestPointSize() const;
    // The texts a fit measures: each column's heading and the values widest in the full type
    // among the rows read so far. Read once after the rows change, then measured at every size
    // the fit tries.
    struct FitTexts
    {
        QStringList headings;
        QList<QStringList> widest;
    };
    const FitTexts& fitTexts() const;
    mutable std::optional<FitTexts> m_fitTexts;

    std::optional<ColumnFit> m_fit;
    std::optional<ColumnShares> m_shares;
    void applyShares();
    QFont m_fullFont;          // the type before the fit stepped it down
    QFont m_fullHeadingFont;   // the heading's, for the shares
    int m_fittedPointSize = 0; // the type the columns were fitted in; 0 before the first fit
    bool m_fitting = false;
    bool m_refitting = false; // fitting once more for the scroll bar its widths brought
    bool m_fingerScrollBars = false;
};

// Paints a TouchGrid's rows; an editor that needs its own delegate derives from this one.
class TouchGridDelegate : public QStyledItemDelegate
{
public:
    explicit TouchGridDelegate(TouchGrid* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The style's size with the room the delegate keeps a side: a column sized to its contents
    // holds them whole.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    static constexpr int Inset = 2; // a side

private:
    TouchGrid* m_grid;
};

namespace GridColours {
// WCAG contrast ratio of two colours (1 to 21).
double contrast(const QColor& a, const QColor& b);
// `from` moved `share` (0 to 1) of the way towards `to`.
QColor mixed(const QColor& from, const QColor& to, double share);
} // namespace GridColours
