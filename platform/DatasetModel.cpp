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
        if (!m_dataset || m_shown < 0)
            return;
        const int current = m_dataset->recNo();
        if (current < 0 || modelRow(current) >= 0)
            return;
        // A step beyond the rows shown brings the rows up to it; a jump far away shows the page
        // around the new row instead of every row on the way.
        if (current >= m_first + m_shown && current < m_first + m_shown + m_page)
            showUpTo(current);
        else if (current < m_first && current >= m_first - m_page)
            showFrom(current);
        else
            replace();
    });
}

void DatasetModel::place() const
{
    const int current = m_dataset->recNo();
    if (current < m_page) {
        // A first page, and the current row when it lies further on.
        m_first = 0;
        const int wanted = std::max(m_page, current + 1);
        m_shown = std::min(wanted, m_dataset->fetchUpTo(wanted - 1));
        return;
    }
    // The page up to the current row: what lies before it joins as the view scrolls up.
    const int available = std::min(current + 1, m_dataset->fetchUpTo(current));
    m_first = std::max(0, std::min(current, available - 1) - m_page + 1);
    m_shown = std::max(0, available - m_first);
}

void DatasetModel::setPage(int rows)
{
    m_page = std::max(rows, 1);
    replace();
}

void DatasetModel::replace()
{
    beginResetModel();
    m_shown = -1;
    endResetModel();
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataset)
        return 0;
    if (m_shown < 0)
        place();
    return m_shown;
}

int DatasetModel::datasetRow(int row) const
{
    if (m_shown < 0 && m_dataset)
        place();
    return m_first + row;
}

int DatasetModel::modelRow(int index) const
{
    if (m_shown < 0 && m_dataset)
        place();
    return index >= m_first && index < m_first + std::max(m_shown, 0) ? index - m_first : -1;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataset || m_shown < 0)
        return false;
    return m_first + m_shown < m_dataset->fetchedCount() || !m_dataset->allFetched();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && m_shown >= 0)
        showUpTo(m_first + m_shown + m_page - 1);
}

bool DatasetModel::canFetchEarlier() const { return m_dataset && m_shown >= 0 && m_first > 0; }

void DatasetModel::fetchEarlier()
{
    if (canFetchEarlier())
        showFrom(std::max(0, m_first - m_page));
}

void DatasetModel::showUpTo(int index)
{
    if (!m_dataset || index < m_first + m_shown)
        return;
    const int available = std::min(index + 1, m_dataset->fetchUpTo(index)) - m_first;
    if (available <= m_shown)
        return;
    beginInsertRows(QModelIndex(), m_shown, available - 1);
    m_shown = available;
    endInsertRows();
}

void DatasetModel::showFrom(int index)
{
    index = std::max(index, 0);
    if (!m_dataset || index >= m_first)
        return;
    // Read before they are announced: the rows between the ends of a list read from its end are
    // read from there.
    m_dataset->fetchUpTo(index);
    const int added = m_first - index;
    beginInsertRows(QModelIndex(), 0, added - 1);
    m_first = index;
    m_shown += added;
    endInsertRows();
}

int DatasetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_columns.size()); }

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
    // Rows are read a batch at a time, never beyond the rows announced: what the view has not
    // been told of is read only when it is.
    return FieldValue::display(column, m_dataset->storedAt(datasetRow(index.row()), m_tableColumns[index.column()],
                                                           m_first + std::max(m_shown, 0) - 1));
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns[section].heading;
}
