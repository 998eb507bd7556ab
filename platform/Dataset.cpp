#include "Dataset.h"

#include "FieldValue.h"
#include "StoredProbe.h"

#include <QSignalBlocker>
#include <QSqlQuery>

#include <limits>

namespace {
constexpr int FetchBatch = 64;

QVector<qint64> keysOf(const Database& db, QSqlQuery q)
{
    QVector<qint64> keys;
    while (q.next())
        keys.append(q.value(0).toLongLong());
    db.requireWhole(q);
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

void Dataset::reopen(const Filter& base, const QList<SortKey>& sort)
{
    for (const SortKey& k : sort)
        m_table->column(k.column);
    {
        const QSignalBlocker quiet(this);
        close();
        setFiltered(false);
        setBaseFilter(base);
        setSort(sort);
    }
    open();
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
    m_plan.reset();
}

const QueryPlan& Dataset::plan() const
{
    if (!m_plan)
        m_plan = planQuery(m_db.schema(), *m_table, wholeFilter(), m_sort, StoredProbe(m_db));
    return *m_plan;
}

int Dataset::tailStart() const
{
    return m_tail.isEmpty() || !m_total ? std::numeric_limits<int>::max() : *m_total - int(m_tail.size());
}

bool Dataset::known(int index) const
{
    return index >= 0 && (index < m_keys.size() || (index >= tailStart() && index < *m_total));
}

qint64 Dataset::keyAt(int index) const { return index < m_keys.size() ? m_keys[index] : m_tail[index - tailStart()]; }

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
    m_plan.reset();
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
        // The keys before the first of the last ones read, nearest first.
        const qint64 before = m_tail.first();
        QVector<qint64> earlier;
        for (qint64 k : keysBeyond(before, sortValues(before), wanted, true))
            earlier.prepend(k);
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

namespace {

QVector<qint64> keysOf(const Database& db, const Query& q) { return keysOf(db, db.select(q.sql, q.binds)); }

} // namespace

QVector<qint64> Dataset::readKeys(int limit, int offset)
{
    const QueryPlan& p = plan();
    // Past the first page, the keys after the last one read: where it lies in the order's index
    // is found at once, however many rows come before it (the number's walk counts its way).
    if (offset > 0 && offset == m_keys.size() && p.fastPath() != QueryPlan::FastPath::NumberWalk) {
        const qint64 after = m_keys.last();
        const QVariantList values = sortValues(after);
        if (const auto walked = p.walkedKeysBeyond(after, values, limit)) {
            QVector<qint64> keys = keysOf(m_db, *walked);
            if (keys.size() >= limit)
                return keys;
        }
        return keysBeyond(after, values, limit, false);
    }
    // A short page of the walk may be the list's end or the walk's bound: the indexed search tells.
    if (const auto walked = p.walkedKeys(limit, offset)) {
        QVector<qint64> keys = keysOf(m_db, *walked);
        if (keys.size() >= limit)
            return keys;
    }
    return keysOf(m_db, p.keys(limit, offset));
}

QVector<qint64> Dataset::keysBeyond(qint64 key, const QVariantList& values, int limit, bool backwards) const
{
    QVector<qint64> keys;
    for (const Query& step : plan().keysBeyond(key, values, backwards)) {
        if (keys.size() >= limit)
            break;
        keys += keysOf(m_db, m_db.select(step.sql, step.binds + QVariantList{limit - int(keys.size())}));
    }
    return keys;
}

QVariantList Dataset::sortValues(qint64 key)
{
    const QVector<QVariant>* row = rowByKey(key, -1);
    const QueryPlan& p = plan();
    QVariantList values;
    for (int s = 0; s < m_sort.size(); ++s) {
        if (!p.sortKeyTable(s).isEmpty()) {
            const Query q = p.sortKeyOf(s, key);
            values << m_db.scalar(q.sql, q.binds);
        } else {
            values << (row ? row->at(m_table->indexOf(m_sort[s].column)) : QVariant());
        }
    }
    return values;
}

bool Dataset::inSelection(qint64 key)
{
    const Query q = plan().holds(key);
    return m_db.scalar(q.sql, q.binds).toBool();
}

// The place of a row in the selection: how many rows sort before it. -1 when it is not in it.
int Dataset::positionOf(qint64 key)
{
    if (!inSelection(key) || !rowByKey(key, -1))
        return -1;
    const Query q = plan().rowsBefore(key, sortValues(key));
    return m_db.scalar(q.sql, q.binds).toInt();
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

const QVector<QVariant>* Dataset::rowByKey(qint64 key, int indexHint, int readUpTo)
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
        for (int i = indexHint + 1; known(i) && wanted.size() < FetchBatch && (readUpTo < 0 || i <= readUpTo); ++i)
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
    m_db.requireWhole(q);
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

QVector<qint64> Dataset::lastKeys(int limit, int offset) const
{
    const QueryPlan& p = plan();
    Query q = p.lastKeys(limit, offset);
    // A list in the order of a number whose bounds the days keep is read from the number's index
    // within the period's bounds, unless a row of it has no number (which lies outside them).
    if (const auto bounds = p.numberBounds()) {
        QSqlQuery b = m_db.select(bounds->sql, bounds->binds);
        if (b.next() && !b.value(0).isNull() && !b.value(1).isNull()) {
            const Query unnumbered = *p.unnumbered();
            if (!m_db.scalar(unnumbered.sql, unnumbered.binds).toBool())
                q = p.lastKeysWithin({b.value(0).toLongLong(), b.value(1).toLongLong()}, limit, offset);
        }
    }
    QSqlQuery keys = m_db.select(q.sql, q.binds);
    QVector<qint64> tail;
    while (keys.next())
        tail.prepend(keys.value(0).toLongLong());
    m_db.requireWhole(keys);
    return tail;
}

int Dataset::recordCount()
{
    if (m_state == State::Inactive)
        return 0;
    refresh();
    // Whole days of a table counted per day: the length is the days' counts added up. Otherwise a
    // short selection is read whole in its first page; a long one is counted, not read.
    if (!m_total && !plan().countsDays())
        ensureKey(KeyPage - 1);
    if (!m_total) {
        const Query q = plan().count();
        m_total = m_db.scalar(q.sql, q.binds).toInt();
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
    const Query q = plan().firstMatching(where, StoredProbe(m_db));
    const QVariant key = m_db.scalar(q.sql, q.binds);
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
    const QVariant stored = m_db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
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

QVariant Dataset::storedAt(int index, int columnIndex, int readUpTo)
{
    if (m_state == State::Inactive)
        return QVariant();
    if (columnIndex < 0 || columnIndex >= m_table->columns().size() || !ensureKey(index))
        return QVariant();
    if (m_state == State::Edit && index == m_index && !m_pinnedKey)
        return m_buffer.at(columnIndex);
    const QVector<QVariant>* row = rowByKey(keyAt(index), index, readUpTo);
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
    const Query q = plan().removeAll();
    const int n = m_db.execute(q.sql, q.binds, {m_table->name()});
    invalidate();
    setIndex(0);
    emit changed();
    return n;
}
