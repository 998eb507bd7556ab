#pragma once

#include <QColor>
#include <QList>
#include <QTableView>

#include <functional>

class DatasetModel;

// The list of the pickers: rows high enough to touch, striped by record number, the selected
// cell in the pickers' blue, rows the picker marks (a black-listed customer) in grey over
// everything, and the pickers' wheel step. The grid's current row is its dataset's current row,
// so a handler reads the chosen row straight from the dataset.
class PickerGrid : public QTableView
{
    Q_OBJECT
public:
    // Windows' default gradient caption colours, which the pickers' stripes were made of.
    static inline const QColor ActiveCaptionGradient{0xB9, 0xD1, 0xEA};
    static inline const QColor InactiveCaptionGradient{0xD7, 0xE4, 0xF2};
    static inline const QColor Selected{0x51, 0xA8, 0xFF};
    static inline const QColor Marked{0x9E, 0x9E, 0x9E};

    PickerGrid(const QString& objectName, QWidget* parent);

    void setDatasetModel(DatasetModel* model);
    // Rows for which `marked` is true are painted grey.
    void setMarkedRows(std::function<bool(int row)> marked);
    void setCentredColumn(int column) { m_centred = column; }
    // Column widths as ten-thousandths of the grid's width, each rounded to whole pixels.
    void setColumnShares(const QList<int>& tenThousandths);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    friend class PickerGridDelegate;
    void followDataset();

    DatasetModel* m_model = nullptr;
    std::function<bool(int)> m_marked;
    int m_centred = -1;
};
