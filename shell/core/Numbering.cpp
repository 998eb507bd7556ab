/*
 * Finds the next free document number and keeps a record of the highest one given.
 * nextDocumentNumber starts from the remembered setting, raises it to the highest number stored in
 * each given place, and checks that one more still fits there. The SQL pieces for those lookups
 * are built by shared helpers, which numberIndex uses too, so that index and query agree.
 * rememberGiven stores a number in a table that givenNumbers describes as one more place to look.
 */
#include "Numbering.h"

#include <limits>

namespace {

// The number a text holds, and the rows whose text is one: digits only, and few enough that the
// next number still fits in 64 bits. The index and the query must say it word for word alike.
QString numberExpression(const StoredNumbers& s)
{
    return QStringLiteral("CAST(trim(%1) AS INTEGER)").arg(quoteIdentifier(s.column));
}

QString kindRows(const StoredNumbers& s)
{
    // A condition that holds for every row, so callers can always put the result after WHERE.
    if (s.kindColumn.isEmpty())
        return QStringLiteral("1");
    // The kind becomes a literal inside the SQL, so a single quote in it has to be doubled.
    return QStringLiteral("%1 = '%2'")
        .arg(quoteIdentifier(s.kindColumn), QString(s.kind).replace(QLatin1Char('\''), QStringLiteral("''")));
}

QString numberRows(const StoredNumbers& s)
{
    const QString digits = QStringLiteral("trim(%1)").arg(quoteIdentifier(s.column));
    // The empty text needs its own test because it contains no non-digit and would pass the GLOB.
    // Eighteen digits reach 999999999999999999 at most, which leaves room for adding one in 64
    // bits.
    const QString rows = QStringLiteral("%1 <> '' AND %1 NOT GLOB '*[^0-9]*' AND length(%1) <= 18").arg(digits);
    return s.kindColumn.isEmpty() ? rows : kindRows(s) + QStringLiteral(" AND ") + rows;
}

} // namespace

Index numberIndex(const StoredNumbers& s)
{
    Index index{QStringLiteral("ix_%1_%2_number").arg(s.table, s.column), s.table, {}};
    index.expression = numberExpression(s);
    index.where = numberRows(s);
    return index;
}

StoredNumbers givenNumbers(const SettingDef& setting)
{
    // The setting's name serves as the kind, so each numbering sees only its own row.
    return {GivenNumbersTable, QStringLiteral("highest"), QStringLiteral("name"), QString::fromUtf8(setting.name)};
}

Index givenNumbersIndex()
{
    return {QStringLiteral("ix_%1_name").arg(GivenNumbersTable), GivenNumbersTable, {QStringLiteral("name")}, true};
}

void rememberGiven(Database& db, const SettingDef& setting, qint64 number)
{
    const QString name = QString::fromUtf8(setting.name);
    // With 50 kept, a given 40 leaves 50 and a given 60 makes it 60. The count of updated rows
    // tells whether the setting has a row yet; at zero one is inserted.
    const int kept =
        db.execute(QStringLiteral("UPDATE %1 SET \"highest\" = max(coalesce(\"highest\", 0), ?) WHERE \"name\" = ?")
                       .arg(quoteIdentifier(GivenNumbersTable)),
                   {number, name}, {GivenNumbersTable});
    if (kept == 0)
        db.insert(GivenNumbersTable, {{QStringLiteral("name"), name}, {QStringLiteral("highest"), number}});
}

QList<StoredNumbers> tillTextNumbers()
{
    return {{QStringLiteral("satisHareketleri"), QStringLiteral("satisNo")},
            {QStringLiteral("cariHareketleri"), QStringLiteral("SatisNo"), QStringLiteral("HareketTipi"),
             TillSaleMovement}};
}

QString highestStoredSql(const Database& db, const StoredNumbers& s)
{
    const Table& table = db.table(s.table);
    const Column& column = table.column(s.column);
    if (!s.kindColumn.isEmpty())
        table.column(s.kindColumn); // an unknown name fails here
    // A column that is not text is already compared by value, so it needs neither the cast nor the
    // digit test.
    if (!column.isTextual())
        return QStringLiteral("SELECT max(%1) FROM %2 WHERE %3")
            .arg(quoteIdentifier(column.name), quoteIdentifier(table.name()), kindRows(s));
    return QStringLiteral("SELECT max(%1) FROM %2 WHERE %3")
        .arg(numberExpression(s), quoteIdentifier(table.name()), numberRows(s));
}

QVariant highestStored(const Database& db, const StoredNumbers& s) { return db.scalar(highestStoredSql(db, s)); }

qint64 nextDocumentNumber(const Database& db, const SettingDef& setting, const QList<StoredNumbers>& stored)
{
    qint64 last = 0;
    const QString remembered = Settings::read(setting).trimmed();
    if (!remembered.isEmpty()) {
        bool ok = false;
        last = remembered.toLongLong(&ok);
        if (!ok)
            throw DataError(
                QStringLiteral("%1 ayarı bir sayı değil: \"%2\"").arg(QString::fromUtf8(setting.name), remembered));
    }
    // The next number must fit every column it goes into; found out here, it names the setting
    // and comes before the caller writes anything.
    qint64 largest = std::numeric_limits<qint64>::max();
    for (const StoredNumbers& s : stored) {
        const QVariant highest = highestStored(db, s);
        if (!highest.isNull())
            last = std::max(last, highest.toLongLong());
        const Column& column = db.table(s.table).column(s.column);
        // These columns are held to the 32-bit limit, 2147483647.
        if (column.type == ColumnType::Long || column.type == ColumnType::Auto) {
            largest = std::min<qint64>(largest, std::numeric_limits<qint32>::max());
        } else if (column.type == ColumnType::Decimal) {
            largest = std::min<qint64>(largest, 999999999999999999LL);
        } else if (column.type == ColumnType::Text) {
            // Builds the largest number with as many digits as the column is long, capped at 18: a
            // length of 4 runs the loop three times and gives 9999.
            qint64 widest = 9;
            for (int digits = 1; digits < std::min(column.length, 18); ++digits)
                widest = widest * 10 + 9;
            largest = std::min(largest, widest);
        }
    }
    // Equality is refused too, since the number to hand out is last + 1.
    if (last >= largest)
        throw DataError(QStringLiteral("%1 ayarı çok büyük: \"%2\" (en büyük belge numarası %3)")
                            .arg(QString::fromUtf8(setting.name), remembered)
                            .arg(largest));
    return last <= 0 ? FirstDocumentNumber : last + 1;
}
