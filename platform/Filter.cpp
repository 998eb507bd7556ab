#include "Filter.h"

#include "DataError.h"
#include "DigitWalk.h"
#include "FieldValue.h"
#include "StoredText.h"
#include "TrText.h"

#include <algorithm>

namespace {

const char* comparison(Op op)
{
    switch (op) {
    case Op::Eq:
    case Op::EqExact: return "=";
    case Op::Ne: return "<>";
    case Op::Lt: return "<";
    case Op::Le: return "<=";
    case Op::Gt: return ">";
    case Op::Ge: return ">=";
    default: return "=";
    }
}

// A list this short is searched row by row; past it, by the trigram index.
constexpr int ShortList = 1000;

bool isFoldedSearch(const Table& table, const Condition& c)
{
    return c.op == Op::Contains && c.value.isValid() && !c.value.isNull() &&
           table.isFolded(table.column(c.column).name);
}

// The text a "contains" looks for: typed text in the form the column keeps its texts (a blank at
// the end of a name, a zero-width space in a phone, a decomposed letter compare as the stored row
// does), otherwise as typed ("012" is not "12"); a number given in code written the way the column
// stores it.
QString searchedText(const Column& column, const Condition& c)
{
    if (column.isTextual())
        return StoredText::inForm(c.value.toString(), column.form);
    if (c.value.typeId() == QMetaType::QString)
        return c.value.toString();
    return FieldValue::asText(column, FieldValue::toStorage(column, c.value));
}

// The row keys whose folded copy holds `wanted`: the trigram index finds texts of three letters
// and more; shorter ones are looked for in the folded copy, which is still much less to read than
// the table.
QString foldedMatches(const FoldedColumn& folded, const QString& wanted, QVariantList& binds)
{
    if (wanted.toUcs4().size() >= 3) {
        binds << QLatin1Char('"') + QString(wanted).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                     QLatin1Char('"');
        return QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(quoteIdentifier(folded.searchTable()));
    }
    binds << containsPattern(wanted);
    return QStringLiteral("SELECT id FROM %1 WHERE f LIKE ? ESCAPE '\\'").arg(quoteIdentifier(folded.foldTable()));
}

// Whether the folded copy of the row of key `rowKey` (an expression) holds `wanted`.
QString foldedCheck(const FoldedColumn& folded, const QString& wanted, const QString& rowKey, QVariantList& binds)
{
    binds << containsPattern(wanted);
    return QStringLiteral("(SELECT f FROM %1 WHERE id = %2) LIKE ? ESCAPE '\\'")
        .arg(quoteIdentifier(folded.foldTable()), rowKey);
}

// How a "contains" on a folded column is searched: by the folded copy's indexes; in the folded copy
// of each row a short selection lists; or, on a number, in each number as the list's own order
// walks its index.
enum class Search { Indexed, RowByRow, InOrder };

QString conditionSql(const Table& table, const Condition& c, QVariantList& binds, Search search = Search::Indexed)
{
    const bool rowByRow = search == Search::RowByRow;
    const Column& column = table.column(c.column);
    const QString col = quoteIdentifier(column.name);
    const bool nullValue = !c.value.isValid() || c.value.isNull();

    if (nullValue) {
        if (c.op == Op::Eq || c.op == Op::EqExact)
            return col + QStringLiteral(" IS NULL");
        if (c.op == Op::Ne)
            return col + QStringLiteral(" IS NOT NULL");
        throw DataError(QStringLiteral("%1 alanı boş bir değerle karşılaştırılamaz.").arg(column.name));
    }

    if (c.op == Op::Contains || c.op == Op::ContainsExact) {
        const QString text = searchedText(column, c);
        if (c.op == Op::ContainsExact) {
            binds << text;
            return QStringLiteral("instr(%1, ?) > 0").arg(col);
        }
        if (column.type == ColumnType::Money) {
            // An amount is found as the operator types it: "1234,5", "1234,50" and "1.234" all
            // find 1.234,50 (thousands dots dropped; two decimals or the plain form).
            const QString pattern = containsPattern(QString(text).remove(QLatin1Char('.')));
            binds << pattern << pattern;
            return QStringLiteral("(tz_money_text(%1, 2) LIKE ? ESCAPE '\\' OR "
                                  "tz_money_text(%1, 0) LIKE ? ESCAPE '\\')")
                .arg(col);
        }
        if (table.isFolded(column.name)) {
            const FoldedColumn folded{table.name(), column.name};
            const QString wanted = FoldedColumn::fold(text);
            if (rowByRow)
                return foldedCheck(folded, wanted, quoteIdentifier(table.name()) + QStringLiteral(".rowid"), binds);
            // Digits that many numbers hold, in a list sorted by that number: checked on each number
            // as the list walks its order's index, the first page is found long before every match
            // has been read and sorted.
            if (search == Search::InOrder) {
                binds << containsPattern(wanted);
                return QStringLiteral("CAST(%1 AS TEXT) LIKE ? ESCAPE '\\'").arg(col);
            }
            return QStringLiteral("rowid IN (%1)").arg(foldedMatches(folded, wanted, binds));
        }
        binds << containsPattern(TrText::fold(text));
        // A number column is searched in its text form.
        const QString subject = column.isTextual() ? col : QStringLiteral("CAST(%1 AS TEXT)").arg(col);
        return QStringLiteral("tz_fold(%1) LIKE ? ESCAPE '\\'").arg(subject);
    }

    if (column.isTextual()) {
        const QString text = FieldValue::toStorage(column, c.value).toString();
        // Folding can only change letters that have a case; without one the plain comparison is the
        // same and an index on the column can serve it.
        if (c.op == Op::EqExact || !TrText::hasCasedLetter(text)) {
            binds << text;
            return col + QLatin1Char(' ') + QLatin1String(comparison(c.op)) + QStringLiteral(" ?");
        }
        if (c.op == Op::Eq && table.isFolded(column.name)) {
            binds << FoldedColumn::fold(text);
            return QStringLiteral("rowid IN (SELECT id FROM %1 WHERE f = ?)")
                .arg(quoteIdentifier(FoldedColumn{table.name(), column.name}.foldTable()));
        }
        binds << TrText::fold(text);
        return QStringLiteral("tz_fold(%1) %2 ?").arg(col, QLatin1String(comparison(c.op)));
    }

    binds << FieldValue::toStorage(column, c.value);
    return col + QLatin1Char(' ') + QLatin1String(comparison(c.op)) + QStringLiteral(" ?");
}

} // namespace

QString Filter::toSql(const Table& table, QVariantList& binds) const
{
    if (m_conditions.isEmpty())
        return QStringLiteral("1");
    QStringList parts;
    for (const Condition& c : m_conditions)
        parts << conditionSql(table, c, binds);
    return parts.join(QStringLiteral(" AND "));
}

namespace {

// Whether a list sorted by `order` finds a page of a number's digits sooner by walking its numbers
// in order than by reading every match from the folded copy and sorting them. One to three digits
// are in one number of every two hundred or more: the walk reads a few thousand numbers for a page,
// where the folded copy would hand over tens of thousands of matches among ten years of receipts.
// Four digits and more are in few numbers, which the trigram index finds.
bool walksInOrder(const Table& table, const Condition& c, const QList<SortKey>& order)
{
    const Column& column = table.column(c.column);
    if (!column.isWholeNumber() || order.isEmpty() || table.column(order.first().column).name != column.name)
        return false;
    return FoldedColumn::fold(searchedText(column, c)).toUcs4().size() <= 3;
}

} // namespace

QString Filter::toSql(const Table& table, QVariantList& binds, const SelectionSize& sizes,
                      const QList<SortKey>& order) const
{
    QList<Condition> rest;
    QList<bool> inOrder;
    bool searches = false;
    for (const Condition& c : m_conditions) {
        const bool search = isFoldedSearch(table, c);
        inOrder << (search && walksInOrder(table, c, order));
        searches = searches || search;
        if (!search)
            rest << c;
    }
    if (inOrder.contains(true)) {
        QStringList parts;
        for (int i = 0; i < m_conditions.size(); ++i)
            parts << conditionSql(table, m_conditions[i], binds, inOrder[i] ? Search::InOrder : Search::Indexed);
        return parts.join(QStringLiteral(" AND "));
    }
    if (!searches || rest.isEmpty())
        return toSql(table, binds);
    Filter others;
    for (const Condition& c : rest)
        others.add(c.column, c.op, c.value);
    QVariantList restBinds;
    const QString restSql = others.toSql(table, restBinds);
    if (!sizes.selectsFewerThan(table.name(), restSql, restBinds, ShortList))
        return toSql(table, binds);
    QStringList parts;
    for (const Condition& c : m_conditions)
        parts << conditionSql(table, c, binds, Search::RowByRow);
    return parts.join(QStringLiteral(" AND "));
}

QString Filter::rowByRowSql(const Table& table, QVariantList& binds) const
{
    if (m_conditions.isEmpty())
        return QStringLiteral("1");
    QStringList parts;
    for (const Condition& c : m_conditions)
        parts << conditionSql(table, c, binds, Search::RowByRow);
    return parts.join(QStringLiteral(" AND "));
}

bool Filter::searchesItsOrder(const Table& table, const QList<SortKey>& order) const
{
    if (order.isEmpty())
        return false;
    const Column& sorted = table.column(order.first().column);
    if (!sorted.isTextual())
        return false;
    for (const Condition& c : m_conditions) {
        if (!isFoldedSearch(table, c) || table.column(c.column).name != sorted.name)
            continue;
        const QString wanted = FoldedColumn::fold(searchedText(sorted, c));
        if (!wanted.isEmpty())
            return true;
    }
    return false;
}

std::optional<Filter::Matches> Filter::matchesOfItsOrder(const Table& table, const QList<SortKey>& order,
                                                         const QString& rowKey) const
{
    if (m_conditions.size() != 1 || !searchesItsOrder(table, order))
        return std::nullopt;
    const Condition& c = m_conditions.first();
    const Column& sorted = table.column(order.first().column);
    const QString wanted = FoldedColumn::fold(searchedText(sorted, c));
    const FoldedColumn folded{table.name(), sorted.name};
    Matches m;
    m.sql = foldedMatches(folded, wanted, m.binds);
    m.trigram = wanted.toUcs4().size() >= 3;
    m.check = foldedCheck(folded, wanted, rowKey, m.checkBinds);
    return m;
}

std::optional<Filter::DigitSearch> Filter::digitSearch(const Table& table, const QList<SortKey>& order) const
{
    if (order.size() != 1 || order.first().descending)
        return std::nullopt;
    const Column& sorted = table.column(order.first().column);
    if (!sorted.isWholeNumber())
        return std::nullopt;
    std::optional<DigitSearch> found;
    for (const Condition& c : m_conditions) {
        if (!isFoldedSearch(table, c) || table.column(c.column).name != sorted.name)
            continue;
        const QString digits = FoldedColumn::fold(searchedText(sorted, c));
        // One search of digits to walk by; any other "contains" on the number is checked per row.
        if (!found && DigitWalk::walkable(digits))
            found = DigitSearch{sorted.name, digits};
    }
    return found;
}

QString Filter::walkedSql(const Table& table, QVariantList& binds, const DigitSearch& search) const
{
    if (m_conditions.isEmpty())
        return QStringLiteral("1");
    QStringList parts;
    for (const Condition& c : m_conditions) {
        const bool onNumber = isFoldedSearch(table, c) && table.column(c.column).name == search.column;
        parts << conditionSql(table, c, binds, onNumber ? Search::InOrder : Search::Indexed);
    }
    return parts.join(QStringLiteral(" AND "));
}

QString containsPattern(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += QLatin1Char('%');
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    escaped += QLatin1Char('%');
    return escaped;
}
