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
    // Index of the current row in the selection, -1 when there is none. Where the current row was
    // reached without reading the rows before it (last(), moveToPlace), its index is counted.
    int recNo();
    bool first();
    // The last row, read from the selection's end: nothing is counted.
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

    // Places: what a grid numbers the rows by. The selection's keys are read a page at a time as
    // rows are asked for, in at most two stretches: one from its start, whose places are the rows'
    // indexes, and one read elsewhere (its end by last(), a place the scroll thumb was taken to by
    // moveToPlace), whose places are told from an estimate of the selection's length and move once
    // the true ones are known: when the stretches meet, or the length or a row's index is counted
    // (placesMoved). Nothing here counts.
    //
    // The current row's place; -1 when there is none.
    int currentPlace();
    // Any row of the selection, without moving the cursor (for grids). The rows after it are read
    // with it, as far as the row at `readUpTo` when that is given (the last row a grid shows).
    QVariant storedAt(int place, int columnIndex, int readUpTo = -1);
    // Reads as far as the row at `place`, on from the stretch nearer it, and returns the place that
    // row has then; -1 past the selection's ends.
    int reach(int place);
    // Reads up to `rows` rows before or after the row at `place` (a row read), on from its stretch.
    void readBefore(int place, int rows);
    void readAfter(int place, int rows);
    // The stretch of rows read that holds `place`: its first place and the place after its last;
    // -1 for a place not read.
    int stretchStart(int place);
    int stretchEnd(int place);
    // Whether the stretch holding `place` reaches the selection's last row.
    bool stretchEndsTheList(int place);
    // The place after the last row read, and whether the selection's last row is read.
    int fetchedCount();
    bool allFetched();
    // reach(index), then fetchedCount().
    int fetchUpTo(int index);
    // The row key of the row at `place`, reading as far as it; none past the end.
    std::optional<qint64> rowKey(int place);
    // The selection's length as far as it is known without counting it: the true length once
    // known, otherwise, for a list whose order is a number its index spans (QueryPlan::numberSpan),
    // the number's spread. -1 for a list whose order gives no such estimate.
    int lengthEstimate();
    // The cursor on the row at `place` of lengthEstimate(): near the rows read it is read on to;
    // elsewhere it is the first row whose number lies as far along the numbers' spread, found in
    // the number's index, from which the list is read on both ways. Without an estimate, moveTo().
    bool moveToPlace(int place);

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
    // The rows at places `from` on now stand `by` further on (by 0: they are no longer read, and
    // their places hold other rows). Sent while rows are read: a model only renumbers its rows.
    void placesMoved(int from, int by);

private:
    void requireOpen() const;
    void invalidate();
    void refresh();
    bool ensureKey(int index) { return reach(index) == index; }
    // `limit` keys of the selection from `offset` on, in its order.
    QVector<qint64> readKeys(int limit, int offset);
    // `limit` keys after the row of `key` (sort values `values`) or, `backwards`, before it,
    // nearest first.
    QVector<qint64> keysBeyond(qint64 key, const QVariantList& values, int limit, bool backwards) const;
    QVector<qint64> keysFrom(const QList<Query>& steps, int limit) const;
    // The values the list's sort compares for the row of `key`.
    QVariantList sortValues(qint64 key);
    // `limit` keys of the selection before its last `offset` ones, in its order: read from its end.
    QVector<qint64> lastKeys(int limit, int offset) const;
    // The stretches: the first read on (`rows` more at least), the other read on or back.
    void readOnFromStart(int rows);
    // The place of the row after (`back`: before) the row at `place`, read on from its stretch.
    int step(int place, bool back);
    void readOnFromOther(int rows);
    // Returns the place the other stretch's first row has then.
    int readBackFromOther(int rows);
    int otherEnd() const { return m_otherStart + int(m_other.size()); }
    // The other stretch moved on by `by`, or joined to the first one's end: the cursor and the
    // models' rows at places from `from` on (by default its first) move with it.
    void moveOther(int by, int from = -1);
    void joinOther(int from = -1);
    // Returns the place the other stretch began at, -1 without one; `tell`: placesMoved at once.
    int dropOther(bool tell = true);
    // The other stretch's places made true: from the length where it ends the list, otherwise by
    // counting the rows before it.
    void countOtherPlaces();
    // The lowest and highest number of numberSpan(), first and last in the list's order.
    struct Span
    {
        qint64 first = 0;
        qint64 last = 0;
        int length = 0;
    };
    const std::optional<Span>& span();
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
    // Whether reaching `place` reads no more than a page on from the rows read.
    bool nearRead(int place) const;
    // Some key of the selection has been read, from its start or elsewhere.
    bool hasKeys() const { return !m_keys.isEmpty() || !m_other.isEmpty(); }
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
    bool m_keysComplete = false;
    // The other stretch, in the selection's order, from place m_otherStart on: the last rows
    // (m_otherEndsList) or those at a place the list was taken to. Its places are true only where
    // m_otherCounted; otherwise they lie at least one place after the first stretch's last.
    QVector<qint64> m_other;
    int m_otherStart = 0;
    bool m_otherEndsList = false;
    bool m_otherCounted = false;
    std::optional<int> m_total;
    std::optional<std::optional<Span>> m_span; // read once per reading of the keys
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
