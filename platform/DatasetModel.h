#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class Dataset;

// The rows of a dataset's selection for a grid: the chosen columns with their headings, money as
// money text and moments in the Turkish form. Rows are read as the view asks for them: a page of the
// selection at first, the next page when the view scrolls to the end (fetchMore), and as far as the
// current row when the cursor moves beyond what is shown.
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

    static constexpr int Page = 100;

private:
    void showUpTo(int row);

    QPointer<Dataset> m_dataset;
    QList<ColumnSpec> m_columns;
    QList<int> m_tableColumns;
    mutable int m_shown = -1; // rows announced to the view; -1 until first asked after a reset
};
