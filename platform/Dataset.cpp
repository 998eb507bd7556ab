#include "Dataset.h"

#include "FieldValue.h"

#include <QSqlQuery>

#include <limits>

namespace {
constexpr int FetchBatch = 64;

QVector<qint64> keysOf(QSqlQuery q)
{
    QVector<qint64> keys;
    while (q.next())
        keys.append(q.value(0).toLongLong());
    return keys;
}

constexpr int KeyPage = 100;
constexpr int RowCacheLimit = 4096;
} // namespace

Dataset::Dataset(Database& db, const QString& table, QObject* parent)
    : QObject(parent), m_db(db), m_table(&db.table(table))
{
}

void Dataset::setBaseFilter(const Filter& filter)
{
    m_base = filter;
    invalidate();
    setIndex(0);
}

void Dataset::setSort(const QList<SortKey>& sort)
{
    for (const SortKey& k : sort)
        m_table->column(k.column); // unknown names fail here, not at the next read
    m_sort = sort;
    invalidate();
    emit changed();
}

void Dataset::setFilter(const Filter& filter)
{
    m_filter = filter;
    if (m_filtered) {
        invalidate();
        setIndex(0);
        emit changed();
    }
}

void Dataset::setFiltered(bool on)
{
    if (m_filtered == on)
        return;
    m_filtered = on;
    invalidate();
    setIndex(0);
    emit changed();
}

void Dataset::applyFilter(const Filter& filter)
{
    m_filtered = false;
    m_filter = filter;
    m_filtered = true;
    invalidate();
    setIndex(0);
    emit changed();
}

void Dataset::applyFilterAtLast(const Filter& filter)
{
    requireOpen();
    m_filter = filter;
    m_filtered = true;
    invalidate();
    goLast();
    emit changed();
    emit currentChanged();
}

void Dataset::open()
{
    if (m_state != State::Inactive)
        return;
    m_state = State::Browse;
    invalidate();
    setIndex(0);
    emit changed();
}

void Dataset::close()
{
    m_state = State::Inactive;
    m_keys.clear();
    m_tail.clear();
    m_keysComplete = false;
    m_total.reset();
    m_rows.clear();
    m_keysValid = false;
    m_buffer.clear();
    m_modified.clear();
    m_pinnedKey.reset();
    m_pinnedResolved = true;
    m_knownKey.reset();
    m_noCurrent = false;
    emit changed();
}

void Dataset::requery()
{
    close();
    open();
}

void Dataset::requireOpen() const
{
    if (m_state == State::Inactive)
        throw DataError(QStringLiteral("%1 veri kümesi kapalı.").arg(m_table->name()));
}

void Dataset::invalidate()
{
    m_keysValid = false;
    m_rows.clear();
    m_selection.reset();
    m_ordering.reset();
}

const Dataset::Ordering& Dataset::ordering() const
{
    if (m_ordering)
        return *m_ordering;
    Ordering o;
    const QString t = quoteIdentifier(m_table->name());
    o.from = t;
    QStringList order;
    QStringList reversed;
    QString tie = t + QStringLiteral(".rowid");
    for (int i = 0; i < m_sort.size(); ++i) {
        const SortKey& k = m_sort[i];
        const Column& column = m_table->column(k.column);
        const SortKeyColumn* key =
            m_table->isSortKeyed(column.name) ? m_db.schema().sortKeyOf(m_table->name(), column.name) : nullptr;
        // A text its key cannot hold (the empty key) sends the list back to the collation.
        if (key && m_db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE tz_key = '')")
                                   .arg(quoteIdentifier(key->keyTable())))
                       .toBool())
            key = nullptr;
        QString term;
        if (column.type == ColumnType::Auto) {
            // The row key itself: rows are in their whole order, nothing after it counts.
            tie = t + QStringLiteral(".rowid");
            order << tie + (k.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
            reversed << tie + (k.descending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
            o.keyed << QString();
            o.keyTables << QString();
            for (int rest = i + 1; rest < m_sort.size(); ++rest) {
                o.keyed << QString();
                o.keyTables << QString();
            }
            o.order = order.join(QStringLiteral(", "));
            o.reversed = reversed.join(QStringLiteral(", "));
            m_ordering = std::move(o);
            return *m_ordering;
        }
        if (key) {
            const QString alias = QStringLiteral("tz_k%1").arg(i);
            o.from += QStringLiteral(" JOIN %1 AS %2 ON %2.tz_id = %3.rowid").arg(quoteIdentifier(key->keyTable()), alias, t);
            term = alias + QStringLiteral(".tz_key");
            o.keyed << term;
            o.keyTables << key->keyTable();
            if (i == 0)
                o.indexed = true;
            // The key's index holds the row key after the key: equal names in write order too.
            if (i == m_sort.size() - 1 && !k.descending)
                tie = alias + QStringLiteral(".tz_id");
        } else {
            // Digits alone sort by the collation as they sort in binary order: while the column holds
            // nothing else, its own index gives the order.
            const PlainOrderColumn* plain = column.isTextual() ? m_db.schema().plainOrderOf(m_table->name(), column.name) : nullptr;
            const Index others = plain ? plain->others() : Index();
            if (plain && m_db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(t, others.where)).toBool())
                plain = nullptr;
            term = quoteIdentifier(column.name) +
                   (column.isTextual() && !plain ? QStringLiteral(" COLLATE tz_tr") : QString());
            o.keyed << QString();
            o.keyTables << QString();
            if (i == 0)
                o.indexed = plain != nullptr;
        }
        order << term + (k.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        reversed << term + (k.descending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    order << tie + QStringLiteral(" ASC");
    reversed << tie + QStringLiteral(" DESC");
    o.order = order.join(QStringLiteral(", "));
    o.reversed = reversed.join(QStringLiteral(", "));
    m_ordering = std::move(o);
    return *m_ordering;
}

int Dataset::tailStart() const
{
    return m_tail.isEmpty() || !m_total ? std::numeric_limits<int>::max() : *m_total - int(m_tail.size());
}

bool Dataset::known(int index) const
{
    return index >= 0 && (index < m_keys.size() || (index >= tailStart() && index < *m_total));
}

qint64 Dataset::keyAt(int index) const
{
    return index < m_keys.size() ? m_keys[index] : m_tail[index - tailStart()];
}

void Dataset::setIndex(int index)
{
    // Nothing is read here: the selection is read when a row, a count or the position is asked for.
    m_index = std::max(index, 0);
    m_pinnedKey.reset();
    m_pinnedResolved = true;
    m_pinAppended = false;
    m_knownKey.reset();
    m_positionPending = true;
    m_noCurrent = false;
}

void Dataset::settlePosition()
{
    if (!m_positionPending || m_state == State::Inactive)
        return;
    m_positionPending = false;
    m_bof = m_eof = !ensureKey(0);
}

bool Dataset::eof()
{
    settlePosition();
    return m_eof;
}

bool Dataset::bof()
{
    settlePosition();
    return m_bof;
}

QString Dataset::columnList() const
{
    QStringList cols;
    for (const Column& c : m_table->columns())
        cols << quoteIdentifier(c.name);
    return cols.join(QLatin1Char(','));
}

Filter Dataset::wholeFilter() const
{
    Filter all = m_base;
    if (m_filtered)
        all.and_(m_filter);
    return all;
}

QString Dataset::selectionSql(QVariantList& binds, const Filter* within) const
{
    if (!within && m_selection) {
        binds += m_selection->binds;
        return m_selection->sql;
    }
    // One filter of every condition, so that a name search inside a short selection is checked
    // row by row whichever part of it makes the selection short.
    Filter all = wholeFilter();
    if (within) {
        all.and_(*within);
        return all.toSql(*m_table, binds, m_db, m_sort);
    }
    Selection made;
    made.sql = all.toSql(*m_table, made.binds, m_db, m_sort);
    // A list in the row key's order over whole days whose row keys are kept per day walks the
    // key only within the period's bounds, which hold every row of it.
    const Column* key = rowKeyColumn();
    if (key && (m_sort.isEmpty() || m_table->column(m_sort.first().column).type == ColumnType::Auto))
        if (const auto bounds = keptBounds(*key)) {
            made.sql = QStringLiteral("(%1) AND %2.rowid BETWEEN ? AND ?").arg(made.sql, quoteIdentifier(m_table->name()));
            made.binds << bounds->first << bounds->second;
        }
    m_selection = std::move(made);
    binds += m_selection->binds;
    return m_selection->sql;
}

void Dataset::refresh()
{
    const quint64 generation = m_db.generation(m_table->name());
    if (m_keysValid && m_keysGeneration == generation)
        return;
    if (m_rowsGeneration != generation) {
        m_rows.clear();
        m_rowsGeneration = generation;
    }
    m_keys.clear();
    m_tail.clear();
    m_keysComplete = false;
    m_total.reset();
    m_selection.reset();
    m_ordering.reset();
    m_keysValid = true;
    m_keysGeneration = generation;
    // Stay on the same row when it is still there; otherwise on the same place. A just-appended
    // row stays current even outside the selection.
    if (m_pinnedKey && !m_pinAppended) {
        m_knownKey = m_pinnedKey;
        m_pinnedKey.reset();
    }
    if (m_pinnedKey) {
        m_pinnedResolved = false;
    } else if (m_knownKey && inSelection(*m_knownKey)) {
        m_pinnedKey = m_knownKey;
        m_pinnedResolved = false;
        m_pinAppended = false;
    }
}

bool Dataset::ensureKey(int index)
{
    refresh();
    if (known(index))
        return true;
    // Past the end that last() read, there is nothing to read.
    if (!m_tail.isEmpty() && index >= *m_total)
        return false;
    // Nearer the last rows than the first ones: the last rows are read further back, and the keys
    // between stay unread.
    if (!m_tail.isEmpty() && index >= m_keys.size() && tailStart() - index <= index - int(m_keys.size())) {
        const int wanted = std::max(KeyPage, tailStart() - index);
        QVector<qint64> earlier = lastKeys(wanted, int(m_tail.size()));
        const int gap = tailStart() - int(m_keys.size());
        if (earlier.size() >= gap) {
            // The ends meet: the selection is read whole.
            m_keys += earlier.mid(earlier.size() - gap);
            m_keys += m_tail;
            m_tail.clear();
            m_keysComplete = true;
        } else {
            m_tail = earlier + m_tail;
        }
        return known(index);
    }
    while (!m_keysComplete && m_keys.size() <= index) {
        const int limit = std::max(KeyPage, index + 1 - int(m_keys.size()));
        const QVector<qint64> page = readKeys(limit, int(m_keys.size()));
        const int read = int(page.size());
        m_keys += page;
        if (read < limit) {
            m_keysComplete = true;
            m_total = int(m_keys.size());
            m_tail.clear();
        } else if (m_keys.size() >= tailStart()) {
            // The first keys reached the last ones: the selection is read whole.
            const int start = tailStart();
            for (int i = int(m_keys.size()) - start; i < m_tail.size(); ++i)
                m_keys.append(m_tail[i]);
            m_keys.resize(*m_total);
            m_tail.clear();
            m_keysComplete = true;
        }
    }
    return known(index);
}

std::optional<Filter::DigitSearch> Dataset::digitWalk() const
{
    Filter all = wholeFilter();
    const auto search = all.digitSearch(*m_table, m_sort);
    if (!search)
        return std::nullopt;
    // Each step of the walk is a look-up of the next number in an index of that number.
    for (const Index& i : m_db.schema().indexes)
        if (i.expression.isEmpty() && i.where.isEmpty() && !i.columns.isEmpty() &&
            i.table.compare(m_table->name(), Qt::CaseInsensitive) == 0 &&
            i.columns.first().compare(search->column, Qt::CaseInsensitive) == 0)
            return search;
    return std::nullopt;
}

QVector<qint64> Dataset::readKeys(int limit, int offset)
{
    if (auto walked = walkedKeys(limit, offset))
        return std::move(*walked);
    QVariantList binds;
    const QString t = quoteIdentifier(m_table->name());
    if (const auto walk = digitWalk()) {
        // From the lowest number on, each step goes to the first stored number at or after the next
        // one that holds the digits; the rows of the numbers that do, in the walk's order (the
        // number's, then the row key's along the index), are the selection's in its own order.
        Filter all = wholeFilter();
        const QString c = quoteIdentifier(walk->column);
        binds << std::numeric_limits<qint64>::min() << walk->digits << walk->digits;
        const QString where = all.walkedSql(*m_table, binds, *walk);
        binds << limit << offset;
        return keysOf(m_db.select(
            QStringLiteral("WITH RECURSIVE tz_walk(tz_n) AS ("
                           "SELECT (SELECT %2 FROM %1 WHERE %2 >= tz_next_containing(?, ?) ORDER BY %2 LIMIT 1) "
                           "UNION ALL SELECT (SELECT %2 FROM %1 WHERE %2 >= tz_next_containing(tz_walk.tz_n + 1, ?) "
                           "ORDER BY %2 LIMIT 1) FROM tz_walk WHERE tz_walk.tz_n IS NOT NULL) "
                           "SELECT %1.rowid FROM tz_walk CROSS JOIN %1 ON %1.%2 = tz_walk.tz_n WHERE %3 LIMIT ? OFFSET ?")
                .arg(t, c, where),
            binds));
    }
    const QString where = selectionSql(binds);
    binds << limit << offset;
    const Ordering& o = ordering();
    return keysOf(m_db.select(
        QStringLiteral("SELECT %1.rowid FROM %2 WHERE %3 ORDER BY %4 LIMIT ? OFFSET ?").arg(t, o.from, where, o.order), binds));
}

std::optional<QVector<qint64>> Dataset::walkedKeys(int limit, int offset)
{
    Filter all = wholeFilter();
    if (!all.searchesItsOrder(*m_table, m_sort) || !ordering().indexed)
        return std::nullopt;
    // Where one row in twenty matches, the page is found within the bound; rarer matches are few
    // enough to be read from the folded copy's indexes and sorted.
    constexpr int Sparseness = 20;
    const qint64 bound = std::max<qint64>(2000, qint64(Sparseness) * (qint64(offset) + limit));
    const Ordering& o = ordering();
    const QString t = quoteIdentifier(m_table->name());
    QVariantList binds;
    const QString check = all.rowByRowSql(*m_table, binds);
    binds << bound << limit << offset;
    QVector<qint64> keys = keysOf(m_db.select(
        QStringLiteral("SELECT tz_r FROM (SELECT %1.rowid AS tz_r, (%2) AS tz_m FROM %3 ORDER BY %4 LIMIT ?) "
                       "WHERE tz_m LIMIT ? OFFSET ?")
            .arg(t, check, o.from, o.order),
        binds));
    // A short page may be the list's end or the bound: the indexed search tells.
    if (keys.size() < limit)
        return std::nullopt;
    return keys;
}

bool Dataset::inSelection(qint64 key)
{
    QVariantList binds{key};
    const QString where = selectionSql(binds);
    return m_db
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE rowid = ? AND (%2))")
                    .arg(quoteIdentifier(m_table->name()), where),
                binds)
        .toBool();
}

// The place of a row in the selection: how many rows sort before it. -1 when it is not in it.
int Dataset::positionOf(qint64 key)
{
    if (!inSelection(key))
        return -1;
    const QVector<QVariant>* row = rowByKey(key, -1);
    if (!row)
        return -1;
    QVariantList binds;
    const QString where = selectionSql(binds);
    const Ordering& o = ordering();
    // Rows before it: equal on the first sort keys and before it on the next one; the row key last.
    QStringList before;
    QStringList equal;
    QVariantList equalBinds;
    QVariantList orBinds;
    for (int s = 0; s < m_sort.size(); ++s) {
        const SortKey& k = m_sort[s];
        const int i = m_table->indexOf(k.column);
        const Column& c = m_table->columns()[i];
        const bool keyed = !o.keyed[s].isEmpty();
        const QString col = keyed ? o.keyed[s] : quoteIdentifier(c.name);
        const QString collate = c.isTextual() && !keyed ? QStringLiteral(" COLLATE tz_tr") : QString();
        const QVariant v = keyed ? m_db.scalar(QStringLiteral("SELECT tz_key FROM %1 WHERE tz_id = ?")
                                                   .arg(quoteIdentifier(o.keyTables[s])),
                                               {key})
                                 : row->at(i);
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
    before << QStringList(equal + QStringList{quoteIdentifier(m_table->name()) + QStringLiteral(".rowid < ?")})
                  .join(QStringLiteral(" AND "));
    orBinds << equalBinds << key;
    binds << orBinds;
    return m_db
        .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE (%2) AND ((%3))")
                    .arg(o.from, where, before.join(QStringLiteral(") OR ("))),
                binds)
        .toInt();
}

void Dataset::resolvePinned()
{
    refresh();
    if (!m_pinnedKey || m_pinnedResolved)
        return;
    m_pinnedResolved = true;
    // Most often the row is still where it was, or among the rows already read.
    ensureKey(m_index);
    const qsizetype found = m_keys.indexOf(*m_pinnedKey);
    if (found >= 0) {
        m_index = int(found);
        return;
    }
    const qsizetype inTail = m_tail.indexOf(*m_pinnedKey);
    if (inTail >= 0) {
        m_index = tailStart() + int(inTail);
        return;
    }
    if (m_keysComplete)
        return;
    const int position = positionOf(*m_pinnedKey);
    if (position >= 0)
        m_index = position;
}

// Puts the cursor on a row that exists: the pinned row's place, or the last row when the selection
// became shorter.
void Dataset::settleIndex()
{
    resolvePinned();
    if (ensureKey(m_index))
        return;
    if (!hasKeys()) {
        m_index = 0;
        if (!m_pinnedKey)
            m_knownKey.reset();
        return;
    }
    m_index = m_tail.isEmpty() ? int(m_keys.size()) - 1 : *m_total - 1;
}

std::optional<qint64> Dataset::currentKey()
{
    if (m_state == State::Inactive || m_noCurrent)
        return std::nullopt;
    refresh();
    if (m_pinnedKey)
        return m_pinnedKey;
    settleIndex();
    if (!hasKeys())
        return std::nullopt;
    m_knownKey = keyAt(m_index);
    return m_knownKey;
}

const QVector<QVariant>* Dataset::rowByKey(qint64 key, int indexHint)
{
    const quint64 generation = m_db.generation(m_table->name());
    if (m_rowsGeneration != generation) {
        m_rows.clear();
        m_rowsGeneration = generation;
    }
    auto it = m_rows.constFind(key);
    if (it != m_rows.constEnd())
        return &it.value();
    if (m_rows.size() > RowCacheLimit)
        m_rows.clear();

    // Read a batch around the wanted row, so walking a selection costs one query per batch.
    QList<qint64> wanted{key};
    if (indexHint >= 0 && m_keysValid) {
        for (int i = indexHint + 1; known(i) && wanted.size() < FetchBatch; ++i)
            if (!m_rows.contains(keyAt(i)))
                wanted.append(keyAt(i));
    }
    QStringList marks;
    QVariantList binds;
    for (qint64 k : wanted) {
        marks << QStringLiteral("?");
        binds << k;
    }
    QSqlQuery q = m_db.select(QStringLiteral("SELECT rowid,%1 FROM %2 WHERE rowid IN (%3)")
                                  .arg(columnList(), quoteIdentifier(m_table->name()), marks.join(QLatin1Char(','))),
                              binds);
    const int n = int(m_table->columns().size());
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = q.value(i + 1);
        m_rows.insert(q.value(0).toLongLong(), row);
    }
    it = m_rows.constFind(key);
    return it == m_rows.constEnd() ? nullptr : &it.value();
}

const QVector<QVariant>* Dataset::currentStored()
{
    if (m_state == State::Edit || m_state == State::Insert)
        return &m_buffer;
    const auto key = currentKey();
    if (!key)
        return nullptr;
    return rowByKey(*key, m_pinnedKey ? -1 : m_index);
}

namespace {

// A moment of a whole-day bound: `time` on a valid day, as a moment or as its text.
QDate dayOf(const QVariant& value, const QTime& time)
{
    QDateTime moment = value.toDateTime();
    if (value.typeId() == QMetaType::QString)
        moment = QDateTime::fromString(value.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return moment.isValid() && moment.time() == time ? moment.date() : QDate();
}

} // namespace

std::optional<Dataset::KeptDays> Dataset::keptDays() const
{
    const KeptSums* kept = m_db.schema().daySumsOf(m_table->name());
    if (!kept || kept->day.isEmpty())
        return std::nullopt;
    Filter all = wholeFilter();
    // Only a range of whole days on the kept moment and nothing else: from d1 00:00:00 to
    // d2 23:59:59.
    QDate from, to;
    if (all.conditions().size() != 2)
        return std::nullopt;
    for (const Condition& c : all.conditions()) {
        if (c.column.compare(kept->day, Qt::CaseInsensitive) != 0)
            return std::nullopt;
        if (c.op == Op::Ge && !from.isValid())
            from = dayOf(c.value, QTime(0, 0, 0));
        else if (c.op == Op::Le && !to.isValid())
            to = dayOf(c.value, QTime(23, 59, 59));
        else
            return std::nullopt;
    }
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    return KeptDays{kept, from, to};
}

std::optional<int> Dataset::countFromDays() const
{
    const auto days = keptDays();
    if (!days)
        return std::nullopt;
    QVariantList binds;
    const QString within = days->sums->daysWithin(days->from, days->to, binds);
    return m_db
        .scalar(QStringLiteral("SELECT coalesce(sum(\"n\"), 0) FROM %1 WHERE %2")
                    .arg(quoteIdentifier(days->sums->sumsTable()), within),
                binds)
        .toInt();
}

std::optional<std::pair<qint64, qint64>> Dataset::keptBounds(const Column& column) const
{
    const auto days = keptDays();
    if (!days || !days->sums->bounds.contains(column.name, Qt::CaseInsensitive))
        return std::nullopt;
    QVariantList binds;
    const QString within = days->sums->daysWithin(days->from, days->to, binds);
    QSqlQuery b = m_db.select(QStringLiteral("SELECT min(%1), max(%2) FROM %3 WHERE %4")
                                  .arg(quoteIdentifier(KeptSums::lowest(column.name)),
                                       quoteIdentifier(KeptSums::highest(column.name)),
                                       quoteIdentifier(days->sums->sumsTable()), within),
                              binds);
    if (!b.next() || b.value(0).isNull() || b.value(1).isNull())
        return std::nullopt;
    return std::pair{b.value(0).toLongLong(), b.value(1).toLongLong()};
}

const Column* Dataset::rowKeyColumn() const
{
    for (const Column& c : m_table->columns())
        if (c.type == ColumnType::Auto)
            return &c;
    return nullptr;
}

QVector<qint64> Dataset::lastKeys(int limit, int offset) const
{
    if (auto bounded = lastKeysWithinBounds(limit, offset))
        return std::move(*bounded);
    QVariantList binds;
    const QString where = selectionSql(binds);
    binds << limit << offset;
    const Ordering& o = ordering();
    QSqlQuery q = m_db.select(QStringLiteral("SELECT %1.rowid FROM %2 WHERE %3 ORDER BY %4 LIMIT ? OFFSET ?")
                                  .arg(quoteIdentifier(m_table->name()), o.from, where, o.reversed),
                              binds);
    QVector<qint64> keys;
    while (q.next())
        keys.prepend(q.value(0).toLongLong());
    return keys;
}

std::optional<QVector<qint64>> Dataset::lastKeysWithinBounds(int limit, int offset) const
{
    // A list in the order of one number whose lowest and highest values are kept per day.
    if (m_sort.size() != 1)
        return std::nullopt;
    const Column& sorted = m_table->column(m_sort.first().column);
    if (!sorted.isWholeNumber() || sorted.type == ColumnType::Auto)
        return std::nullopt;
    const auto bounds = keptBounds(sorted);
    if (!bounds)
        return std::nullopt;
    // Every numbered row of the period lies within the bounds, so the number's index walked from
    // its end meets the period's last rows first. A row without a number lies outside them: then
    // the list is read as it is.
    QVariantList binds;
    const QString where = selectionSql(binds);
    const QString t = quoteIdentifier(m_table->name());
    const QString number = quoteIdentifier(sorted.name);
    if (m_db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %1.%2 IS NULL AND (%3))").arg(t, number, where),
                    binds)
            .toBool())
        return std::nullopt;
    binds << bounds->first << bounds->second << limit << offset;
    const Ordering& o = ordering();
    QSqlQuery q = m_db.select(QStringLiteral("SELECT %1.rowid FROM %2 WHERE (%3) AND %1.%4 BETWEEN ? AND ? ORDER BY %5 LIMIT ? OFFSET ?")
                                  .arg(t, o.from, where, number, o.reversed),
                              binds);
    QVector<qint64> tail;
    while (q.next())
        tail.prepend(q.value(0).toLongLong());
    return tail;
}

int Dataset::recordCount()
{
    if (m_state == State::Inactive)
        return 0;
    refresh();
    // Whole days of a table counted per day: the length is the days' counts added up.
    if (!m_total)
        m_total = countFromDays();
    if (m_total)
        return *m_total;
    // A short selection is read whole in its first page; a long one is counted, not read.
    ensureKey(KeyPage - 1);
    if (!m_total) {
        QVariantList binds;
        const QString where = selectionSql(binds);
        m_total = m_db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(quoteIdentifier(m_table->name()), where),
                              binds)
                      .toInt();
    }
    return *m_total;
}

bool Dataset::isEmpty() { return m_state == State::Inactive || !ensureKey(0); }

int Dataset::fetchedCount()
{
    if (m_state == State::Inactive)
        return 0;
    refresh();
    // With the last rows read, a grid shows the whole length; what lies between is read as shown.
    return m_tail.isEmpty() ? int(m_keys.size()) : *m_total;
}

bool Dataset::allFetched()
{
    if (m_state == State::Inactive)
        return true;
    refresh();
    return m_keysComplete || !m_tail.isEmpty();
}

int Dataset::fetchUpTo(int index)
{
    if (m_state == State::Inactive)
        return 0;
    ensureKey(index);
    return fetchedCount();
}

std::optional<qint64> Dataset::rowKey(int index)
{
    if (m_state == State::Inactive || !ensureKey(index))
        return std::nullopt;
    return keyAt(index);
}

int Dataset::recNo()
{
    if (m_state == State::Inactive || m_noCurrent)
        return -1;
    settleIndex();
    return hasKeys() ? m_index : -1;
}

bool Dataset::first()
{
    requireOpen();
    setIndex(0);
    settlePosition();
    m_bof = true;
    emit currentChanged();
    return !m_eof;
}

bool Dataset::last()
{
    requireOpen();
    const int total = goLast();
    emit currentChanged();
    return total > 0;
}

int Dataset::goLast()
{
    // The last page is read in the reversed order, the length counted: the keys between the
    // first page and it are read only when something asks for them.
    const int total = recordCount();
    if (!m_keysComplete && m_tail.isEmpty() && total > m_keys.size()) {
        QVector<qint64> tail = lastKeys(KeyPage, 0);
        const int gap = total - int(m_keys.size());
        if (tail.size() >= gap) {
            // The ends meet: the selection is read whole.
            m_keys += tail.mid(tail.size() - gap);
            m_keysComplete = true;
        } else {
            m_tail = tail;
        }
    }
    setIndex(total - 1);
    // On the last row: at the end, and at the start only when there is no row at all.
    m_positionPending = false;
    m_eof = true;
    m_bof = total == 0;
    return total;
}

bool Dataset::next()
{
    requireOpen();
    if (isEditing())
        post();
    if (m_noCurrent)
        return first(); // from no row, the next one is the first
    settlePosition();
    settleIndex();
    m_pinnedKey.reset();
    m_bof = false;
    if (!ensureKey(m_index + 1)) {
        m_eof = true;
        return false;
    }
    ++m_index;
    m_knownKey = keyAt(m_index);
    m_eof = false;
    emit currentChanged();
    return true;
}

bool Dataset::prior()
{
    requireOpen();
    if (isEditing())
        post();
    if (m_noCurrent) {
        m_bof = true;
        return false;
    }
    settlePosition();
    settleIndex();
    m_pinnedKey.reset();
    m_eof = false;
    // The row before the last page's first may not have been read yet.
    if (m_index <= 0 || !ensureKey(m_index - 1)) {
        m_bof = true;
        return false;
    }
    --m_index;
    m_knownKey = keyAt(m_index);
    m_bof = false;
    emit currentChanged();
    return true;
}

bool Dataset::moveTo(int index)
{
    requireOpen();
    if (!ensureKey(index))
        return false;
    setIndex(index);
    settlePosition();
    emit currentChanged();
    return true;
}

bool Dataset::locate(const Filter& where)
{
    requireOpen();
    refresh();
    QVariantList binds;
    const QString selection = selectionSql(binds, &where);
    const Ordering& o = ordering();
    const QVariant key = m_db.scalar(QStringLiteral("SELECT %1.rowid FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                         .arg(quoteIdentifier(m_table->name()), o.from, selection, o.order),
                                     binds);
    if (key.isNull())
        return false;
    pin(key.toLongLong());
    return true;
}

bool Dataset::moveToKey(qint64 key)
{
    requireOpen();
    refresh();
    if (!inSelection(key))
        return false;
    pin(key);
    return true;
}

void Dataset::pin(qint64 key)
{
    // The row becomes current by its key; its place is counted only when someone asks for it.
    const int hint = m_index;
    setIndex(hint);
    m_pinnedKey = key;
    m_pinnedResolved = false;
    m_knownKey = m_pinnedKey;
    m_positionPending = false;
    m_bof = m_eof = false;
    emit currentChanged();
}

void Dataset::clearCurrent()
{
    requireOpen();
    if (isEditing())
        post();
    setIndex(m_index);
    m_noCurrent = true;
    emit currentChanged();
}

QVariant Dataset::lookup(const QString& keyColumn, const QVariant& key, const QString& resultColumn) const
{
    const Column& result = m_table->column(resultColumn);
    QVariantList binds;
    const QString where = Filter{{keyColumn, Op::Eq, key}}.toSql(*m_table, binds);
    const QVariant stored =
        m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                        .arg(quoteIdentifier(result.name), quoteIdentifier(m_table->name()), where),
                    binds);
    return FieldValue::toCaller(result, stored);
}

bool Dataset::hasCurrent() { return currentStored() != nullptr; }

QVariant Dataset::currentStoredValue(const QString& column, const Column** col)
{
    const int i = m_table->indexOf(column);
    if (i < 0)
        m_table->column(column); // throws with the name
    *col = &m_table->columns()[i];
    const QVector<QVariant>* row = currentStored();
    return row ? row->at(i) : QVariant();
}

bool Dataset::isNull(const QString& column)
{
    const Column* c = nullptr;
    return currentStoredValue(column, &c).isNull();
}

QVariant Dataset::value(const QString& column)
{
    const Column* c = nullptr;
    const QVariant v = currentStoredValue(column, &c);
    return FieldValue::toCaller(*c, v);
}

QString Dataset::text(const QString& column)
{
    const Column* c = nullptr;
    const QVariant v = currentStoredValue(column, &c);
    return FieldValue::asText(*c, v);
}

qint64 Dataset::integer(const QString& column)
{
    const Column* c = nullptr;
    const QVariant v = currentStoredValue(column, &c);
    return FieldValue::asInteger(*c, v);
}

Money Dataset::money(const QString& column)
{
    const Column* c = nullptr;
    const QVariant v = currentStoredValue(column, &c);
    return FieldValue::asMoney(*c, v);
}

QDateTime Dataset::dateTime(const QString& column)
{
    const Column* c = nullptr;
    const QVariant v = currentStoredValue(column, &c);
    return FieldValue::asDateTime(*c, v);
}

bool Dataset::flag(const QString& column)
{
    const Column* c = nullptr;
    const QVariant v = currentStoredValue(column, &c);
    return FieldValue::asFlag(*c, v);
}

QVariant Dataset::storedAt(int index, int columnIndex)
{
    if (m_state == State::Inactive)
        return QVariant();
    if (columnIndex < 0 || columnIndex >= m_table->columns().size() || !ensureKey(index))
        return QVariant();
    if (m_state == State::Edit && index == m_index && !m_pinnedKey)
        return m_buffer.at(columnIndex);
    const QVector<QVariant>* row = rowByKey(keyAt(index), index);
    return row ? row->at(columnIndex) : QVariant();
}

void Dataset::setValue(const QString& column, const QVariant& value)
{
    if (!isEditing())
        throw DataError(QStringLiteral("%1 veri kümesi düzenleme kipinde değil.").arg(m_table->name()));
    const Column& c = m_table->column(column);
    if (c.type == ColumnType::Auto)
        throw DataError(QStringLiteral("%1 alanını veritabanı verir; yazılamaz.").arg(c.name));
    const int i = m_table->indexOf(column);
    m_buffer[i] = FieldValue::toStorage(c, value);
    m_modified[i] = true;
}

void Dataset::append()
{
    requireOpen();
    if (isEditing())
        post();
    m_buffer = QVector<QVariant>(m_table->columns().size());
    m_modified = QVector<bool>(m_table->columns().size(), false);
    m_state = State::Insert;
}

void Dataset::edit()
{
    requireOpen();
    if (isEditing())
        return;
    const QVector<QVariant>* row = currentStored();
    if (!row)
        throw DataError(QStringLiteral("%1 tablosunda düzenlenecek kayıt yok.").arg(m_table->name()));
    m_buffer = *row;
    m_modified = QVector<bool>(m_table->columns().size(), false);
    m_state = State::Edit;
}

void Dataset::post()
{
    if (!isEditing())
        return;
    const QList<Column>& cols = m_table->columns();
    RowValues values;
    for (int i = 0; i < cols.size(); ++i) {
        if (!m_modified[i])
            continue;
        FieldValue::checkLimits(m_table->name(), cols[i], m_buffer[i]);
        // The buffer holds stored values; the writer takes values in the caller's types.
        values.append({cols[i].name, FieldValue::toCaller(cols[i], m_buffer[i])});
    }
    if (m_state == State::Insert) {
        const qint64 key = m_db.insert(m_table->name(), values);
        m_state = State::Browse;
        invalidate();
        m_pinnedKey = key;
        m_pinnedResolved = false;
        m_pinAppended = true;
        m_knownKey = key;
        m_noCurrent = false;
    } else {
        const auto key = currentKey();
        if (!key)
            throw DataError(QStringLiteral("%1 tablosunda düzenlenen kayıt bulunamadı.").arg(m_table->name()));
        if (!values.isEmpty())
            m_db.updateRow(m_table->name(), *key, values);
        m_state = State::Browse;
        invalidate();
    }
    m_buffer.clear();
    m_modified.clear();
    emit changed();
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    m_state = State::Browse;
    m_buffer.clear();
    m_modified.clear();
    emit changed();
}

void Dataset::remove()
{
    requireOpen();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    const auto key = currentKey();
    if (!key)
        throw DataError(QStringLiteral("%1 tablosunda silinecek kayıt yok.").arg(m_table->name()));
    const int index = m_index;
    m_db.execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(m_table->name())), {*key},
                 {m_table->name()});
    invalidate();
    setIndex(index);
    settlePosition();
    emit changed();
}

int Dataset::removeAll()
{
    requireOpen();
    if (isEditing())
        cancel();
    QVariantList binds;
    const QString where = selectionSql(binds);
    const int n = m_db.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(m_table->name()), where), binds,
        {m_table->name()});
    invalidate();
    setIndex(0);
    emit changed();
    return n;
}
