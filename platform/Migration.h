#pragma once

#include "Schema.h"

class Database;

// What a migration step (MigrationStep, listed with the schema) does to a file of an earlier
// version: each object as the schema declares it, built and filled from the rows already stored,
// inside the opening transaction. The runner (Database::open) runs the steps from the file's
// version on, raises the stored version after each, and tells the operator while it takes long.
class SchemaChange
{
public:
    // Whether the planner's statistics are gathered for a new object once it is filled, so that
    // a search is led by its index from the first start.
    enum Statistics { WithoutStatistics, WithStatistics };

    explicit SchemaChange(Database& db) : m_db(db) {}
    Database& database() { return m_db; }

    void addTable(const QString& name);
    void addIndex(const Index& index, Statistics statistics = WithoutStatistics);
    // The folded copy the schema keeps of `column` of `table` (see FoldedColumn).
    void addFolded(const QString& table, const QString& column, Statistics statistics = WithoutStatistics);
    void addSortKey(const QString& table, const QString& column);
    void addKeptSums(const KeptSums& sums);
    // Kept sums made anew from the rows, unless their side table has `keptColumn` already: a file
    // that came through an earlier step in the same opening has the step's form.
    void remakeKeptSums(const KeptSums& sums, const QString& keptColumn);
    // The planner's statistics of one index or table, or of the whole file.
    void analyse(const QString& name);
    void analyseAll();

private:
    Database& m_db;
};
