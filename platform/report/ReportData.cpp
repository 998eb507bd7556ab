/*
 * Answers a report's questions for rows and fields from an open dataset or from maps in memory,
 * and finds sources by lower-cased name, asking the resolver for a name not yet held.
 */
#include "ReportData.h"

#include "Dataset.h"
#include "FieldValue.h"

int DatasetSource::rowCount() { return m_ds.isOpen() ? m_ds.recordCount() : 0; }

bool DatasetSource::hasField(const QString& field) { return m_ds.table().hasColumn(field); }

QVariant DatasetSource::value(int row, const QString& field)
{
    // The index is kept per spelling of the name, a negative one for an unknown field too, so the
    // table's columns must not move while this source lives.
    auto it = m_columns.constFind(field);
    if (it == m_columns.constEnd())
        it = m_columns.insert(field, m_ds.table().indexOf(field));
    if (*it < 0)
        return QVariant();
    const Column& column = m_ds.table().columns().at(*it);
    return FieldValue::toCaller(column, m_ds.storedAt(row, *it));
}

bool MemorySource::hasField(const QString& field)
{
    // Without rows there are no names to check against, so every field passes.
    if (m_rows.isEmpty())
        return true;
    for (auto it = m_rows.first().cbegin(); it != m_rows.first().cend(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QVariant MemorySource::value(int row, const QString& field)
{
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    const QVariantMap& r = m_rows.at(row);
    const auto it = r.constFind(field);
    if (it != r.constEnd())
        return *it;
    for (auto i = r.cbegin(); i != r.cend(); ++i)
        if (i.key().compare(field, Qt::CaseInsensitive) == 0)
            return *i;
    return QVariant();
}

void ReportData::add(const QString& name, std::shared_ptr<ReportSource> source)
{
    m_sources.insert(name.toLower(), std::move(source));
}

ReportSource* ReportData::find(const QString& name) const
{
    const auto it = m_sources.constFind(name.toLower());
    if (it != m_sources.constEnd())
        return it->get();
    std::shared_ptr<ReportSource> found = m_resolver ? m_resolver(name) : nullptr;
    // Stored so that the raw pointer returned stays valid; a null answer is not stored.
    if (found)
        m_sources.insert(name.toLower(), found);
    return found.get();
}
