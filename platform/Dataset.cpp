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
    m_other.clear();
    m_otherEndsList = m_otherCounted = false;
    m_keysComplete = false;
    m_total.reset();
    m_span.reset();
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

bool Dataset::known(int index) const
{
    return index >= 0 && (index < m_keys.size() || (!m_other.isEmpty() && index >= m_otherStart && index < otherEnd()));
}

qint64 Dataset::keyAt(int index) const { return index < m_keys.size() ? m_keys[index] : m_other[index - m_otherStart]; }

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
    m_other.clear();
    m_otherEndsList = m_otherCounted = false;
    m_keysComplete = false;
    m_total.reset();
    m_span.reset();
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

int Dataset::reach(int place)
{
    if (m_state == State::Inactive || place < 0)
        return -1;
    refresh();
    if (known(place))
        return place;
    const int firstEnd = int(m_keys.size());
    if (m_other.isEmpty() || place < m_otherStart) {
        // After the first stretch: read on from it, unless the other one is nearer.
        if (m_other.isEmpty() || place - firstEnd < m_otherStart - place) {
            while (!m_keysComplete && !known(place) && (m_other.isEmpty() || place < m_otherStart) &&
                   place >= m_keys.size())
                readOnFromStart(place + 1 - int(m_keys.size()));
            return known(place) ? place : -1;
        }
        // The rows before the other stretch's first, read back from it: the place asked for is so
        // many rows before that row, wherever the rows read put it.
        const int before = m_otherStart - place;
        const int first = readBackFromOther(before);
        return known(first - before) ? first - before : -1;
    }
    // After the other stretch.
    while (!m_other.isEmpty() && !m_otherEndsList && place >= otherEnd())
        readOnFromOther(place + 1 - otherEnd());
    return known(place) ? place : -1;
}

int Dataset::step(int place, bool back)
{
    if (!known(place))
        return -1;
    // The row next to a row read is read on from its own stretch, whatever lies between.
    if (back && place == m_otherStart && !m_other.isEmpty() && place >= m_keys.size()) {
        const int first = readBackFromOther(1);
        return known(first - 1) ? first - 1 : -1;
    }
    if (!back && place + 1 == m_keys.size() && !m_keysComplete)
        readOnFromStart(1);
    else if (!back && !m_other.isEmpty() && place + 1 == otherEnd() && !m_otherEndsList)
        readOnFromOther(1);
    return known(place + (back ? -1 : 1)) ? place + (back ? -1 : 1) : -1;
}

void Dataset::readOnFromStart(int rows)
{
    const int limit = std::max(KeyPage, rows);
    const QVector<qint64> page = readKeys(limit, int(m_keys.size()));
    // Where the rows read reach the other stretch, the two are one.
    if (!m_other.isEmpty()) {
        const qsizetype met = page.indexOf(m_other.first());
        if (met >= 0) {
            m_keys += page.mid(0, met);
            joinOther();
            return;
        }
    }
    m_keys += page;
    if (page.size() < limit) {
        m_keysComplete = true;
        m_total = int(m_keys.size());
        // The end came before the other stretch: the list changed under it.
        if (!m_other.isEmpty())
            dropOther();
        return;
    }
    if (!m_other.isEmpty() && m_otherStart <= m_keys.size())
        moveOther(int(m_keys.size()) + 1 - m_otherStart);
}

void Dataset::readOnFromOther(int rows)
{
    const int limit = std::max(KeyPage, rows);
    const qint64 after = m_other.last();
    const QVector<qint64> later = keysBeyond(after, sortValues(after), limit, false);
    m_other += later;
    if (later.size() < limit) {
        m_otherEndsList = true;
        if (m_otherCounted)
            m_total = otherEnd();
    }
}

int Dataset::readBackFromOther(int rows)
{
    const int limit = std::max(KeyPage, rows);
    const qint64 before = m_other.first();
    const QVector<qint64> earlier = keysBeyond(before, sortValues(before), limit, true); // nearest first
    const qsizetype met = m_keys.isEmpty() ? -1 : earlier.indexOf(m_keys.last());
    const qsizetype taken = met >= 0 ? met : earlier.size();
    const int was = m_otherStart; // the rows known so far stand from here
    QVector<qint64> joined;
    joined.reserve(taken + m_other.size());
    for (qsizetype i = taken - 1; i >= 0; --i)
        joined.append(earlier[i]);
    joined += m_other;
    m_other = joined;
    m_otherStart -= int(taken);
    // Met the first stretch's last row, or (with no first stretch) the selection's start.
    if (met >= 0 || (earlier.size() < limit && m_keys.isEmpty())) {
        const int first = int(m_keys.size()) + int(taken);
        joinOther(was);
        return first;
    }
    if (earlier.size() < limit) {
        // The start came before the first stretch: the list changed under it.
        dropOther();
        return -1;
    }
    if (m_otherStart <= m_keys.size())
        moveOther(int(m_keys.size()) + 1 - m_otherStart, was);
    return m_otherStart + int(taken);
}

void Dataset::moveOther(int by, int from)
{
    if (by == 0)
        return;
    if (from < 0)
        from = m_otherStart;
    m_otherStart += by;
    if (m_index >= from)
        m_index += by;
    emit placesMoved(from, by);
}

void Dataset::joinOther(int from)
{
    // The other stretch follows the first one's last row.
    if (from < 0)
        from = m_otherStart;
    const int by = int(m_keys.size()) - m_otherStart;
    m_keys += m_other;
    m_other.clear();
    if (m_otherEndsList) {
        m_keysComplete = true;
        m_total = int(m_keys.size());
    }
    m_otherEndsList = m_otherCounted = false;
    if (by != 0) {
        if (m_index >= from)
            m_index += by;
        emit placesMoved(from, by);
    }
}

int Dataset::dropOther(bool tell)
{
    if (m_other.isEmpty())
        return -1;
    const int from = m_otherStart;
    m_other.clear();
    m_otherEndsList = m_otherCounted = false;
    if (tell)
        emit placesMoved(from, 0);
    return from;
}

void Dataset::countOtherPlaces()
{
    if (m_other.isEmpty() || m_otherCounted)
        return;
    int start = 0;
    if (m_otherEndsList) {
        start = recordCount() - int(m_other.size());
    } else {
        const qint64 first = m_other.first();
        const Query q = plan().rowsBefore(first, sortValues(first));
        start = m_db.scalar(q.sql, q.binds).toInt();
    }
    if (m_other.isEmpty() || m_otherCounted) // the count may have joined or placed it already
        return;
    m_otherCounted = true;
    moveOther(start - m_otherStart);
    if (m_otherStart == m_keys.size())
        joinOther();
}

const std::optional<Dataset::Span>& Dataset::span()
{
    refresh();
    if (m_span)
        return *m_span;
    m_span.emplace();
    if (const auto q = plan().numberSpan()) {
        QSqlQuery b = m_db.select(q->sql, q->binds);
        if (b.next() && !b.value(0).isNull() && !b.value(1).isNull()) {
            const qint64 low = b.value(0).toLongLong(), high = b.value(1).toLongLong();
            // Places are ints: a spread beyond them keeps its proportions in fewer places.
            constexpr qint64 MostPlaces = qint64(1) << 30;
            const bool down = m_sort.first().descending;
            m_span->emplace(Span{down ? high : low, down ? low : high, int(std::min(high - low + 1, MostPlaces))});
        }
        m_db.requireWhole(b);
    }
    return *m_span;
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
    return keysFrom(plan().keysBeyond(key, values, backwards), limit);
}

QVector<qint64> Dataset::keysFrom(const QList<Query>& steps, int limit) const
{
    QVector<qint64> keys;
    for (const Query& step : steps) {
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
    if (nearRead(m_index))
        reach(m_index);
    const qsizetype found = m_keys.indexOf(*m_pinnedKey);
    if (found >= 0) {
        m_index = int(found);
        return;
    }
    const qsizetype inOther = m_other.indexOf(*m_pinnedKey);
    if (inOther >= 0) {
        m_index = m_otherStart + int(inOther);
        return;
    }
    if (m_keysComplete)
        return;
    const int position = positionOf(*m_pinnedKey);
    if (position < int(m_keys.size()))
        return;
    if (position == m_keys.size()) {
        m_keys.append(*m_pinnedKey);
    } else {
        // Far from the rows read: the list is read on from the row itself, both ways.
        const int dropped = dropOther(false);
        m_other = {*m_pinnedKey};
        m_otherStart = position;
        m_otherCounted = true;
        m_index = position;
        if (dropped >= 0)
            emit placesMoved(dropped, 0);
    }
    m_index = position;
}

bool Dataset::nearRead(int place) const
{
    const int firstEnd = int(m_keys.size());
    if (known(place) || place - firstEnd < KeyPage)
        return true;
    return !m_other.isEmpty() && place >= m_otherStart - KeyPage && place < otherEnd() + KeyPage;
}

// Puts the cursor on a row that exists: the pinned row's place, or the last row when the selection
// became shorter.
void Dataset::settleIndex()
{
    resolvePinned();
    const int at = reach(m_index);
    if (at >= 0) {
        m_index = at;
        return;
    }
    if (!hasKeys()) {
        m_index = 0;
        if (!m_pinnedKey)
            m_knownKey.reset();
        return;
    }
    m_index = m_other.isEmpty() ? int(m_keys.size()) - 1 : otherEnd() - 1;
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
        reach(KeyPage - 1);
    if (!m_total) {
        const Query q = plan().count();
        m_total = m_db.scalar(q.sql, q.binds).toInt();
    }
    // The last rows read from the end have their places now.
    if (!m_other.isEmpty() && m_otherEndsList && !m_otherCounted) {
        m_otherCounted = true;
        const int start = *m_total - int(m_other.size());
        if (start < m_keys.size()) {
            dropOther();
        } else {
            moveOther(start - m_otherStart);
            if (m_otherStart == m_keys.size())
                joinOther();
        }
    }
    return *m_total;
}

bool Dataset::isEmpty() { return m_state == State::Inactive || !ensureKey(0); }

int Dataset::fetchedCount()
{
    if (m_state == State::Inactive)
        return 0;
    refresh();
    return m_other.isEmpty() ? int(m_keys.size()) : otherEnd();
}

bool Dataset::allFetched()
{
    if (m_state == State::Inactive)
        return true;
    refresh();
    return m_keysComplete || m_otherEndsList;
}

int Dataset::fetchUpTo(int index)
{
    if (m_state == State::Inactive)
        return 0;
    reach(index);
    return fetchedCount();
}

std::optional<qint64> Dataset::rowKey(int index)
{
    if (m_state == State::Inactive)
        return std::nullopt;
    const int at = reach(index);
    if (at < 0)
        return std::nullopt;
    return keyAt(at);
}

int Dataset::stretchStart(int place)
{
    if (m_state == State::Inactive)
        return -1;
    refresh();
    if (!known(place))
        return -1;
    return place < m_keys.size() ? 0 : m_otherStart;
}

int Dataset::stretchEnd(int place)
{
    if (m_state == State::Inactive)
        return -1;
    refresh();
    if (!known(place))
        return -1;
    return place < m_keys.size() ? int(m_keys.size()) : otherEnd();
}

bool Dataset::stretchEndsTheList(int place)
{
    if (m_state == State::Inactive)
        return true;
    refresh();
    if (!known(place))
        return false;
    return place < m_keys.size() ? m_keysComplete : m_otherEndsList;
}

void Dataset::readBefore(int place, int rows)
{
    if (m_state == State::Inactive || rows <= 0)
        return;
    refresh();
    if (!known(place) || place < m_keys.size())
        return; // the first stretch holds every row before its own
    const int wanted = place - rows;
    if (wanted >= m_otherStart)
        return;
    readBackFromOther(m_otherStart - wanted);
}

void Dataset::readAfter(int place, int rows)
{
    if (m_state == State::Inactive || rows <= 0)
        return;
    refresh();
    if (!known(place))
        return;
    const int wanted = place + rows;
    if (place < m_keys.size()) {
        while (!m_keysComplete && wanted >= m_keys.size())
            readOnFromStart(wanted + 1 - int(m_keys.size()));
        return;
    }
    while (!m_other.isEmpty() && !m_otherEndsList && wanted >= otherEnd())
        readOnFromOther(wanted + 1 - otherEnd());
}

int Dataset::currentPlace()
{
    if (m_state == State::Inactive || m_noCurrent)
        return -1;
    settleIndex();
    return hasKeys() ? m_index : -1;
}

int Dataset::recNo()
{
    const int place = currentPlace();
    if (place < m_keys.size())
        return place;
    countOtherPlaces();
    return m_index;
}

int Dataset::lengthEstimate()
{
    if (m_state == State::Inactive)
        return 0;
    refresh();
    const std::optional<Span>& numbers = span();
    if (!numbers)
        return -1;
    if (m_total)
        return *m_total;
    if (!m_other.isEmpty() && m_otherEndsList)
        return otherEnd();
    // Never shorter than the rows read and one more where more may follow.
    return std::max(numbers->length, fetchedCount() + 1);
}

bool Dataset::moveToPlace(int place)
{
    requireOpen();
    const int length = lengthEstimate();
    if (length < 0 || m_keysComplete)
        return moveTo(place);
    place = std::clamp(place, 0, std::max(length - 1, 0));
    if (nearRead(place)) {
        const int at = reach(place);
        if (at >= 0)
            return moveTo(at);
    }
    // The number as far along the spread as the place is along the length.
    const Span numbers = *span();
    const double along = length > 1 ? double(place) / double(length - 1) : 0.0;
    const qint64 number = numbers.first + qint64(std::llround(double(numbers.last - numbers.first) * along));
    const QVector<qint64> keys = keysFrom(plan().seekKeys(number), KeyPage);
    if (keys.size() < KeyPage) {
        // Among the last rows: read from the end, so that a whole page stands before them.
        goLast();
        if (!keys.isEmpty() && hasKeys())
            setIndex(std::max(m_index - int(keys.size()) + 1, 0));
        settlePosition();
        emit currentChanged();
        return hasKeys();
    }
    // Rows read already, or the other stretch's first among them.
    qsizetype at = m_keys.indexOf(keys.first());
    if (at >= 0)
        return moveTo(int(at));
    at = m_other.indexOf(keys.first());
    if (at >= 0)
        return moveTo(m_otherStart + int(at));
    const qsizetype meets = m_other.isEmpty() ? -1 : keys.indexOf(m_other.first());
    if (meets >= 0) {
        const int was = m_otherStart;
        m_other = keys.mid(0, meets) + m_other;
        m_otherStart -= int(meets);
        if (m_otherStart <= m_keys.size())
            moveOther(int(m_keys.size()) + 1 - m_otherStart, was);
        setIndex(m_otherStart);
    } else {
        const int dropped = dropOther(false);
        m_other = keys;
        m_otherStart = std::max(place, int(m_keys.size()) + 1);
        m_otherEndsList = m_otherCounted = false;
        setIndex(m_otherStart);
        // Told once the rows read at the new place stand there.
        if (dropped >= 0)
            emit placesMoved(dropped, 0);
    }
    settlePosition();
    emit currentChanged();
    return true;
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
    refresh();
    // Whole days counted per day know their length at once, and so the last rows' places.
    if (!m_total && !m_keysComplete && plan().countsDays())
        recordCount();
    // The last page is read in the reversed order, nothing counted: the keys between the first
    // stretch and it are read only when something asks for them.
    int dropped = -1;
    if (!m_keysComplete && (m_other.isEmpty() || !m_otherEndsList)) {
        const QVector<qint64> tail = lastKeys(KeyPage, 0);
        const qsizetype met = m_keys.isEmpty() ? -1 : tail.indexOf(m_keys.last());
        const qsizetype otherMet = met >= 0 || m_other.isEmpty() ? -1 : tail.indexOf(m_other.last());
        if (met >= 0 || tail.size() < KeyPage) {
            // The ends meet: the selection is read whole.
            dropped = dropOther(false);
            if (met >= 0)
                m_keys += tail.mid(met + 1);
            else
                m_keys = tail;
            m_keysComplete = true;
            m_total = int(m_keys.size());
        } else if (otherMet >= 0) {
            m_other += tail.mid(otherMet + 1);
            m_otherEndsList = true;
            if (m_otherCounted)
                m_total = otherEnd();
        } else {
            dropped = dropOther(false);
            m_other = tail;
            m_otherEndsList = true;
            const int firstEnd = int(m_keys.size());
            if (m_total && *m_total - int(tail.size()) >= firstEnd) {
                m_otherCounted = true;
                m_otherStart = *m_total - int(tail.size());
                if (m_otherStart == firstEnd)
                    joinOther();
            } else {
                // Where the estimate of the length puts them; past the first rows in any case.
                const std::optional<Span>& numbers = span();
                m_otherStart = std::max(firstEnd + 1, (numbers ? numbers->length : 0) - int(tail.size()));
            }
        }
    }
    const int end = m_keysComplete ? int(m_keys.size()) : otherEnd();
    setIndex(end - 1);
    // On the last row: at the end, and at the start only when there is no row at all.
    m_positionPending = false;
    m_eof = true;
    m_bof = end == 0;
    // Told once the last rows stand where they are read.
    if (dropped >= 0)
        emit placesMoved(dropped, 0);
    return end;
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
    const int to = hasKeys() ? step(m_index, false) : -1;
    if (to < 0) {
        m_eof = true;
        return false;
    }
    m_index = to;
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
    // The row before the other stretch's first may not have been read yet.
    const int to = m_index <= 0 || !hasKeys() ? -1 : step(m_index, true);
    if (to < 0) {
        m_bof = true;
        return false;
    }
    m_index = to;
    m_knownKey = keyAt(m_index);
    m_bof = false;
    emit currentChanged();
    return true;
}

bool Dataset::moveTo(int index)
{
    requireOpen();
    const int at = reach(index);
    if (at < 0)
        return false;
    setIndex(at);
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
    const int at = columnIndex < 0 || columnIndex >= m_table->columns().size() ? -1 : reach(index);
    if (at < 0)
        return QVariant();
    if (m_state == State::Edit && at == m_index && !m_pinnedKey)
        return m_buffer.at(columnIndex);
    const QVector<QVariant>* row = rowByKey(keyAt(at), at, readUpTo < 0 ? -1 : readUpTo + (at - index));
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
