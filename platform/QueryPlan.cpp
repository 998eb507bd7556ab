#include "QueryPlan.h"

#include <limits>

namespace {

QString direction(bool descending) { return descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"); }

// The number search of the list's first pages, when the number has an index to walk: each step of
// the walk is a look-up of the next number in it.
// Whether `column` of `table` leads a plain index: its lowest and highest values are found at the
// index's ends.
bool leadsAnIndex(const Schema& schema, const Table& table, const QString& column)
{
    for (const Index& i : schema.indexes)
        if (i.expression.isEmpty() && i.where.isEmpty() && !i.columns.isEmpty() &&
            i.table.compare(table.name(), Qt::CaseInsensitive) == 0 &&
            i.columns.first().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<Filter::DigitSearch> digitWalk(const Schema& schema, const Table& table, const Filter& filter,
                                             const QList<SortKey>& sort)
{
    const auto search = filter.digitSearch(table, sort);
    if (!search)
        return std::nullopt;
    if (leadsAnIndex(schema, table, search->column))
        return search;
    return std::nullopt;
}

// An index of `table` with no expression or condition whose columns begin with `leading` (in any
// order) and then `next`.
const Index* indexLedBy(const Schema& schema, const Table& table, const QStringList& leading, const QString& next)
{
    for (const Index& i : schema.indexes) {
        if (!i.expression.isEmpty() || !i.where.isEmpty() || i.table.compare(table.name(), Qt::CaseInsensitive) != 0 ||
            i.columns.size() <= leading.size() || i.columns.at(leading.size()).compare(next, Qt::CaseInsensitive) != 0)
            continue;
        bool led = true;
        for (int c = 0; c < leading.size() && led; ++c)
            led = leading.contains(i.columns.at(c), Qt::CaseInsensitive);
        if (led)
            return &i;
    }
    return nullptr;
}

// Where a period holds this many rows or more, its first rows in a column's order are met early
// along that column's index; below it, the period's rows are few enough to be read by their days
// and sorted.
constexpr int ManyRowsOfDays = 2000;

// Fewer matches of a searched text than this are sorted by their sort keys; more are met along the
// sort key's index.
constexpr int FewMatches = 1000;

} // namespace

QueryPlan planQuery(const Schema& schema, const Table& table, const Filter& filter, const QList<SortKey>& sort,
                    const PlanProbe& probe)
{
    QueryPlan p;
    p.m_table = &table;
    p.m_sort = sort;
    p.m_filter = filter;
    const QString t = quoteIdentifier(table.name());
    p.m_name = t;

    // The order, and the sort keys' side tables it reads.
    p.m_from = t;
    QStringList order;
    QStringList reversed;
    QString tie = t + QStringLiteral(".rowid");
    bool whole = false;
    for (int i = 0; i < sort.size() && !whole; ++i) {
        const SortKey& k = sort[i];
        const Column& column = table.column(k.column);
        QString term;
        if (column.type == ColumnType::Auto) {
            // The row key itself: rows are in their whole order, nothing after it counts.
            whole = true;
            term = t + QStringLiteral(".rowid");
            p.m_keyed << QString();
            p.m_keyTables << QString();
        } else if (const SortKeyColumn* key =
                       table.isSortKeyed(column.name) ? schema.sortKeyOf(table.name(), column.name) : nullptr;
                   // A text its key cannot hold (the empty key) sends the list back to the collation.
                   key && !probe.any(quoteIdentifier(key->keyTable()), QStringLiteral("tz_key = ''"))) {
            const QString alias = QStringLiteral("tz_k%1").arg(i);
            p.m_from +=
                QStringLiteral(" JOIN %1 AS %2 ON %2.tz_id = %3.rowid").arg(quoteIdentifier(key->keyTable()), alias, t);
            term = alias + QStringLiteral(".tz_key");
            p.m_keyed << term;
            p.m_keyTables << key->keyTable();
            if (i == 0)
                p.m_indexed = true;
            // The key's index holds the row key after the key: equal names in write order too.
            if (i == sort.size() - 1 && !k.descending)
                tie = alias + QStringLiteral(".tz_id");
        } else {
            // Digits alone sort by the collation as they sort in binary order: while the column holds
            // nothing else, its own index gives the order.
            const PlainOrderColumn* plain =
                column.isTextual() ? schema.plainOrderOf(table.name(), column.name) : nullptr;
            if (plain && probe.any(t, plain->others().where))
                plain = nullptr;
            term = quoteIdentifier(column.name) +
                   (column.isTextual() && !plain ? QStringLiteral(" COLLATE tz_tr") : QString());
            p.m_keyed << QString();
            p.m_keyTables << QString();
            if (i == 0)
                p.m_indexed = plain != nullptr;
        }
        order << term + direction(k.descending);
        reversed << term + direction(!k.descending);
        p.m_terms.append({term, k.descending, whole ? -1 : i});
    }
    if (whole) {
        for (int rest = p.m_keyed.size(); rest < sort.size(); ++rest) {
            p.m_keyed << QString();
            p.m_keyTables << QString();
        }
    } else {
        order << tie + QStringLiteral(" ASC");
        reversed << tie + QStringLiteral(" DESC");
        p.m_terms.append({tie, false, -1});
    }
    p.m_order = order.join(QStringLiteral(", "));
    p.m_reversed = reversed.join(QStringLiteral(", "));

    // The condition: one filter of every condition, so that a name search inside a short selection
    // is checked row by row whichever part of it makes the selection short.
    p.m_where = filter.toSql(table, p.m_binds, probe, sort);

    // Every row of the table in the order of one indexed whole number: the number's spread tells
    // the list's length and where a number lies in it.
    if (filter.conditions().isEmpty() && sort.size() == 1) {
        const Column& c = table.column(sort.first().column);
        if (c.type == ColumnType::Auto)
            p.m_spanned = QStringLiteral("rowid");
        else if (c.isWholeNumber() && leadsAnIndex(schema, table, c.name))
            p.m_spanned = quoteIdentifier(c.name);
    }

    // At most one faster way: the conditions that allow one allow no other.
    if (const auto walk = digitWalk(schema, table, filter, sort)) {
        // From the lowest number on, each step goes to the first stored number at or after the next
        // one that holds the digits; the rows of the numbers that do, in the walk's order (the
        // number's, then the row key's along the index), are the selection's in its own order.
        p.m_fast = QueryPlan::FastPath::NumberWalk;
        const QString c = quoteIdentifier(walk->column);
        p.m_walk.binds << std::numeric_limits<qint64>::min() << walk->digits << walk->digits;
        const QString where = filter.walkedSql(table, p.m_walk.binds, *walk);
        p.m_walk.sql =
            QStringLiteral(
                "WITH RECURSIVE tz_walk(tz_n) AS ("
                "SELECT (SELECT %2 FROM %1 WHERE %2 >= tz_next_containing(?, ?) ORDER BY %2 LIMIT 1) "
                "UNION ALL SELECT (SELECT %2 FROM %1 WHERE %2 >= tz_next_containing(tz_walk.tz_n + 1, ?) "
                "ORDER BY %2 LIMIT 1) FROM tz_walk WHERE tz_walk.tz_n IS NOT NULL) "
                "SELECT %1.rowid FROM tz_walk CROSS JOIN %1 ON %1.%2 = tz_walk.tz_n WHERE %3 LIMIT ? OFFSET ?")
                .arg(t, c, where);
    } else if (p.m_indexed && filter.searchesItsOrder(table, sort)) {
        // The search alone, in the order of a sort key: its matches are read once from the folded
        // copy's indexes and their order from the sort key's side table, the table's rows unread.
        const auto matches = sort.size() == 1 && !sort.first().descending && !p.m_keyTables.first().isEmpty()
                                 ? filter.matchesOfItsOrder(table, sort, QStringLiteral("tz_k0.tz_id"))
                                 : std::nullopt;
        bool alongIndex = true;
        if (matches && matches->trigram) {
            // The trigram index hands its matches over at once. Few of them are sorted by their keys;
            // more are met along the sort key's index, the page found after about (names ÷ matches)
            // × its rows, so the walk is bounded by the number of names. Walking the table's rows
            // instead reads each row and its folded copy, in vain for a text rarer than one name in
            // twenty among the first names.
            alongIndex = probe.any(QStringLiteral("(SELECT count(*) AS tz_matches FROM (%1 LIMIT %2))")
                                       .arg(matches->sql, QString::number(FewMatches)),
                                   QStringLiteral("tz_matches >= %1").arg(FewMatches), matches->binds);
        } else {
            // Fewer letters than the trigram index looks for are found in every folded name: the
            // order is walked first. Where the first names in it hold few of them, the page is read
            // on along the sort key's index, each key checked against the matches found once: the
            // cost is bounded by the number of names, not by the matches a sort would take.
            p.m_fast = QueryPlan::FastPath::OrderWalk;
            if (!matches)
                p.m_rowCheck.sql = filter.rowByRowSql(table, p.m_rowCheck.binds);
        }
        p.m_walkKey = t + QStringLiteral(".rowid");
        p.m_walkFrom = p.m_from;
        if (matches) {
            const SortKeyColumn* key = schema.sortKeyOf(table.name(), table.column(sort.first().column).name);
            p.m_matchKeys = QStringLiteral("%1 AS tz_k0").arg(quoteIdentifier(key->keyTable()));
            if (alongIndex)
                p.m_matchKeys += QStringLiteral(" INDEXED BY ") + quoteIdentifier(key->keyIndex());
            p.m_matches = {matches->sql, matches->binds};
            // The walk too reads the sort key's index alone, each key's folded copy checked.
            p.m_rowCheck = {matches->check, matches->checkBinds};
            p.m_walkKey = QStringLiteral("tz_k0.tz_id");
            p.m_walkFrom = p.m_matchKeys;
        }
    } else if (const KeptSums* kept = schema.daySumsOf(table.name())) {
        if (auto days = kept->keptRows(table, filter.conditions(), p.m_days.binds)) {
            p.m_fast = QueryPlan::FastPath::KeptDays;
            p.m_days.sql = *days;
            p.m_keptDays = quoteIdentifier(kept->sumsTable());
            const auto bounded = [&](const Column& c) { return kept->bounds.contains(c.name, Qt::CaseInsensitive); };
            const Column* rowKey = table.rowKey();
            const Column* sorted = sort.isEmpty() ? nullptr : &table.column(sort.first().column);
            if (rowKey && (!sorted || sorted->type == ColumnType::Auto) && bounded(*rowKey)) {
                // A list in the row key's order walks the key only within the period's bounds, which
                // hold every row of it.
                if (const auto bounds =
                        probe.range(p.m_keptDays, quoteIdentifier(KeptSums::lowest(rowKey->name)),
                                    quoteIdentifier(KeptSums::highest(rowKey->name)), p.m_days.sql, p.m_days.binds)) {
                    p.m_where = QStringLiteral("(%1) AND %2.rowid BETWEEN ? AND ?").arg(p.m_where, t);
                    p.m_binds << bounds->first << bounds->second;
                }
            } else if (sort.size() == 1 && sorted->isWholeNumber() && sorted->type != ColumnType::Auto &&
                       bounded(*sorted)) {
                p.m_number = sorted->name;
            } else if (sorted && sorted->type != ColumnType::Auto && p.m_keyTables.value(0).isEmpty() &&
                       !sorted->isTextual()) {
                // A list of whole days in another column's order: its pages are read along the
                // order's index (led by the groups the filter names) where the period holds many
                // rows, and from the days' index where it holds few. The index is named: with its
                // values bound the planner cannot tell a day from fifteen years, and statistics
                // may make a group's index look best, which walks every row of the group.
                QStringList groups;
                for (const Condition& c : filter.conditions())
                    if (c.op == Op::Eq && c.column.compare(kept->day, Qt::CaseInsensitive) != 0 &&
                        !groups.contains(c.column, Qt::CaseInsensitive))
                        groups << c.column;
                const Index* inOrder = indexLedBy(schema, table, groups, sorted->name);
                const Index* byDay = indexLedBy(schema, table, groups, kept->day);
                if (!byDay)
                    byDay = indexLedBy(schema, table, {}, kept->day);
                const bool many =
                    inOrder && probe.any(QStringLiteral("(SELECT coalesce(sum(\"n\"), 0) AS tz_rows FROM %1 WHERE %2)")
                                             .arg(p.m_keptDays, p.m_days.sql),
                                         QStringLiteral("tz_rows >= %1").arg(ManyRowsOfDays), p.m_days.binds);
                if (const Index* read = many ? inOrder : byDay)
                    p.m_pages = QStringLiteral("%1 INDEXED BY %2").arg(t, quoteIdentifier(read->name));
            }
        }
    }
    if (p.m_pages.isEmpty())
        p.m_pages = p.m_from;
    return p;
}

Query QueryPlan::keys(int limit, int offset) const
{
    if (m_fast == FastPath::NumberWalk)
        return {m_walk.sql, m_walk.binds + QVariantList{limit, offset}};
    if (!m_matchKeys.isEmpty())
        return {QStringLiteral("SELECT tz_k0.tz_id FROM %1 WHERE tz_k0.tz_id IN (%2) ORDER BY %3 LIMIT ? OFFSET ?")
                    .arg(m_matchKeys, m_matches.sql, m_order),
                m_matches.binds + QVariantList{limit, offset}};
    return {QStringLiteral("SELECT %1.rowid FROM %2 WHERE %3 ORDER BY %4 LIMIT ? OFFSET ?")
                .arg(m_name, m_pages, m_where, m_order),
            m_binds + QVariantList{limit, offset}};
}

QString QueryPlan::beyond(int first, qint64 key, const QVariantList& values, bool backwards, QVariantList& binds) const
{
    // After it on one term and equal on the ones before, for each term in turn. NULL sorts first
    // going up and last going down.
    QStringList after;
    QStringList equal;
    QVariantList equalBinds;
    for (int i = first; i < m_terms.size(); ++i) {
        const Term& t = m_terms[i];
        const QVariant v = t.sortKey < 0 ? QVariant(key) : values.value(t.sortKey);
        const bool down = t.descending != backwards;
        QString step;
        QVariantList stepBinds;
        if (v.isNull()) {
            if (!down)
                step = t.expression + QStringLiteral(" IS NOT NULL");
        } else if (down) {
            // The row key is never empty.
            step = t.sortKey < 0 ? t.expression + QStringLiteral(" < ?")
                                 : QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(t.expression);
            stepBinds << v;
        } else {
            step = t.expression + QStringLiteral(" > ?");
            stepBinds << v;
        }
        if (!step.isEmpty()) {
            after << QStringList(equal + QStringList{step}).join(QStringLiteral(" AND "));
            binds << equalBinds << stepBinds;
        }
        if (v.isNull()) {
            equal << t.expression + QStringLiteral(" IS NULL");
        } else {
            equal << t.expression + QStringLiteral(" = ?");
            equalBinds << v;
        }
    }
    return after.isEmpty() ? QString() : QStringLiteral("((%1))").arg(after.join(QStringLiteral(") OR (")));
}

QList<Query> QueryPlan::seeks(qint64 key, const QVariantList& values, bool backwards) const
{
    // The first term bounds where the order's index is entered; the rest only tell the rows equal
    // on it apart. A term going down has its NULLs last: they are read after the rest.
    const Term& t = m_terms.first();
    const QVariant v = t.sortKey < 0 ? QVariant(key) : values.value(t.sortKey);
    const bool down = t.descending != backwards;
    QList<Query> steps;
    QVariantList restBinds;
    const QString rest = beyond(1, key, values, backwards, restBinds);
    if (v.isNull()) {
        if (!rest.isEmpty())
            steps.append({QStringLiteral("%1 IS NULL AND %2").arg(t.expression, rest), restBinds});
        if (!down)
            steps.append({t.expression + QStringLiteral(" IS NOT NULL"), {}});
        return steps;
    }
    const QString op = down ? QStringLiteral("<") : QStringLiteral(">");
    Query seek{QStringLiteral("%1 %2= ? AND (%1 %2 ?").arg(t.expression, op), {v, v}};
    if (!rest.isEmpty()) {
        seek.sql += QStringLiteral(" OR (%1 = ? AND %2)").arg(t.expression, rest);
        seek.binds << v << restBinds;
    }
    seek.sql += QLatin1Char(')');
    steps.append(seek);
    if (down && t.sortKey >= 0)
        steps.append({t.expression + QStringLiteral(" IS NULL"), {}});
    return steps;
}

QList<Query> QueryPlan::keysBeyond(qint64 key, const QVariantList& values, bool backwards) const
{
    QList<Query> steps;
    for (const Query& seek : seeks(key, values, backwards)) {
        // The order's terms are the sort key's own: the matches are met in its index from the row on.
        if (!m_matchKeys.isEmpty())
            steps.append(
                {QStringLiteral("SELECT tz_k0.tz_id FROM %1 WHERE tz_k0.tz_id IN (%2) AND %3 ORDER BY %4 LIMIT ?")
                     .arg(m_matchKeys, m_matches.sql, seek.sql, backwards ? m_reversed : m_order),
                 m_matches.binds + seek.binds});
        else
            steps.append({QStringLiteral("SELECT %1.rowid FROM %2 WHERE (%3) AND %4 ORDER BY %5 LIMIT ?")
                              .arg(m_name, m_pages, m_where, seek.sql, backwards ? m_reversed : m_order),
                          m_binds + seek.binds});
    }
    return steps;
}

std::optional<Query> QueryPlan::walkedKeys(int limit, int offset) const
{
    if (m_fast != FastPath::OrderWalk)
        return std::nullopt;
    // Where one row in twenty matches, the page is found within the bound; rarer matches are few
    // enough to be read from the folded copy's indexes and sorted.
    constexpr int Sparseness = 20;
    const qint64 bound = std::max<qint64>(2000, qint64(Sparseness) * (qint64(offset) + limit));
    return Query{QStringLiteral("SELECT tz_r FROM (SELECT %1 AS tz_r, (%2) AS tz_m FROM %3 ORDER BY %4 LIMIT ?) "
                                "WHERE tz_m LIMIT ? OFFSET ?")
                     .arg(m_walkKey, m_rowCheck.sql, m_walkFrom, m_order),
                 m_rowCheck.binds + QVariantList{bound, limit, offset}};
}

std::optional<Query> QueryPlan::walkedKeysBeyond(qint64 key, const QVariantList& values, int limit) const
{
    if (m_fast != FastPath::OrderWalk)
        return std::nullopt;
    const QList<Query> steps = seeks(key, values, false);
    // A first sort value without one (a row of no phone number) leaves the walk to the indexes.
    if (steps.size() != 1)
        return std::nullopt;
    constexpr int Sparseness = 20;
    const qint64 bound = std::max<qint64>(2000, qint64(Sparseness) * limit);
    return Query{QStringLiteral("SELECT tz_r FROM (SELECT %1 AS tz_r, (%2) AS tz_m FROM %3 WHERE %4 ORDER BY %5 "
                                "LIMIT ?) WHERE tz_m LIMIT ?")
                     .arg(m_walkKey, m_rowCheck.sql, m_walkFrom, steps.first().sql, m_order),
                 m_rowCheck.binds + steps.first().binds + QVariantList{bound, limit}};
}

Query QueryPlan::lastKeys(int limit, int offset) const
{
    return {QStringLiteral("SELECT %1.rowid FROM %2 WHERE %3 ORDER BY %4 LIMIT ? OFFSET ?")
                .arg(m_name, m_pages, m_where, m_reversed),
            m_binds + QVariantList{limit, offset}};
}

std::optional<Query> QueryPlan::numberBounds() const
{
    if (m_number.isEmpty())
        return std::nullopt;
    return Query{QStringLiteral("SELECT min(%1), max(%2) FROM %3 WHERE %4")
                     .arg(quoteIdentifier(KeptSums::lowest(m_number)), quoteIdentifier(KeptSums::highest(m_number)),
                          m_keptDays, m_days.sql),
                 m_days.binds};
}

std::optional<Query> QueryPlan::unnumbered() const
{
    if (m_number.isEmpty())
        return std::nullopt;
    return Query{QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %1.%2 IS NULL AND (%3))")
                     .arg(m_name, quoteIdentifier(m_number), m_where),
                 m_binds};
}

Query QueryPlan::lastKeysWithin(const std::pair<qint64, qint64>& bounds, int limit, int offset) const
{
    // Every numbered row of the period lies within the bounds, so the number's index walked from
    // its end meets the period's last rows first.
    return {QStringLiteral("SELECT %1.rowid FROM %2 WHERE (%3) AND %1.%4 BETWEEN ? AND ? ORDER BY %5 LIMIT ? OFFSET ?")
                .arg(m_name, m_from, m_where, quoteIdentifier(m_number), m_reversed),
            m_binds + QVariantList{bounds.first, bounds.second, limit, offset}};
}

std::optional<Query> QueryPlan::numberSpan() const
{
    if (m_spanned.isEmpty())
        return std::nullopt;
    // Each in a statement of its own: SQLite reads a lone min() or max() from the index's end.
    return Query{QStringLiteral("SELECT (SELECT min(%1) FROM %2), (SELECT max(%1) FROM %2)").arg(m_spanned, m_name),
                 {}};
}

QList<Query> QueryPlan::seekKeys(qint64 number) const
{
    // The rows after a row that would stand just before the number's first: a row key below every
    // other for the ties, or, in the row key's own order, the key next to the number.
    const Term& t = m_terms.first();
    if (t.sortKey < 0)
        return keysBeyond(t.descending ? number + 1 : number - 1, {}, false);
    return keysBeyond(std::numeric_limits<qint64>::min(), {number}, false);
}

Query QueryPlan::count() const
{
    if (countsDays())
        return {QStringLiteral("SELECT coalesce(sum(\"n\"), 0) FROM %1 WHERE %2").arg(m_keptDays, m_days.sql),
                m_days.binds};
    return {QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(m_name, m_where), m_binds};
}

Query QueryPlan::holds(qint64 key) const
{
    return {QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE rowid = ? AND (%2))").arg(m_name, m_where),
            QVariantList{key} + m_binds};
}

Query QueryPlan::firstMatching(const Filter& within, const PlanProbe& probe) const
{
    Filter all = m_filter;
    all.and_(within);
    Query q;
    const QString where = all.toSql(*m_table, q.binds, probe, m_sort);
    q.sql = QStringLiteral("SELECT %1.rowid FROM %2 WHERE %3 ORDER BY %4 LIMIT 1").arg(m_name, m_from, where, m_order);
    return q;
}

Query QueryPlan::sortKeyOf(int i, qint64 key) const
{
    return {QStringLiteral("SELECT tz_key FROM %1 WHERE tz_id = ?").arg(quoteIdentifier(m_keyTables.value(i))), {key}};
}

Query QueryPlan::rowsBefore(qint64 key, const QVariantList& values) const
{
    // Rows before it: equal on the first sort keys and before it on the next one; the row key last.
    QStringList before;
    QStringList equal;
    QVariantList equalBinds;
    QVariantList orBinds;
    for (int s = 0; s < m_sort.size(); ++s) {
        const SortKey& k = m_sort[s];
        const Column& c = m_table->column(k.column);
        const bool keyed = !m_keyed[s].isEmpty();
        const QString col = keyed ? m_keyed[s] : quoteIdentifier(c.name);
        const QString collate = c.isTextual() && !keyed ? QStringLiteral(" COLLATE tz_tr") : QString();
        const QVariant v = values.value(s);
        QString step;
        QVariantList stepBinds;
        if (v.isNull()) {
            // NULL sorts first going up and last going down.
            if (k.descending)
                step = col + QStringLiteral(" IS NOT NULL");
        } else if (k.descending) {
            step = col + collate + QStringLiteral(" > ?");
            stepBinds << v;
        } else {
            step = QStringLiteral("(%1 IS NULL OR %1%2 < ?)").arg(col, collate);
            stepBinds << v;
        }
        if (!step.isEmpty()) {
            before << QStringList(equal + QStringList{step}).join(QStringLiteral(" AND "));
            orBinds << equalBinds << stepBinds;
        }
        if (v.isNull()) {
            equal << col + QStringLiteral(" IS NULL");
        } else {
            equal << col + QStringLiteral(" = ?");
            equalBinds << v;
        }
    }
    before << QStringList(equal + QStringList{m_name + QStringLiteral(".rowid < ?")}).join(QStringLiteral(" AND "));
    orBinds << equalBinds << key;
    return {QStringLiteral("SELECT count(*) FROM %1 WHERE (%2) AND ((%3))")
                .arg(m_from, m_where, before.join(QStringLiteral(") OR ("))),
            m_binds + orBinds};
}

Query QueryPlan::removeAll() const { return {QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_name, m_where), m_binds}; }

SummedRows summedRows(const Schema& schema, const Table& table, const Filter& filter, const SelectionSize& sizes)
{
    SummedRows rows;
    if (const KeptSums* kept = schema.daySumsOf(table.name()))
        if (auto days = kept->keptRows(table, filter.conditions(), rows.binds)) {
            rows.table = kept->sumsTable();
            rows.condition = *days;
            rows.days = kept;
            return rows;
        }
    rows.binds.clear();
    rows.table = table.name();
    rows.condition = filter.toSql(table, rows.binds, sizes);
    return rows;
}
