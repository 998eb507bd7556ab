#include "Schema.h"

#include "Condition.h"
#include "DataError.h"
#include "FieldValue.h"
#include "Filter.h"
#include "TrText.h"

#include <QMap>

QString Column::sqlType() const
{
    switch (type) {
    case ColumnType::Auto: return QStringLiteral("INTEGER");
    case ColumnType::Long: return QStringLiteral("INTEGER");
    case ColumnType::Money: return QStringLiteral("BIGINT");
    case ColumnType::Decimal: return QStringLiteral("DECIMAL(18,0)");
    case ColumnType::Text: return QStringLiteral("VARCHAR(%1)").arg(length);
    case ColumnType::Memo: return QStringLiteral("TEXT");
    case ColumnType::DateTime: return QStringLiteral("DATETIME_TEXT");
    case ColumnType::YesNo: return QStringLiteral("BOOLEAN");
    }
    return QString();
}

Table::Table(QString name, QList<Column> columns) : m_name(std::move(name)), m_columns(std::move(columns))
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_index.insert(m_columns[i].name.toLower(), i);
}

int Table::indexOf(const QString& column) const { return m_index.value(column.toLower(), -1); }

const Column& Table::column(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DataError(QStringLiteral("%1 tablosunda %2 sütunu yok.").arg(m_name, name));
    return m_columns[i];
}

const Column* Table::rowKey() const
{
    for (const Column& c : m_columns)
        if (c.type == ColumnType::Auto)
            return &c;
    return nullptr;
}

QString Table::rowKeyName() const
{
    const Column* key = rowKey();
    return key ? key->name : QStringLiteral("rowid");
}

QString Table::createSql() const
{
    QStringList defs;
    for (const Column& c : m_columns) {
        QString def = quoteIdentifier(c.name) + QLatin1Char(' ') + c.sqlType();
        if (c.type == ColumnType::Auto)
            def += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        defs << def;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteIdentifier(m_name), defs.join(QStringLiteral(", ")));
}

QString Index::createSql() const
{
    QStringList cols;
    for (const QString& c : columns)
        cols << quoteIdentifier(c);
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), quoteIdentifier(name), quoteIdentifier(table),
             expression.isEmpty() ? cols.join(QStringLiteral(", ")) : expression,
             where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
}

const Table* Schema::table(const QString& name) const
{
    for (const Table& t : tables)
        if (t.name().compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

Table& Schema::declared(const QString& name)
{
    for (Table& t : tables)
        if (t.name().compare(name, Qt::CaseInsensitive) == 0)
            return t;
    throw DataError(QStringLiteral("Veritabanında %1 tablosu yok.").arg(name));
}

void Schema::fold(const QString& tableName, const QString& column)
{
    Table& t = declared(tableName);
    t.setFolded(column);
    const Column& c = t.column(column);
    folded << FoldedColumn{t.name(), c.name, c.isWholeNumber()};
}

QString quoteIdentifier(const QString& name)
{
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

void Table::setFolded(const QString& column)
{
    const QString name = this->column(column).name;
    if (!m_folded.contains(name, Qt::CaseInsensitive))
        m_folded << name;
}

bool Table::isFolded(const QString& column) const { return m_folded.contains(column, Qt::CaseInsensitive); }

namespace {

// The scripts folded in the side tables: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
// A letter outside these is kept as it is, in the stored copy and in the searched text alike.
bool inFoldedScript(char32_t c) { return c < 0x530 && !(c >= 0x180 && c < 0x370); }

// Their capitals, each with the letter TrText folds it to: the replacements of the SQL steps.
const QMap<char32_t, char32_t>& foldPairs()
{
    static const QMap<char32_t, char32_t> pairs = [] {
        QMap<char32_t, char32_t> m;
        for (char32_t c = 0; c < 0x530; ++c) {
            const char32_t folded = TrText::foldChar(c);
            if (inFoldedScript(c) && folded != c)
                m.insert(c, folded);
        }
        return m;
    }();
    return pairs;
}

QString sqlChar(char32_t c)
{
    const QString s = QString::fromUcs4(&c, 1);
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

} // namespace

QString FoldedColumn::fold(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const char32_t f = inFoldedScript(c) ? TrText::foldChar(c) : c;
        // Appended as a character: fromUcs4 takes a leading U+FEFF for a byte-order mark and drops
        // it, where the stored copy keeps it.
        if (f < 0x10000)
            out += QChar(char16_t(f));
        else
            out += QString::fromUcs4(&f, 1);
    }
    return out;
}

// SQLite's parser takes about thirty nested calls: the replacements go in steps of at most this many.
constexpr int FoldStep = 26;

QStringList FoldedColumn::foldSteps(const QString& expr)
{
    QStringList steps;
    QString sql = expr;
    int n = 0;
    for (auto it = foldPairs().cbegin(); it != foldPairs().cend(); ++it) {
        sql = QStringLiteral("replace(%1,%2,%3)").arg(sql, sqlChar(it.key()), sqlChar(it.value()));
        if (++n % FoldStep == 0) {
            steps << sql;
            sql = expr;
        }
    }
    if (n % FoldStep != 0)
        steps << sql;
    return steps;
}

QStringList FoldedColumn::foldStepCapitals()
{
    QStringList capitals;
    QString set;
    int n = 0;
    for (auto it = foldPairs().cbegin(); it != foldPairs().cend(); ++it) {
        const char32_t c = it.key();
        set += QString::fromUcs4(&c, 1);
        if (++n % FoldStep == 0) {
            capitals << set;
            set.clear();
        }
    }
    if (!set.isEmpty())
        capitals << set;
    return capitals;
}

QString FoldedColumn::foldTable() const { return QStringLiteral("tz_fold_%1_%2").arg(table, column); }
QString FoldedColumn::searchTable() const { return QStringLiteral("tz_search_%1_%2").arg(table, column); }

QStringList FoldedColumn::objectNames() const
{
    const QString f = foldTable();
    return {f, searchTable(), f + QStringLiteral("_ai"), f + QStringLiteral("_ad"), f + QStringLiteral("_au")};
}

QString FoldedColumn::forgetSql() const
{
    return QStringLiteral("INSERT INTO %1(%1, rowid, f) SELECT 'delete', id, f FROM %2 WHERE id = old.rowid; "
                          "DELETE FROM %2 WHERE id = old.rowid;")
        .arg(quoteIdentifier(searchTable()), quoteIdentifier(foldTable()));
}

QStringList FoldedColumn::createSql(const QString& keyColumn) const
{
    const QString t = quoteIdentifier(table);
    const QString c = quoteIdentifier(column);
    const QString f = quoteIdentifier(foldTable());
    const QString s = quoteIdentifier(searchTable());
    // A number is kept as its text, which needs none of the folding steps: the triggers stay small,
    // and so does the schema every connection reads.
    const QStringList first =
        digits ? QStringList{QStringLiteral("CAST(new.%1 AS TEXT)").arg(c)} : foldSteps(QStringLiteral("new.") + c);
    const QStringList later = digits ? QStringList{QString()} : foldSteps(QStringLiteral("f"));
    const QStringList capitals = foldStepCapitals();
    // The first step folds while copying; each later one rewrites only a text holding one of its
    // capitals.
    const auto laterSteps = [&](const QString& which) {
        QString sql;
        for (int i = 1; i < later.size(); ++i)
            sql += QStringLiteral("UPDATE %1 SET f = %2 WHERE %3 AND f GLOB '*[%4]*'; ")
                       .arg(f, later[i], which, capitals[i]);
        return sql;
    };
    const QString forget = forgetSql();
    const QString keep = QStringLiteral("INSERT INTO %1(id, f) VALUES (new.rowid, %2); %3"
                                        "INSERT INTO %4(rowid, f) SELECT id, f FROM %1 WHERE id = new.rowid;")
                             .arg(f, first[0], laterSteps(QStringLiteral("id = new.rowid")), s);
    const auto trigger = [&](const char* suffix) { return quoteIdentifier(foldTable() + QLatin1String(suffix)); };
    QStringList sql{
        QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, f TEXT)").arg(f),
        QStringLiteral("INSERT INTO %1(id, f) SELECT rowid, %2 FROM %3")
            .arg(f, digits ? QStringLiteral("CAST(%1 AS TEXT)").arg(c) : foldSteps(c)[0], t),
    };
    for (int i = 1; i < later.size(); ++i)
        sql << QStringLiteral("UPDATE %1 SET f = %2 WHERE f GLOB '*[%3]*'").arg(f, later[i], capitals[i]);
    sql << QStringLiteral("CREATE INDEX %1 ON %2 (f)").arg(quoteIdentifier(foldTable() + QStringLiteral("_f")), f)
        << QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(f, content='%2', content_rowid='id', "
                          "tokenize='trigram case_sensitive 1')")
               .arg(s, foldTable())
        << QStringLiteral("INSERT INTO %1(%1) VALUES ('rebuild')").arg(s)
        << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END").arg(trigger("_ai"), t, keep)
        << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END").arg(trigger("_ad"), t, forget)
        << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2, %3 ON %4 BEGIN %5 %6 END")
               .arg(trigger("_au"), c, quoteIdentifier(keyColumn), t, forget, keep);
    return sql;
}

// The unit of a kept sum's high part: 2^32, so that each part of a 64-bit amount is at most 2^32.
constexpr qint64 PartUnit = qint64(1) << 32;

const KeptSums* Schema::keptSumsOf(const QString& tableName) const
{
    for (const KeptSums& k : keptSums)
        if (k.day.isEmpty() && k.table.compare(tableName, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

const KeptSums* Schema::daySumsOf(const QString& tableName) const
{
    for (const KeptSums& k : keptSums)
        if (!k.day.isEmpty() && k.table.compare(tableName, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

QString KeptSums::sumsTable() const
{
    return day.isEmpty() ? QStringLiteral("tz_sums_%1").arg(table) : QStringLiteral("tz_days_%1").arg(table);
}

QStringList KeptSums::objectNames() const
{
    const QString s = sumsTable();
    QStringList names{s, s + QStringLiteral("_ai"), s + QStringLiteral("_ad"), s + QStringLiteral("_au")};
    if (!day.isEmpty())
        names << s + QStringLiteral("_day");
    return names;
}

QString KeptSums::totalSql(const QString& column, const QString& when)
{
    const auto part = [&](const QString& name) {
        const QString c = quoteIdentifier(name);
        return when.isEmpty() ? c : QStringLiteral("CASE WHEN %1 THEN %2 END").arg(when, c);
    };
    return QStringLiteral("tz_sum_parts(%1, %2)").arg(part(sumHigh(column)), part(sumLow(column)));
}

QString KeptSums::dayKeySql(const QString& expr)
{
    // A moment written as the program writes it falls on its date; any other text keeps itself
    // behind a blank, which sorts below every date, so that a range of moments finds it as the
    // plain comparison of texts did.
    return QStringLiteral(
               "CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' "
               "AND substr(%1, 12) <= '23:59:59' THEN substr(%1, 1, 10) ELSE ' ' || %1 END")
        .arg(expr);
}

namespace {

QString dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

// The kept rows of the moments from `first` 00:00:00 up to `end` (`end` itself included or not),
// a malformed one included: a moment the program writes, whose key is its day, up to `end`'s
// day; any other text, keyed behind a blank, as the texts compare.
QString dayRange(const QDate& first, const QString& end, bool endIncluded, QVariantList& binds)
{
    binds << dayText(first) << end.left(10) << QStringLiteral(" %1 00:00:00").arg(dayText(first))
          << QLatin1Char(' ') + end;
    return endIncluded ? QStringLiteral("((\"day\" >= ? AND \"day\" <= ?) OR (\"day\" >= ? AND \"day\" <= ?))")
                       : QStringLiteral("((\"day\" >= ? AND \"day\" < ?) OR (\"day\" >= ? AND \"day\" < ?))");
}

} // namespace

QString KeptSums::daysWithin(const QDate& from, const QDate& to, QVariantList& binds) const
{
    const QString first = dayText(from);
    if (!to.isValid()) {
        binds << first << QStringLiteral(" %1 00:00:00").arg(first) << QStringLiteral("!");
        return QStringLiteral("(\"day\" >= ? OR (\"day\" >= ? AND \"day\" < ?))");
    }
    return dayRange(from, QStringLiteral("%1 23:59:59").arg(dayText(to)), true, binds);
}

std::optional<QString> KeptSums::keptRows(const Table& source, const QList<Condition>& where, QVariantList& binds) const
{
    if (day.isEmpty() || !source.hasColumn(day))
        return std::nullopt;
    const Column& moment = source.column(day);
    QDate from;
    QString end; // the end as the condition compares it
    bool endIncluded = false;
    bool onDay = false;
    QList<Condition> groups;
    for (const Condition& c : where) {
        if (c.column.compare(moment.name, Qt::CaseInsensitive) == 0) {
            onDay = true;
            // The moment as the condition compares it: the stored text of its value.
            QString text;
            try {
                text = FieldValue::toStorage(moment, c.value).toString();
            } catch (const DataError&) {
                return std::nullopt;
            }
            const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
            const QString time = text.size() == 19 && text.at(10) == QLatin1Char(' ') ? text.mid(11) : QString();
            if (!date.isValid())
                return std::nullopt;
            if (c.op == Op::Ge && !from.isValid() && time == QLatin1String("00:00:00")) {
                from = date;
            } else if (c.op == Op::Le && end.isEmpty() && time == QLatin1String("23:59:59")) {
                end = text;
                endIncluded = true;
            } else if (c.op == Op::Lt && end.isEmpty() && time == QLatin1String("00:00:00")) {
                // Before a day's first moment: up to the day before, whole.
                end = text;
            } else {
                return std::nullopt;
            }
            continue;
        }
        // A group's rows compare as the side table's do only where neither has a folded copy.
        if (c.op != Op::Eq || !groupBy.contains(c.column, Qt::CaseInsensitive) || !source.hasColumn(c.column) ||
            source.isFolded(source.column(c.column).name))
            return std::nullopt;
        groups << c;
    }
    // Every day is every row, one without a moment included (its day is NULL).
    if (onDay && !from.isValid())
        return std::nullopt;
    QStringList parts;
    if (from.isValid())
        parts << (end.isEmpty() ? daysWithin(from, QDate(), binds) : dayRange(from, end, endIncluded, binds));
    if (!groups.isEmpty()) {
        Filter others;
        for (const Condition& c : groups)
            others.add(c.column, c.op, c.value);
        parts << others.toSql(asTable(source), binds);
    }
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND "));
}

Table KeptSums::asTable(const Table& source) const
{
    QList<Column> columns;
    if (!day.isEmpty())
        columns << Column{QStringLiteral("day"), ColumnType::Text, 255};
    for (const QString& g : groupBy)
        columns << source.column(g);
    columns << Column{QStringLiteral("n"), ColumnType::Long};
    for (const QString& c : sums) {
        const QString name = source.column(c).name;
        columns << Column{sumHigh(name), ColumnType::Money} << Column{sumLow(name), ColumnType::Money};
    }
    for (const QString& b : bounds) {
        const Column& c = source.column(b);
        const ColumnType type = c.type == ColumnType::Auto ? ColumnType::Long : c.type;
        columns << Column{lowest(c.name), type, c.length} << Column{highest(c.name), type, c.length};
    }
    return Table(sumsTable(), columns);
}

bool KeptSums::answers(const QList<Condition>& where) const
{
    for (const Condition& c : where)
        if (c.op != Op::Eq || !groupBy.contains(c.column, Qt::CaseInsensitive))
            return false;
    return true;
}

namespace {

// The columns of a kept sums table, in its order (see KeptSums::asTable), each with the source
// column it keeps: the triggers, the filling and the index are all written from this one list.
enum class Kept { Day, Group, Count, SumHigh, SumLow, Lowest, Highest };

struct KeptColumn
{
    Kept kind;
    QString name;   // in the side table, quoted
    QString source; // the source column, quoted; none for the count
};

QList<KeptColumn> keptColumns(const KeptSums& k, const Table& source)
{
    const auto of = [&](const QString& column) { return quoteIdentifier(source.column(column).name); };
    QList<KeptColumn> columns;
    if (!k.day.isEmpty())
        columns << KeptColumn{Kept::Day, QStringLiteral("\"day\""), of(k.day)};
    for (const QString& g : k.groupBy)
        columns << KeptColumn{Kept::Group, of(g), of(g)};
    columns << KeptColumn{Kept::Count, QStringLiteral("n"), QString()};
    for (const QString& c : k.sums) {
        const QString name = source.column(c).name;
        columns << KeptColumn{Kept::SumHigh, quoteIdentifier(KeptSums::sumHigh(name)), of(c)}
                << KeptColumn{Kept::SumLow, quoteIdentifier(KeptSums::sumLow(name)), of(c)};
    }
    for (const QString& b : k.bounds) {
        const QString name = source.column(b).name;
        columns << KeptColumn{Kept::Lowest, quoteIdentifier(KeptSums::lowest(name)), of(b)}
                << KeptColumn{Kept::Highest, quoteIdentifier(KeptSums::highest(name)), of(b)};
    }
    return columns;
}

bool isGroup(const KeptColumn& c) { return c.kind == Kept::Day || c.kind == Kept::Group; }
bool isBound(const KeptColumn& c) { return c.kind == Kept::Lowest || c.kind == Kept::Highest; }

// A row's amount as the direct sums read it (tz_sum takes a stored value as a 64-bit integer),
// and its two parts.
QString amount(const QString& value) { return QStringLiteral("CAST(ifnull(%1, 0) AS INTEGER)").arg(value); }
QString highPart(const QString& value) { return QStringLiteral("(%1 / %2)").arg(amount(value)).arg(PartUnit); }
QString lowPart(const QString& value) { return QStringLiteral("(%1 % %2)").arg(amount(value)).arg(PartUnit); }

// The column's value filled from the stored rows, grouped.
QString filledSql(const KeptColumn& c)
{
    switch (c.kind) {
    case Kept::Day: return KeptSums::dayKeySql(c.source);
    case Kept::Group: return c.source;
    case Kept::Count: return QStringLiteral("count(*)");
    // Added up part by part, the filling cannot leave 64 bits either (SQLite's sum() refuses that
    // with "integer overflow", which would leave the file unopened).
    case Kept::SumHigh: return QStringLiteral("sum(%1)").arg(highPart(c.source));
    case Kept::SumLow: return QStringLiteral("sum(%1)").arg(lowPart(c.source));
    case Kept::Lowest: return QStringLiteral("min(%1)").arg(c.source);
    case Kept::Highest: return QStringLiteral("max(%1)").arg(c.source);
    }
    return QString();
}

// The value of a group's kept row before the first row of the group is added: its keys and
// zeros; the bounds start empty.
QString startedSql(const KeptColumn& c)
{
    switch (c.kind) {
    case Kept::Day: return KeptSums::dayKeySql(QStringLiteral("new.") + c.source);
    case Kept::Group: return QStringLiteral("new.") + c.source;
    default: return QStringLiteral("0");
    }
}

// A row coming in is added to its group's kept row; one going is taken from it.
enum class Change { Add, Take };

// The assignment that brings the kept column up to date with `row` (new or old) added or taken;
// none for the group's columns, and for the bounds when a row goes (it leaves them as they were).
QString changedSql(const KeptColumn& c, const QString& row, Change change)
{
    const QString sign = change == Change::Add ? QStringLiteral("+") : QStringLiteral("-");
    const QString value = row + QLatin1Char('.') + c.source;
    switch (c.kind) {
    case Kept::Count: return QStringLiteral("n = n %1 1").arg(sign);
    case Kept::SumHigh: return QStringLiteral("%1 = %1 %2 %3").arg(c.name, sign, highPart(value));
    case Kept::SumLow: return QStringLiteral("%1 = %1 %2 %3").arg(c.name, sign, lowPart(value));
    // A row coming in widens its day's bounds.
    case Kept::Lowest:
        return change == Change::Add
                   ? QStringLiteral("%1 = CASE WHEN %2 IS NULL OR %1 <= %2 THEN %1 ELSE %2 END").arg(c.name, value)
                   : QString();
    case Kept::Highest:
        return change == Change::Add
                   ? QStringLiteral("%1 = CASE WHEN %2 IS NULL OR %1 >= %2 THEN %1 ELSE %2 END").arg(c.name, value)
                   : QString();
    default: return QString();
    }
}

// The kept row of `row`'s group, found with IS, so that rows without a value form their own group
// as in GROUP BY.
QString groupSql(const QList<KeptColumn>& columns, const QString& row)
{
    QStringList parts;
    for (const KeptColumn& c : columns) {
        if (c.kind == Kept::Day)
            parts << QStringLiteral("%1 IS %2").arg(c.name, KeptSums::dayKeySql(row + QLatin1Char('.') + c.source));
        else if (c.kind == Kept::Group)
            parts << QStringLiteral("%1 IS %2.%1").arg(c.name, row);
    }
    return parts.isEmpty() ? QStringLiteral("1") : parts.join(QStringLiteral(" AND "));
}

QString changeSql(const QString& sumsTable, const QList<KeptColumn>& columns, const QString& row, Change how)
{
    QStringList sets;
    for (const KeptColumn& c : columns)
        if (const QString set = changedSql(c, row, how); !set.isEmpty())
            sets << set;
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3;")
        .arg(sumsTable, sets.join(QStringLiteral(", ")), groupSql(columns, row));
}

} // namespace

QString KeptSums::forgetSql(const Table& source) const
{
    const QString s = quoteIdentifier(sumsTable());
    return changeSql(s, keptColumns(*this, source), QStringLiteral("old"), Change::Take) +
           QStringLiteral(" DELETE FROM %1 WHERE n = 0;").arg(s);
}

QStringList KeptSums::createSql(const Table& source) const
{
    const QString t = quoteIdentifier(source.name());
    const QString s = quoteIdentifier(sumsTable());
    const QList<KeptColumn> columns = keptColumns(*this, source);
    const auto group = [&](const QString& row) { return groupSql(columns, row); };
    const auto change = [&](const QString& row, Change how) { return changeSql(s, columns, row, how); };

    QStringList written, started, keys, names, filled, sourceGroup, watched, defs;
    for (const KeptColumn& c : columns) {
        names << c.name;
        filled << filledSql(c);
        if (!isBound(c)) {
            written << c.name;
            started << startedSql(c);
        }
        if (isGroup(c)) {
            keys << c.name;
            sourceGroup << filledSql(c);
        }
        // Each source column once: a sum's two parts and a bound's two ends watch the same one.
        if (c.kind != Kept::Count && c.kind != Kept::SumLow && c.kind != Kept::Highest)
            watched << c.source;
    }
    const Table kept = asTable(source);
    for (const Column& c : kept.columns())
        defs << quoteIdentifier(c.name) + QLatin1Char(' ') + c.sqlType();

    const QString add = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4); %5")
                            .arg(s, written.join(QStringLiteral(", ")), started.join(QStringLiteral(", ")),
                                 group(QStringLiteral("new")), change(QStringLiteral("new"), Change::Add));
    const QString take = forgetSql(source);
    const auto trigger = [&](const char* suffix) { return quoteIdentifier(sumsTable() + QLatin1String(suffix)); };
    QStringList sql{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(s, defs.join(QStringLiteral(", "))),
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4%5")
            .arg(s, names.join(QStringLiteral(", ")), filled.join(QStringLiteral(", ")), t,
                 sourceGroup.isEmpty() ? QStringLiteral(" HAVING count(*) > 0")
                                       : QStringLiteral(" GROUP BY ") + sourceGroup.join(QStringLiteral(", "))),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END").arg(trigger("_ai"), t, add),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END").arg(trigger("_ad"), t, take),
        QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 %5 END")
            .arg(trigger("_au"), watched.join(QStringLiteral(", ")), t, take, add),
    };
    // A row per day and group: the triggers and the period's totals find theirs by the index.
    if (!day.isEmpty())
        sql << QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(trigger("_day"), s, keys.join(QStringLiteral(", ")));
    return sql;
}

// --- Sort keys ----------------------------------------------------------------------------------

namespace {

// Each letter of the Turkish alphabet (TrText::Alphabet) is keyed as DEL and one of 32 ASCII
// characters in the alphabet's order, so it sorts after digits and punctuation (below DEL) and
// before every other script (above U+007F), as the collation weighs them.
static_assert(TrText::AlphabetSize == 32);

// What the SQL folding steps make of one character: the replacements in their order.
char32_t sqlFoldChar(char32_t c)
{
    for (auto it = foldPairs().cbegin(); it != foldPairs().cend(); ++it)
        if (c == it.key())
            c = it.value();
    return c;
}

// Capitals the collation folds and the SQL steps do not fold alike, as ranges of a GLOB class.
QString unkeyableClass()
{
    static const QString cls = [] {
        QString out;
        char32_t start = 0;
        char32_t last = 0;
        bool open = false;
        const auto close = [&] {
            out += QString::fromUcs4(&start, 1);
            if (last != start)
                out += QLatin1Char('-') + QString::fromUcs4(&last, 1);
        };
        for (char32_t c = 0x80; c < 0x10000; ++c) {
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const bool bad = sqlFoldChar(c) != TrText::foldChar(c);
            if (bad && open && c == last + 1) {
                last = c;
            } else if (bad) {
                if (open)
                    close();
                start = last = c;
                open = true;
            }
        }
        if (open)
            close();
        return out;
    }();
    return cls;
}

// The key's replacements after folding: DEL and U+0001 first, which the letters' and the end's
// codes use, then the letters.
QList<QPair<QString, QString>> keyCodes()
{
    QList<QPair<QString, QString>> codes{{QStringLiteral("char(127)"), QStringLiteral("char(127,32)")},
                                         {QStringLiteral("char(1)"), QStringLiteral("char(1,2)")}};
    for (int i = 0; i < TrText::AlphabetSize; ++i)
        codes.append({sqlChar(TrText::Alphabet[i]), QStringLiteral("char(127,%1)").arg(33 + i)});
    return codes;
}

QStringList keySteps(const QString& expr)
{
    QStringList steps;
    QString sql = expr;
    int n = 0;
    for (const auto& [from, to] : keyCodes()) {
        sql = QStringLiteral("replace(%1,%2,%3)").arg(sql, from, to);
        if (++n % FoldStep == 0) {
            steps << sql;
            sql = expr;
        }
    }
    if (n % FoldStep != 0)
        steps << sql;
    return steps;
}

} // namespace

QString SortKeyColumn::keyTable() const { return QStringLiteral("tz_sort_%1_%2").arg(table, column); }
QString SortKeyColumn::keyIndex() const { return keyTable() + QStringLiteral("_k"); }

QStringList SortKeyColumn::objectNames() const
{
    const QString s = keyTable();
    return {s, keyIndex(), s + QStringLiteral("_ai"), s + QStringLiteral("_ad"), s + QStringLiteral("_au")};
}

QString SortKeyColumn::key(const QString& text)
{
    QString encoded;
    for (const char32_t raw : text.toUcs4()) {
        const char32_t c = sqlFoldChar(raw);
        if (raw >= 0x80 && raw < 0x10000 && c != TrText::foldChar(raw))
            return QString();
        const int letter = TrText::alphabetIndex(c);
        if (letter >= 0)
            encoded += QString(QChar(0x7F)) + QChar(33 + letter);
        else if (c == 0x7F)
            encoded += QString(QChar(0x7F)) + QChar(32);
        else if (c == 1)
            encoded += QString(QChar(1)) + QChar(2);
        else
            encoded += QString::fromUcs4(&c, 1);
    }
    return encoded + QChar(1) + QChar(1) + text;
}

QString SortKeyColumn::forgetSql() const
{
    return QStringLiteral("DELETE FROM %1 WHERE tz_id = old.rowid;").arg(quoteIdentifier(keyTable()));
}

QStringList SortKeyColumn::createSql(const QString& keyColumn) const
{
    const QString t = quoteIdentifier(table);
    const QString c = quoteIdentifier(column);
    const QString s = quoteIdentifier(keyTable());
    const QStringList fold = FoldedColumn::foldSteps(QStringLiteral("tz_key"));
    const QStringList capitals = FoldedColumn::foldStepCapitals();
    const QStringList encode = keySteps(QStringLiteral("tz_key"));
    const QString unkeyable = QStringLiteral("GLOB '*[%1]*'").arg(unkeyableClass());
    // The steps over the key of the rows in `which`, from the text as stored to the finished key.
    const auto steps = [&](const QString& which, const QString& text) {
        QStringList sql;
        sql << QStringLiteral("UPDATE %1 SET tz_key = %2 WHERE %3")
                   .arg(s, FoldedColumn::foldSteps(QStringLiteral("tz_key"))[0], which);
        for (int i = 1; i < fold.size(); ++i)
            sql << QStringLiteral("UPDATE %1 SET tz_key = %2 WHERE %3 AND tz_key GLOB '*[%4]*'")
                       .arg(s, fold[i], which, capitals[i]);
        for (const QString& e : encode)
            sql << QStringLiteral("UPDATE %1 SET tz_key = %2 WHERE %3").arg(s, e, which);
        sql << QStringLiteral(
                   "UPDATE %1 SET tz_key = CASE WHEN %2 %3 THEN '' ELSE tz_key || char(1,1) || %2 END WHERE %4")
                   .arg(s, text, unkeyable, which);
        return sql;
    };
    const QString keep =
        QStringLiteral("INSERT INTO %1(tz_id, tz_key) VALUES (new.rowid, new.%2); %3;")
            .arg(s, c,
                 steps(QStringLiteral("tz_id = new.rowid"), QStringLiteral("new.") + c).join(QStringLiteral("; ")));
    const QString forget = forgetSql();
    const auto trigger = [&](const char* suffix) { return quoteIdentifier(keyTable() + QLatin1String(suffix)); };
    QStringList sql{
        QStringLiteral("CREATE TABLE %1 (tz_id INTEGER PRIMARY KEY, tz_key TEXT) WITHOUT ROWID").arg(s),
        QStringLiteral("INSERT INTO %1(tz_id, tz_key) SELECT rowid, %2 FROM %3").arg(s, c, t),
    };
    sql << steps(QStringLiteral("1"), QStringLiteral("(SELECT %1 FROM %2 WHERE %2.rowid = tz_id)").arg(c, t));
    sql << QStringLiteral("CREATE INDEX %1 ON %2 (tz_key)").arg(quoteIdentifier(keyIndex()), s)
        << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END").arg(trigger("_ai"), t, keep)
        << QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN %3 END").arg(trigger("_ad"), t, forget)
        << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF %2, %3 ON %4 BEGIN %5 %6 END")
               .arg(trigger("_au"), c, quoteIdentifier(keyColumn), t, forget, keep);
    return sql;
}

const SortKeyColumn* Schema::sortKeyOf(const QString& tableName, const QString& column) const
{
    for (const SortKeyColumn& k : sortKeys)
        if (k.table.compare(tableName, Qt::CaseInsensitive) == 0 && k.column.compare(column, Qt::CaseInsensitive) == 0)
            return &k;
    return nullptr;
}

void Schema::keepAs(const QString& tableName, const QString& column, TextForm form)
{
    declared(tableName).setForm(column, form);
}

void Schema::sortBy(const QString& tableName, const QString& column)
{
    Table& t = declared(tableName);
    t.setSortKeyed(column);
    sortKeys << SortKeyColumn{t.name(), t.column(column).name};
}

Index PlainOrderColumn::others() const
{
    Index i;
    i.name = QStringLiteral("tz_others_%1_%2").arg(table, column);
    i.table = table;
    i.columns = {column};
    i.where = QStringLiteral("%1 GLOB '*[^0-9]*'").arg(quoteIdentifier(column));
    return i;
}

const PlainOrderColumn* Schema::plainOrderOf(const QString& tableName, const QString& column) const
{
    for (const PlainOrderColumn& p : plainOrders)
        if (p.table.compare(tableName, Qt::CaseInsensitive) == 0 && p.column.compare(column, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

void Schema::orderPlainly(const QString& tableName, const QString& column)
{
    const Table& t = declared(tableName);
    const Column& c = t.column(column);
    plainOrders << PlainOrderColumn{t.name(), c.name};
    indexes << plainOrders.last().others();
}

void Table::setSortKeyed(const QString& column)
{
    const QString name = this->column(column).name;
    if (!m_sortKeyed.contains(name, Qt::CaseInsensitive))
        m_sortKeyed << name;
}

void Table::setForm(const QString& column, TextForm form)
{
    Column& c = m_columns[indexOf(this->column(column).name)];
    c.form = form;
}

bool Table::isSortKeyed(const QString& column) const { return m_sortKeyed.contains(column, Qt::CaseInsensitive); }

// --- Rows REPLACE removes -----------------------------------------------------------------------

QString ReplacedRows::copyTable() const { return QStringLiteral("tz_replaced_") + table; }

QStringList ReplacedRows::objectNames() const
{
    const QString c = copyTable();
    QStringList names{c,
                      c + QStringLiteral("_bi"),
                      c + QStringLiteral("_ai"),
                      c + QStringLiteral("_bu"),
                      c + QStringLiteral("_au"),
                      c + QStringLiteral("_ad")};
    if (!forget.isEmpty())
        names << c + QStringLiteral("_gone");
    if (!forgetUnlessReused.isEmpty())
        names << c + QStringLiteral("_free");
    return names;
}

QStringList ReplacedRows::createSql(const Table& source) const
{
    const QString t = quoteIdentifier(source.name());
    const QString c = quoteIdentifier(copyTable());
    const auto trigger = [&](const char* suffix) { return quoteIdentifier(copyTable() + QLatin1String(suffix)); };
    QStringList defs{QStringLiteral("tz_rowid INTEGER PRIMARY KEY"), QStringLiteral("tz_gone INTEGER")};
    QStringList names;
    for (const Column& col : source.columns()) {
        defs << quoteIdentifier(col.name) + QLatin1Char(' ') +
                    (col.type == ColumnType::Auto ? QStringLiteral("INTEGER") : col.sqlType());
        names << quoteIdentifier(col.name);
    }
    const QString cols = names.join(QStringLiteral(", "));
    // The stored rows a row coming in as `new` could collide with.
    QStringList collide{QStringLiteral("rowid = new.rowid")};
    QStringList keyColumns;
    if (const Column* key = source.rowKey())
        keyColumns << quoteIdentifier(key->name);
    for (const QStringList& key : uniqueKeys) {
        QStringList same;
        for (const QString& k : key) {
            const QString q = quoteIdentifier(source.column(k).name);
            same << QStringLiteral("%1 = new.%1").arg(q);
            if (!keyColumns.contains(q))
                keyColumns << q;
        }
        collide << QLatin1Char('(') + same.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    const auto copy = [&](const QString& besides) {
        return QStringLiteral("DELETE FROM %1; INSERT INTO %1 (tz_rowid, %2) SELECT rowid, %2 FROM %3 WHERE %4(%5);")
            .arg(c, cols, t, besides, collide.join(QStringLiteral(" OR ")));
    };
    const QString gone = QStringLiteral("UPDATE %1 SET tz_gone = 1 WHERE tz_rowid = new.rowid OR NOT EXISTS (SELECT 1 "
                                        "FROM %2 WHERE rowid = %1.tz_rowid); DELETE FROM %1;")
                             .arg(c, t);
    QStringList sql{
        QStringLiteral("CREATE TABLE %1 (%2)").arg(c, defs.join(QStringLiteral(", "))),
        QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 BEGIN %3 END").arg(trigger("_bi"), t, copy(QString())),
        QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END").arg(trigger("_ai"), t, gone),
        QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN DELETE FROM %3 WHERE tz_rowid = old.rowid; END")
            .arg(trigger("_ad"), t, c),
    };
    if (!forget.isEmpty())
        sql << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF tz_gone ON %2 WHEN new.tz_gone = 1 BEGIN %3 END")
                   .arg(trigger("_gone"), c, forget.join(QLatin1Char(' ')));
    if (!forgetUnlessReused.isEmpty())
        sql << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE OF tz_gone ON %2 WHEN new.tz_gone = 1 AND NOT EXISTS "
                              "(SELECT 1 FROM %3 WHERE rowid = old.tz_rowid) BEGIN %4 END")
                   .arg(trigger("_free"), c, t, forgetUnlessReused.join(QLatin1Char(' ')));
    // A row changing its keys replaces the others that hold them (a table without named keys can
    // only change its rowid, which no trigger can name: every change is looked at).
    const QString changing =
        keyColumns.isEmpty() ? QString() : QStringLiteral(" OF ") + keyColumns.join(QStringLiteral(", "));
    sql << QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE%2 ON %3 BEGIN %4 END")
               .arg(trigger("_bu"), changing, t, copy(QStringLiteral("rowid <> old.rowid AND ")))
        << QStringLiteral("CREATE TRIGGER %1 AFTER UPDATE%2 ON %3 BEGIN %4 END").arg(trigger("_au"), changing, t, gone);
    return sql;
}
