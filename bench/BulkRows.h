#pragma once

#include "Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include <functional>

// Writes `rows` rows through one prepared statement, the values of row i from `values(i)`: the
// benchmarks' fixtures are far too large for the data layer's row-at-a-time append.
inline void bulk(Database& db, const QString& sql, int rows, const std::function<QVariantList(int)>& values)
{
    QSqlQuery q(db.connection());
    if (!q.prepare(sql))
        qFatal("bench data: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    for (int i = 0; i < rows; ++i) {
        const QVariantList v = values(i);
        for (int j = 0; j < v.size(); ++j)
            q.bindValue(j, v[j]);
        if (!q.exec())
            qFatal("bench data: %s (row %d): %s", qPrintable(sql), i, qPrintable(q.lastError().text()));
    }
}

// Runs `load` (bulk() calls, INSERT … SELECT) on a fixture file as one unsynced transaction without
// its indexes, folded copies, sort keys, kept sums and REPLACE copies, and builds those once afterwards from the
// rows: maintaining them row by row is what made a large fixture take many minutes. The unique
// indexes stay: the quantity sold per product is kept by triggers that look each sale line's
// receipt up by its number, which without its index is a scan of every receipt for every line (a
// shop's five million lines would take days). For fixtures only: a power cut in the middle leaves a
// broken file, which is why the caller builds under a temporary name.
inline void bulkLoad(Database& db, const std::function<void()>& load)
{
    const auto run = [&](const QString& sql) {
        QSqlQuery q(db.connection());
        if (!q.exec(sql))
            qFatal("bench data: %s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    };
    QSqlQuery mode(db.connection());
    mode.exec(QStringLiteral("PRAGMA journal_mode"));
    const QString journal = mode.next() ? mode.value(0).toString() : QStringLiteral("delete");
    mode.finish();
    run(QStringLiteral("PRAGMA journal_mode = OFF"));
    run(QStringLiteral("PRAGMA synchronous = OFF"));
    run(QStringLiteral("PRAGMA cache_size = -400000"));

    const Schema& schema = db.schema();
    QStringList kept;
    // The copies REPLACE keeps name the other side tables: they go first and come back last.
    for (const ReplacedRows& r : schema.replacedRows)
        kept << r.objectNames();
    for (const KeptSums& k : schema.keptSums)
        kept << k.objectNames();
    for (const FoldedColumn& f : schema.folded)
        kept << f.objectNames();
    for (const SortKeyColumn& k : schema.sortKeys)
        kept << k.objectNames();
    for (const QString& name : kept) {
        const QString type =
            db.scalar(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ?"), {name}).toString();
        if (!type.isEmpty())
            run(QStringLiteral("DROP %1 %2").arg(type.toUpper(), quoteIdentifier(name)));
    }
    const auto dropped = [](const Index& i) { return !i.unique; };
    for (const Index& i : schema.indexes)
        if (dropped(i))
            run(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoteIdentifier(i.name)));

    run(QStringLiteral("BEGIN"));
    load();
    for (const Index& i : schema.indexes)
        if (dropped(i))
            db.createIndex(i);
    for (const FoldedColumn& f : schema.folded)
        db.createFolded(f);
    for (const SortKeyColumn& k : schema.sortKeys)
        db.createSortKey(k);
    for (const KeptSums& k : schema.keptSums)
        db.createKeptSums(k);
    for (const ReplacedRows& r : schema.replacedRows)
        for (const QString& sql : r.createSql(db.table(r.table)))
            run(sql);
    run(QStringLiteral("COMMIT"));

    run(QStringLiteral("PRAGMA synchronous = FULL"));
    run(QStringLiteral("PRAGMA journal_mode = %1").arg(journal));
    // The statistics a shop's file has from its migration and from closing (see Database).
    run(QStringLiteral("ANALYZE"));
}
