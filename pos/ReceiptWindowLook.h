#pragma once

#include "DatasetModel.h"

#include <QString>

class TouchGrid;
class QPushButton;
class QWidget;

// The light look the receipt list and the returns window share in every skin: a pale blue card,
// white boxes, keys a finger can hit and lists striped as the till's pickers are.
namespace ReceiptWindowLook {

// Sizes of a window drawn for `designWidth` pixels on a screen `sw` × `sh`.
struct Sizes
{
    int text = 0;      // points of captions, boxes and keys
    int rows = 0;      // points of list rows
    int titles = 0;    // points of list headings
    int rowHeight = 0; // pixels
    int key = 0;       // pixels: the least height of a key
    int box = 0;       // pixels: the height of a box
    int margin = 0;
};
Sizes sizes(int sw, int sh, int designWidth, int titlePerMille, int rowPerMille);

// The style sheet of the window named `window`.
QString sheet(const QString& window, const Sizes& s, int sw, int designWidth);

// A read-only, striped list of whole rows; column widths as shares of the grid's width.
void setUpGrid(TouchGrid* grid, const Sizes& s);

// The receipts and their lines as these windows show them: a quantity (BirimAdedi) as the whole
// number it is, and the sale's time (SatisSaati, stored with the date 30.12.1899 in front) as
// its time alone.
class ReceiptRowsModel : public DatasetModel
{
public:
    ReceiptRowsModel(Dataset* dataset, const QList<ColumnSpec>& columns, QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_names;
};

// A key of the row along the window's foot, on its panel "sPanel<number>" with `inset` pixels
// around it; "red" marks the closing key.
struct KeyPanel
{
    QWidget* panel = nullptr;
    QPushButton* key = nullptr;
};
KeyPanel keyPanel(QWidget* window, int number, const QString& name, const QString& caption, const Sizes& s, int inset,
                  bool red);

// The window's region rounded as its opener gives it, and a key panel's when skins are off.
void roundWindow(QWidget* window);
void roundPanel(QWidget* panel, int inset, int corner);

} // namespace ReceiptWindowLook
