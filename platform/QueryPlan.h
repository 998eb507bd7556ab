#pragma once

#include "Filter.h"
#include "Schema.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>
#include <utility>

// What the planner asks of the stored rows before it chooses how a list is read. The answers can
// change the SQL it writes, never the rows it selects; the Database answers them (see StoredProbe),
// a test hands in its own.
class PlanProbe : public SelectionSize
{
public:
    // Whether some row of `from` matches `where`.
    virtual bool any(const QString& from, const QString& where, const QVariantList& binds = {}) const = 0;
    // The lowest of `lowest` and the highest of `highest` over the rows of `from` that `where`
    // selects; none without rows or where either is empty.
    virtual std::optional<std::pair<qint64, qint64>> range(const QString& from, const QString& lowest,
                                                           const QString& highest, const QString& where,
                                                           const QVariantList& binds) const = 0;

protected:
    ~PlanProbe() = default;
};

// A statement and the values to bind, in order.
struct Query
{
    QString sql;
    QVariantList binds;
};

// How the rows of a list are read: where they come from with what the sort reads (the sort keys'
// side tables joined), the order both ways, the condition that selects them, and at most one
// faster way to some of its answers. Every statement a list runs is written here, as text, from
// the table, the filter, the sort, the schema's side tables and the probe's answers; the cursor
// (Dataset) runs them. Limits and offsets are bound last, after the values given.
class QueryPlan
{
public:
    // A faster way to read some of the list:
    // - NumberWalk: the first pages of a list sorted by a number that searches for its digits walk
    //   the number's index from one possible match to the next (see Filter::digitSearch).
    // - OrderWalk: a short text searched in the text the list is sorted by walks the sort key's
    //   index and checks each row, within a bound (see Filter::searchesItsOrder). Three letters
    //   and more searched alone are read from the trigram index's matches instead (see keys).
    // - KeptDays: whole days of a table whose rows the schema keeps per day: the length is the
    //   days' counts added up, and a list in the order of a number whose bounds the days keep
    //   reads its last pages within them (the row key's bounds narrow the condition itself).
    enum class FastPath { None, NumberWalk, OrderWalk, KeptDays };

    FastPath fastPath() const { return m_fast; }
    // The rows' source, joins included, and the order, both ways.
    const QString& from() const { return m_from; }
    const QString& order() const { return m_order; }
    const QString& reversed() const { return m_reversed; }
    // The condition that selects the list's rows, and its values.
    const QString& where() const { return m_where; }
    const QVariantList& binds() const { return m_binds; }

    // `limit` keys from `offset` on, in the list's order (by the number's walk where it applies; a
    // search alone in the sort key's text, past the walk's bound for fewer than three letters, from
    // the folded copy's matches met along the sort key's index or, a few of them, sorted by their
    // keys: the table's own rows left unread).
    Query keys(int limit, int offset) const;
    // The keys next to the row of `key` whose sort values are `values` (as rowsBefore takes them):
    // those after it in the list's order or, `backwards`, those before it, nearest first. The
    // statements are run in turn, each with its limit bound last, until a page is read: each
    // starts at the row in the order's index, so a page costs the same wherever it lies.
    QList<Query> keysBeyond(qint64 key, const QVariantList& values, bool backwards) const;
    // The same walk as walkedKeys after the row of `key` (values as above), up to its bound.
    std::optional<Query> walkedKeysBeyond(qint64 key, const QVariantList& values, int limit) const;
    // The same found by walking the order's index and checking each row, up to a bound (OrderWalk);
    // fewer than `limit` keys may be the list's end or the bound's.
    std::optional<Query> walkedKeys(int limit, int offset) const;
    // `limit` keys before the last `offset` ones, in the reversed order.
    Query lastKeys(int limit, int offset) const;
    // KeptDays in the order of a number whose bounds the days keep: the bounds of the period, the
    // rows without a number (which lie outside them: then the last keys are read as they are), and
    // the last keys read from the number's index within the bounds.
    std::optional<Query> numberBounds() const;
    std::optional<Query> unnumbered() const;
    Query lastKeysWithin(const std::pair<qint64, qint64>& bounds, int limit, int offset) const;
    // A list in the order of one whole number that has an index of its own (or of the row key), of
    // every row of its table: the lowest and the highest number, each read from the index's end.
    // Their spread stands for the list's length where no count is wanted, and a place in the list
    // for the number that lies as far along (see seekKeys). None for any other list.
    std::optional<Query> numberSpan() const;
    // The keys of the rows at `number` and after it in the list's order, nearest first: one
    // statement per step as keysBeyond gives them, the limit bound last.
    QList<Query> seekKeys(qint64 number) const;
    // The list's length: from the kept days where countsDays(), otherwise counted.
    bool countsDays() const { return m_fast == FastPath::KeptDays; }
    Query count() const;
    // Whether the row of `key` is in the list.
    Query holds(qint64 key) const;
    // The first row of the list that also matches `within`, in its order.
    Query firstMatching(const Filter& within, const PlanProbe& probe) const;
    // How many rows sort before the row of `key` whose sort values (the column's stored value,
    // or its sort key where sortKeyTable() names one) are `values`.
    Query rowsBefore(qint64 key, const QVariantList& values) const;
    // The side table of sort key `i` when the list reads its order from there; empty otherwise.
    QString sortKeyTable(int i) const { return m_keyTables.value(i); }
    Query sortKeyOf(int i, qint64 key) const;
    // Every row of the list.
    Query removeAll() const;

private:
    friend QueryPlan planQuery(const Schema&, const Table&, const Filter&, const QList<SortKey>&, const PlanProbe&);

    const Table* m_table = nullptr;
    QList<SortKey> m_sort;
    Filter m_filter;
    QString m_name; // the table, quoted
    QString m_from;
    // Where the pages are read from: the rows' source, or the table with the index it is read by
    // named (KeptDays in another column's order)
    QString m_pages;
    QString m_order;
    QString m_reversed;
    // The terms of the order (the tie included): what each compares, whether it goes down, and
    // the sort key whose value it takes (-1: the row key).
    struct Term
    {
        QString expression;
        bool descending = false;
        int sortKey = -1;
    };
    QList<Term> m_terms;
    // Rows after the row of `key` on the terms from `first` on, going `backwards` or not; the rows
    // equal to it on the terms before. Empty when none can follow.
    QString beyond(int first, qint64 key, const QVariantList& values, bool backwards, QVariantList& binds) const;
    // The conditions of keysBeyond, one per statement, with their values.
    QList<Query> seeks(qint64 key, const QVariantList& values, bool backwards) const;
    QStringList m_keyed;     // per sort key: the joined sort key's column, or empty for the column itself
    QStringList m_keyTables; // and its side table
    bool m_indexed = false;  // the first sort key is a text whose order an index gives
    QString m_where;
    QVariantList m_binds;
    FastPath m_fast = FastPath::None;
    Query m_walk;      // NumberWalk: the walk, up to its limit and offset
    Query m_rowCheck;  // OrderWalk: each row's check
    QString m_walkKey; // and the row key it walks by, in the source it walks
    QString m_walkFrom;
    // A search alone in the one sort key's text: the row keys of its matches, and the sort key's
    // side table (as tz_k0, with its index named where the matches are met along it) their order
    // is read from
    Query m_matches;
    QString m_matchKeys;
    QString m_spanned;  // the whole number of numberSpan, quoted (rowid for the row key); empty when none
    Query m_days;       // KeptDays: the kept rows of the period
    QString m_keptDays; // and their table, quoted
    QString m_number;   // and the number whose bounds they keep, when the list is in its order
};

// The plan of the rows of `table` that `filter` selects, in the order of `sort`.
QueryPlan planQuery(const Schema& schema, const Table& table, const Filter& filter, const QList<SortKey>& sort,
                    const PlanProbe& probe);

// The rows a total is taken over: the kept rows where the schema keeps the table's rows per day and
// the filter is whole days and groups (a row per day instead of a row per receipt: the counts and
// sums are then the kept ones, see KeptSums), the table's rows otherwise.
struct SummedRows
{
    QString table;
    QString condition;
    QVariantList binds;
    const KeptSums* days = nullptr;
};
SummedRows summedRows(const Schema& schema, const Table& table, const Filter& filter, const SelectionSize& sizes);
