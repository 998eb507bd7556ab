#include "DatasetModel.h"

#include "Dataset.h"
#include "FieldValue.h"

DatasetModel::DatasetModel(Dataset* dataset, QList<ColumnSpec> columns, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(std::move(columns))
{
    for (const ColumnSpec& c : m_columns) {
        dataset->table().column(c.column); // unknown names fail here
        m_tableColumns << dataset->table().indexOf(c.column);
    }
    connect(dataset, &Dataset::changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataset)
        return 0;
    return m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_dataset)
        return QVariant();
    const Column& column = m_dataset->table().columns()[m_tableColumns[index.column()]];
    if (role == Qt::TextAlignmentRole) {
        const bool number = column.type == ColumnType::Money || column.isWholeNumber();
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    return FieldValue::display(column, m_dataset->storedAt(index.row(), m_tableColumns[index.column()]));
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns[section].heading;
}
