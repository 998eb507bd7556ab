#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class Dataset;

// One dataset as a report reads it: rows by index, fields by name (names ignore case). Values
// come as the data layer hands them over: QString, qint64, Money, QDateTime or null.
class ReportSource
{
public:
    virtual ~ReportSource() = default;
    virtual int rowCount() = 0;
    virtual bool hasField(const QString& field) = 0;
    virtual QVariant value(int row, const QString& field) = 0;
};

// The rows a dataset selects at the moment (its filter and sort included); nothing is copied.
class DatasetSource : public ReportSource
{
public:
    explicit DatasetSource(Dataset& dataset) : m_ds(dataset) {}
    int rowCount() override;
    bool hasField(const QString& field) override;
    QVariant value(int row, const QString& field) override;

private:
    Dataset& m_ds;
    QHash<QString, int> m_columns;
};

// Rows held in memory (tests, benchmarks, data a caller computed first).
class MemorySource : public ReportSource
{
public:
    explicit MemorySource(QList<QVariantMap> rows = {}) : m_rows(std::move(rows)) {}
    void append(const QVariantMap& row) { m_rows.append(row); }
    int rowCount() override { return int(m_rows.size()); }
    bool hasField(const QString& field) override;
    QVariant value(int row, const QString& field) override;

private:
    QList<QVariantMap> m_rows;
};

// The datasets a report may address, by the names its design uses.
class ReportData
{
public:
    // Asked once per name for a dataset not added; null when there is none.
    using Resolver = std::function<std::shared_ptr<ReportSource>(const QString& name)>;

    ReportData() = default;
    explicit ReportData(Resolver resolver) : m_resolver(std::move(resolver)) {}

    // A source owned by this object; the name ignores case.
    void add(const QString& name, std::shared_ptr<ReportSource> source);
    // Null when no dataset has the name.
    ReportSource* find(const QString& name) const;

private:
    Resolver m_resolver;
    mutable QHash<QString, std::shared_ptr<ReportSource>> m_sources;
};
