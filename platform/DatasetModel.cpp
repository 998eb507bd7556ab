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
    connect(dataset, &Dataset::placesMoved, this, &DatasetModel::placesMoved);
    // Connected before any view's own handler, so the current row is a row of the model by then.
    connect(dataset, &Dataset::currentChanged, this, [this] {
        if (!m_dataset || m_shown < 0)
            return;
        const int current = m_dataset->currentPlace();
        if (current < 0 || modelRow(current) >= 0)
            return;
        // A step beyond the rows shown, among the same rows read, brings the rows up to it; a jump
        // far away shows the page around the new row instead of every row on the way.
        const bool along = m_shown > 0 && m_dataset->stretchStart(current) == m_dataset->stretchStart(m_first);
        if (along && current >= m_first + m_shown && current < m_first + m_shown + m_page)
            showUpTo(current);
        else if (along && current < m_first && current >= m_first - m_page)
            showFrom(current);
        else
            replace();
    });
}

namespace {
// Set while a model reads: places the reading moves are already accounted for.
struct Reading
{
    explicit Reading(bool& flag) : m_flag(flag), m_was(flag) { flag = true; }
    ~Reading() { m_flag = m_was; }
    bool& m_flag;
    bool m_was;
};
} // namespace

void DatasetModel::placesMoved(int from, int by)
{
    if (m_shown < 0 || m_first + m_shown <= from)
        return;
    // The rows shown stand elsewhere now: the same rows, numbered on from their new place.
    if (by != 0 && m_first >= from) {
        m_first += by;
        return;
    }
    // The rows shown are no longer read: shown again once the reading is done.
    if (m_reading)
        QMetaObject::invokeMethod(this, &DatasetModel::replace, Qt::QueuedConnection);
    else
        replace();
}

void DatasetModel::place() const
{
    const Reading reading(m_reading);
    const int current = m_dataset->currentPlace();
    if (current < 0 || (current < m_page && m_dataset->stretchStart(current) == 0)) {
        // A first page, and the current row when it lies further on.
        m_first = 0;
        const int wanted = std::max(m_page, current + 1);
        m_dataset->reach(wanted - 1);
        m_shown = std::max(0, std::min(wanted, m_dataset->stretchEnd(0)));
        return;
    }
    // The page up to the current row, or from it where the rows read begin there: what lies
    // before it joins as the view scrolls up.
    const int start = std::max(m_dataset->stretchStart(current), 0);
    m_first = std::max(start, current - m_page + 1);
    m_dataset->readAfter(current, m_first + m_page - 1 - current);
    const int end = std::max(m_dataset->stretchEnd(current), current + 1);
    m_shown = std::min(end, std::max(current + 1, m_first + m_page)) - m_first;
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
    if (m_shown == 0)
        return !m_dataset->allFetched();
    return m_first + m_shown < m_dataset->stretchEnd(m_first) || !m_dataset->stretchEndsTheList(m_first);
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
        showFrom(m_first - m_page);
}

void DatasetModel::showUpTo(int index)
{
    if (!m_dataset || index < m_first + m_shown)
        return;
    {
        const Reading reading(m_reading);
        // On from the last row shown, within its stretch of rows read.
        if (m_shown == 0)
            m_dataset->reach(index);
        else
            m_dataset->readAfter(m_first + m_shown - 1, index - (m_first + m_shown - 1));
    }
    const int end = m_shown == 0 ? m_dataset->stretchEnd(m_first) : m_dataset->stretchEnd(m_first + m_shown - 1);
    const int available = std::min(index + 1, end) - m_first;
    if (available <= m_shown)
        return;
    beginInsertRows(QModelIndex(), m_shown, available - 1);
    m_shown = available;
    endInsertRows();
}

void DatasetModel::showFrom(int index)
{
    index = std::max(index, 0);
    if (!m_dataset || index >= m_first || m_shown <= 0)
        return;
    const int rows = m_first - index;
    {
        // Read before they are announced, back from the first row shown: reading may renumber
        // the rows shown (m_first moves with them).
        const Reading reading(m_reading);
        m_dataset->readBefore(m_first, rows);
    }
    const int added = std::min(rows, m_first - std::max(m_dataset->stretchStart(m_first), 0));
    if (added <= 0)
        return;
    beginInsertRows(QModelIndex(), 0, added - 1);
    m_first -= added;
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
