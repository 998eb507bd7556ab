#pragma once

#include "Dataset.h"
#include "DatasetModel.h"
#include "Filter.h"
#include "TouchGrid.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The frame of a picker window (the customer picker, the till's and the back office's product
// pickers): a frameless window on top, centred on the screen and gone with its owner; a search
// row of boxes (caption above) and keys; the touch grid "DBGrid1" of the rows to choose from and
// the hint to double-click. Type and heights are sized for a 1024 × 768 screen and grow with it.
// A picker keeps its own rows, its search and what choosing a row does.
class PickerFrame : public QWidget
{
    Q_OBJECT
public:
    // The counter's and the till's light keys with a large "SEÇ" beside the hint, or the back
    // office's blue keys with "SEÇ" leading the search row.
    enum class Look { Till, BackOffice };

    // One place of the search row, left to right.
    struct Item
    {
        enum Kind { Box, Key, Close };
        Kind kind;
        QString name;
        QString caption;
        int stretch = 0; // a box's share of the row's free width

        // A search box under its caption.
        static Item box(const QString& name, const QString& caption, int stretch)
        {
            return {Box, name, caption, stretch};
        }
        // A key as tall as caption and box together.
        static Item key(const QString& name, const QString& caption) { return {Key, name, caption}; }
        // The red "KAPAT": it closes the picker.
        static Item close(const QString& name) { return {Close, name, QStringLiteral("KAPAT")}; }
    };

public slots:
    // Takes the current row; also the grid's double click and "SEÇ".
    virtual void DBGrid1DblClick() = 0;

protected:
    PickerFrame(QWidget* owner, const QString& objectName, const QString& title, Look look);

    // Lays the frame out (`heading` above the row unless empty; `choose` names "SEÇ") with the
    // grid showing the model `model` makes for it, `centred` its centred column and `marked` the
    // colour of rows it marks (none when invalid); then sizes the window to the screen and gives
    // the grid's columns their `shares` of its width (an address gives way to a name).
    void build(const QString& heading, const QList<Item>& row, const QString& choose,
               const std::function<DatasetModel*(TouchGrid* grid)>& model, int centred, const QColor& marked,
               const TouchGrid::ColumnShares& shares);

    TouchGrid* grid() const { return m_grid; }
    QLineEdit* box(int index) const { return m_boxes.value(index); }
    QPushButton* key(const QString& name) const;
    // The catalogue's columns a product picker shows: Barkod, Stok Adı, Miktar, Grup Adı, Satış
    // Fiyatı.
    static QList<DatasetModel::ColumnSpec> productColumns();
    // A hidden box the opener ticks to say what the choice is for.
    QCheckBox* addModeBox(const QString& name);

    // A key-down on search box `index` (key: a Qt::Key), before the box takes it.
    virtual void searchKeyDown(int index, int key) = 0;
    // While `box` has the focus every key-down runs `search` (on the text without the key); Enter
    // runs it for callers that filled the box too. Down goes on to the grid.
    void keyDown(QLineEdit* box, int key, const std::function<void()>& search);
    // Lists `rows` anew under `filter` in `sort` order. A failure is shown, never thrown.
    static void relist(Dataset& rows, const Filter& filter, const QList<SortKey>& sort);

    // Once, when the picker closes (by its key, a choice or the window's close).
    virtual void closing() {}
    // Runs closing() once and lets the window go.
    void closeOnce();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString styleSheetFor(int screenWidth, int screenHeight, const QString& choose, const QString& close,
                          bool heading) const;

    const Look m_look;
    TouchGrid* m_grid = nullptr;
    QList<QLineEdit*> m_boxes;
    bool m_closed = false;
};
