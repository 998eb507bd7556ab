#pragma once

#include "Database.h"
#include "Filter.h"
#include "Money.h"
#include "QueryPlan.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVector>

#include <optional>

// A navigable view of one table: an optional fixed condition (what a query dataset selects), a
// filter that is switched on and off, a sort, a current row, and an edit buffer. Rows are read
// from the file on demand, never the whole table at once, and always reflect what is stored.
//
// Habits the windows rely on: switching a filter on makes its first match the current row; a
// filter stays on until someone switches it off; reading a field with no current row gives an
// empty text, 0 or an invalid moment; each post is written at once; a refused post throws
// DataError and leaves the dataset in its edit state with the values set.
class Dataset : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Dataset(Database& db, const QString& table, QObject* parent = nullptr);

    Database& database() const { return m_db; }
    const Table& table() const { return *m_table; }

    void setBaseFilter(const Filter& filter);
    const Filter& baseFilter() const { return m_base; }
    void setSort(const QList<SortKey>& sort);
    const QList<SortKey>& sort() const { return m_sort; }
    void setFilter(const Filter& filter);
    const Filter& filter() const { return m_filter; }
    void setFiltered(bool on);
    bool isFiltered() const { return m_filtered; }
    // Switches the filter off, sets the new one and switches it on: the usual sequence.
    void applyFilter(const Filter& filter);
    // The same, the cursor on the new selection's last row as last() puts it: what is shown of
    // the selection is then read from its end only, never its first page.
    void applyFilterAtLast(const Filter& filter);

    void open();
    void close();
    // Closes, sets the base filter and the sort with the filter off, and opens again: a search's
    // new selection. Its lists hear of the new selection alone (once, as it opens), not of each
    // step; an unknown sort column fails before anything changes.
    void reopen(const Filter& base, const QList<SortKey>& sort);
    bool isOpen() const { return m_state != State::Inactive; }
    // Reads the selection again and goes to its first row (close and reopen).
    void requery();
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // Rows in the selection: counted by the database unless every key has been read.
    int recordCount();
    bool isEmpty();
    int recNo(); // index of the current row in the selection, -1 when there is none
    bool first();
    bool last();
    bool next(); // at the last row: stays there and eof() becomes true
    bool prior();
    bool moveTo(int index);
    bool eof();
    bool bof();
    // First row of the current selection (filter included) that matches; the cursor stays when none.
    bool locate(const Filter& where);
    // The row of that key, when the selection holds it; the cursor stays when it does not.
    bool moveToKey(qint64 key);
    // The cursor on no row, until it is moved (a tap, first(), a new filter): no row is current,
    // so nothing acts on a row the operator has not chosen.
    void clearCurrent();
    // First row of the whole table whose column matches, whatever the filter; the cursor stays.
    QVariant lookup(const QString& keyColumn, const QVariant& key, const QString& resultColumn) const;

    // Fields of the current row (of the edit buffer while editing).
    bool hasCurrent();
    bool isNull(const QString& column);
    QVariant value(const QString& column); // QString, qint64, Money, QDateTime or null
    QString text(const QString& column);
    qint64 integer(const QString& column);
    Money money(const QString& column);
    QDateTime dateTime(const QString& column);
    bool flag(const QString& column);
    // Any row of the selection, without moving the cursor (for grids). The rows after it are read
    // with it, as far as row `readUpTo` when that is given (the last row a grid shows).
    QVariant storedAt(int index, int columnIndex, int readUpTo = -1);
    // The selection's keys are read a page at a time as rows are asked for; a grid shows what is read.
    // fetchUpTo reads pages until row `index` is read or the selection ends; it returns the rows read.
    int fetchedCount();
    bool allFetched();
    int fetchUpTo(int index);
    // The row key of row `index` of the selection, reading as far as it; none past the end.
    std::optional<qint64> rowKey(int index);

    // Throws DataError when the value cannot become the column's kind.
    void setValue(const QString& column, const QVariant& value);
    void setNull(const QString& column) { setValue(column, QVariant()); }

    void append(); // posts a pending edit first
    void edit();
    void post();
    void cancel();
    void remove();   // the current row; the cursor moves to the row after it
    int removeAll(); // every row of the selection

signals:
    void changed();        // rows or values may differ: re-read what is shown
    void currentChanged(); // the cursor moved

private:
    void requireOpen() const;
    void invalidate();
    void refresh();
    bool ensureKey(int index);
    // `limit` keys of the selection from `offset` on, in its order.
    QVector<qint64> readKeys(int limit, int offset);
    // `limit` keys after the row of `key` (sort values `values`) or, `backwards`, before it,
    // nearest first.
    QVector<qint64> keysBeyond(qint64 key, const QVariantList& values, int limit, bool backwards) const;
    // The values the list's sort compares for the row of `key`.
    QVariantList sortValues(qint64 key);
    // `limit` keys of the selection before its last `offset` ones, in its order: read from its end.
    QVector<qint64> lastKeys(int limit, int offset) const;
    void resolvePinned();
    void settleIndex();
    bool inSelection(qint64 key);
    int positionOf(qint64 key);
    std::optional<qint64> currentKey();
    // The row of `key`; with `indexHint` its place, the rows after it are read in the same
    // query, up to FetchBatch of them and not beyond row `readUpTo` (-1: no bound).
    const QVector<QVariant>* rowByKey(qint64 key, int indexHint, int readUpTo = -1);
    const QVector<QVariant>* currentStored();
    QVariant currentStoredValue(const QString& column, const Column** col);
    Filter wholeFilter() const; // the base filter and, while filtered, the filter
    // How the selection is read, planned once for the rows read since the last change: planning
    // may ask the database about its rows (see PlanProbe).
    const QueryPlan& plan() const;
    qint64 keyAt(int index) const;
    bool known(int index) const;
    // Some key of the selection has been read, from its start or its end.
    bool hasKeys() const { return !m_keys.isEmpty() || !m_tail.isEmpty(); }
    int tailStart() const;
    QString columnList() const;
    void setIndex(int index);
    void pin(qint64 key);
    void settlePosition();
    int goLast();

    Database& m_db;
    const Table* m_table;
    Filter m_base;
    Filter m_filter;
    bool m_filtered = false;
    QList<SortKey> m_sort;
    State m_state = State::Inactive;

    mutable std::optional<QueryPlan> m_plan;
    QVector<qint64> m_keys; // the first keys of the selection, in its order
    // The last keys, in the selection's order, read by last() with the selection's length: the rows
    // between them and the first keys are read only when something asks for them.
    QVector<qint64> m_tail;
    bool m_keysComplete = false;
    std::optional<int> m_total;
    bool m_keysValid = false;
    quint64 m_keysGeneration = 0;
    int m_index = 0;
    std::optional<qint64> m_knownKey; // key of the current row when the keys were last read
    // A row made current by its key (appended, located or kept across a re-read), current until
    // the cursor moves; its place in the selection is worked out only when asked.
    std::optional<qint64> m_pinnedKey;
    bool m_pinnedResolved = true;
    bool m_pinAppended = false;
    bool m_noCurrent = false; // clearCurrent(): no row is current until the cursor moves
    bool m_eof = true;
    bool m_bof = true;
    bool m_positionPending = true; // eof/bof are worked out when next asked

    QHash<qint64, QVector<QVariant>> m_rows;
    quint64 m_rowsGeneration = 0;

    QVector<QVariant> m_buffer;
    QVector<bool> m_modified;
};
