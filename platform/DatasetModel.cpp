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
        m_shown = -1;
        endResetModel();
    });
    // Connected before any view's own handler, so the current row is a row of the model by then.
    connect(dataset, &Dataset::currentChanged, this, [this] {
        if (m_dataset && m_shown >= 0)
            showUpTo(m_dataset->recNo());
    });
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataset)
        return 0;
    if (m_shown < 0) {
        // A first page, and the current row when it lies further on.
        const int wanted = std::max(Page, m_dataset->recNo() + 1);
        m_shown = std::min(wanted, m_dataset->fetchUpTo(wanted - 1));
    }
    return m_shown;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataset || m_shown < 0)
        return false;
    return m_shown < m_dataset->fetchedCount() || !m_dataset->allFetched();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && m_shown >= 0)
        showUpTo(m_shown + Page - 1);
}

void DatasetModel::showUpTo(int row)
{
    if (!m_dataset || row < m_shown)
        return;
    const int available = std::min(row + 1, m_dataset->fetchUpTo(row));
    if (available <= m_shown)
        return;
    beginInsertRows(QModelIndex(), m_shown, available - 1);
    m_shown = available;
    endInsertRows();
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
