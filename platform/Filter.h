#pragma once

#include "Condition.h"
#include "Schema.h"

#include <QList>
#include <QVariant>

#include <optional>

struct SortKey
{
    QString column;
    bool descending = false;
    bool operator==(const SortKey&) const = default;
};

// The one thing a filter asks of where it is read before it chooses how to search: whether the SQL
// of some of its conditions leaves fewer than `limit` rows of `table`, asked with a bounded amount
// of work. The Database answers it; the filter itself only writes SQL.
class SelectionSize
{
public:
    virtual bool selectsFewerThan(const QString& table, const QString& where, const QVariantList& binds,
                                  int limit) const = 0;

protected:
    ~SelectionSize() = default;
};

// A filter is a list of typed conditions (see Condition) joined with "and"; it never comes from a
// text that a user typed, so nothing a user types can change what the SQL does: values are always
// bound.
class Filter
{
public:
    Filter() = default;
    Filter(std::initializer_list<Condition> conditions) : m_conditions(conditions) {}

    Filter& add(const QString& column, Op op, const QVariant& value)
    {
        m_conditions.append({column, op, value});
        return *this;
    }
    Filter& eq(const QString& column, const QVariant& value) { return add(column, Op::Eq, value); }
    Filter& contains(const QString& column, const QString& text) { return add(column, Op::Contains, text); }
    Filter& and_(const Filter& other)
    {
        m_conditions.append(other.m_conditions);
        return *this;
    }

    bool isEmpty() const { return m_conditions.isEmpty(); }
    const QList<Condition>& conditions() const { return m_conditions; }

    // The SQL of the conditions for `table` ("1" when empty) and the values to bind, in order.
    // Throws DataError for an unknown column or a value that the column cannot compare with.
    QString toSql(const Table& table, QVariantList& binds) const;
    // The same rows, with "contains" on a folded text searched the cheaper way for the database
    // `sizes` answers for: by the trigram index, or, when the other conditions leave a short list
    // (the open orders among ten years of them), by the folded copy of each listed row.
    // A list sorted by a number (`order`) that searches for a few of that number's digits checks
    // each number as it walks the order's index, up to the page it shows.
    QString toSql(const Table& table, QVariantList& binds, const SelectionSize& sizes,
                  const QList<SortKey>& order = {}) const;

    // The same rows, each "contains" on a folded text checked on the row's own folded copy: for a
    // walk that reaches the rows one by one in an order.
    QString rowByRowSql(const Table& table, QVariantList& binds) const;
    // Whether a "contains" searches the folded text the list is sorted by first: a text its indexes
    // may find many rows of (fewer than three letters, which the trigram index cannot look for;
    // digits alone, the first digits of a phone number; a common name such as "ali", which the
    // trigram index finds in tens of thousands of names). Such a list finds its page sooner by
    // walking its order, where an index gives that order, than by reading every match and sorting
    // them; a rare text leaves the walk at its bound for the indexes.
    bool searchesItsOrder(const Table& table, const QList<SortKey>& order) const;
    // Where the filter is that search alone: the statement of the row keys the folded copy's
    // indexes find for it (its trigram index for three letters and more, the folded texts
    // themselves for fewer), and its values; and the search checked on the folded copy of the row
    // whose key `rowKey` (an expression) gives, with its values.
    struct Matches
    {
        QString sql;
        QVariantList binds;
        bool trigram = false;
        QString check;
        QVariantList checkBinds;
    };
    std::optional<Matches> matchesOfItsOrder(const Table& table, const QList<SortKey>& order,
                                             const QString& rowKey) const;

    // A list sorted by one number alone, going up, that searches for digits of that number: it can
    // walk the number's index from one possible match to the next (DigitWalk) instead of reading
    // every number before the page it shows. The number's column and the digits.
    struct DigitSearch
    {
        QString column;
        QString digits;
    };
    std::optional<DigitSearch> digitSearch(const Table& table, const QList<SortKey>& order) const;
    // The same rows, with that search checked on each row the walk reaches.
    QString walkedSql(const Table& table, QVariantList& binds, const DigitSearch& search) const;

private:
    QList<Condition> m_conditions;
};

// The LIKE pattern of a "contains" search on a folded text: % and _ in the text match themselves.
QString containsPattern(const QString& text);
