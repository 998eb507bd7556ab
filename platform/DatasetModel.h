#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class Dataset;

// The rows of a dataset's selection for a grid: the chosen columns with their headings, money as
// money text and moments in the Turkish form. Rows are read as the view asks for them.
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

private:
    QPointer<Dataset> m_dataset;
    QList<ColumnSpec> m_columns;
    QList<int> m_tableColumns;
};
