#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class Dataset;

// The rows of a dataset's selection for a grid: the chosen columns with their headings, money as
// money text and moments in the Turkish form. Rows are read as the view asks for them: a page of the
// selection at first, the next page when the view scrolls to the end (fetchMore), and as far as the
// current row when the cursor moves a little beyond what is shown.
//
// The model's rows are a stretch of the selection's: a list whose current row lies far down (a long
// period's list on its last row, a place the scroll thumb was taken to) shows the page up to that
// row, or from it where the rows read begin there, and the rows before it join at the top as the
// view scrolls up to them (fetchEarlier). The view never holds a row per row of the whole list,
// only per row shown. datasetRow and modelRow turn one numbering into the other (the dataset's
// places, see Dataset); the model's rows never reach past the stretch of rows read they lie in.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct ColumnSpec
    {
        QString column;
        QString heading;
    };

    DatasetModel(Dataset* dataset, QList<ColumnSpec> columns, QObject* parent = nullptr);

    Dataset* dataset() const { return m_dataset; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Rows of the selection before the model's first row, and the next page of them put in at the top.
    bool canFetchEarlier() const;
    void fetchEarlier();

    // The selection's row that model row `row` shows, and the model row showing selection row
    // `index` (-1 when it is not among the rows shown).
    int datasetRow(int row) const;
    int modelRow(int index) const;

    static constexpr int Page = 100;
    // The rows shown at first and added at a time; Page unless set. A list read again on every
    // key (a chosen customer's movements) shows a screen of rows: it reads no more than that,
    // however many rows the selection holds, and the view asks for more as it scrolls.
    void setPage(int rows);
    int page() const { return m_page; }

private:
    void place() const;
    void showUpTo(int index);
    void showFrom(int index);
    void replace();

    void placesMoved(int from, int by);

    QPointer<Dataset> m_dataset;
    QList<ColumnSpec> m_columns;
    QList<int> m_tableColumns;
    mutable int m_first = 0;        // the selection's row the model's first row shows
    mutable int m_shown = -1;       // rows announced to the view; -1 until first asked after a reset
    mutable bool m_reading = false; // while the model's own reading may move the dataset's places
    int m_page = Page;
};
